/*
 * Builds rows that keep a control and one settings key in step, in both directions. A change by
 * the player goes from the control's signal to Settings::write; a change from elsewhere comes back
 * through the settings' changed signal, filtered by key. That second connection is made on
 * entering the tree and dropped on leaving it, while the control's own signal stays connected.
 */
#include "ui/settings/setting_row.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/sfx.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/slider.h"
#include "ui/ui.h"
#include "ui/widgets/switch_row.h"

namespace brelvano {

namespace {

// A slider row: follows its key while in the tree.
class SliderRow : public bx::Box {
 public:
  explicit SliderRow(const SliderItem& item) : bx::Box(false, 12), _key(item.key) {
    set_tooltip(std::string(item.tooltip));
    auto title = Ui::label(std::string(item.title), 18, Ui::MUTED);
    title->set_min_size({176, 0});
    title->set_v_flags(bx::SIZE_SHRINK_CENTER);
    add(std::move(title));

    auto slider = std::make_unique<bx::Slider>(item.min, item.max, SettingRow::STEP);
    slider->set_min_size({150, 44});
    slider->set_h_flags(bx::SIZE_EXPAND_FILL);
    slider->set_focus_mode(bx::FocusMode::NONE);
    slider->set_accessible_name(std::string(item.title));
    _slider = add(std::move(slider));

    auto value = Ui::label("", 19, Ui::CREAM);
    value->set_min_size({62, 0});
    value->set_align(bx::HAlign::RIGHT);
    value->set_v_flags(bx::SIZE_SHRINK_CENTER);
    _value = add(std::move(value));

    // The first value is shown as stored, even off the slider's steps, and not written back.
    show(stored());

    // Connected only after the first show(), so filling the row cannot reach moved() and write the
    // setting.
    _slider->value_changed.connect(this, [this](double v) { moved(v); });
    // These two volumes are judged by a sample hit when the drag ends; the music volume is
    // previewed during the move, in moved().
    if (_key == "volume_master" || _key == "volume_sfx")
      _slider->drag_ended.connect(this, [] {
        if (Sfx* sfx = Sfx::current_or_null()) sfx->hit("ball", 2.0);
      });
  }

 protected:
  void entered_tree() override {
    bx::Box::entered_tree();
    _follow = Settings::current().changed.connect(this, [this](const std::string& key) {
      if (key == _key) follow();
    });
  }
  void exited_tree() override {
    _follow.disconnect();
    bx::Box::exited_tree();
  }

 private:
  double stored() const { return Settings::current().read(_key).as_real(); }
  void show(double v) {
    _slider->set_value(v, true);
    _value->set_text(SettingRow::percent(v));
  }
  void moved(double v) {
    _value->set_text(SettingRow::percent(v));
    Settings::current().write(_key, v);
    if (_key == "volume_music")
      if (Sfx* sfx = Sfx::current_or_null()) sfx->preview_music();
  }
  // Runs for the row's own writes too. The slider is set only when it is more than half a step
  // from the stored value: with 0.93 stored and the slider at 0.95 the gap is 0.02, under 0.025,
  // so the label says 93 % and the slider stays put.
  void follow() {
    const double v = stored();
    _value->set_text(SettingRow::percent(v));
    if (std::fabs(_slider->value() - v) > SettingRow::STEP / 2 + 1e-9) _slider->set_value(v, true);
  }

  std::string _key;
  bx::Slider* _slider = nullptr;
  bx::Label* _value = nullptr;
  bx::ScopedConnection _follow;
};

// A switch row: follows its key while in the tree.
class SettingSwitch : public SwitchRow {
 public:
  // The state is read before the signal is connected, so building the row writes nothing.
  SettingSwitch(std::string_view title, std::string_view key)
      : SwitchRow(std::string(title), Settings::current().read(key).as_bool()), _key(key) {
    switched.connect(this, [this](bool on) { Settings::current().write(_key, on); });
  }

 protected:
  void entered_tree() override {
    SwitchRow::entered_tree();
    _follow = Settings::current().changed.connect(this, [this](const std::string& key) {
      if (key == _key) set_state(Settings::current().read(_key).as_bool());
    });
  }
  void exited_tree() override {
    _follow.disconnect();
    SwitchRow::exited_tree();
  }

 private:
  std::string _key;
  bx::ScopedConnection _follow;
};

}  // namespace

// Rounds instead of truncating, because 0.29 * 100 comes out just below 29 as a double and would
// show as 28.
std::string SettingRow::percent(double value) {
  return std::to_string(static_cast<long long>(std::lround(value * 100))) + " %";
}

std::unique_ptr<bx::Control> SettingRow::slider(const SliderItem& item) { return std::make_unique<SliderRow>(item); }

std::unique_ptr<SwitchRow> SettingRow::toggle(std::string_view title, std::string_view key) {
  return std::make_unique<SettingSwitch>(title, key);
}

// Covers the CONTROLS keys only, so the sound settings stay as they are.
void SettingRow::reset_controls() {
  std::vector<std::pair<std::string, SettingValue>> values;
  for (const SliderItem& item : CONTROLS) values.emplace_back(std::string(item.key), Settings::default_of(item.key));
  Settings::current().write_all(values);
}

}  // namespace brelvano
