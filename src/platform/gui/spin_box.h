#pragma once
#include <memory>

#include "platform/gui/control.h"
#include "platform/gui/range.h"

namespace bx {

class StyleBox;
class TextField;

// A number in a text field with step arrows on its right: the arrows and the wheel
// move it by a step; typed text is read on Enter or when the field
// loses focus (text that is not a number puts the old value back). Theme: "normal" and
// "focus" style boxes of kind "spin_box"; the text colours of the text field.
class SpinBox : public Control {
 public:
  SpinBox(double min = 0, double max = 100, double step = 1);
  std::string kind() const override { return kind_or("spin_box"); }
  double value() const { return _value; }
  void set_value(double v, bool quiet = false);
  const Range& range() const { return _range; }
  TextField* field() const { return _field; }
  std::string suffix;

  vec2 content_min_size() const override;
  void arrange() override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;

  Signal<double> value_changed;

 private:
  void show_value();
  void read_text();
  Range _range;
  double _value = 0;
  TextField* _field;
  std::shared_ptr<StyleBox> _bare;
};

}  // namespace bx
