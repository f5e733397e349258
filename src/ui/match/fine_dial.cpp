/*
 * Turns vertical drags and wheel steps into small changes of angle, which roll emits through
 * turned. The dial never changes its own angle: the number it shows comes back through
 * set_degrees. The phase only moves the ridges.
 */
#include "ui/match/fine_dial.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/gui/canvas.h"
#include "platform/text/font_face.h"
#include "ui/ui.h"

namespace brelvano {

FineDial::FineDial() {
  set_min_size({60, 250});
  set_tooltip("Ajuste fino de la dirección");
  set_cursor(bx::CursorShape::RESIZE_VERTICAL);
  // Matches the initial disabled state, because set_enabled returns early when nothing changes.
  set_alpha(0.4f);
}

void FineDial::set_degrees(double degrees) {
  // Compared with the last accepted angle, so slow drift still shows: from 10.00, 10.03 is ignored
  // and 10.05 is taken.
  if (std::fabs(degrees - _degrees) <= 0.04) return;
  _degrees = degrees;
  queue_redraw();
}

void FineDial::set_enabled(bool on) {
  if (on == _enabled) return;
  _enabled = on;
  if (!on) _dragging = false;
  set_alpha(on ? 1.0f : 0.4f);
}

void FineDial::roll(float px) {
  _phase = std::fmod(_phase + px, RIDGE);
  // fmod keeps the sign, so -6 becomes 8. A tiny negative value can round up to RIDGE itself,
  // which the next test turns into 0.
  if (_phase < 0) _phase += RIDGE;
  if (_phase >= RIDGE) _phase = 0;
  // y grows downwards, hence the sign: 10 px up is px = -10 and emits +0.009 rad.
  turned.emit(-px * PER_PX);
  queue_redraw();
}

bool FineDial::gui_input(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  if (!_enabled) return e.type == T::MOUSE_BUTTON || e.type == T::MOUSE_WHEEL;
  if (e.type == T::MOUSE_BUTTON && e.button == bx::MouseButton::LEFT) {
    _dragging = e.pressed;
    _last_y = e.pos.y;
    return true;
  }
  if (e.type == T::MOUSE_MOTION && _dragging) {
    const float d = e.pos.y - _last_y;
    _last_y = e.pos.y;
    if (d != 0) roll(d);
    return true;
  }
  if (e.type == T::MOUSE_WHEEL && e.delta.y != 0) {
    roll(e.delta.y > 0 ? -WHEEL_PX : WHEEL_PX);
    return true;
  }
  return false;
}

void FineDial::draw(bx::Canvas& canvas) {
  const float w = size().x;
  const float h = size().y;
  canvas.rect({{0, 0}, {w, h}}, bx::Color(Ui::PANEL.r, Ui::PANEL.g, Ui::PANEL.b, 0.9f));
  canvas.rect_outline({{0, 0}, {w, h}}, Ui::LINE, 1.5f);
  // Ridges of a drum seen from the side: longest and brightest at its middle.
  for (float y = 10 + _phase; y < h - 34; y += RIDGE) {
    // k is 0 at the top, and 1 at y = 112 for a height of 250.
    const float k = std::sin(std::numbers::pi_v<float> * y / (h - 26));
    const bx::Color c(Ui::CREAM.r, Ui::CREAM.g, Ui::CREAM.b, 0.25f + 0.6f * k);
    canvas.line({w / 2 - 18 * k, y}, {w / 2 + 18 * k, y}, c, 2.5f);
  }
  char text[24];
  std::snprintf(text, sizeof text, "%.1f°", _degrees);
  const auto face = Ui::face(Ui::FONT);
  canvas.text(*face, 18, {(w - face->advance_of(text, 18)) / 2, h - 11}, text, Ui::MUTED);
}

}  // namespace brelvano
