/*
 * Draws and toggles a labelled on/off row. The picture keeps no state of its own: it reads the
 * row's toggle whenever it draws, so a change of state has to queue a redraw as well. A change
 * from code stops there, while a press goes on to play a click and emit the new value.
 */
#include "ui/widgets/switch_row.h"

#include "core/sfx.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/style_box_flat.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
// The track and knob, drawn for the row's state.
class SwitchPicture : public bx::Control {
 public:
  explicit SwitchPicture(const SwitchRow& row) : _row(row) {
    set_min_size(SwitchRow::SWITCH);
    set_v_flags(bx::SIZE_SHRINK_CENTER);
    set_mouse_filter(bx::MouseFilter::IGNORE);
  }
  void draw(bx::Canvas& canvas) override {
    const bool on = _row.on();
    const bx::Rect2 track{{0, 0}, SwitchRow::SWITCH};
    canvas.style(*Ui::box(on ? Ui::AMBER : Ui::WELL, 17, 0, on ? Ui::AMBER : Ui::LINE, 2), track);
    // The knob's centre lies half a track height from either end: 34 / 2 = 17 when off, 62 - 17 =
    // 45 when on. Its radius of 11 leaves 6 around it.
    canvas.disc(on ? bx::vec2(45, 17) : bx::vec2(17, 17), 11, on ? Ui::INK : Ui::MUTED);
  }

 private:
  const SwitchRow& _row;
};
}  // namespace

SwitchRow::SwitchRow(std::string title, bool value) {
  set_toggle_mode(true);
  set_on(value, false);
  set_min_size({0, 56});
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_accessible_name(title);
  set_focus_mode(bx::FocusMode::ALL);
  for (const char* state : {"normal", "pressed", "hover", "hover_pressed", "disabled"})
    set_style_override(state, std::make_shared<bx::StyleBox>());
  set_style_override("focus", Ui::box(Ui::CLEAR, 6, 4, Ui::AMBER, 2));

  auto row = Ui::row(14);
  row->set_preset(bx::Preset::FULL_RECT);
  // The row, the label and the picture ignore the mouse so that a press anywhere on them reaches
  // the button underneath.
  row->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto label = Ui::label(std::move(title), 20, Ui::CREAM);
  label->set_h_flags(bx::SIZE_EXPAND_FILL);
  label->set_v_flags(bx::SIZE_SHRINK_CENTER);
  label->set_mouse_filter(bx::MouseFilter::IGNORE);
  _title = row->add(std::move(label));
  _switch = row->add(std::make_unique<SwitchPicture>(*this));
  add(std::move(row));
}

void SwitchRow::set_state(bool on) {
  set_on(on, false);
  _switch->queue_redraw();
}

// Emits last, so a listener that asks on() already gets the new value.
void SwitchRow::activate() {
  set_on(!is_on(), false);
  if (Sfx* sfx = Sfx::current_or_null()) sfx->play("click", 0.6);
  _switch->queue_redraw();
  switched.emit(is_on());
}

}  // namespace brelvano
