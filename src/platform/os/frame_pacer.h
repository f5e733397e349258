#pragma once
#include <functional>

namespace bx::os {

// Holds the real-time loop to the display's pace when presenting does not wait for it
// (no vsync, a headless or software driver): after each presented frame it sleeps until
// that frame's slot is over. The slot is the longest of the display's refresh period
// (60 Hz when unknown), the cap of max_fps() and, in low-processor mode, the frame's
// own work plus a short rest. When presenting already waits, the slot has passed by the
// time the frame is presented and nothing is slept. Slots follow one another from an even
// start, so an oversleep is made up by the next frame; a frame later than its slot starts
// the count again rather than racing to catch up.
class FramePacer {
 public:
  using Clock = std::function<double()>;          // seconds, steady
  using Sleep = std::function<void(double)>;      // seconds
  // Without a clock or sleep the steady clock and the thread's sleep are used.
  explicit FramePacer(double refresh_hz = 0, Clock clock = {}, Sleep sleep = {});

  // 0 or less: unknown, 60 is assumed.
  void set_refresh_rate(double hz);
  double refresh_rate() const { return _hz; }
  // The shortest time between two frames under the current display and cap.
  double period() const;

  // Call once per frame, right after presenting.
  void frame_presented();

 private:
  double _hz = 60;
  Clock _clock;
  Sleep _sleep;
  double _mark = -1;  // where the last slot ended
};

}  // namespace bx::os
