/*
 * Turns pointer positions and keys into a value on a stepped range and draws it as a track, a fill
 * and a knob. Input reaches set_value(), which fits the value to the range and emits only when it
 * changed. value_at() and draw() use the same inset of half a knob at each end, so the knob's
 * centre follows the pointer, apart from steps.
 */
#include "platform/gui/slider.h"

#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/style_box.h"

namespace bx {

Slider::Slider(double min, double max, double step) : Control("slider") {
  _range = {min, max, step};
  _value = _range.fit(min);
  set_focus_mode(FocusMode::ALL);
}

void Slider::set_range(double min, double max, double step) {
  _range = {min, max, step};
  // Quiet: a value moved by new limits is not reported as a user's change.
  set_value(_value, true);
}

void Slider::set_value(double v, bool quiet) {
  v = _range.fit(v);
  if (v == _value) return;
  _value = v;
  queue_redraw();
  if (!quiet) value_changed.emit(_value);
}

// Measured from the plain "knob" in every state, so hovering does not shift the geometry.
vec2 Slider::knob_size() const {
  if (auto k = theme_picture("knob")) return vec2(k->size());
  return {20, 20};
}

std::shared_ptr<Picture> Slider::knob() const {
  const char* name = !_editable ? "knob_disabled" : (hovered() || _drag) ? "knob_highlight" : "knob";
  auto k = theme_picture(name);
  return k ? k : theme_picture("knob");
}

double Slider::value_at(float x) const {
  float half = knob_size().x * 0.5f;
  // At least 1, to avoid dividing by zero in a slider no wider than its knob.
  float w = std::max(size().x - 2 * half, 1.0f);
  // With width 220 and a knob of 20, x = 60 gives (60 - 10) / 200 = 0.25, or 2.5 on a range of 0
  // to 10.
  double t = std::clamp((x - half) / w, 0.0f, 1.0f);
  return _range.min + t * (_range.max - _range.min);
}

vec2 Slider::content_min_size() const {
  vec2 k = knob_size();
  return {k.x * 2, k.y};
}

bool Slider::gui_input(const InputEvent& e) {
  using T = InputEvent::Type;
  // A slider that is not editable still consumes mouse buttons but leaves other input alone.
  if (!_editable) return e.type == T::MOUSE_BUTTON;
  if (e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT) {
    if (e.pressed) {
      _drag = true;
      drag_started.emit();
      set_value(value_at(e.pos.x));
    } else if (_drag) {
      _drag = false;
      drag_ended.emit();
    }
    return true;
  }
  if (e.type == T::MOUSE_MOTION && _drag) {
    // A press taken away by the interface ends far outside: the value stays.
    if (e.pos.x < -100000) {
      _drag = false;
      return true;
    }
    set_value(value_at(e.pos.x));
    return true;
  }
  if (e.type == T::KEY && e.pressed && has_focus()) {
    // Without a step, an arrow key moves a twentieth of the range: 0.05 for 0 to 1.
    double step = _range.step > 0 ? _range.step : (_range.max - _range.min) / 20;
    switch (e.key) {
      case Key::LEFT: set_value(_value - step); return true;
      case Key::RIGHT: set_value(_value + step); return true;
      case Key::HOME: set_value(_range.min); return true;
      case Key::END: set_value(_range.max); return true;
      default: break;
    }
  }
  return false;
}

void Slider::draw(Canvas& cv) {
  vec2 k = knob_size();
  float half = k.x * 0.5f;
  float track_h = 10;
  if (auto t = theme_style("track")) track_h = std::max(t->min_size().y, 6.0f);
  Rect2 track{{0, (size().y - track_h) * 0.5f}, {size().x, track_h}};
  if (auto t = theme_style("track")) cv.style(*t, track);
  // The reverse of value_at(); the fill ends at this x, under the knob's centre.
  float x = half + static_cast<float>(_range.ratio(_value)) * (size().x - 2 * half);
  auto fill = (hovered() || _drag) && _editable ? theme_style("fill_highlight") : nullptr;
  if (!fill) fill = theme_style("fill");
  if (fill && x > 0) cv.style(*fill, {track.pos, {x, track.size.y}});
  Rect2 knob{{x - half, (size().y - k.y) * 0.5f}, k};
  if (auto pic = this->knob()) cv.picture(*pic, knob);
  else cv.disc(knob.center(), half, Color(0.95f, 0.96f, 1.0f));
}

}  // namespace bx
