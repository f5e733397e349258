#pragma once
#include "platform/gui/control.h"

namespace bx {

// A scroll bar over content of length max seen through a page: value runs from 0 to
// max - page. The grabber is dragged; a press on the track moves a page toward it.
// Theme: "track", "grabber", "grabber_highlight", "grabber_pressed" style boxes.
class ScrollBar : public Control {
 public:
  explicit ScrollBar(bool vertical = true);
  std::string kind() const override { return kind_or("scroll_bar"); }
  bool vertical() const { return _vertical; }

  double value() const { return _value; }
  void set_value(double v, bool quiet = false);
  double max() const { return _max; }
  double page() const { return _page; }
  void set_extent(double max, double page);
  // The furthest value: max - page, at least 0.
  double room() const { return std::max(_max - _page, 0.0); }

  Rect2 grabber_rect() const;
  vec2 content_min_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;
  void mouse_exited() override { queue_redraw(); }

  Signal<double> value_changed;

 private:
  bool _vertical;
  double _value = 0, _max = 0, _page = 0;
  bool _drag = false;
  float _grab_from = 0;
  double _value_from = 0;
};

}  // namespace bx
