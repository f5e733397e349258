#pragma once
#include "platform/base/math.h"
#include "platform/gui/control.h"

namespace bx {

// Calls f on each visible child control, in order; containers lay out only these.
template <class F>
void each_visible(const Control& parent, F f) {
  for (auto& n : parent.children()) {
    auto* c = dynamic_cast<Control*>(n.get());
    if (c && c->visible()) f(*c);
  }
}

// The smallest size that holds every visible child's minimum.
inline vec2 max_child_min(const Control& parent) {
  vec2 m(0);
  each_visible(parent, [&](Control& c) { m = glm::max(m, c.combined_min_size()); });
  return m;
}

}  // namespace bx
