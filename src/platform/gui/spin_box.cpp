/*
 * Keeps a number and a child text field in agreement. Arrow presses, wheel turns and typed text
 * all end in set_value, which fits the number to the range, rewrites the field and then emits.
 * Typed text is parsed only when the field submits or loses focus, so while the user types the
 * field may show something other than the value.
 */
#include "platform/gui/spin_box.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/gui/canvas.h"
#include "platform/gui/style_box.h"
#include "platform/gui/text_field.h"

namespace bx {
namespace {
constexpr float ARROWS = 28;
}

SpinBox::SpinBox(double min, double max, double step) : Control("spin_box") {
  _range = {min, max, step};
  _value = _range.fit(min);
  _field = make<TextField>();
  _field->set_keyboard(KeyboardHint::NUMBER);
  _field->submitted.connect(this, [this](const std::string&) { read_text(); });
  _field->focus_lost.connect(this, [this] { read_text(); });
  // Needs _field, so it comes last. The suffix is still empty here; one assigned later appears at
  // the next show_value.
  show_value();
}

void SpinBox::show_value() {
  char buf[64];
  double step = _range.step;
  int decimals = 0;
  // Finds the fewest decimals, six at most, that make the step whole: 0.25 gives 2.5 and then 25,
  // so two decimals. The tolerance absorbs binary rounding.
  while (step > 0 && decimals < 6 && std::abs(step * std::pow(10, decimals) - std::round(step * std::pow(10, decimals))) > 1e-9)
    ++decimals;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, _value);
  _field->set_text(std::string(buf) + suffix);
}

void SpinBox::read_text() {
  std::string t = _field->text();
  // The user may have deleted the suffix, so a bare number is read as well.
  if (!suffix.empty() && t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
    t.resize(t.size() - suffix.size());
  for (auto& c : t)
    if (c == ',') c = '.';
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // strtod leaves end at the start when it finds no number, and it can return infinity or NaN; in
  // both cases the old value stays. Trailing text is ignored, so "12abc" gives 12.
  if (end != t.c_str() && std::isfinite(v)) set_value(v);
  show_value();
}

void SpinBox::set_value(double v, bool quiet) {
  v = _range.fit(v);
  // Compared after fitting, so a step that the range pushes back to the same value emits nothing.
  bool moved = v != _value;
  _value = v;
  show_value();
  if (moved && !quiet) value_changed.emit(_value);
}

vec2 SpinBox::content_min_size() const { return _field->combined_min_size() + vec2(ARROWS, 0); }

void SpinBox::arrange() {
  // The field inside draws only its text, within the margins of the spin box's own box.
  if (auto box = theme_style("normal"); box && (!_bare || _bare->margins() != box->margins())) {
    // A new box is made only when the margins differ, so repeated layouts don't replace the
    // overrides.
    _bare = std::make_shared<StyleBox>();
    _bare->set_margins(box->margins());
    for (const char* n : {"normal", "focus", "read_only"}) _field->set_style_override(n, _bare);
  }
  _field->set_rect({{0, 0}, {size().x - ARROWS, size().y}});
}

bool SpinBox::gui_input(const InputEvent& e) {
  using T = InputEvent::Type;
  double step = _range.step > 0 ? _range.step : 1;
  if (e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT && e.pressed && e.pos.x >= size().x - ARROWS) {
    set_value(_value + (e.pos.y < size().y * 0.5f ? step : -step));
    return true;
  }
  if (e.type == T::MOUSE_WHEEL && e.delta.y != 0) {
    set_value(_value + (e.delta.y > 0 ? step : -step));
    return true;
  }
  return false;
}

void SpinBox::draw(Canvas& cv) {
  auto box = _field->has_focus() ? theme_style("focus") : nullptr;
  if (!box) box = theme_style("normal");
  if (box) cv.style(*box, {{0, 0}, size()});
  float x = size().x - ARROWS * 0.5f, h = size().y;
  Color c = _field->theme_color("font_color");
  vec2 up[3] = {{x - 6, h * 0.38f}, {x, h * 0.38f - 7}, {x + 6, h * 0.38f}};
  vec2 down[3] = {{x - 6, h * 0.62f}, {x + 6, h * 0.62f}, {x, h * 0.62f + 7}};
  cv.polygon(up, c);
  cv.polygon(down, c);
}

}  // namespace bx
