#pragma once
#include "platform/gui/control.h"

namespace bx {

// Holds its children inset by a margin on each side.
class MarginBox : public Control {
 public:
  explicit MarginBox(vec4 margins = vec4(0));  // left, top, right, bottom
  std::string kind() const override { return kind_or("margin"); }
  void set_margins(vec4 m) { _m = m; min_size_changed(); }
  vec4 margins() const { return _m; }
  vec2 content_min_size() const override;
  void arrange() override;

 private:
  vec4 _m;
};

}  // namespace bx
