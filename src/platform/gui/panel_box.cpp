/*
 * Takes minimum size, child area and background from the same "panel" style. Without one it draws
 * nothing and the children get the whole rectangle.
 */
#include "platform/gui/panel_box.h"
#include "platform/gui/visible_children.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/style_box.h"

namespace bx {

PanelBox::PanelBox() : Control("panel") {}
vec2 PanelBox::content_min_size() const {
  auto s = theme_style("panel");
  return max_child_min(*this) + (s ? s->min_size() : vec2(0));
}
void PanelBox::arrange() {
  auto s = theme_style("panel");
  Rect2 inner = s ? s->content_rect({{0, 0}, size()}) : Rect2{{0, 0}, size()};
  // Style margins larger than the panel would otherwise give the children a negative size.
  inner.size = glm::max(inner.size, vec2(0));
  each_visible(*this, [&](Control& c) { fit(c, inner); });
}
void PanelBox::draw(Canvas& cv) {
  if (auto s = theme_style("panel")) cv.style(*s, {{0, 0}, size()});
}

}  // namespace bx
