/*
 * Adds the margins to the children's minimum and gives each visible child the same inset
 * rectangle, so siblings overlap.
 */
#include "platform/gui/margin_box.h"
#include "platform/gui/visible_children.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bx {

MarginBox::MarginBox(vec4 m) : Control("margin"), _m(m) { set_mouse_filter(MouseFilter::IGNORE); }
vec2 MarginBox::content_min_size() const { return max_child_min(*this) + vec2(_m.x + _m.z, _m.y + _m.w); }
void MarginBox::arrange() {
  // Margins of 20 and 20 in a width of 30 leave 0, not -10.
  Rect2 inner{{_m.x, _m.y}, glm::max(size() - vec2(_m.x + _m.z, _m.y + _m.w), vec2(0))};
  each_visible(*this, [&](Control& c) { fit(c, inner); });
}

}  // namespace bx
