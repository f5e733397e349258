#pragma once
#include "platform/gui/control.h"

namespace bx {

// Holds each child at its minimum size in its middle.
class CenterBox : public Control {
 public:
  CenterBox();
  std::string kind() const override { return kind_or("center"); }
  vec2 content_min_size() const override;
  void arrange() override;
};

}  // namespace bx
