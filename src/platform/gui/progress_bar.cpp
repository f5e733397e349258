/*
 * Keeps a value inside a range and draws a fill whose width is the value's share of it.
 */
#include "platform/gui/progress_bar.h"

#include "platform/gui/canvas.h"
#include "platform/gui/style_box.h"

namespace bx {

ProgressBar::ProgressBar(double min, double max) : Control("progress_bar") {
  _range = {min, max, 0};
  _value = _range.fit(min);
  set_mouse_filter(MouseFilter::IGNORE);
}

void ProgressBar::set_value(double v) {
  _value = _range.fit(v);
  queue_redraw();
}

void ProgressBar::set_range(double min, double max) {
  // Step 0 leaves values unrounded; set_value() then brings the old value into the new limits.
  _range = {min, max, 0};
  set_value(_value);
}

vec2 ProgressBar::content_min_size() const {
  vec2 m(0);
  if (auto s = theme_style("background")) m = glm::max(m, s->min_size());
  return m;
}

void ProgressBar::draw(Canvas& cv) {
  Rect2 r{{0, 0}, size()};
  if (auto bg = theme_style("background")) cv.style(*bg, r);
  float w = static_cast<float>(ratio()) * size().x;
  if (w <= 0) return;
  if (auto f = theme_style("fill")) {
    // A sliver narrower than the fill's rounded ends would draw a broken shape.
    w = std::max(w, std::min(f->min_size().x, size().x));
    cv.style(*f, {{0, 0}, {w, size().y}});
  }
}

}  // namespace bx
