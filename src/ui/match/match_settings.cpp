/*
 * Builds a match's settings panel and the row for chat bubble time that it may hold. The
 * constructor stacks a head of tabs, two pages and a foot of buttons, hands each control to its
 * parent and keeps raw pointers to the ones needed later. choose() swaps the pages, and toggle()
 * opens or hides the whole panel. The chat row works both ways: moving its slider writes the
 * setting, and a change of the setting brings the slider and its text back in line through
 * follow().
 */
#include "ui/match/match_settings.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/settings.h"
#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/slider.h"
#include "platform/os/device.h"
#include "ui/settings/rules_modal.h"
#include "ui/settings/setting_row.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

constexpr std::string_view CHAT_KEY = "chat_seconds";

// Rounds before converting, so 6.6 reads "7 s"; std::to_string on the double itself would print
// six decimals.
std::string seconds(double v) { return std::to_string(static_cast<int>(std::lround(v))) + " s"; }

// How long chat bubbles stay, in whole seconds; follows its key while in the tree.
class ChatSecondsRow : public bx::Box {
 public:
  ChatSecondsRow() : bx::Box(false, 12) {
    set_tooltip("Segundos que se ve cada mensaje");
    auto title = Ui::label("Globos del chat", 18, Ui::MUTED);
    title->set_min_size({176, 0});
    title->set_v_flags(bx::SIZE_SHRINK_CENTER);
    add(std::move(title));
    auto slider = std::make_unique<bx::Slider>(3, 15, 1);
    slider->set_min_size({150, 44});
    slider->set_h_flags(bx::SIZE_EXPAND_FILL);
    slider->set_focus_mode(bx::FocusMode::NONE);
    slider->set_accessible_name("Globos del chat");
    _slider = add(std::move(slider));
    auto value = Ui::label("", 19, Ui::CREAM);
    value->set_min_size({62, 0});
    value->set_align(bx::HAlign::RIGHT);
    value->set_v_flags(bx::SIZE_SHRINK_CENTER);
    _value = add(std::move(value));
    // Filled before value_changed is connected, so the first value cannot be written back as if
    // the player had moved the slider.
    follow();
    _slider->value_changed.connect(this, [this](double v) {
      _value->set_text(seconds(v));
      Settings::current().write(CHAT_KEY, v);
    });
  }

 protected:
  void entered_tree() override {
    bx::Box::entered_tree();
    _link = Settings::current().changed.connect(this, [this](const std::string& key) {
      if (key == CHAT_KEY) follow();
    });
    // The link exists only between entering and leaving the tree, so a change made before that was
    // missed and the key is read again here.
    follow();
  }
  void exited_tree() override {
    _link.disconnect();
    bx::Box::exited_tree();
  }

 private:
  void follow() {
    const double v = Settings::current().read(CHAT_KEY).as_real();
    _slider->set_value(v, true);
    _value->set_text(seconds(v));
  }

  bx::Slider* _slider = nullptr;
  bx::Label* _value = nullptr;
  bx::ScopedConnection _link;
};

}  // namespace

MatchSettings::MatchSettings(bool with_chat) {
  set_style_override("panel", Ui::plate(Ui::PANEL_HI.with_alpha(0.97f), 18, Ui::BLUE));
  // Pinned to a point at the top centre, 96 down; it widens to both sides and grows downward as
  // the content gets taller.
  set_anchors(0.5f, 0, 0.5f, 0);
  set_offsets(0, 96, 0, 96);
  set_grow(bx::Grow::BOTH, bx::Grow::END);
  set_min_size({WIDE, 0});

  auto column = Ui::column(14);
  auto head = Ui::row(8);
  head->set_align(bx::Box::Align::CENTER);
  // The order of these names fixes the indices that choose() tests: 0 for the controls, 1 for the
  // sound.
  auto tabs = std::make_unique<Tabs>(std::vector<std::string>{"Controles", "Sonido"});
  _tabs = Ui::grow(head->add(std::move(tabs)));
  _tabs->chosen.connect(this, [this](int i) { choose(i); });
  auto shut = Ui::button("", [this] { close(); }, "quiet", "close");
  shut->set_tooltip("Cerrar ajustes");
  shut->set_min_size({52, 48});
  shut->set_focus_mode(bx::FocusMode::NONE);
  head->add(std::move(shut));
  column->add(std::move(head));

  auto controls = Ui::column(6);
  for (const SliderItem& item : SettingRow::CONTROLS) controls->add(SettingRow::slider(item));
  if (with_chat) controls->add(std::make_unique<ChatSecondsRow>());
  _controls = column->add(std::move(controls));

  auto sound = Ui::column(6);
  sound->add(SettingRow::toggle("Sonido", "sound"));
  for (const SliderItem& item : SettingRow::SOUND) sound->add(SettingRow::slider(item));
  if (bx::os::flags().mobile) sound->add(SettingRow::toggle("Vibración", "vibration"));
  // The controls page is the one shown at first; choose() sets both pages from then on.
  sound->hide();
  _sound = column->add(std::move(sound));

  auto foot = Ui::row(10);
  auto reset = Ui::button("Restablecer controles", [] { SettingRow::reset_controls(); }, "quiet");
  auto camera = Ui::button("Cámara", [this] {
    // Hidden before the signal goes out, so a listener finds the panel already closed.
    close();
    camera_asked.emit();
  }, "quiet", "eye");
  auto rules = Ui::button("Reglas", [] { App::current().show_modal(std::make_unique<RulesModal>()); }, "quiet");
  // The raw pointers have to be taken here, as the moves into the foot below leave these three
  // variables null.
  for (bx::Button* b : {reset.get(), camera.get(), rules.get()}) {
    b->set_min_size({0, 44});
    b->set_font_size_override(20);
    b->set_focus_mode(bx::FocusMode::NONE);
  }
  foot->add(std::move(reset));
  foot->add(Ui::spacer());
  foot->add(std::move(camera));
  foot->add(std::move(rules));
  column->add(std::move(foot));
  add(std::move(column));
  hide();
}

void MatchSettings::choose(int tab) {
  _controls->set_visible(tab == 0);
  _sound->set_visible(tab == 1);
  // The pages differ in height, so the panel has to be measured again after the swap.
  min_size_changed();
}

void MatchSettings::toggle() {
  if (visible()) {
    hide();
    return;
  }
  min_size_changed();
  // Set to zero before show(), or the panel could appear at full strength before the fade begins.
  set_alpha(0);
  show();
  // The tween's callbacks hold a weak handle because they may run after the panel is gone; the
  // getter then reports the end value and the setter does nothing.
  bx::Weak<MatchSettings> me(this);
  bx::tween(this).prop<float>(
      "alpha", [me] { return me ? me->alpha() : 1.0f; },
      [me](const float& a) {
        if (me) me->set_alpha(a);
      },
      1.0f, FADE);
}

}  // namespace brelvano
