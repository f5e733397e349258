#pragma once
#include <memory>

#include "platform/gui/control.h"
#include "platform/gui/range.h"

namespace bx {

class Picture;

// A horizontal slider: a track, its filled part up to the value and a knob picture.
// Dragged with the pointer (a press anywhere on it jumps there) or moved with the arrow
// keys by one step (a twentieth of the range without a step). Theme: "track", "fill" and
// "fill_highlight" style boxes, the "knob", "knob_highlight" and "knob_disabled" pictures
// (a disc when none); highlighted while hovered or dragged.
class Slider : public Control {
 public:
  Slider(double min = 0, double max = 1, double step = 0);
  std::string kind() const override { return kind_or("slider"); }

  double value() const { return _value; }
  // Clamped and put on a step; emits value_changed when it moved unless quiet.
  void set_value(double v, bool quiet = false);
  void set_range(double min, double max, double step);
  const Range& range() const { return _range; }
  bool dragging() const { return _drag; }
  void set_editable(bool e) { _editable = e; queue_redraw(); }

  vec2 content_min_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;
  void mouse_entered() override { queue_redraw(); }
  void mouse_exited() override { queue_redraw(); }

  Signal<double> value_changed;
  Signal<> drag_started;
  Signal<> drag_ended;

 private:
  double value_at(float x) const;
  vec2 knob_size() const;
  std::shared_ptr<Picture> knob() const;

  Range _range;
  double _value = 0;
  bool _drag = false, _editable = true;
};

}  // namespace bx
