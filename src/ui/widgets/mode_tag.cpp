/*
 * Shows a fixed amber label whose visibility is the opposite of the session's real-money flag,
 * following mode changes between entering and leaving the tree.
 */
#include "ui/widgets/mode_tag.h"

#include "core/session.h"
#include "platform/gui/label.h"
#include "ui/plate.h"
#include "ui/ui.h"

namespace brelvano {

ModeTag::ModeTag() {
  set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto plate = Plate::make(Ui::AMBER, Ui::AMBER.darkened(0.12f), Ui::AMBER.lightened(0.3f), 7);
  plate->radius = 8;
  plate->set_margin(0, 14);
  plate->set_margin(2, 14);
  set_style_override("panel", plate);
  set_tooltip(HINT);
  auto text = Ui::label(TEXT, 21, Ui::INK, Ui::FONT_HEAD);
  text->set_mouse_filter(bx::MouseFilter::IGNORE);
  add(std::move(text));
}

void ModeTag::entered_tree() {
  bx::PanelBox::entered_tree();
  _mode_link = Session::current().mode_changed.connect(this, [this] { follow(); });
  // The signal covers later changes, so the current mode is applied here; otherwise the tag could
  // stay wrong until the next one.
  follow();
}

void ModeTag::exited_tree() {
  _mode_link.disconnect();
  bx::PanelBox::exited_tree();
}

void ModeTag::follow() { set_visible(!Session::current().real_money()); }

}  // namespace brelvano
