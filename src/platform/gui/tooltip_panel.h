#pragma once
#include <string>

#include "platform/gui/control.h"

namespace bx {

// The small panel that shows a control's tooltip text near the pointer.
class TooltipPanel : public Control {
 public:
  TooltipPanel();
  std::string kind() const override { return kind_or("tooltip"); }
  void set_text(std::string t);
  const std::string& text() const { return _text; }
  vec2 content_min_size() const override;
  void draw(Canvas& canvas) override;

 private:
  std::string _text;
};

}  // namespace bx
