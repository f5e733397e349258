/*
 * Writes launch timings from a single call made after each presented frame, and ends the run
 * through the loop. The loop's time decides the waits, while the printed moments come from the
 * steady clock.
 */
#include "ui/shell/start_report.h"

#include <time.h>

#include <cstdlib>

#include "platform/base/loop.h"
#include "platform/os/process_memory.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"

namespace brelvano {
namespace {

double steady_seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

// Only the variable's presence counts, so an empty value or "0" also turns the report on.
StartReport::StartReport(bx::Loop& loop, const App& app, std::FILE* out)
    : _loop(loop), _app(app), _out(out), _on(std::getenv("BRELVANO_START_REPORT") != nullptr) {}

void StartReport::frame_presented() {
  if (!_on) return;
  if (_first) {
    _first = false;
    std::fprintf(_out, "start first_frame=%.6f\n", steady_seconds());
    std::fflush(_out);
  }
  // Latched once: first seen at loop time 4.0, the report comes on the first frame at 5.5 or
  // later, even if another screen has covered the menu.
  if (_home_since < 0 && _app.top_as<MenuScreen>()) {
    _home_since = _loop.time();
    _home_at = steady_seconds();
  }
  if (_home_since >= 0 && _loop.time() - _home_since >= HOLD) {
    std::fprintf(_out, "start home=%.6f resident_mb=%.1f peak_mb=%.1f\n", _home_at,
                 megabytes(bx::os::resident_memory()), megabytes(bx::os::peak_resident_memory()));
    std::fflush(_out);
    _loop.quit();
  } else if (_home_since < 0 && _loop.time() >= GIVE_UP) {
    std::fprintf(_out, "start no_home\n");
    std::fflush(_out);
    _loop.quit();
  }
}

}  // namespace brelvano
