/*
 * Shows the selected string on a button and offers the others in a pop-up menu, made at the first
 * activation and reused. The menu is a child of the root's overlay, not of this button, so the
 * button keeps a weak reference and must free it itself.
 */
#include "platform/gui/option_list.h"

#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/popup_menu.h"
#include "platform/gui/style_box.h"

namespace bx {

OptionList::OptionList() { set_align(HAlign::LEFT); }

OptionList::~OptionList() {
  if (PopupMenu* p = _popup.get()) p->queue_free();
}

void OptionList::exited_tree() {
  if (PopupMenu* p = _popup.get()) {
    p->close();
    p->queue_free();
  }
  // Forgetting the menu makes the next activate() build a new one instead of reopening one queued
  // for deletion.
  _popup.reset();
  Button::exited_tree();
}

void OptionList::add_item(std::string text) {
  _items.push_back(std::move(text));
  // With nothing selected, adding an item selects item 0, even if the new item is a later one.
  if (_selected < 0) select(0);
  min_size_changed();
}

void OptionList::clear_items() {
  _items.clear();
  select(-1);
}

void OptionList::select(int i) {
  _selected = i >= 0 && i < item_count() ? i : -1;
  set_text(_selected >= 0 ? _items[static_cast<size_t>(_selected)] : std::string());
}

bool OptionList::popup_open() const {
  PopupMenu* p = _popup.get();
  return p && p->is_open();
}

void OptionList::activate() {
  if (disabled()) return;
  GuiRoot* root = gui_root();
  if (!root) return;
  PopupMenu* menu = _popup.get();
  if (!menu) {
    menu = root->overlay()->make<PopupMenu>();
    menu->item_chosen.connect(this, [this](int i) {
      select(i);
      item_selected.emit(i);
      grab_focus();
    });
    _popup = menu;
  }
  menu->max_height = max_popup_height;
  // Refilled at each opening, before measuring, so the size matches the current items.
  menu->clear_items();
  for (auto& it : _items) menu->add_item(it);
  Rect2 g = global_rect();
  vec2 want = menu->combined_min_size();
  // With the button from 670 to 700, a menu 100 high and a root 720 high, 704 + 100 overflows, so
  // it moves up to 566. If neither side has room it stays below.
  Rect2 at{{g.pos.x, g.bottom() + 4}, {std::max(g.size.x, want.x), want.y}};
  // Open upward when there is no room below.
  if (at.bottom() > root->size().y && g.top() - want.y - 4 >= 0) at.pos.y = g.top() - want.y - 4;
  menu->open(at);
  menu->grab_focus();
  pressed.emit();
}

vec2 OptionList::content_min_size() const {
  vec2 m = Button::content_min_size();
  m.x += 24;  // the arrow
  return m;
}

void OptionList::draw(Canvas& cv) {
  Button::draw(cv);
  // The drop-down arrow.
  auto s = state_style();
  float right = size().x - (s ? s->margin_right() : 8);
  vec2 c{right - 6, size().y * 0.5f};
  vec2 tri[3] = {{c.x - 6, c.y - 3}, {c.x + 6, c.y - 3}, {c.x, c.y + 4}};
  cv.polygon(tri, state_text_color());
}

}  // namespace bx
