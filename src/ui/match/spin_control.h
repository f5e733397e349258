#pragma once
#include "platform/base/math.h"
#include "platform/base/signal.h"
#include "platform/gui/control.h"

namespace brelvano {

// Where the cue tip strikes the cue ball, seen from behind it: a point in the unit disc, x to
// the right, y up. As a small button it shows the point and asks for the spin panel; as the
// large picker in that panel the player presses or drags to choose the point.
class SpinControl : public bx::Control {
 public:
  static constexpr float REACH = 0.72f;   // the usable disc, as a share of the half width
  static constexpr float DEAD = 0.07f;    // a point this close to the centre is the centre
  static constexpr float BUTTON = 76;
  static constexpr float PICKER = 270;

  explicit SpinControl(bool as_picker = false);

  // The button was pressed while enabled (button only).
  bx::Signal<> opened;
  // The picker chose a point (picker only).
  bx::Signal<bx::vec2> changed;

  bool picker() const { return _picker; }
  bx::vec2 effect() const { return _effect; }
  // Takes the point without redrawing; the owner asks for the redraw.
  void set_effect(bx::vec2 effect) { _effect = effect; }
  // Gates the button's press only; the owner dims the button itself.
  bool enabled() const { return _enabled; }
  void set_enabled(bool on) { _enabled = on; }
  bool picking() const { return _picking; }

  // The effect a picker of that width chooses at a local point.
  static bx::vec2 effect_at(bx::vec2 point, bx::vec2 size);

  bool gui_input(const bx::InputEvent& event) override;
  void draw(bx::Canvas& canvas) override;

 private:
  void pick(bx::vec2 at);

  bool _picker;
  bool _enabled = true;
  bool _picking = false;
  bx::vec2 _effect{0, 0};
};

}  // namespace brelvano
