/*
 * Maps a scroll value to a grabber's place along one axis and maps drags back to a value. The
 * owner gives the content and page lengths through set_extent(); user input goes through
 * set_value(), which clamps, redraws and emits value_changed only on a real change.
 */
#include "platform/gui/scroll_bar.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/style_box.h"

namespace bx {

ScrollBar::ScrollBar(bool vertical) : Control("scroll_bar"), _vertical(vertical) {}

void ScrollBar::set_extent(double max, double page) {
  _max = std::max(max, 0.0);
  _page = std::max(page, 0.0);
  // Quiet, because ScrollBox calls this from arrange() and its value_changed handler calls
  // arrange() again.
  set_value(_value, true);
}

void ScrollBar::set_value(double v, bool quiet) {
  v = std::clamp(v, 0.0, room());
  if (v == _value) return;
  _value = v;
  queue_redraw();
  if (!quiet) value_changed.emit(_value);
}

Rect2 ScrollBar::grabber_rect() const {
  int a = _vertical ? 1 : 0;
  float len = size()[a];
  float g = _max > 0 ? static_cast<float>(std::min(_page / _max, 1.0)) * len : len;
  g = std::min(std::max(g, 24.0f), len);
  // With max 400, page 100 and a bar 200 long, the grabber is 50 long; value 150 of room 300 puts
  // it at 0.5 * 150 = 75.
  float pos = room() > 0 ? static_cast<float>(_value / room()) * (len - g) : 0;
  Rect2 r{{0, 0}, size()};
  r.pos[a] = pos;
  r.size[a] = g;
  return r;
}

vec2 ScrollBar::content_min_size() const { return _vertical ? vec2(10, 24) : vec2(24, 10); }

bool ScrollBar::gui_input(const InputEvent& e) {
  using T = InputEvent::Type;
  int a = _vertical ? 1 : 0;
  if (e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT) {
    if (e.pressed) {
      Rect2 g = grabber_rect();
      if (g.contains(e.pos)) {
        _drag = true;
        _grab_from = e.pos[a];
        _value_from = _value;
      } else {
        set_value(_value + (e.pos[a] < g.pos[a] ? -_page : _page));
      }
    } else {
      _drag = false;
    }
    queue_redraw();
    return true;
  }
  if (e.type == T::MOUSE_MOTION && _drag) {
    if (e.pos[a] < -100000) {  // the press was taken away
      _drag = false;
      return true;
    }
    Rect2 g = grabber_rect();
    float free = size()[a] - g.size[a];
    // Measured from where the press began, so rounding or clamping does not build up over a drag.
    // In the 200 long bar above, 15 pixels give 15 / 150 * 300 = 30.
    if (free > 0) set_value(_value_from + (e.pos[a] - _grab_from) / free * room());
    return true;
  }
  if (e.type == T::MOUSE_WHEEL) {
    set_value(_value - e.delta.y * 40);
    return true;
  }
  return false;
}

void ScrollBar::draw(Canvas& cv) {
  if (auto t = theme_style("track")) cv.style(*t, {{0, 0}, size()});
  const char* name = _drag ? "grabber_pressed" : hovered() ? "grabber_highlight" : "grabber";
  auto g = theme_style(name);
  if (!g) g = theme_style("grabber");
  if (g) cv.style(*g, grabber_rect());
}

}  // namespace bx
