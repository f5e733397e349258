#pragma once
#include "platform/base/signal.h"
#include "platform/gui/control.h"

namespace brelvano {

// The vertical power strip of the match HUD: a press begins a pull, dragging down from the
// press raises the power, the release shoots with the power reached. Drawn in code.
class PowerSlider : public bx::Control {
 public:
  static constexpr float PAD = 26;      // the track's margin at top and bottom
  static constexpr int SEGMENTS = 24;
  static constexpr double CANCEL = 0.03;  // a release below this is a cancelled pull

  PowerSlider();

  // Every change by a pull, the return to 0 at release included.
  bx::Signal<double> changed;
  // A pull ended by release, with the value reached.
  bx::Signal<double> released;

  double value() const { return _value; }
  bool is_pulling() const { return _pulling; }
  bool enabled() const { return _enabled; }
  // Off also ends a pull silently: the value drops to 0 and no signal follows.
  void set_enabled(bool on);
  // What the readout under the strip says during a pull ("" when none).
  std::string readout() const;

  bool gui_input(const bx::InputEvent& event) override;
  void draw(bx::Canvas& canvas) override;

 private:
  bool _enabled = false;
  bool _pulling = false;
  float _origin = 0;
  double _value = 0;
};

}  // namespace brelvano
