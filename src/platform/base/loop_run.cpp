#include <algorithm>
#include <chrono>

#include "platform/base/loop.h"

namespace bx {

void Loop::run(const std::function<bool()>& keep_going) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!_quit && (!keep_going || keep_going())) {
    auto now = clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall (debugger, suspended window) must not leap animations.
    step(std::min(dt, 0.25));
  }
}

}  // namespace bx
