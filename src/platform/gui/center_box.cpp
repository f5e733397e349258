/*
 * Centres every visible child at its combined minimum size, whatever size the box has.
 */
#include "platform/gui/center_box.h"
#include "platform/gui/visible_children.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bx {

CenterBox::CenterBox() : Control("center") { set_mouse_filter(MouseFilter::IGNORE); }
vec2 CenterBox::content_min_size() const { return max_child_min(*this); }
void CenterBox::arrange() {
  each_visible(*this, [&](Control& c) {
    vec2 m = c.combined_min_size();
    // Rounded down to whole units: 101 wide with a child of 40 gives 30, not 30.5. A child wider
    // than the box sticks out on both sides.
    c.set_rect({glm::floor((size() - m) * 0.5f), m});
  });
}

}  // namespace bx
