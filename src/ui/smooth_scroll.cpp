/*
 * Gives a one-axis scroll box dragging with a fling, eased wheel steps and eased following of the
 * focus. Pointer events arrive through a hook on the gui root, held while the list is in the tree.
 * A drag moves the list directly; a release, the wheel or a focus change leaves a velocity or a
 * target, which process() works off frame by frame until it switches itself off. Nested lists
 * settle who moves through owner_for, and the shared s_dragging lets one list drag at a time.
 */
#include "ui/smooth_scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/base/loop.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/scroll_bar.h"
#include "platform/os/input_event.h"

namespace brelvano {

SmoothScroll* SmoothScroll::s_dragging = nullptr;

namespace {
constexpr std::size_t MAX_SAMPLES = 8;
constexpr double FLING_WINDOW_MS = 100.0;

bool is_scroll_bar(const bx::Control* c) {
  // The control hit may be a part inside the bar, so its parents are checked as well.
  for (const bx::Control* k = c; k; k = k->parent_control())
    if (dynamic_cast<const bx::ScrollBar*>(k)) return true;
  return false;
}
}  // namespace

SmoothScroll::SmoothScroll(bool vertical) : _vertical(vertical) {
  set_name("smooth_scroll");
  if (_vertical) set_modes(Mode::DISABLED, Mode::AUTO);
  else set_modes(Mode::AUTO, Mode::DISABLED);
  // The platform's own following of focus is replaced by the eased one; it has no
  // touch dragging of its own to switch off.
  follow_focus = false;
  set_process(false);
}

SmoothScroll::~SmoothScroll() {
  if (s_dragging == this) s_dragging = nullptr;
}

bx::ScrollBar* SmoothScroll::bar() const { return _vertical ? v_bar() : h_bar(); }

float SmoothScroll::room() const {
  const bx::ScrollBar* b = bar();
  return b ? static_cast<float>(b->room()) : 0.0f;
}

// A positive dir means toward the end. The half pixel margin absorbs fractions: with a room of
// 300, a list at 299.8 counts as being at its end.
bool SmoothScroll::can_move(float dir) const {
  const float r = room();
  if (r <= 0.5f) return false;
  const float v = static_cast<float>(bar()->value());
  return (dir > 0 && v < r - 0.5f) || (dir < 0 && v > 0.5f);
}

// The innermost list on the axis that can still move wins, so an inner list at its end passes the
// gesture on to the one around it.
SmoothScroll* SmoothScroll::owner_for(bx::Control* control, bool vertical, float dir) {
  for (bx::Control* c = control; c; c = c->parent_control()) {
    auto* s = dynamic_cast<SmoothScroll*>(c);
    if (s && s->_vertical == vertical && s->can_move(dir)) return s;
  }
  return nullptr;
}

void SmoothScroll::entered_tree() {
  bx::ScrollBox::entered_tree();
  if (bx::GuiRoot* root = gui_root()) {
    _hook = root->add_pointer_hook([this](const bx::InputEvent& e) { return on_pointer(e); }, this);
    _focus_link = root->focus_changed.connect(this, [this](bx::Control* c) { on_focus(c); });
  }
}

void SmoothScroll::exited_tree() {
  if (bx::GuiRoot* root = gui_root(); root && _hook) root->remove_pointer_hook(_hook);
  _hook = 0;
  _focus_link = {};
  // Leaving the tree in mid-drag must free the shared slot, or no other list could start a drag.
  if (s_dragging == this) s_dragging = nullptr;
  _press.reset();
  _dragging = false;
  bx::ScrollBox::exited_tree();
}

double SmoothScroll::now_ms() const {
  bx::Loop* l = loop() ? loop() : bx::Loop::current_or_null();
  return l ? l->time() * 1000.0 : 0.0;
}

bool SmoothScroll::contains_point(bx::vec2 root_point) const {
  const bx::GuiRoot* root = gui_root();
  return root && root->is_inside(this, root_point);
}

bool SmoothScroll::is_inside(const bx::Control* c) const { return c && (c == this || is_ancestor_of(c)); }

bool SmoothScroll::on_pointer(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  if (!visible_in_tree()) return false;
  if (e.type == T::MOUSE_BUTTON && e.button == bx::MouseButton::LEFT) {
    if (e.pressed) return on_press(e);
    return _press ? on_release() : false;
  }
  if (e.type == T::MOUSE_MOTION) {
    if (!_press) return false;
    return on_motion(e);
  }
  if (e.type == T::MOUSE_WHEEL) return on_wheel(e);
  return false;
}

bool SmoothScroll::on_press(const bx::InputEvent& e) {
  _press.reset();
  _origin = {};
  _origin_known = false;
  if (!contains_point(e.pos)) return false;

  // Read before halt(), which sets the velocity to zero.
  const bool fast = std::fabs(_velocity) > STOP_TAP;
  halt();
  // A tap on a fast list only stops it.
  if (fast) return true;

  _press = e.pos;
  _last_pointer = e.pos;
  // Ties the delayed lookup to this press. If a second press comes before the lookup runs, the
  // older id no longer matches and its stale point is ignored.
  const std::uint64_t id = ++_press_id;
  // The origin is looked up once the controls have taken the press.
  if (bx::Loop* l = loop()) {
    bx::vec2 at = e.pos;
    l->after(0, [this, at, id] { find_origin(at, id); }, this);
  }
  return false;
}

void SmoothScroll::find_origin(bx::vec2 at, std::uint64_t press_id) {
  if (press_id != _press_id || !_press) return;
  bx::GuiRoot* root = gui_root();
  bx::Control* under = root ? root->control_at(at) : nullptr;
  // Presses on a scroll bar, or on something lying over the list, are dropped here and never
  // become a drag.
  if (!under || is_scroll_bar(under) || !is_inside(under)) {
    _press.reset();
    return;
  }
  _origin = bx::Weak<bx::Control>(under);
  _origin_known = true;
}

bool SmoothScroll::on_motion(const bx::InputEvent& e) {
  const bx::GuiRoot* root = gui_root();
  if (!root || !root->left_held()) {
    _press.reset();
    return false;
  }
  const bx::vec2 step = e.pos - _last_pointer;
  _last_pointer = e.pos;

  if (!_dragging) {
    if (!_origin_known) return false;
    if (s_dragging && s_dragging != this) return false;
    const bx::vec2 moved = e.pos - *_press;
    const float a = along(moved), c = across(moved);
    if (std::fabs(c) > SLOP && std::fabs(c) > std::fabs(a)) {
      // The gesture belongs to something else (a carousel across a page).
      _press.reset();
      return false;
    }
    // Within SLOP the press may still be a tap, so the event is left to the controls.
    if (std::fabs(a) <= SLOP) return false;
    // The content follows the pointer, so a pointer moving down or right scrolls toward the start.
    const float dir = a > 0 ? -1.0f : 1.0f;
    bx::Control* origin = _origin.get();
    if (!origin || owner_for(origin, _vertical, dir) != this) return false;

    _dragging = true;
    s_dragging = this;
    // The controls received the press before it proved to be a drag, so it is withdrawn from them.
    if (bx::GuiRoot* r = gui_root()) r->cancel_press();
    _pos = static_cast<float>(bar()->value());
    _samples.clear();
    // The slop is taken off so the list does not jump at the start: a move of SLOP + 5 px shifts
    // it by 5.
    move_to(_pos + dir * (std::fabs(a) - SLOP));
    take_sample();
    return true;
  }
  // Steps add to the clamped position, so after a pull past an end the list follows as soon as the
  // pointer turns back.
  move_to(_pos - along(step));
  take_sample();
  return true;
}

bool SmoothScroll::on_release() {
  _press.reset();
  // A plain tap is reported as unhandled, which leaves the release to the controls.
  if (!_dragging) return false;
  _dragging = false;
  if (s_dragging == this) s_dragging = nullptr;
  _velocity = fling_speed();
  if (std::fabs(_velocity) >= MIN_FLING) start_frames();
  else _velocity = 0;
  return true;
}

bool SmoothScroll::on_wheel(const bx::InputEvent& e) {
  if (e.ctrl) return false;
  bool vertical;
  float dir, factor;
  if (e.delta.y != 0) {
    // Shift turns the vertical wheel into a horizontal one.
    vertical = !e.shift;
    dir = e.delta.y > 0 ? -1.0f : 1.0f;  // up (toward the start) is positive y
    factor = std::fabs(e.delta.y);
  } else if (e.delta.x != 0) {
    vertical = false;
    dir = e.delta.x > 0 ? 1.0f : -1.0f;
    factor = std::fabs(e.delta.x);
  } else if (e.button == bx::MouseButton::WHEEL_UP || e.button == bx::MouseButton::WHEEL_DOWN) {
    vertical = !e.shift;
    dir = e.button == bx::MouseButton::WHEEL_DOWN ? 1.0f : -1.0f;
    factor = 1;
  } else {
    return false;
  }
  if (vertical != _vertical) return false;
  const bx::GuiRoot* root = gui_root();
  bx::Control* under = root ? root->control_at(e.pos) : nullptr;
  if (!is_inside(under) || owner_for(under, _vertical, dir) != this) return false;

  // Counting from the pending target lets quick notches add up: two from 100 aim at 100 + 2 *
  // WHEEL, however far the easing has come.
  const float from = _target ? *_target : static_cast<float>(bar()->value());
  // process() prefers a velocity over a target, so a running fling must end for the target to take
  // effect.
  _velocity = 0;
  _pos = static_cast<float>(bar()->value());
  _target = std::clamp(from + dir * WHEEL * (factor > 0 ? factor : 1.0f), 0.0f, room());
  start_frames();
  return true;
}

void SmoothScroll::on_focus(bx::Control* control) {
  if (!follow_keys || !control || control == this || !is_ancestor_of(control)) return;
  if (!visible_in_tree() || _dragging) return;
  const bx::GuiRoot* root = gui_root();
  // Focus that comes from a press must not move the list under the pointer.
  if (root && root->left_held()) return;
  bx::ScrollBar* b = bar();
  if (!b) return;
  const float before = static_cast<float>(b->value());
  // The platform's jump is used only to learn the destination: the bar is read, put back, and then
  // eased to the same place.
  ensure_visible(control);
  const float after = static_cast<float>(b->value());
  b->set_value(before);
  if (std::fabs(after - before) < 0.5f) return;
  _velocity = 0;
  _pos = before;
  _target = after;
  start_frames();
}

bool SmoothScroll::gui_input(const bx::InputEvent& e) {
  (void)e;
  return false;
}

void SmoothScroll::halt() {
  _velocity = 0;
  _target.reset();
  _dragging = false;
  if (s_dragging == this) s_dragging = nullptr;
  set_process(false);
}

void SmoothScroll::start_frames() { set_process(true); }

void SmoothScroll::move_to(float p) {
  const float r = room();
  p = std::clamp(p, 0.0f, r);
  _pos = p;
  if (bx::ScrollBar* b = bar()) b->set_value(p);
  // A fling stops at either end, without overshoot.
  if (p <= 0.0f || p >= r) _velocity = 0;
}

void SmoothScroll::take_sample() {
  _samples.emplace_back(now_ms(), _pos);
  while (_samples.size() > MAX_SAMPLES) _samples.pop_front();
}

float SmoothScroll::fling_speed() const {
  if (_samples.size() < 2) return 0;
  const auto& newest = _samples.back();
  // Samples are taken only on motion, so a pointer held still before the release leaves an old
  // last sample and causes no fling.
  if (now_ms() - newest.first > STALE_MS) return 0;
  const std::pair<double, float>* oldest = &newest;
  for (const auto& s : _samples) {
    // Takes the oldest sample still in the window. With samples at 900, 950 and 1040 ms, the one
    // at 950 is used; 90 px travelled since then gives 90 / 0.09 = 1000 px per second before the
    // clamp.
    if (newest.first - s.first <= FLING_WINDOW_MS) {
      oldest = &s;
      break;
    }
  }
  const double dt = (newest.first - oldest->first) / 1000.0;
  // Also covers a window holding just the newest sample, where the division would be by zero.
  if (dt <= 0) return 0;
  const float v = static_cast<float>((newest.second - oldest->second) / dt);
  return std::clamp(v, -MAX_FLING, MAX_FLING);
}

void SmoothScroll::process(double dt) {
  if (_dragging) return;
  bx::ScrollBar* b = bar();
  if (!b) {
    set_process(false);
    return;
  }
  // Something else moved the list (its scroll bar, a screen's code): let it be.
  if (std::fabs(static_cast<float>(b->value()) - _pos) > 1.0f && !_target) {
    halt();
    return;
  }
  const float fdt = static_cast<float>(dt);
  if (_velocity != 0) {
    move_to(_pos + _velocity * fdt);
    // The exponential makes the loss of speed depend on elapsed time rather than on the number of
    // frames.
    _velocity *= std::exp(-FRICTION * fdt);
    // The decay alone never reaches zero, so a slow remainder is cut off.
    if (std::fabs(_velocity) < MIN_FLING * 0.25f) _velocity = 0;
  } else if (_target) {
    // Clamped again on each frame, since the room may have shrunk after the target was set.
    const float t = std::clamp(*_target, 0.0f, room());
    _target = t;
    // Covers a fixed share of the remaining way: at a share of 0.2, 100 px left gives a step of
    // 20, then 16. The last half pixel is snapped below.
    move_to(_pos + (t - _pos) * (1.0f - std::exp(-WHEEL_EASE * fdt)));
    if (std::fabs(t - _pos) < 0.5f) {
      move_to(t);
      _target.reset();
    }
  } else {
    set_process(false);
  }
}

}  // namespace brelvano
