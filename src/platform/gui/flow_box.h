#pragma once
#include "platform/gui/control.h"

namespace bx {

// Lays its children left to right at their minimum sizes, starting a new line when the
// next one would pass the right edge; gap units between them both ways. Its minimum
// height is what the lines take at its current width (one line until it has a width).
class FlowBox : public Control {
 public:
  explicit FlowBox(float gap = 8) : Control("flow_box"), _gap(gap) {}
  std::string kind() const override { return kind_or("flow_box"); }

  vec2 content_min_size() const override;
  void arrange() override;

 private:
  // Places (when place is true) and measures the lines for a width; returns their height.
  float flow(float width, bool place);
  float _gap;
  float _laid_height = 0;
};

}  // namespace bx
