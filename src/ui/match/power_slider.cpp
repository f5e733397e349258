/*
 * Turns a vertical drag into a shot power from 0 to 1 and paints the strip that shows it.
 * gui_input() owns the pull: a press stores the origin, motion updates the value and the release
 * resets it and reports what was reached. draw() and readout() only read that state. set_enabled()
 * can end a pull from outside, and a new slider stays disabled until it is called with true.
 */
#include "ui/match/power_slider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/settings.h"
#include "platform/gui/canvas.h"
#include "platform/text/font_face.h"
#include "ui/ui.h"

namespace brelvano {
namespace {

bx::Color mix(bx::Color a, bx::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Scales the alpha the colour already has instead of replacing it, so a half transparent colour at
// 0.5 ends at a quarter.
bx::Color with_alpha(bx::Color c, float a) {
  c.a *= a;
  return c;
}

// Green to amber over the top half of the track, amber to coral over the bottom half.
bx::Color segment_color(float t) {
  // Both halves meet in plain amber at 0.5, so the change of formula leaves no visible step; 0.25
  // is midway between green and amber.
  return t < 0.5f ? mix(Ui::GREEN, Ui::AMBER, t * 2) : mix(Ui::AMBER, Ui::CORAL, (t - 0.5f) * 2);
}

// Read again on each motion, so a changed setting acts at once; without a Settings object the drag
// counts one to one.
double sensitivity() {
  const Settings* settings = Settings::current_or_null();
  return settings ? settings->read("power_sens").as_real() : 1.0;
}

// A lengthwise piece of the cue, shaded darker, lighter, darker across.
void cue_piece(bx::Canvas& canvas, float x, float top, float bottom, float half_top, float half_bottom,
               bx::Color color) {
  const bx::Color dark = mix(color, bx::Color(0, 0, 0, 1), 0.25f);
  const bx::Color light = mix(color, bx::Color(1, 1, 1, 1), 0.2f);
  // Edges of the three strips as shares of the half width, so they taper together when the piece
  // is narrower at the top.
  const std::array<float, 4> cut = {-1.0f, -0.35f, 0.35f, 1.0f};
  const std::array<bx::Color, 3> tone = {dark, light, dark};
  for (int i = 0; i < 3; ++i) {
    const std::array<bx::vec2, 4> quad = {bx::vec2(x + cut[i] * half_top, top), bx::vec2(x + cut[i + 1] * half_top, top),
                                          bx::vec2(x + cut[i + 1] * half_bottom, bottom),
                                          bx::vec2(x + cut[i] * half_bottom, bottom)};
    canvas.polygon(quad, tone[i], false);
  }
}

}  // namespace

PowerSlider::PowerSlider() {
  set_min_size({76, 380});
  set_tooltip("Arrastra hacia abajo y suelta para tirar");
  set_cursor(bx::CursorShape::RESIZE_VERTICAL);
  // Matches the disabled state a new slider has; set_enabled(false) would return early and not dim
  // it.
  set_alpha(0.4f);
}

void PowerSlider::set_enabled(bool on) {
  if (on == _enabled) return;
  _enabled = on;
  if (!on) {
    _pulling = false;
    _value = 0;
  }
  set_alpha(on ? 1.0f : 0.4f);
}

std::string PowerSlider::readout() const {
  if (!_pulling) return "";
  if (_value < CANCEL) return "Cancelar";
  char text[16];
  // Rounded to whole percent: 0.456 reads "46 %". The longest text, "100 %", fits the buffer with
  // room to spare.
  std::snprintf(text, sizeof text, "%d %%", static_cast<int>(std::lround(_value * 100)));
  return text;
}

bool PowerSlider::gui_input(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  if (!_enabled) return e.type == T::MOUSE_BUTTON;
  if (e.type == T::MOUSE_BUTTON && e.button == bx::MouseButton::LEFT) {
    // A second press during a pull is ignored, so it cannot move the origin.
    if (e.pressed && !_pulling) {
      _pulling = true;
      _origin = e.pos.y;
      queue_redraw();
    } else if (!e.pressed && _pulling) {
      // Saved and cleared before either signal, so listeners already see value() at 0 and no pull.
      // released comes last and also carries values below CANCEL, which the receiver has to sort
      // out.
      const double reached = _value;
      _pulling = false;
      _value = 0;
      changed.emit(0.0);
      queue_redraw();
      released.emit(reached);
    }
    return true;
  }
  if (e.type == T::MOUSE_MOTION && _pulling) {
    // At the minimum height of 380 full travel is 298, so a drag of 149 gives 0.5 at sensitivity
    // 1. The floor of 1 keeps a very short strip from dividing by zero or less, and dragging above
    // the origin clamps to 0.
    const float travel = std::max(1.0f, size().y - 2 * PAD - 30);
    _value = std::clamp((e.pos.y - _origin) / travel * sensitivity(), 0.0, 1.0);
    changed.emit(_value);
    queue_redraw();
    return true;
  }
  return false;
}

void PowerSlider::draw(bx::Canvas& canvas) {
  const float w = size().x;
  const float h = size().y;
  canvas.rect({{0, 0}, {w, h}}, with_alpha(Ui::PANEL, 0.9f));
  canvas.rect_outline({{0, 0}, {w, h}}, _pulling ? Ui::CYAN : Ui::LINE, 1.5f);

  // The track of segments, lit down to the value.
  canvas.rect({{13, PAD}, {22, h - 2 * PAD}}, Ui::WELL);
  const float step = (h - 2 * PAD) / SEGMENTS;
  for (int i = 0; i < SEGMENTS; ++i) {
    // A segment lights when the value reaches its middle: 0.5 lights twelve of the 24.
    const float t = (i + 0.5f) / SEGMENTS;
    const bx::Color c = segment_color(t);
    canvas.rect({{15, PAD + i * step + 1}, {18, step - 2}}, t <= _value ? c : with_alpha(c, 0.16f));
  }
  if (_value > 0) {
    const float y = PAD + (h - 2 * PAD) * static_cast<float>(_value);
    canvas.line({10, y}, {38, y}, Ui::CREAM, 2);
  }

  // The cue drawn back from its ball as the pull grows.
  const float x = w - 20;
  const bx::Color ivory = bx::Color::rgb8(0xf7f2e4);
  canvas.disc({x, PAD + 2}, 7, ivory);
  canvas.disc({x - 2.2f, PAD - 0.5f}, 2, bx::Color(1, 1, 1, 0.9f));
  // At height 380 the tip moves from 39 to 277 while the butt stays at 368, so the cue looks
  // shorter as the pull grows.
  const float tip = PAD + 13 + static_cast<float>(_value) * (h - 2 * PAD - 90);
  const float bottom = h - 12;
  // Half width at a given height, from 2.6 at the tip to 4.6 at the butt; adjoining pieces ask for
  // the same height, so their edges meet.
  auto half_at = [&](float y) { return 2.6f + 2.0f * (y - tip) / std::max(1.0f, bottom - tip); };
  cue_piece(canvas, x, tip, tip + 4, half_at(tip), half_at(tip + 4), bx::Color::rgb8(0x2f7fa8));
  cue_piece(canvas, x, tip + 4, tip + 12, half_at(tip + 4), half_at(tip + 12), ivory);
  cue_piece(canvas, x, tip + 12, bottom, half_at(tip + 12), 4.6f, bx::Color::rgb8(0xd9ab6c));

  // The readout under the strip during a pull.
  const std::string text = readout();
  if (text.empty()) return;
  const bool cancel = _value < CANCEL;
  const float size_pt = cancel ? 19 : 24;
  const auto face = Ui::face(cancel ? Ui::FONT : Ui::FONT_BOLD);
  const float tw = face->advance_of(text, size_pt);
  // The baseline lies 26 below the control's own bottom edge, so that space has to stay free.
  canvas.text(*face, size_pt, {(w - tw) / 2, h + 26}, text, cancel ? Ui::MUTED : Ui::AMBER);
}

}  // namespace brelvano
