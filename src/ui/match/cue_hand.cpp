/*
 * Animates the hand from one clock: show_at sets the mode and place, process advances the clock
 * and asks for redraws, and draw works out the pose from the clock alone. The invitation loops
 * through grab, pull and release within each CYCLE, while the carrying modes keep the hand closed.
 */
#include "ui/match/cue_hand.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gui/canvas.h"
#include "platform/gui/picture_cache.h"
#include "ui/ui.h"

namespace brelvano {
namespace {

// Eases from 0 at a to 1 at b and stays flat outside; a and b must differ. Between 0.35 and 0.6, x
// = 0.475 gives t = 0.5 and a result of 0.5.
double smoothstep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

bx::Color faded(bx::Color c, float a) {
  c.a *= a;
  return c;
}

}  // namespace

CueHand::CueHand() : bx::Control("cue_hand") {
  set_mouse_filter(bx::MouseFilter::IGNORE);
  // Rasterised at twice the square so they stay sharp on dense screens.
  const bx::ivec2 px{static_cast<int>(SIZE * 2), static_cast<int>(SIZE * 2)};
  _open = bx::PictureCache::load(Ui::icon_file("hand_open"), px);
  _grab = bx::PictureCache::load(Ui::icon_file("hand_grab"), px);
  hide();
  set_process(true);
}

void CueHand::show_at(bx::vec2 at, Mode mode, float radius) {
  if (mode == Mode::OFF) {
    _mode = mode;
    hide();
    return;
  }
  // Only a start from OFF resets the clock, so repeated calls can move the hand without restarting
  // the mime. A full _since_draw makes the next process call redraw at once.
  if (_mode == Mode::OFF) {
    _clock = 0;
    _since_draw = REDRAW;
  }
  _ball = radius;
  _mode = mode;
  set_position(at);
  show();
}

bool CueHand::closed() const {
  if (_mode == Mode::HOLD || _mode == Mode::RIVAL) return true;
  const double beat = std::fmod(_clock, CYCLE) / CYCLE;
  // In the 1.9 s cycle the hand is closed from about 0.53 s to 1.52 s.
  return _mode == Mode::INVITE && beat > 0.28 && beat < 0.8;
}

bx::vec2 CueHand::anchor() const {
  const double beat = std::fmod(_clock, CYCLE) / CYCLE;
  // The pull starts after the hand has closed, is held from 0.6 to 0.8, and eases back once it has
  // opened. With a ball of 16 at beat 0.7 the anchor is (20.6, 5.6).
  const double pull = _mode == Mode::INVITE ? smoothstep(0.35, 0.6, beat) * (1 - smoothstep(0.8, 1.0, beat)) : 0;
  const double bob = closed() ? 0 : -3 * std::sin(5 * _clock);
  return {static_cast<float>(0.35 * _ball + 15 * pull), static_cast<float>(0.35 * _ball + bob)};
}

void CueHand::process(double dt) {
  if (_mode == Mode::OFF) return;
  _clock += dt;
  _since_draw += dt;
  // The clock runs every frame, but redraws are held to about 30 a second.
  if (_since_draw >= REDRAW) {
    _since_draw = 0;
    queue_redraw();
  }
}

void CueHand::draw(bx::Canvas& canvas) {
  if (_mode == Mode::OFF) return;
  const bx::Color tone = _mode == Mode::RIVAL ? Ui::CYAN : Ui::AMBER;
  const double beat = std::fmod(_clock, CYCLE) / CYCLE;
  const bx::vec2 c{0, 0};
  if (_mode == Mode::INVITE) {
    // This ring grows by 16 px over the cycle and fades to nothing, so its jump back to the start
    // is not seen.
    canvas.circle(c, _ball + 4 + 16 * static_cast<float>(beat), faded(tone, 0.8f * static_cast<float>(1 - beat)), 2.5f);
    canvas.circle(c, _ball + 4, faded(tone, 0.75f), 2);
  } else {
    canvas.circle(c, _ball + 5, faded(tone, 0.95f), 3);
    const float tip = _ball + 17 + 2 * static_cast<float>(std::sin(6 * _clock));
    const std::array<bx::vec2, 4> ways{bx::vec2(1, 0), bx::vec2(0, 1), bx::vec2(-1, 0), bx::vec2(0, -1)};
    for (const bx::vec2 d : ways) {
      // Perpendicular to d, so one formula shapes the four arrows, each 7 px long and 10 px wide
      // at its base.
      const bx::vec2 side{d.y, -d.x};
      const std::array<bx::vec2, 3> arrow{d * tip, d * (tip - 7) + side * 5.0f, d * (tip - 7) - side * 5.0f};
      canvas.polygon(arrow, faded(tone, 0.9f));
    }
  }
  const std::shared_ptr<bx::Picture>& hand = closed() ? _grab : _open;
  if (!hand) return;
  // Puts the point 36 % across and 16 % down the picture on the anchor.
  const bx::vec2 corner = anchor() - bx::vec2(0.36f * SIZE, 0.16f * SIZE);
  canvas.picture(*hand, {corner + bx::vec2(2, 3), {SIZE, SIZE}}, bx::Color(0, 0, 0, 0.4f));
  canvas.picture(*hand, {corner, {SIZE, SIZE}});
}

}  // namespace brelvano
