/*
 * Sleeps out what is left of each frame's slot, with a replaceable clock and sleep and the limits
 * set in device.h.
 */
#include "platform/os/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/os/device.h"

namespace bx::os {
namespace {
constexpr double UNKNOWN_HZ = 60;
constexpr double LOW_PROCESSOR_REST = 0.0069;
}  // namespace

FramePacer::FramePacer(double refresh_hz, Clock clock, Sleep sleep) : _clock(std::move(clock)), _sleep(std::move(sleep)) {
  set_refresh_rate(refresh_hz);
  if (!_clock) {
    _clock = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  }
  if (!_sleep) _sleep = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
}

void FramePacer::set_refresh_rate(double hz) { _hz = hz > 0 ? hz : UNKNOWN_HZ; }

double FramePacer::period() const {
  double p = 1.0 / _hz;
  // The longer period wins: at 60 Hz a cap of 30 gives 1/30 s, while a cap of 120 changes nothing.
  if (max_fps() > 0) p = std::max(p, 1.0 / max_fps());
  return p;
}

void FramePacer::frame_presented() {
  const double now = _clock();
  if (_mark < 0) {
    _mark = now;
    return;
  }
  double slot = period();
  // Low-processor mode leaves the core idle a little every frame, however slow the frame.
  if (low_processor_mode()) slot = std::max(slot, now - _mark + LOW_PROCESSOR_REST);
  const double end = _mark + slot;
  if (now >= end) {
    _mark = now;
    return;
  }
  _sleep(end - now);
  _mark = end;
}

}  // namespace bx::os
