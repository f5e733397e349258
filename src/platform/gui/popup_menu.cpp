/*
 * Lays items out as equal rows in a scrolled, clipped list and reports the one chosen. item_rect()
 * is the shared geometry: hit testing, keyboard scrolling and drawing all go through it, so they
 * agree on where a row is. Mouse and keys both move _hover, and both end in choose(), which closes
 * the menu and emits the index.
 */
#include "platform/gui/popup_menu.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/style_box.h"
#include "platform/text/font_face.h"
#include "platform/text/text_layout.h"

namespace bx {

PopupMenu::PopupMenu() { set_focus_mode(FocusMode::ALL); }

void PopupMenu::clear_items() {
  _items.clear();
  // The old index and offset belong to the removed rows.
  _hover = -1;
  _scroll = 0;
  min_size_changed();
}

void PopupMenu::add_item(std::string text, bool disabled) {
  _items.push_back({std::move(text), disabled});
  min_size_changed();
}

float PopupMenu::row_height() const {
  auto font = theme_font();
  float lh = font ? font->line_height(theme_font_size()) : 24;
  float hm = 0;
  if (auto h = theme_style("hover")) hm = h->min_size().y;
  // Rows are spaced by the larger of the separation and the hover box's own height, not by their
  // sum.
  return lh + std::max(theme_constant("v_separation"), hm);
}

float PopupMenu::full_height() const {
  float m = 0;
  if (auto p = theme_style("panel")) m = p->min_size().y;
  return row_height() * static_cast<float>(_items.size()) + m;
}

vec2 PopupMenu::content_min_size() const {
  auto font = theme_font();
  float fs = theme_font_size();
  float w = 0;
  for (auto& it : _items) w = std::max(w, font ? TextLayout::line_width(*font, fs, it.text) : 0.0f);
  vec2 m(0);
  if (auto p = theme_style("panel")) m = p->min_size();
  if (auto h = theme_style("hover")) w += h->min_size().x;
  return {w + m.x, std::min(full_height(), max_height)};
}

Rect2 PopupMenu::item_rect(int i) const {
  auto p = theme_style("panel");
  Rect2 c = p ? p->content_rect({{0, 0}, size()}) : Rect2{{0, 0}, size()};
  float rh = row_height();
  // With the content at y = 4, rows 30 high and a scroll of 20, row 2 starts at 4 + 60 - 20 = 44.
  return {{c.pos.x, c.pos.y + rh * i - _scroll}, {c.size.x, rh}};
}

int PopupMenu::item_at(vec2 p) const {
  for (int i = 0; i < item_count(); ++i)
    if (item_rect(i).contains(p)) return i;
  return -1;
}

void PopupMenu::choose(int i) {
  if (i < 0 || i >= item_count() || _items[static_cast<size_t>(i)].disabled) return;
  // Closed before the signal, so handlers of item_chosen find the menu already shut.
  close();
  item_chosen.emit(i);
}

void PopupMenu::mouse_exited() {
  _hover = -1;
  queue_redraw();
}

bool PopupMenu::gui_input(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::MOUSE_MOTION) {
    // item_at() does not know about clipping, so has_point() must rule out rows scrolled beyond
    // the menu's edge.
    int h = has_point(e.pos) ? item_at(e.pos) : -1;
    if (h != _hover) {
      _hover = h;
      queue_redraw();
    }
    return true;
  }
  if (e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT) {
    // The choice is made on release; the press is only consumed.
    if (!e.pressed && has_point(e.pos)) choose(item_at(e.pos));
    return true;
  }
  if (e.type == T::MOUSE_WHEEL) {
    // Never below 0, which keeps the clamp's bounds in order when the whole list fits.
    float room = std::max(full_height() - size().y, 0.0f);
    _scroll = std::clamp(_scroll - e.delta.y * row_height(), 0.0f, room);
    queue_redraw();
    return true;
  }
  if (e.type == T::KEY && e.pressed) {
    if (e.key == Key::DOWN || e.key == Key::UP) {
      int n = item_count();
      if (n == 0) return true;
      int d = e.key == Key::DOWN ? 1 : -1;
      // Wraps at both ends. With nothing hovered and n = 5, down gives (-1 + 1 + 5) % 5 = 0 and up
      // gives (0 - 1 + 5) % 5 = 4.
      _hover = ((_hover < 0 ? (d > 0 ? -1 : 0) : _hover) + d + n) % n;
      Rect2 r = item_rect(_hover);
      if (r.bottom() > size().y) _scroll += r.bottom() - size().y;
      if (r.top() < 0) _scroll += r.top();
      queue_redraw();
      return true;
    }
    if (e.key == Key::ENTER || e.key == Key::SPACE) {
      choose(_hover);
      return true;
    }
  }
  return false;
}

void PopupMenu::draw(Canvas& cv) {
  Rect2 r{{0, 0}, size()};
  auto panel = theme_style("panel");
  if (panel) cv.style(*panel, r);
  auto font = theme_font();
  if (!font) return;
  float fs = theme_font_size();
  float lh = font->line_height(fs);
  Rect2 c = panel ? panel->content_rect(r) : r;
  cv.push_clip(c);
  auto hover = theme_style("hover");
  for (int i = 0; i < item_count(); ++i) {
    Rect2 ir = item_rect(i);
    if (ir.bottom() < 0 || ir.top() > size().y) continue;
    if (i == _hover && hover && !_items[static_cast<size_t>(i)].disabled) cv.style(*hover, ir);
    float left = hover ? hover->margin_left() : 0;
    float base = ir.pos.y + (ir.size.y - lh) * 0.5f + (lh - font->ascent(fs) - font->descent(fs)) * 0.5f +
                 font->ascent(fs);
    Color col = _items[static_cast<size_t>(i)].disabled ? theme_color("font_disabled_color") : theme_color("font_color");
    cv.text(*font, fs, {ir.pos.x + left, base}, _items[static_cast<size_t>(i)].text, col);
  }
  cv.pop_clip();
}

}  // namespace bx
