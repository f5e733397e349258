#pragma once
#include "platform/gui/control.h"
#include "platform/gui/range.h"

namespace bx {

// A bar filled in proportion to a value. Theme: "background" and "fill" style boxes.
class ProgressBar : public Control {
 public:
  ProgressBar(double min = 0, double max = 1);
  std::string kind() const override { return kind_or("progress_bar"); }
  double value() const { return _value; }
  void set_value(double v);
  void set_range(double min, double max);
  double ratio() const { return _range.ratio(_value); }
  vec2 content_min_size() const override;
  void draw(Canvas& canvas) override;

 private:
  Range _range;
  double _value = 0;
};

}  // namespace bx
