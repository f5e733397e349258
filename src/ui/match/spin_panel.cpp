/*
 * Builds the panel once, in the constructor, and leaves it hidden. The picker and the centre
 * button both end in the chosen signal. The centre button does not move the picker's dot itself:
 * the owner must answer chosen by setting the effect on the controls and asking for their redraw.
 */
#include "ui/match/spin_panel.h"

#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "ui/match/spin_control.h"
#include "ui/ui.h"

namespace brelvano {

SpinPanel::SpinPanel() {
  set_style_override("panel", Ui::plate(Ui::PANEL_HI.with_alpha(0.96f), 14));
  auto column = Ui::column(10);
  auto head = Ui::row(8);
  head->set_align(bx::Box::Align::CENTER);
  Ui::grow(head->add(Ui::heading("Efecto", 24)));
  auto close = Ui::button("", [this] { hide(); }, "quiet", "close");
  close->set_tooltip("Cerrar efecto");
  close->set_min_size({48, 40});
  close->set_focus_mode(bx::FocusMode::NONE);
  head->add(std::move(close));
  column->add(std::move(head));

  auto picker = std::make_unique<SpinControl>(true);
  // Replaces the larger minimum the picker's constructor set; PICKER here is the panel's own 216.
  picker->set_min_size({PICKER, PICKER});
  picker->set_h_flags(bx::SIZE_SHRINK_CENTER);
  picker->changed.connect(this, [this](bx::vec2 e) { chosen.emit(e); });
  // The column takes ownership, so _picker is a plain pointer that is valid while the column holds
  // the control.
  _picker = column->add(std::move(picker));

  auto centre = Ui::button("Centrar", [this] { chosen.emit(bx::vec2(0, 0)); }, "quiet");
  centre->set_min_size({0, 44});
  centre->set_focus_mode(bx::FocusMode::NONE);
  column->add(std::move(centre));
  add(std::move(column));

  // Right edge and bottom fixed by the owner's offsets; the panel grows left and up.
  set_grow(bx::Grow::BEGIN, bx::Grow::BEGIN);
  hide();
}

void SpinPanel::toggle() {
  if (visible()) {
    hide();
    return;
  }
  show();
  min_size_changed();
}

}  // namespace brelvano
