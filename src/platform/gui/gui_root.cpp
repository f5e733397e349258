/*
 * Turns window input into calls on the control tree, and draws that tree. push_input() divides
 * pixels by the scale, so routing works in interface units, and draw_tree() multiplies it back. A
 * pointer event meets the hooks, the top pop-up, the holder of a press or grab and then the
 * controls under it; a key meets the focused control before navigation. Hover, press, grab, focus
 * and tooltip source are weak references, which control_left() clears when a subtree leaves or is
 * hidden. Layout waits behind a dirty flag until process() or the next drawing.
 */
#include "platform/gui/gui_root.h"

#include <algorithm>
#include <cmath>

#include "platform/base/loop.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/popup.h"
#include "platform/gui/text_input.h"
#include "platform/gui/tooltip_panel.h"
#include "platform/os/window.h"

namespace bx {
namespace {
constexpr float FAR_AWAY = -1000000.0f;
bool is_pointer(InputEvent::Type t) {
  return t == InputEvent::Type::MOUSE_BUTTON || t == InputEvent::Type::MOUSE_MOTION ||
         t == InputEvent::Type::MOUSE_WHEEL || t == InputEvent::Type::TOUCH || t == InputEvent::Type::TOUCH_MOTION ||
         t == InputEvent::Type::MAGNIFY;
}
}  // namespace

GuiRoot::GuiRoot(Window* window) : Control("gui_root"), _window(window) {
  set_mouse_filter(MouseFilter::IGNORE);
  auto overlay = std::make_unique<Control>("overlay");
  overlay->set_mouse_filter(MouseFilter::IGNORE);
  _overlay = add(std::move(overlay));
  _overlay->set_preset(Preset::FULL_RECT);
  _tooltip = _overlay->make<TooltipPanel>();
  if (window) {
    _window_links.emplace_back(window->input.connect(this, [this](const InputEvent& e) { push_input(e); }));
    _window_links.emplace_back(window->resized.connect(this, [this](const ivec2& px) { set_window_size(px); }));
    _window_links.emplace_back(window->focus_lost.connect(this, [this] { release_keys(); }));
    set_window_size(window->size_pixels());
  } else {
    set_window_size({1280, 720});
  }
  set_process(true);
}

GuiRoot::~GuiRoot() {
  if (_text_input) TextInput::stop();
}

float GuiRoot::scale_for(ivec2 px) {
  if (px.x <= 0 || px.y <= 0) return 1;
  // The tighter axis decides, so the base area fits whole and the other axis gains room: a window
  // 2 base widths by 1.5 base heights gets scale 1.5 and is 1.33 base widths wide in units.
  return std::min(px.x / BASE_W, px.y / BASE_H);
}

void GuiRoot::set_window_size(ivec2 px) {
  // At least one pixel each way, which keeps the scale above zero for the division below.
  _window_px = glm::max(px, ivec2(1));
  _scale = scale_for(_window_px);
  set_rect({{0, 0}, vec2(_window_px) / _scale});
  queue_layout();
  queue_redraw_all();
}

void GuiRoot::child_order_changed() {
  Control::child_order_changed();
  // _reordering stops the nested call that move_child() can cause from moving the overlay again.
  if (_reordering || !_overlay) return;
  // The overlay must stay last: later children are drawn on top and collect_hits() visits them
  // first.
  if (child_count() > 0 && child(child_count() - 1) != _overlay) {
    _reordering = true;
    move_child(_overlay, child_count() - 1);
    _reordering = false;
  }
}

// ---- layout and drawing ----

void GuiRoot::layout() {
  // Wrapped text changes its height with its width, so a pass may ask for another.
  for (int pass = 0; pass < 4 && _layout_dirty; ++pass) {
    // Cleared before the pass, so that a request raised during it is kept and starts another.
    _layout_dirty = false;
    update_layout();
  }
  // Gives up after four passes; content that never settles would otherwise be laid out again in
  // each process().
  _layout_dirty = false;
}

void GuiRoot::draw_tree(Canvas& cv) {
  if (_layout_dirty) layout();
  cv.begin(vec2(_window_px));
  mat3 device(1);
  device[0][0] = _scale;
  device[1][1] = _scale;
  draw_control(cv, this, device, Color(1, 1, 1, 1));
  _redraw = false;
  _last_draw_calls = cv.draw_calls();
}

void GuiRoot::draw_control(Canvas& cv, Control* c, const mat3& parent, Color mod) {
  if (!c->visible()) return;
  mat3 xf = parent * c->transform();
  Color m = mod * c->modulate();
  // Skips the whole subtree, since children inherit m. Hit testing does not look at alpha, so a
  // faded-out control still takes the pointer unless it is hidden or ignores it.
  if (m.a <= 0.001f) return;
  cv.set_transform(xf);
  cv.set_modulate(m * c->self_modulate());
  // Read once, so the begin and pop calls stay paired even if draw() changes the mode.
  ClipMode clip = c->clip();
  if (clip == ClipMode::SHAPE) cv.begin_mask();
  c->draw(cv);
  if (clip == ClipMode::SHAPE) cv.end_mask();
  if (clip == ClipMode::RECT) {
    // draw() may have set a transform of its own; the clip rectangle is in this control's space.
    cv.set_transform(xf);
    cv.push_clip({{0, 0}, c->size()});
  }
  for (auto& n : c->children()) {
    if (auto* k = dynamic_cast<Control*>(n.get())) draw_control(cv, k, xf, m);
  }
  if (clip == ClipMode::RECT) cv.pop_clip();
  if (clip == ClipMode::SHAPE) cv.pop_mask();
}

void GuiRoot::render(double time) {
  draw_tree(_canvas);
  if (!_renderer) _renderer = std::make_unique<CanvasRenderer>();
  _renderer->draw(_canvas, time);
}

void GuiRoot::process(double dt) {
  // A dialog opening under a still pointer covers what it hovered: the tip must not stay on top.
  if (_tip_source && !_pressed && (_tooltip->visible() || _tip_wait >= 0)) {
    Control* under = control_at(_mouse);
    if (under != _hovered.get()) {
      set_hovered(under);
      update_tooltip_source();
    }
  }
  // A negative _tip_wait means no tip is pending, so the countdown runs only from a delay set by
  // update_tooltip_source().
  if (_tip_wait >= 0) {
    _tip_wait -= dt;
    if (_tip_wait < 0) show_tooltip();
  }
  if (_layout_dirty) layout();
}

// ---- hit testing ----

void GuiRoot::collect_hits(Control* c, const mat3& parent, vec2 p, std::vector<Control*>& out) const {
  if (!c->visible()) return;
  mat3 xf = parent * c->transform();
  vec2 local = vec2(glm::inverse(xf) * vec3(p, 1));
  bool inside = c->has_point(local);
  // A clipping control hides what sticks out of it, so its children are ruled out too. Without
  // clipping, children outside their parent can still be hit.
  if (c->clip() != ClipMode::NONE && !inside) return;
  const auto& kids = c->children();
  // Last child first and the parent after its children, the reverse of drawing, so the front of
  // the list is the topmost control.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (auto* k = dynamic_cast<Control*>(it->get())) collect_hits(k, xf, p, out);
  }
  if (inside && c->mouse_filter() != MouseFilter::IGNORE) out.push_back(c);
}

Control* GuiRoot::control_at(vec2 p) const {
  std::vector<Control*> hits;
  collect_hits(const_cast<GuiRoot*>(this), mat3(1), p, hits);
  return hits.empty() ? nullptr : hits.front();
}

bool GuiRoot::is_inside(const Control* c, vec2 p) const {
  if (!c || !c->visible_in_tree()) return false;
  if (!c->has_point(c->to_local(p))) return false;
  // Agrees with collect_hits(): a point cut off by a clipping ancestor does not count as inside.
  // What covers the control is not considered.
  for (const Control* a = c->parent_control(); a; a = a->parent_control()) {
    if (a->clip() != ClipMode::NONE && !a->has_point(a->to_local(p))) return false;
  }
  return true;
}

// ---- input ----

std::uint64_t GuiRoot::add_pointer_hook(PointerHook fn, const Object* owner) {
  Hook h{_next_hook++, std::move(fn), OwnerTie(owner)};
  _hooks.push_back(std::move(h));
  return _hooks.back().id;
}

void GuiRoot::remove_pointer_hook(std::uint64_t id) {
  std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
}

void GuiRoot::push_input(const InputEvent& e) {
  InputEvent u = e;
  if (is_pointer(e.type)) {
    u.pos = e.pos / _scale;
    // Wheel steps are not a distance on screen, so they are not scaled. At scale 2 a pointer at
    // pixel (200, 100) becomes (100, 50).
    if (e.type != InputEvent::Type::MOUSE_WHEEL) u.delta = e.delta / _scale;
  }
  push_input_units(u);
}

bool GuiRoot::key_held(Key key) const { return std::find(_held.begin(), _held.end(), key) != _held.end(); }

float GuiRoot::key_axis(Key minus, Key plus) const {
  return (key_held(plus) ? 1.0f : 0.0f) - (key_held(minus) ? 1.0f : 0.0f);
}

// Runs when the window loses focus: the key releases may then never arrive, and the keys would
// count as held.
void GuiRoot::release_keys() {
  _held.clear();
  _shift = _ctrl = false;
}

void GuiRoot::push_input_units(const InputEvent& e) {
  if (e.type == InputEvent::Type::KEY || is_pointer(e.type)) {
    _shift = e.shift;
    _ctrl = e.ctrl;
  }
  if (e.type == InputEvent::Type::KEY && e.key != Key::OTHER) {
    // A repeated press of a held key is not added twice.
    if (!e.pressed) std::erase(_held, e.key);
    else if (!key_held(e.key)) _held.push_back(e.key);
  }
  if (e.type == InputEvent::Type::TOUCH || e.type == InputEvent::Type::TOUCH_MOTION) {
    emulate_touch(e);
    update_cursor();
    return;
  }
  if (is_pointer(e.type)) {
    route_pointer(e);
    update_cursor();
  } else {
    route_key(e);
  }
}

void GuiRoot::update_cursor() {
  // The holder of a press keeps its cursor shape even when the pointer has left it.
  const Control* c = _pressed.get() ? _pressed.get() : _hovered.get();
  const CursorShape want = c ? c->cursor() : CursorShape::ARROW;
  if (want == _cursor) return;
  _cursor = want;
  if (_window) _window->set_cursor(want);
}

void GuiRoot::emulate_touch(const InputEvent& e) {
  // The touch itself first, for controls that follow several fingers.
  route_pointer(e);
  // The first finger also acts as the left mouse button.
  bool primary = false;
  // Only a finger landing while none is primary is taken; a second one stays plain touch until the
  // first lifts.
  if (e.type == InputEvent::Type::TOUCH && e.pressed && _primary_finger < 0) {
    _primary_finger = e.finger;
    primary = true;
  } else if (e.finger == _primary_finger) {
    primary = true;
  }
  if (!primary) return;
  InputEvent m = e;
  m.emulated = true;
  if (e.type == InputEvent::Type::TOUCH) {
    if (e.pressed) {
      // Moves the pointer to the finger before the press, so hover is already right when the press
      // arrives. The delta is the jump from the last pointer place.
      InputEvent mv = m;
      mv.type = InputEvent::Type::MOUSE_MOTION;
      mv.delta = e.pos - _mouse;
      route_pointer(mv);
    }
    m.type = InputEvent::Type::MOUSE_BUTTON;
    m.button = MouseButton::LEFT;
    if (!e.pressed) _primary_finger = -1;
  } else {
    m.type = InputEvent::Type::MOUSE_MOTION;
  }
  route_pointer(m);
}

bool GuiRoot::deliver(Control* c, const InputEvent& e) {
  InputEvent local = e;
  // Only pos becomes local; delta stays in root units.
  local.pos = c->to_local(e.pos);
  return c->gui_input(local);
}

void GuiRoot::route_pointer(const InputEvent& e) {
  using T = InputEvent::Type;
  bool left = e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT;
  // Recorded ahead of the hooks, so the pointer place and button state stay current even when a
  // hook takes the event.
  if (e.type == T::MOUSE_MOTION || e.type == T::MOUSE_BUTTON || e.type == T::MOUSE_WHEEL) _mouse = e.pos;
  if (left) _left_down = e.pressed;

  if (!_injecting) {
    auto hooks = _hooks;  // hooks may add or remove hooks
    for (auto& h : hooks) {
      // The copy can outlive a hook's owner, which an earlier hook may have ended.
      if (h.owner.ended()) continue;
      if (h.fn(e)) {
        std::erase_if(_hooks, [](const Hook& k) { return k.owner.ended(); });
        return;
      }
    }
    std::erase_if(_hooks, [](const Hook& k) { return k.owner.ended(); });
  }

  bool press = e.type == T::MOUSE_BUTTON && e.pressed;
  if (press || e.type == T::MOUSE_WHEEL) hide_tooltip();

  // An open pop-up: a press outside it closes it and goes no further.
  if (press && !_popups.empty()) {
    Popup* top = _popups.back().get();
    // Only the top pop-up closes per press; with two open, a press outside both leaves the lower
    // one open.
    if (top && !is_inside(top, e.pos)) {
      top->close();
      return;
    }
  }

  // A control holding a press gets its motion and release wherever the pointer is.
  if (Control* p = _pressed.get(); p && (e.type == T::MOUSE_MOTION || (e.type == T::MOUSE_BUTTON && !e.pressed))) {
    // While a press is held, hover is either the holder or nothing, so controls the pointer
    // crosses do not react.
    if (e.type == T::MOUSE_MOTION) set_hovered(is_inside(p, e.pos) ? p : nullptr);
    deliver(p, e);
    if (e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT && !e.pressed) {
      // Reset after the release is delivered, so the control still holds the press while handling
      // it, and before update_tooltip_source(), which does not start a delay during a press. The
      // pointer may have ended over another control, hence the new hit test.
      _pressed.reset();
      Control* under = control_at(e.pos);
      set_hovered(under);
      update_tooltip_source();
    }
    return;
  }
  if (Control* g = _grabbed.get();
      g && (e.type == T::MOUSE_MOTION || (e.type == T::MOUSE_BUTTON && !e.pressed && e.button == _grab_button))) {
    if (e.type == T::MOUSE_MOTION) set_hovered(is_inside(g, e.pos) ? g : nullptr);
    deliver(g, e);
    // A right or middle grab ends with the release of the button that began it; other releases do
    // not reach this branch.
    if (e.type == T::MOUSE_BUTTON) _grabbed.reset();
    return;
  }

  std::vector<Control*> hits;
  collect_hits(this, mat3(1), e.pos, hits);
  if (e.type == T::MOUSE_MOTION) {
    set_hovered(hits.empty() ? nullptr : hits.front());
    update_tooltip_source();
  }
  if (press) {
    // Focus follows the press; a press on nothing that takes focus clears it.
    Control* focusable = nullptr;
    // Looks through PASS controls but not beyond a STOP one: pressing a STOP button that takes no
    // focus, inside a focusable panel, does not focus the panel.
    for (Control* h : hits) {
      if (h->focus_mode() != FocusMode::NONE) {
        focusable = h;
        break;
      }
      if (h->mouse_filter() == MouseFilter::STOP) break;
    }
    if (focusable) set_focus(focusable);
    else if (_focus && !(_focus.get() == focusable)) set_focus(nullptr);
  }
  // Weak, because a handler may destroy controls further down the list.
  std::vector<Weak<Control>> order(hits.begin(), hits.end());
  for (auto& w : order) {
    Control* c = w.get();
    if (!c || !c->visible_in_tree()) continue;
    bool used = deliver(c, e);
    if (used || c->mouse_filter() == MouseFilter::STOP) {
      // A STOP control holds the press even if it did not use it; a PASS control holds it only
      // when it did.
      if (left && e.pressed) _pressed = c;
      if (press && (e.button == MouseButton::RIGHT || e.button == MouseButton::MIDDLE)) {
        _grabbed = c;
        _grab_button = e.button;
      }
      // A wheel step a control does not use still scrolls the containers around it.
      if (!used && e.type == T::MOUSE_WHEEL) {
        Weak<Control> from = c;
        for (Control* a = c->parent_control(); a && from; a = a->parent_control()) {
          if (a->mouse_filter() != MouseFilter::IGNORE && deliver(a, e)) return;
        }
      }
      return;
    }
  }
  // Reached when nothing was hit or each control hit let the event pass.
  unhandled_input.emit(e);
}

void GuiRoot::cancel_press() {
  Control* p = _pressed.get();
  if (!p) return;
  _injecting = true;
  InputEvent mv;
  mv.type = InputEvent::Type::MOUSE_MOTION;
  // Motion and release land far outside, so a control that checks where the release falls does not
  // see it over itself. They go straight to the control, leaving the hooks and _mouse untouched.
  mv.pos = {FAR_AWAY, FAR_AWAY};
  mv.button = MouseButton::LEFT;
  set_hovered(nullptr);
  deliver(p, mv);
  InputEvent up;
  up.type = InputEvent::Type::MOUSE_BUTTON;
  up.button = MouseButton::LEFT;
  up.pressed = false;
  up.pos = mv.pos;
  // Looked up again, since the motion handler may have destroyed the control or ended the press.
  if (Control* still = _pressed.get()) deliver(still, up);
  _pressed.reset();
  _injecting = false;
  update_cursor();
}

void GuiRoot::route_key(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::BACK) {
    back_requested.emit();
    return;
  }
  // The focused control comes first, so a text field can use arrows or Escape itself; what it uses
  // neither closes a pop-up nor moves focus.
  if (Control* f = _focus.get(); f && f->visible_in_tree()) {
    if (f->gui_input(e)) return;
  }
  if (e.type == T::KEY && e.pressed) {
    if (e.key == Key::ESCAPE && !_popups.empty()) {
      if (Popup* top = _popups.back().get()) {
        top->close();
        return;
      }
    }
    switch (e.key) {
      case Key::TAB: focus_next(e.shift); return;
      // Without a focus, arrows go on to unhandled_input; with one they end here even when no
      // control lies that way.
      case Key::UP: if (_focus) { focus_toward({0, -1}); return; } break;
      case Key::DOWN: if (_focus) { focus_toward({0, 1}); return; } break;
      case Key::LEFT: if (_focus) { focus_toward({-1, 0}); return; } break;
      case Key::RIGHT: if (_focus) { focus_toward({1, 0}); return; } break;
      case Key::ESCAPE: back_requested.emit(); return;
      default: break;
    }
  }
  unhandled_input.emit(e);
}

void GuiRoot::set_hovered(Control* c) {
  Control* old = _hovered.get();
  if (old == c) return;
  // Stored before the callbacks, so a handler that asks for the same control again returns early
  // instead of looping.
  _hovered = c;
  if (old) {
    old->_hovered = false;
    old->mouse_exited();
    old->mouse_exited_signal.emit();
  }
  if (c) {
    c->_hovered = true;
    c->mouse_entered();
    c->mouse_entered_signal.emit();
  }
}

// ---- tooltips ----

void GuiRoot::update_tooltip_source() {
  Control* src = nullptr;
  // The nearest control with text wins, so an icon without a tooltip shows that of the button
  // around it.
  for (Control* c = _hovered.get(); c; c = c->parent_control()) {
    if (!c->tooltip().empty()) {
      src = c;
      break;
    }
  }
  if (src == _tip_source.get()) {
    // Same source, but its tip was hidden, for instance by a press or the wheel: the delay starts
    // anew.
    if (src && !_tooltip->visible() && _tip_wait < 0 && !_pressed) _tip_wait = tooltip_delay;
    return;
  }
  hide_tooltip();
  _tip_source = src;
  _tip_wait = src ? tooltip_delay : -1;
}

void GuiRoot::show_tooltip() {
  Control* src = _tip_source.get();
  _tip_wait = -1;
  if (!src || !src->visible_in_tree() || src->tooltip().empty() || _pressed) return;
  _tooltip->set_text(src->tooltip());
  vec2 s = _tooltip->combined_min_size();
  vec2 at = _mouse + vec2(12, 20);
  // Keeps the whole tip on the root: with a width of 1280, a tip 200 wide and the pointer at 1200,
  // 1212 becomes 1080. A tip larger than the root gets an upper bound of 0, not a negative one.
  at = glm::clamp(at, vec2(0), glm::max(size() - s, vec2(0)));
  _tooltip->set_rect({at, s});
  _tooltip->show();
}

void GuiRoot::hide_tooltip() {
  _tip_wait = -1;
  if (_tooltip && _tooltip->visible()) _tooltip->hide();
}

// ---- pop-ups ----

void GuiRoot::open_popup(Popup* p) {
  // Removes an earlier entry first, so reopening moves the pop-up to the top without a duplicate;
  // dead entries go too.
  std::erase_if(_popups, [p](const Weak<Popup>& w) { return !w || w.get() == p; });
  _popups.emplace_back(p);
  hide_tooltip();
}

void GuiRoot::popup_closed(Popup* p) {
  std::erase_if(_popups, [p](const Weak<Popup>& w) { return !w || w.get() == p; });
}

// ---- focus ----

void GuiRoot::set_focus(Control* c) {
  Control* old = _focus.get();
  if (old == c) return;
  _focus = c;
  if (old) {
    old->focus_exited();
    old->focus_exited_signal.emit();
    old->queue_redraw();
  }
  if (c) {
    c->focus_entered();
    c->focus_entered_signal.emit();
    c->queue_redraw();
  }
  focus_changed.emit(c);
}

void GuiRoot::collect_focusable(Control* c, std::vector<Control*>& out) const {
  if (!c->visible()) return;
  // Parents come before children in tree order, which makes this the Tab order; CLICK controls are
  // left out.
  if (c != this && c->focus_mode() == FocusMode::ALL) out.push_back(c);
  for (auto& n : c->children()) {
    if (auto* k = dynamic_cast<Control*>(n.get())) collect_focusable(k, out);
  }
}

void GuiRoot::focus_next(bool backward) {
  std::vector<Control*> all;
  collect_focusable(const_cast<GuiRoot*>(this), all);
  if (all.empty()) return;
  auto it = std::find(all.begin(), all.end(), _focus.get());
  // Chosen so that a focus missing from the list starts at an end: forward, -1 steps to 0;
  // backward, 0 steps to -1, which wraps to the last, (-1 + 4) % 4 = 3 for four controls.
  long i = it == all.end() ? (backward ? 0 : -1) : it - all.begin();
  long n = static_cast<long>(all.size());
  i = ((backward ? i - 1 : i + 1) % n + n) % n;
  set_focus(all[static_cast<size_t>(i)]);
}

void GuiRoot::focus_toward(vec2 dir) {
  Control* from = _focus.get();
  if (!from) return;
  std::vector<Control*> all;
  collect_focusable(const_cast<GuiRoot*>(this), all);
  vec2 c0 = from->global_rect().center();
  Control* best = nullptr;
  float best_score = 1e30f;
  for (Control* c : all) {
    if (c == from) continue;
    vec2 d = c->global_rect().center() - c0;
    float along = glm::dot(d, dir);
    // Skips what lies behind or level with the focused control.
    if (along <= 1) continue;
    float across = std::abs(glm::dot(d, vec2(-dir.y, dir.x)));
    // Sideways distance counts double: going right, a control 100 away and straight ahead scores
    // 100 and beats one 40 right and 40 down, which scores 40 + 80 = 120.
    float score = along + across * 2;
    if (score < best_score) {
      best_score = score;
      best = c;
    }
  }
  if (best) set_focus(best);
}

// ---- text input ----

void GuiRoot::start_text_input(KeyboardHint hint, Rect2 field) {
  _text_input = true;
  _hint = hint;
  // The field comes in interface units, while TextInput gets window pixels.
  TextInput::start(hint, Rect2{field.pos * _scale, field.size * _scale});
}

void GuiRoot::stop_text_input() {
  if (!_text_input) return;
  _text_input = false;
  TextInput::stop();
}

// ---- bookkeeping ----

bool GuiRoot::drop_for(Control* gone, Weak<Control>& w) {
  Control* c = w.get();
  if (!c) return false;
  // Only tests whether the reference lies in the departing subtree; the caller clears it.
  return c == gone || gone->is_ancestor_of(c);
}

void GuiRoot::control_left(Control* c) {
  // Focus and hover go through their setters so the exit callbacks run; a press or grab is dropped
  // without a release event.
  if (drop_for(c, _focus)) set_focus(nullptr);
  if (drop_for(c, _hovered)) set_hovered(nullptr);
  if (drop_for(c, _pressed)) _pressed.reset();
  if (drop_for(c, _grabbed)) _grabbed.reset();
  if (drop_for(c, _tip_source)) {
    _tip_source.reset();
    hide_tooltip();
  }
}

// Hiding ends the same states as leaving the tree, for the whole subtree.
void GuiRoot::control_hidden(Control* c) { control_left(c); }

}  // namespace bx
