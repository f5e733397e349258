/*
 * Shows the table's camera view and the gesture sensitivity as rows of sliders and readings, built
 * from ROWS. A moved slider writes to the table or to the settings. Their change signals,
 * connected while the panel is in the tree, lead back to refresh, which rewrites the rows from
 * those two sources, so the panel keeps no values of its own. Saving copies the view into the
 * settings; resetting writes defaults to both.
 */
#include "ui/match/camera_panel.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/sfx.h"
#include "game/view/camera_view.h"
#include "game/view/table_view.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/slider.h"
#include "platform/os/device.h"
#include "ui/match/camera_gestures.h"
#include "ui/settings/setting_row.h"
#include "ui/ui.h"
#include "ui/widgets/switch_row.h"

namespace brelvano {

namespace {
constexpr std::string_view SENSE = "cam_sense";
}

std::string CameraPanel::reading(const Row& row, double value) {
  const long whole = std::lround(row.reading == Reading::DEGREES ? value : value * 100);
  char text[24];
  switch (row.reading) {
    case Reading::SIGNED:
      if (std::fabs(value) <= 0.004) return "0";
      std::snprintf(text, sizeof text, "%+ld", whole);
      break;
    case Reading::DEGREES:
      std::snprintf(text, sizeof text, "%ld°", whole);
      break;
    case Reading::PERCENT:
      std::snprintf(text, sizeof text, "%ld %%", whole);
      break;
  }
  return text;
}

CameraPanel::CameraPanel(TableView& table, bool with_close) : _table(&table) {
  set_style_override("panel", Ui::plate(Ui::PANEL_HI.with_alpha(0.96f), 16));
  set_min_size({WIDE, 0});
  auto column = Ui::column(8);

  auto head = Ui::row(8);
  head->set_align(bx::Box::Align::CENTER);
  Ui::grow(head->add(Ui::heading("Configuración de cámara", 24)));
  // Without the button, closed is never emitted, so the owner has to offer its own way out.
  if (with_close) {
    auto close = Ui::button("", [this] { closed.emit(); }, "quiet", "close");
    close->set_tooltip("Cerrar cámara");
    close->set_min_size({48, 40});
    close->set_focus_mode(bx::FocusMode::NONE);
    head->add(std::move(close));
  }
  column->add(std::move(head));

  for (std::size_t i = 0; i < ROWS.size(); ++i) {
    const Row& row = ROWS[i];
    auto block = Ui::column(0);
    auto line = Ui::row(8);
    Ui::grow(line->add(Ui::label(std::string(row.title), 17, Ui::MUTED)));
    _values[i] = line->add(Ui::label("", 17, Ui::CREAM));
    block->add(std::move(line));
    auto slider = std::make_unique<bx::Slider>(row.low, row.high, row.step);
    slider->set_min_size({0, 34});
    slider->set_h_flags(bx::SIZE_EXPAND_FILL);
    slider->set_focus_mode(bx::FocusMode::NONE);
    slider->set_accessible_name(std::string(row.title));
    // The row is captured by reference, which holds because ROWS is static and outlives the
    // sliders.
    slider->value_changed.connect(this, [this, &row](double v) { moved(row, v); });
    // The block owns the slider; the panel keeps a plain pointer, at the same index as the row in
    // ROWS.
    _sliders[i] = block->add(std::move(slider));
    column->add(std::move(block));
  }

  column->add(SettingRow::toggle("Mover con gestos", "cam_gestures"));
  column->add(Ui::paragraph(std::string(bx::os::flags().mobile ? HINT_TOUCH : HINT_DESK), 15));

  auto foot = Ui::row(10);
  auto reset = Ui::button("Restablecer", [this] { this->reset(); }, "secondary");
  auto save = Ui::button("Guardar", [this] { this->save(); }, "primary");
  for (bx::Button* b : {reset.get(), save.get()}) {
    b->set_min_size({0, 46});
    b->set_font_size_override(20);
    b->set_focus_mode(bx::FocusMode::NONE);
  }
  Ui::grow(foot->add(std::move(reset)));
  _save = Ui::grow(foot->add(std::move(save)));
  column->add(std::move(foot));
  add(std::move(column));
  // Needs the sliders, the value labels and _save to be in place, so it comes last.
  refresh();
}

// The signals are connected here and dropped in exited_tree, so a panel taken out of the tree no
// longer reacts. The closing refresh picks up whatever changed before the connections were made.
void CameraPanel::entered_tree() {
  bx::PanelBox::entered_tree();
  if (TableView* t = _table.get()) _links.emplace_back(t->view_changed.connect(this, [this] { refresh(); }));
  _links.emplace_back(Settings::current().changed.connect(this, [this](const std::string& key) {
    if (key.starts_with("cam_")) refresh();
  }));
  refresh();
}

void CameraPanel::exited_tree() {
  _links.clear();
  bx::PanelBox::exited_tree();
}

// The sensitivity lives in the settings, the other rows in the table's view, reached through the
// member pointer of the limit with the same key. Gives 0 when the table is gone or the key has no
// limit.
double CameraPanel::current(const Row& row) const {
  if (row.key == SENSE) return Settings::current().read(SENSE).as_real();
  const TableView* t = _table.get();
  const CameraView::Limit* limit = CameraView::limit(row.key);
  return t && limit ? t->view().*limit->member : 0.0;
}

// The sensitivity is stored at once, as it has no part in the view. The other keys only go to the
// table, and their readings follow when it emits view_changed.
void CameraPanel::moved(const Row& row, double value) {
  if (row.key == SENSE) {
    Settings::current().write(SENSE, value);
    refresh();
    return;
  }
  if (TableView* t = _table.get()) t->look_from({{std::string(row.key), value}});
}

void CameraPanel::refresh() {
  for (std::size_t i = 0; i < ROWS.size(); ++i) {
    const double v = current(ROWS[i]);
    _sliders[i]->set_value(v, true);
    _values[i]->set_text(reading(ROWS[i], v));
  }
  const TableView* t = _table.get();
  const bool saved = t && CameraGestures::is_saved(*t);
  _save->set_disabled(saved);
  _save->set_text(saved ? "Guardada" : "Guardar");
}

// Takes just the members listed in CameraView::VIEW, written in a single call. Does nothing once
// the table is gone.
void CameraPanel::save() {
  const TableView* t = _table.get();
  if (!t) return;
  std::vector<std::pair<std::string, SettingValue>> values;
  for (const CameraView::Limit& l : CameraView::VIEW)
    values.emplace_back(std::string(l.key), static_cast<double>(t->view().*l.member));
  Settings::current().write_all(values);
  if (Sfx* sfx = Sfx::current_or_null()) sfx->play("select", 0.6);
  refresh();
}

void CameraPanel::reset() {
  std::vector<std::pair<std::string, SettingValue>> values;
  std::map<std::string, double> view;
  for (const SettingDefault& d : Settings::CAMERA) {
    // The gestures switch is left as the player set it.
    if (d.key == "cam_gestures") continue;
    values.emplace_back(std::string(d.key), d.value);
    view[std::string(d.key)] = d.value.as_real();
  }
  Settings::current().write_all(values);
  if (TableView* t = _table.get()) t->look_from(view);
  // Runs after both the settings and the view have been given the defaults, so that is_saved
  // compares the two new states.
  refresh();
}

// Returns null for a key that is not in ROWS; value_label does the same.
bx::Slider* CameraPanel::slider(std::string_view key) const {
  for (std::size_t i = 0; i < ROWS.size(); ++i)
    if (ROWS[i].key == key) return _sliders[i];
  return nullptr;
}

bx::Label* CameraPanel::value_label(std::string_view key) const {
  for (std::size_t i = 0; i < ROWS.size(); ++i)
    if (ROWS[i].key == key) return _values[i];
  return nullptr;
}

}  // namespace brelvano
