#include <emscripten.h>

#include <algorithm>

#include "platform/base/loop.h"

namespace bx {
namespace {
struct Driver {
  Loop* loop = nullptr;
  std::function<bool()> keep_going;
  double last_ms = 0;
};
Driver g_driver;

void browser_frame(void*) {
  Loop* loop = g_driver.loop;
  if (!loop || loop->quitting() || (g_driver.keep_going && !g_driver.keep_going())) {
    emscripten_cancel_main_loop();
    return;
  }
  double now = emscripten_get_now();
  double dt = (now - g_driver.last_ms) / 1000.0;
  g_driver.last_ms = now;
  // A hidden page runs slow frames; those pauses must not leap animations.
  loop->step(std::clamp(dt, 0.0, 0.25));
}
}  // namespace

// A hidden page gets no animation frames, so the loop falls back to a slow timer there:
// the realtime link keeps answering the server and is not dropped for silence.
extern "C" EMSCRIPTEN_KEEPALIVE void bx_page_hidden(int hidden) {
  if (hidden)
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 250);
  else
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

// The browser owns the loop: each of its animation frames runs one step. This call does not
// return to the caller (its stack frame stays alive), like the desktop loop until quit.
void Loop::run(const std::function<bool()>& keep_going) {
  g_driver = Driver{this, keep_going, emscripten_get_now()};
  EM_ASM({
    document.addEventListener("visibilitychange", function() {
      if (Module["_bx_page_hidden"]) Module["_bx_page_hidden"](document.hidden ? 1 : 0);
    });
  });
  emscripten_set_main_loop_arg(browser_frame, nullptr, 0, 1);
}

}  // namespace bx
