/*
 * Keeps one colour and paints the control's area with it; set_color() also queues a redraw, as
 * storing the colour alone changes nothing on screen.
 */
#pragma once
#include "platform/gui/control.h"

namespace bx {

// A plain rectangle of one colour.
class ColorRect : public Control {
 public:
  explicit ColorRect(Color c = Color(1, 1, 1, 1)) : Control("color_rect"), _color(c) {}
  std::string kind() const override { return kind_or("color_rect"); }
  void set_color(Color c) { _color = c; queue_redraw(); }
  Color color() const { return _color; }
  void draw(Canvas& canvas) override;

 private:
  Color _color;
};

}  // namespace bx
