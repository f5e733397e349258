#pragma once
#include <cstdio>

namespace bx {
class Loop;
}

namespace brelvano {

class App;

// For the launch benchmark: with BRELVANO_START_REPORT set in the environment, the client
// writes the steady clock (CLOCK_MONOTONIC, seconds) at its first presented frame, then,
// once the home screen has stood for HOLD seconds, the clock when it was first presented
// and the resident and peak memory, and quits.
// It quits as well when no home screen came within GIVE_UP seconds. Off, it does nothing.
//
//   start first_frame=12345.678901
//   start home=12346.901234 resident_mb=151.2 peak_mb=158.9
class StartReport {
 public:
  static constexpr double HOLD = 1.5;
  static constexpr double GIVE_UP = 30.0;

  StartReport(bx::Loop& loop, const App& app, std::FILE* out = stdout);
  bool on() const { return _on; }

  // Call right after each presented frame.
  void frame_presented();

 private:
  bx::Loop& _loop;
  const App& _app;
  std::FILE* _out;
  bool _on = false;
  bool _first = true;
  double _home_since = -1;  // the loop's time the home screen was first seen on top
  double _home_at = 0;      // and the steady clock then
};

}  // namespace brelvano
