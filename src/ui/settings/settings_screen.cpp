/*
 * Lays out the settings page as two scrolling columns and a footer. Rows made by SettingRow read
 * and write their own keys; the quality tabs are wired by hand, because a choice must also refresh
 * the note and may restart the automatic guess. Enough presses on the version label flip the
 * "developer" setting, which decides whether the performance row shows. The note and that row must
 * be created before write_note and show_developer_row run, since both use the stored pointers.
 */
#include "ui/settings/settings_screen.h"

#include <cctype>

#include "core/graphics_quality.h"
#include "core/session.h"
#include "core/settings.h"
#include "game/finish.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/os/device.h"
#include "ui/match/camera_screen.h"
#include "ui/settings/rules_modal.h"
#include "ui/settings/setting_row.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

// The version text; each left press (or tap) on it counts.
class VersionLabel : public bx::Label {
 public:
  explicit VersionLabel(SettingsScreen& screen)
      : bx::Label("Brelvano " + Settings::current().project().get("application/config/version"), 18, Ui::MUTED),
        _screen(screen) {
    set_min_size({0, 44});
    set_v_flags(bx::SIZE_SHRINK_CENTER);
    set_h_flags(bx::SIZE_EXPAND_FILL);
    set_mouse_filter(bx::MouseFilter::STOP);
  }
  bool gui_input(const bx::InputEvent& e) override {
    // Releases, other buttons and other events return false and are not counted.
    if (e.type != bx::InputEvent::Type::MOUSE_BUTTON || e.button != bx::MouseButton::LEFT || !e.pressed) return false;
    _screen.tap_version();
    return true;
  }

 private:
  SettingsScreen& _screen;
};

// A column of rows in a scrolling panel, taking an equal share of the row.
bx::Box* side(bx::Box* row) {
  auto column = Ui::column(10);
  // The raw pointer is taken before the column moves into the scroll, so the caller can still add
  // rows to it.
  bx::Box* raw = column.get();
  auto* panel = row->add(Ui::panel(Ui::scroll(std::move(column))));
  Ui::grow(panel);
  panel->set_v_flags(bx::SIZE_EXPAND_FILL);
  return raw;
}

// Keeps a button at its own width at the start of the column, and returns it so the call can wrap
// add().
template <class T>
T* natural(T* button) {
  button->set_h_flags(bx::SIZE_SHRINK_BEGIN);
  return button;
}

}  // namespace

SettingsScreen::SettingsScreen() : Screen("settings_screen") {
  bx::Box* page = layout("Configuración");
  const bool phone = bx::os::flags().mobile;

  auto* sides = page->add(Ui::row(18));
  sides->set_v_flags(bx::SIZE_EXPAND_FILL);

  bx::Box* sound = side(sides);
  sound->add(Ui::heading("Sonido"));
  sound->add(SettingRow::toggle("Sonido", "sound"));
  for (const SliderItem& item : SettingRow::SOUND) sound->add(SettingRow::slider(item));
  if (phone) sound->add(SettingRow::toggle("Vibración", "vibration"));

  bx::Box* game = side(sides);
  game->add(Ui::heading("Juego"));
  for (const SliderItem& item : SettingRow::CONTROLS) game->add(SettingRow::slider(item));
  natural(game->add(Ui::button(
      "Restablecer controles", [] { SettingRow::reset_controls(); }, "quiet")));
  game->add(Ui::label("Configuración de cámara", 18, Ui::MUTED));
  natural(game->add(Ui::button(
      "Ajustar cámara", [] { App::current().push(std::make_unique<CameraScreen>()); }, "secondary", "eye")));
  game->add(Ui::paragraph("Altura, inclinación, giro y zoom con los que ves la mesa.", 17));
  game->add(Ui::label("Calidad gráfica", 18, Ui::MUTED));
  // The names are followed by the automatic entry, so a tab's index is also the value stored under
  // "quality", with 3 for automatic.
  std::vector<std::string> levels(GraphicsQuality::NAMES.begin(), GraphicsQuality::NAMES.end());
  levels.emplace_back("Automática");
  auto tabs = std::make_unique<Tabs>(levels);
  tabs->set_index(std::clamp(Settings::current().read("quality").as_int(), 0, 3));
  _quality = game->add(std::move(tabs));
  _quality->chosen.connect(this, [this](int i) { choose_quality(i); });
  _note = game->add(Ui::paragraph("", 17));
  write_note();
  if (!phone) game->add(SettingRow::toggle("Pantalla completa", "fullscreen"));
  _diagnostics = game->add(SettingRow::toggle("Panel de rendimiento", "diagnostics"));
  show_developer_row();

  auto* foot = page->add(Ui::row(12));
  foot->add(std::make_unique<VersionLabel>(*this));
  foot->add(Ui::button("Reglas del juego", [] { App::current().show_modal(std::make_unique<RulesModal>()); }));
  foot->add(Ui::button(
      "Cerrar sesión",
      [] {
        // The closure is a temporary that is gone while the coroutine still waits for the answer,
        // so it must capture nothing. It does not use the screen either.
        bx::spawn([]() -> bx::Task<void> {
          const bool yes = co_await App::current().confirm(
              "Cerrar sesión", "Tendrás que escribir tu contraseña para volver a entrar.", "Cerrar sesión", true);
          if (yes) co_await Session::current().logout();
        }());
      },
      "danger"));
}

// A tab index is written as it is. The note comes last because in automatic mode it names
// Finish::level, which the steps above may change.
void SettingsScreen::choose_quality(int index) {
  Settings& settings = Settings::current();
  if (index == GraphicsQuality::AUTO && GraphicsQuality::automatic(settings)) {
    // Already automatic: the setting would not change, so the guess is restarted by hand.
    settings.write("auto_level", -1);
    App::current().governor().apply();
  } else {
    settings.write("quality", index);
  }
  write_note();
}

void SettingsScreen::write_note() {
  // The clamp keeps the index inside the four notes: a stored 7 is read as 3.
  const int quality = std::clamp(Settings::current().read("quality").as_int(), 0, 3);
  std::string note(QUALITY_NOTES[static_cast<size_t>(quality)]);
  if (quality == GraphicsQuality::AUTO) {
    std::string name(GraphicsQuality::NAMES[static_cast<size_t>(std::clamp(Finish::level, 0, 2))]);
    // std::tolower is defined only for unsigned char values and EOF, hence the cast for bytes
    // above 127.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    note += " Ahora usa: " + name + ".";
  }
  _note->set_text(std::move(note));
}

void SettingsScreen::show_developer_row() {
  _diagnostics->set_visible(Settings::current().read("developer").as_bool());
}

// Six presses only count; the seventh resets the counter and flips the setting, so seven more flip
// it back.
void SettingsScreen::tap_version() {
  if (++_taps < SECRET_TAPS) return;
  _taps = 0;
  Settings& settings = Settings::current();
  const bool on = !settings.read("developer").as_bool();
  settings.write("developer", on);
  // The row that switches the panel is about to be hidden, so the panel is switched off along with
  // it.
  if (!on) settings.write("diagnostics", false);
  show_developer_row();
  App::current().toast(std::string("Opciones de desarrollador ") + (on ? "activadas" : "ocultas") + ".");
}

}  // namespace brelvano
