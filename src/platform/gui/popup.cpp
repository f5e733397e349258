/*
 * Shows and hides a control while keeping the root's record of open popups in step.
 */
#include "platform/gui/popup.h"

#include "platform/gui/gui_root.h"

namespace bx {

Popup::Popup(std::string name) : Control(std::move(name)) { set_visible(false); }

void Popup::open(Rect2 r) {
  GuiRoot* root = gui_root();
  if (root) {
    // Keep it inside the interface.
    vec2 room = root->size();
    r.size = glm::max(r.size, combined_min_size());
    // In a root 800 wide, a popup 200 wide asked at x = 700 moves to 600; one larger than the root
    // starts at 0.
    r.pos = glm::clamp(r.pos, vec2(0), glm::max(room - r.size, vec2(0)));
  }
  set_rect(r);
  set_visible(true);
  _open = true;
  if (root) root->open_popup(this);
}

void Popup::close() {
  if (!_open) return;
  // Cleared first, so a nested close() returns at once.
  _open = false;
  set_visible(false);
  if (GuiRoot* root = gui_root()) root->popup_closed(this);
  closed.emit();
}

void Popup::exited_tree() {
  if (_open) {
    _open = false;
    if (GuiRoot* root = gui_root()) root->popup_closed(this);
  }
  Control::exited_tree();
}

}  // namespace bx
