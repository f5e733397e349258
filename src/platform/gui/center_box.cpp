#include "platform/gui/center_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bx {
namespace {
template <class F>
void each_visible(const Control& parent, F f) {
  for (auto& n : parent.children()) {
    auto* c = dynamic_cast<Control*>(n.get());
    if (c && c->visible()) f(*c);
  }
}
vec2 max_child_min(const Control& parent) {
  vec2 m(0);
  each_visible(parent, [&](Control& c) { m = glm::max(m, c.combined_min_size()); });
  return m;
}
}  // namespace

CenterBox::CenterBox() : Control("center") { set_mouse_filter(MouseFilter::IGNORE); }
vec2 CenterBox::content_min_size() const { return max_child_min(*this); }
void CenterBox::arrange() {
  each_visible(*this, [&](Control& c) {
    vec2 m = c.combined_min_size();
    c.set_rect({glm::floor((size() - m) * 0.5f), m});
  });
}

}  // namespace bx
