/*
 * Draws the cue ball with its contact point and turns pointer input into a request to open or a
 * chosen point. In the picker, presses and drags reach pick, which converts the local position
 * through effect_at, stores the result and emits it. Drawing applies the reverse mapping with the
 * same REACH, so on a square control the dot lands where the pointer chose it. The role given at
 * construction decides the minimum size and which input branch runs.
 */
#include "ui/match/spin_control.h"

#include <algorithm>
#include <cmath>

#include "core/sfx.h"
#include "platform/gui/canvas.h"
#include "platform/os/input_event.h"
#include "ui/ui.h"

namespace brelvano {
namespace {

constexpr bx::Color BALL_DARK = bx::Color::rgb8(0x6f7a94);
constexpr bx::Color BALL_LIGHT = bx::Color::rgb8(0xfbfaf4);
constexpr bx::Color DOT = bx::Color::rgb8(0xd3281f);

bx::Color mix(bx::Color a, bx::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bx::Color faded(bx::Color c, float a) {
  c.a *= a;
  return c;
}

}  // namespace

SpinControl::SpinControl(bool as_picker) : _picker(as_picker) {
  set_cursor(bx::CursorShape::POINTING_HAND);
  if (_picker) {
    set_min_size({PICKER, PICKER});
  } else {
    set_min_size({BUTTON, BUTTON});
    set_tooltip("Efecto: elige dónde golpear la blanca");
  }
}

// Screen y grows downward while the effect's y grows upward, hence the sign change. With a width
// of 216 the reach is 0.72 * 108 = 77.76, so a press 38.88 right of the centre gives (0.5, 0).
bx::vec2 SpinControl::effect_at(bx::vec2 p, bx::vec2 size) {
  const float r = size.x / 2;
  if (r <= 0) return {0, 0};
  const bx::vec2 v = (p - size / 2.0f) / (REACH * r);
  bx::vec2 e{v.x, -v.y};
  const float len = std::sqrt(e.x * e.x + e.y * e.y);
  // A point beyond the reach keeps its direction and is pulled to the rim, so a drag that runs off
  // the ball still gives full effect.
  if (len > 1) e /= len;
  if (len < DEAD) e = {0, 0};
  return e;
}

void SpinControl::pick(bx::vec2 at) {
  _effect = effect_at(at, size());
  changed.emit(_effect);
  queue_redraw();
}

bool SpinControl::gui_input(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  const bool left = e.type == T::MOUSE_BUTTON && e.button == bx::MouseButton::LEFT;
  if (!_picker) {
    if (!left) return false;
    if (e.pressed && _enabled) {
      if (Sfx* sfx = Sfx::current_or_null()) sfx->play("click", 0.6);
      opened.emit();
    }
    // Releases and presses on a disabled button are consumed too, without a sound or a signal.
    return true;
  }
  if (left) {
    // The release ends the drag without choosing again; the last press or motion stands.
    _picking = e.pressed;
    if (e.pressed) pick(e.pos);
    return true;
  }
  if (e.type == T::MOUSE_MOTION && _picking) {
    pick(e.pos);
    return true;
  }
  return false;
}

void SpinControl::draw(bx::Canvas& canvas) {
  const bx::vec2 c = size() / 2.0f;
  const float r = std::min(size().x, size().y) / 2;
  const float reach = REACH * r;
  // The ball, lit from its upper left by rings that lighten toward the light.
  canvas.disc(c, r, BALL_DARK);
  // The discs run from large to small because each one covers the middle of those before it. The
  // radius falls from about 0.97 r to 0.565 r while the centre drifts up and left.
  for (int i = 1; i <= 22; ++i) {
    const float t = i / 22.0f;
    const bx::vec2 at = c - bx::vec2(0.16f * r, 0.2f * r) * t;
    canvas.disc(at, r * (0.985f - 0.42f * t), mix(BALL_DARK, BALL_LIGHT, 1 - std::pow(1 - t, 2.4f)), true, 48);
  }
  canvas.disc(c - bx::vec2(0.3f * r, 0.42f * r), 0.09f * r, bx::Color(1, 1, 1, 1));
  // Guides: the reach, half of it in the picker, and the cross through the centre.
  canvas.circle(c, reach, faded(Ui::INK, 0.22f), 1.5f);
  if (_picker) canvas.circle(c, reach / 2, faded(Ui::INK, 0.12f), 1.5f);
  canvas.line(c - bx::vec2(reach, 0), c + bx::vec2(reach, 0), faded(Ui::INK, 0.22f), 1.5f);
  canvas.line(c - bx::vec2(0, reach), c + bx::vec2(0, reach), faded(Ui::INK, 0.22f), 1.5f);
  // The contact point.
  const bx::vec2 dot = c + bx::vec2(_effect.x, -_effect.y) * reach;
  const float dr = 0.17f * r;
  canvas.disc(dot, dr + 2, faded(Ui::INK, 0.3f));
  canvas.disc(dot, dr, DOT);
  canvas.disc(dot - bx::vec2(0.35f * dr, 0.35f * dr), 0.3f * dr, bx::Color(1, 1, 1, 0.8f));
}

}  // namespace brelvano
