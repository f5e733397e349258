#pragma once
#include "platform/base/signal.h"
#include "platform/gui/control.h"

namespace brelvano {

// A vertical drum for precise turning of the aim: dragged, or rolled by the wheel. It shows the
// aim's angle and redraws only when its ridges roll or the angle moves by more than 0.04°.
class FineDial : public bx::Control {
 public:
  static constexpr float RIDGE = 14;       // px between ridges
  static constexpr double PER_PX = 0.0009;  // rad per px of turn
  static constexpr float WHEEL_PX = 6;

  FineDial();

  // The drum turned: radians, positive for a drag up or the wheel up.
  bx::Signal<double> turned;

  double degrees() const { return _degrees; }
  void set_degrees(double degrees);
  float phase() const { return _phase; }
  bool enabled() const { return _enabled; }
  void set_enabled(bool on);

  bool gui_input(const bx::InputEvent& event) override;
  void draw(bx::Canvas& canvas) override;

 private:
  void roll(float px);

  bool _enabled = false;
  bool _dragging = false;
  float _last_y = 0;
  float _phase = 0;
  double _degrees = 0;
};

}  // namespace brelvano
