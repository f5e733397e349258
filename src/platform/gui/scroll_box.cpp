/*
 * Places one content control at a negative offset taken from two scroll bars, which hold the
 * scroll position. Wheel, focus changes and set_scroll() all change a bar's value; its signal
 * leads to queue_layout_self() and so to arrange(), which sizes the content, updates the bars'
 * limits and moves everything.
 */
#include "platform/gui/scroll_box.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/style_box.h"
#include "platform/gui/scroll_bar.h"

namespace bx {

ScrollBox::ScrollBox() : Control("scroll") {
  set_clip(ClipMode::RECT);
  set_mouse_filter(MouseFilter::PASS);
  _hbar = make<ScrollBar>(false);
  _vbar = make<ScrollBar>(true);
  _hbar->value_changed.connect(this, [this](double) { queue_layout_self(); });
  _vbar->value_changed.connect(this, [this](double) { queue_layout_self(); });
}

void ScrollBox::queue_layout_self() {
  if (GuiRoot* r = gui_root()) r->queue_layout();
  arrange();
}

void ScrollBox::entered_tree() {
  Control::entered_tree();
  if (GuiRoot* r = gui_root()) {
    _focus_link = r->focus_changed.connect(this, [this](Control* c) {
      if (follow_focus && c && is_ancestor_of(c)) ensure_visible(c);
    });
  }
}

void ScrollBox::set_modes(Mode h, Mode v) {
  _hm = h;
  _vm = v;
  min_size_changed();
}

// The first child control that is not a bar; later ones are left out of the layout.
Control* ScrollBox::content() const {
  for (auto& n : children()) {
    auto* c = dynamic_cast<Control*>(n.get());
    if (c && c != _hbar && c != _vbar) return c;
  }
  return nullptr;
}

vec2 ScrollBox::scroll() const { return {static_cast<float>(_hbar->value()), static_cast<float>(_vbar->value())}; }

void ScrollBox::set_scroll(vec2 s) {
  _hbar->set_value(s.x);
  _vbar->set_value(s.y);
}

vec2 ScrollBox::content_min_size() const {
  vec2 m(0);
  Control* c = content();
  if (!c) return m;
  vec2 cm = c->combined_min_size();
  // A side that does not scroll needs the content's size; a scrolling side needs nothing.
  if (_hm == Mode::DISABLED) m.x = cm.x;
  if (_vm == Mode::DISABLED) m.y = cm.y;
  return m;
}

void ScrollBox::arrange() {
  // The bars stay on top of the content.
  if (child_count() > 0 && child(child_count() - 1) != _vbar) {
    // Moving the horizontal bar and then the vertical one leaves _vbar last, which is what the
    // test above looks for.
    move_child(_hbar, child_count() - 1);
    move_child(_vbar, child_count() - 1);
  }
  Control* c = content();
  vec2 view = size();
  vec2 cm = c ? c->combined_min_size() : vec2(0);
  float bar_w = 10;
  bool need_v = _vm == Mode::ALWAYS || (_vm == Mode::AUTO && cm.y > view.y);
  bool need_h = _hm == Mode::ALWAYS || (_hm == Mode::AUTO && cm.x > view.x);
  vec2 inner = view - vec2(need_v ? bar_w : 0, need_h ? bar_w : 0);
  // Content fills the view at least. In a 300x200 view with default modes, content needing 250x500
  // shows the vertical bar, so inner is 290x200 and csize 290x500, with 300 to scroll.
  vec2 csize = glm::max(cm, inner);
  if (_hm == Mode::DISABLED) csize.x = inner.x;
  if (_vm == Mode::DISABLED) csize.y = inner.y;
  // Must come before scroll() is read below: this clamps the values to the new room. A disabled
  // axis gets max 0, which forces its value to 0.
  _hbar->set_extent(_hm == Mode::DISABLED ? 0 : csize.x, inner.x);
  _vbar->set_extent(_vm == Mode::DISABLED ? 0 : csize.y, inner.y);
  _vbar->set_visible(need_v);
  _hbar->set_visible(need_h);
  _vbar->set_rect({{view.x - bar_w, 0}, {bar_w, inner.y}});
  _hbar->set_rect({{0, view.y - bar_w}, {inner.x, bar_w}});
  if (c) c->set_rect({-scroll(), csize});
}

void ScrollBox::ensure_visible(const Control* target) {
  Control* c = content();
  if (!c || !target) return;
  Rect2 r = target->global_rect();
  vec2 lo = to_local(r.pos), hi = to_local(r.pos + r.size);
  vec2 view{static_cast<float>(_hbar->page()), static_cast<float>(_vbar->page())};
  vec2 s = scroll();
  for (int a = 0; a < 2; ++a) {
    // Bring the far edge in, unless that would push the near edge out: a target wider than
    // the view (or a view not laid out yet) shows its start.
    float shift = hi[a] > view[a] ? hi[a] - view[a] : 0.0f;
    // In a view of 100, a target at 150..180 shifts by 80; one at 50..250 would need 150, which
    // hides its start, so it shifts by 50. A target at -30..0 shifts by -30.
    if (lo[a] - shift < 0) shift = lo[a];
    s[a] += shift;
  }
  set_scroll(s);
  arrange();
}

bool ScrollBox::gui_input(const InputEvent& e) {
  if (e.type != InputEvent::Type::MOUSE_WHEEL) return false;
  // Shift turns a vertical wheel sideways, as does a box that cannot scroll vertically.
  bool horizontal = e.delta.x != 0 || (e.shift && e.delta.y != 0) || _vm == Mode::DISABLED;
  ScrollBar* bar = horizontal ? _hbar : _vbar;
  if ((horizontal ? _hm : _vm) == Mode::DISABLED || bar->room() <= 0) return false;
  float steps = horizontal ? (e.delta.x != 0 ? e.delta.x : -e.delta.y) : -e.delta.y;
  if (horizontal && e.delta.x != 0) steps = e.delta.x;
  double before = bar->value();
  bar->set_value(before + steps * wheel_step);
  // False when already at the end, so the wheel counts as unused here.
  return bar->value() != before;
}

void ScrollBox::draw(Canvas& cv) {
  if (auto s = theme_style("panel")) cv.style(*s, {{0, 0}, size()});
}

}  // namespace bx
