#pragma once
#include "platform/gui/control.h"

namespace bx {

// A style box behind content: the theme's "panel" (or an override) is drawn over the
// whole rectangle and the children sit inside its content margins.
class PanelBox : public Control {
 public:
  PanelBox();
  std::string kind() const override { return kind_or("panel"); }
  vec2 content_min_size() const override;
  void arrange() override;
  void draw(Canvas& canvas) override;
};

}  // namespace bx
