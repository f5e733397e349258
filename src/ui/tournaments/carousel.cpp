/*
 * Shows a row of cards that slides sideways around the chosen one. _position is the fractional
 * place at the middle and _index the chosen card; arrows, wheel, keys and the end of a drag or tap
 * call go, which sets _index at once and lets process ease _position after it. A press stops the
 * slide, and dragging moves _position directly until the release picks a target. place lays out
 * cards and arrows from these two values, so it has to run after they change.
 */
#include "ui/tournaments/carousel.h"

#include <algorithm>
#include <cmath>

#include "core/sfx.h"
#include "platform/base/ease.h"
#include "platform/base/loop.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/os/input_event.h"
#include "ui/tournaments/table_card.h"
#include "ui/ui.h"

namespace brelvano {

Carousel::Carousel(float height) : _height(height) {
  set_min_size({0, height + BAND});
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_clip_children(true);
  set_focus_mode(bx::FocusMode::ALL);
  set_accessible_name("Torneos");
  auto arrow = [this](const char* icon, const char* tip, int by) {
    auto b = Ui::button("", [this, by] { go(_index + by); }, "secondary", icon);
    b->set_tooltip(tip);
    // The arrows take no focus, so clicking one does not pull it from the carousel, which needs it
    // for the arrow keys.
    b->set_focus_mode(bx::FocusMode::NONE);
    return add(std::move(b));
  };
  _prev = arrow("back", "Anterior", -1);
  _next = arrow("next", "Siguiente", 1);
  resized.connect(this, [this] { place(); });
  place();
}

Carousel::~Carousel() = default;

double Carousel::slide_time(double from, int to) { return std::clamp(0.2 + std::fabs(to - from) * 0.07, 0.2, 0.5); }

int Carousel::tap_target(double p, float x, float width, float step) {
  // With p 2, width 800 and step 200, a tap at x 620 is 1.1 steps right of the middle and gives
  // card 3. The result can fall outside the list; go clamps it.
  return static_cast<int>(std::lround(p + (x - width * 0.5f) / std::max(step, 1.0f)));
}

int Carousel::flick_target(double p, double speed, float step) {
  // Projects 0.12 s of the release speed, limited by FLICK: at step 200, -2000 px/s gives 1.2
  // cards forward before that limit.
  return static_cast<int>(std::lround(p - std::clamp(speed * 0.12 / std::max(step, 1.0f), -FLICK, FLICK)));
}

double Carousel::dragged(double p, float dx, float step, int count) {
  return std::clamp(p - dx / std::max(step, 1.0f), -OVERDRAG, count - 1 + OVERDRAG);
}

// 1 for the card in the middle, falling to 0 one card away: at p 2.25, card 2 gets 0.75 and card 3
// gets 0.25.
float Carousel::nearness(int i, double p) { return 1.0f - static_cast<float>(std::min(std::fabs(i - p), 1.0)); }

void Carousel::set_cards(std::vector<std::unique_ptr<TableCard>> cards, int at) {
  stop();
  for (TableCard* c : _cards) c->queue_free();
  _cards.clear();
  for (auto& c : cards) _cards.push_back(add(std::move(c)));
  // The arrows stay over the cards.
  move_child(_prev, -1);
  move_child(_next, -1);
  // The first card's width sets the spacing for the whole row.
  _step = _cards.empty() ? DEFAULT_STEP : static_cast<float>(_cards.front()->min_size().x * GAP);
  _index = _cards.empty() ? 0 : std::clamp(at, 0, count() - 1);
  _position = _index;
  place();
}

void Carousel::go(int to) {
  if (_cards.empty()) return;
  to = std::clamp(to, 0, count() - 1);
  _sliding = true;
  // A slide starts from where the cards are now, so interrupting another causes no jump.
  _from = _position;
  _to = to;
  _t = 0;
  _duration = slide_time(_position, to);
  set_process(true);
  // The same index still slides, which brings a short drag back to its card, but emits nothing.
  if (to != _index) {
    _index = to;
    if (Sfx* sfx = Sfx::current_or_null()) sfx->play("click", 0.35);
    selected.emit(_index);
  }
  place();
}

double Carousel::now() const { return loop() ? loop()->time() : 0.0; }

void Carousel::stop() {
  _sliding = false;
  set_process(false);
}

void Carousel::process(double dt) {
  if (!_sliding) return;
  _t += dt;
  const double k = _duration > 0 ? std::min(_t / _duration, 1.0) : 1.0;
  _position = _from + (_to - _from) * bx::ease(k, bx::Trans::CUBIC, bx::EaseDir::OUT);
  if (k >= 1.0) {
    _position = _to;
    stop();
  }
  place();
}

void Carousel::place() {
  const bx::vec2 s = size();
  const float mid = s.x * 0.5f;
  for (int i = 0; i < count(); ++i) {
    TableCard* c = _cards[static_cast<size_t>(i)];
    const bx::vec2 m = c->min_size();
    const double away = i - _position;
    const float near = nearness(i, _position);
    const float x = mid + static_cast<float>(away) * _step;
    c->set_rect({{x - m.x * 0.5f, 4}, m});
    c->set_pivot(m * 0.5f);
    const float scale = SIDE + (1.0f - SIDE) * near;
    c->set_scale({scale, scale});
    c->set_alpha(0.55f + 0.45f * near);
    c->set_visible(std::fabs(away) * _step < mid + m.x);
    c->set_chosen(near);
  }
  const float y = 4 + _height * 0.5f;
  for (bx::Button* b : {_prev, _next}) {
    const bx::vec2 m = b->combined_min_size();
    b->set_rect({{b == _prev ? 0 : s.x - m.x, y - m.y * 0.5f}, m});
  }
  _prev->set_disabled(_cards.empty() || _index <= 0);
  _next->set_disabled(_cards.empty() || _index >= count() - 1);
  queue_redraw();
}

bool Carousel::gui_input(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  if (e.type == T::MOUSE_BUTTON && e.button == bx::MouseButton::LEFT) {
    if (e.pressed) {
      grab_focus();
      stop();
      _pressed = true;
      _moved = 0;
      _speed = 0;
      _last_x = e.pos.x;
      _last_time = now();
      return true;
    }
    if (!_pressed) return true;
    _pressed = false;
    // _moved is the path travelled, not the net shift, so a long drag out and back is no tap.
    if (_moved < TAP)
      go(tap_target(_position, e.pos.x, size().x, _step));
    else
      go(flick_target(_position, _speed, _step));
    return true;
  }
  if (e.type == T::MOUSE_MOTION && _pressed) {
    const float dx = e.pos.x - _last_x;
    _last_x = e.pos.x;
    _moved += std::fabs(dx);
    const double t = now();
    // The speed is smoothed: 8 px in 0.016 s is 500 px/s, and a speed of 0 moves 0.4 of the way
    // there, to 200.
    const double dt = t - _last_time;
    _last_time = t;
    // Several moves in one frame share its time: the speed follows the frame's sum.
    if (dt > 1e-6) _speed += (dx / dt - _speed) * 0.4;
    _position = dragged(_position, dx, _step, count());
    place();
    return true;
  }
  if (e.type == T::MOUSE_WHEEL) {
    if (e.delta.y < 0 || e.delta.x > 0) go(_index + 1);
    else if (e.delta.y > 0 || e.delta.x < 0) go(_index - 1);
    return true;
  }
  if (e.type == T::MOUSE_BUTTON && (e.button == bx::MouseButton::WHEEL_UP || e.button == bx::MouseButton::WHEEL_DOWN)) {
    // Press and release are both consumed, but the press alone moves.
    if (e.pressed) go(_index + (e.button == bx::MouseButton::WHEEL_DOWN ? 1 : -1));
    return true;
  }
  if (e.type == T::KEY && e.pressed && has_focus() && (e.key == bx::Key::LEFT || e.key == bx::Key::RIGHT)) {
    go(_index + (e.key == bx::Key::RIGHT ? 1 : -1));
    return true;
  }
  return false;
}

void Carousel::draw(bx::Canvas& canvas) {
  const bx::vec2 s = size();
  const float y = 4 + _height + 8;
  // Centres dots 20 px apart: four of them start 30 px left of the middle.
  const float x0 = s.x * 0.5f - (count() - 1) * 10.0f;
  for (int i = 0; i < count(); ++i) {
    const float near = nearness(i, _position);
    canvas.disc({x0 + i * 20.0f, y}, 4 + 2.5f * near, Ui::LINE.lerp(Ui::AMBER, near));
  }
}

}  // namespace brelvano
