/*
 * Breaks children into lines at the box's width and feeds the height back: arrange() runs flow(),
 * and a height that differs from the stored one is announced through min_size_changed(), so
 * containers above can make room.
 */
#include "platform/gui/flow_box.h"

#include <algorithm>

#include "platform/gui/visible_children.h"

namespace bx {

float FlowBox::flow(float width, bool place) {
  float x = 0, y = 0, line = 0;
  each_visible(*this, [&](Control& c) {
    const vec2 m = c.combined_min_size();
    // x > 0 keeps a first child wider than the box from leaving an empty line above itself.
    if (x > 0 && x + m.x > width) {
      x = 0;
      y += line + _gap;
      line = 0;
    }
    if (place) c.set_rect({{x, y}, m});
    x += m.x + _gap;
    line = std::max(line, m.y);
  });
  return y + line;
}

vec2 FlowBox::content_min_size() const {
  float widest = 0, single = 0;
  each_visible(*this, [&](Control& c) {
    const vec2 m = c.combined_min_size();
    widest = std::max(widest, m.x);
    single = std::max(single, m.y);
  });
  return {widest, size().x > 0 ? _laid_height : single};
}

void FlowBox::arrange() {
  const float height = flow(size().x, true);
  if (height != _laid_height) {
    _laid_height = height;
    min_size_changed();
  }
}

}  // namespace bx
