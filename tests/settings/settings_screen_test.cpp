#include "ui/settings/settings_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/graphics_quality.h"
#include "core/session.h"
#include "core/settings.h"
#include "game/finish.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/scroll_box.h"
#include "platform/gui/slider.h"
#include "platform/os/device.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/account/login_screen.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/camera_screen.h"
#include "ui/shell/app.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tabs.h"

using brelvano::SettingsScreen;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";

struct SettingsScreenTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }
  void TearDown() override { bx::os::reset_flags(); }

  // Signed in on the home screen, then the settings screen pushed over it.
  std::unique_ptr<AppHarness> open(const std::string& profile) {
    EXPECT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, profile));
    auto h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = profile, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    heard.clear();
    h->settings().changed.connect([this](const std::string& k) { heard.push_back(k); });
    h->app().push(std::make_unique<SettingsScreen>());
    h->wait(0.3);
    return h;
  }
  static std::string text_beside(AppHarness& h, std::string_view slider_title) {
    auto* slider = dynamic_cast<bx::Slider*>(h.find(slider_title));
    if (!slider) return "<none>";
    auto* row = slider->parent();
    return static_cast<bx::Label*>(row->child(row->child_count() - 1))->text();
  }
  static SettingsScreen* screen(AppHarness& h) { return h.top_as<SettingsScreen>(); }
  // Presses a control of a scrolling column after bringing it into view, as a player would.
  static bool press(AppHarness& h, std::string_view text) {
    h.frames(1);  // laid out as shown now
    bx::Control* c = h.find(text);
    for (bx::Node* n = c; n; n = n->parent())
      if (auto* s = dynamic_cast<bx::ScrollBox*>(n)) {
        s->ensure_visible(c);
        h.frames(1);
        break;
      }
    return h.press(text);
  }
  // Until the dialog is gone from the tree, not only closed.
  static bool closed(AppHarness& h) {
    const bool done = h.step_until([&] { return !h.app().has_modal(); }, "the dialog closed");
    h.frames(2);
    return done;
  }

  std::vector<std::string> heard;
  inline static test::StandIn* server = nullptr;
};

}  // namespace

TEST_F(SettingsScreenTest, OpeningWritesNothingAndShowsTheStoredValues) {
  auto h = open("set_open");
  ASSERT_TRUE(screen(*h));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(text_beside(*h, "Volumen general"), "90 %");
  EXPECT_EQ(text_beside(*h, "Música"), "35 %");
  EXPECT_EQ(text_beside(*h, "Apuntado"), "100 %");
  // The head row carries the demo tag and both pills; the table behind is not shown.
  EXPECT_TRUE(h->shows("MODO DEMO"));
  EXPECT_TRUE(h->shows("$0"));
  EXPECT_TRUE(h->shows("5.000"));
  EXPECT_TRUE(h->shows("Actualizar saldos"));
  EXPECT_TRUE(h->shows("Pantalla completa"));
  EXPECT_FALSE(h->shows("Vibración"));
  EXPECT_FALSE(h->shows("Panel de rendimiento"));
  EXPECT_TRUE(h->shows("Brelvano " + h->settings().project().get("application/config/version")));
  h->shot("settings");
}

TEST_F(SettingsScreenTest, ResetBringsTheControlsBackOnScreen) {
  auto h = open("set_reset");
  for (const char* key : {"sensitivity", "cue_move", "cue_speed", "power_sens", "precision"})
    h->settings().write(key, 0.5);
  EXPECT_EQ(text_beside(*h, "Apuntado"), "50 %");
  heard.clear();
  ASSERT_TRUE(press(*h, "Restablecer controles"));
  for (const char* title :
       {"Apuntado", "Movimiento del taco", "Velocidad del taco", "Control de potencia", "Ajuste de precisión"}) {
    SCOPED_TRACE(title);
    EXPECT_EQ(text_beside(*h, title), "100 %");
  }
  EXPECT_EQ(heard.size(), 5u);  // one write per key, none echoed by a slider
}

TEST_F(SettingsScreenTest, QualityTabsWriteTheSettingAndTheNoteNamesTheLevelInUse) {
  auto h = open("set_quality");
  auto* tabs = screen(*h)->quality_tabs();
  EXPECT_EQ(tabs->index(), 3);
  const std::string guess(brelvano::GraphicsQuality::NAMES[static_cast<size_t>(
      brelvano::GraphicsQuality::guess(h->app().governor().device()))]);
  std::string lower = guess;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string automatic = "Mide tu equipo y elige por ti. Ahora usa: " + lower + ".";
  EXPECT_EQ(screen(*h)->quality_note()->text(), automatic);
  h->shot("settings_quality_auto");

  struct Step {
    const char* tab;
    int stored;
    std::string note;
  };
  const Step steps[] = {
      {"Baja", 0, "Para teléfonos modestos: sin sombras ni resplandor."},
      {"Media", 1, "Equilibrada: sombras y detalle moderados."},
      {"Alta", 2, "La mejor imagen. Pide un teléfono potente."},
      {"Automática", 3, automatic},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tab);
    ASSERT_TRUE(press(*h, s.tab));
    EXPECT_EQ(h->settings().read("quality").as_int(), s.stored);
    EXPECT_EQ(screen(*h)->quality_note()->text(), s.note);
    EXPECT_EQ(brelvano::Finish::level,
              s.stored == 3 ? brelvano::GraphicsQuality::guess(h->app().governor().device()) : s.stored);
    h->wait(0.2);
    h->shot(std::string("settings_quality_") + s.tab);
  }

  // Automatic again while automatic: the stored step-down is forgotten and the guess returns.
  h->settings().write("auto_level", 0);
  h->app().governor().apply();
  EXPECT_EQ(brelvano::Finish::level, 0);
  ASSERT_TRUE(press(*h, "Automática"));
  EXPECT_EQ(h->settings().read("auto_level").as_int(), -1);
  EXPECT_EQ(brelvano::Finish::level, brelvano::GraphicsQuality::guess(h->app().governor().device()));
  EXPECT_EQ(screen(*h)->quality_note()->text(), automatic);
}

TEST_F(SettingsScreenTest, SecretTapsOnTheVersionShowAndHideTheDeveloperOption) {
  auto h = open("set_taps");
  const std::string version = "Brelvano " + h->settings().project().get("application/config/version");
  const int n = SettingsScreen::SECRET_TAPS;
  for (int i = 0; i < n - 1; ++i) ASSERT_TRUE(press(*h, version));
  EXPECT_FALSE(h->settings().read("developer").as_bool());
  EXPECT_FALSE(h->shows("Panel de rendimiento"));
  EXPECT_TRUE(h->toasts().empty());

  ASSERT_TRUE(press(*h, version));
  EXPECT_TRUE(h->settings().read("developer").as_bool());
  EXPECT_TRUE(h->shows("Panel de rendimiento"));
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Opciones de desarrollador activadas."});
  ASSERT_TRUE(press(*h, "Panel de rendimiento"));
  EXPECT_TRUE(h->settings().read("diagnostics").as_bool());
  h->wait(0.3);
  h->shot("settings_developer");

  for (int i = 0; i < n; ++i) ASSERT_TRUE(press(*h, version));
  EXPECT_FALSE(h->settings().read("developer").as_bool());
  EXPECT_FALSE(h->settings().read("diagnostics").as_bool());
  EXPECT_FALSE(h->shows("Panel de rendimiento"));
  EXPECT_EQ(h->toasts().back(), "Opciones de desarrollador ocultas.");
}

TEST_F(SettingsScreenTest, APhoneShowsVibrationAndNoFullScreen) {
  bx::os::DeviceFlags phone;
  phone.mobile = true;
  bx::os::override_flags(phone);
  auto h = open("set_phone");
  EXPECT_TRUE(h->shows("Vibración"));
  EXPECT_FALSE(h->shows("Pantalla completa"));
  h->shot("settings_phone");
}

TEST_F(SettingsScreenTest, TheRulesDialogAndTheCameraScreenOpen) {
  auto h = open("set_rules");
  ASSERT_TRUE(press(*h, "Reglas del juego"));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the rules dialog"));
  EXPECT_TRUE(h->shows("Reglas de bola 8"));
  EXPECT_TRUE(h->shows("Bola en mano"));
  h->wait(0.3);
  h->shot("settings_rules");
  ASSERT_TRUE(press(*h, "Entendido"));
  ASSERT_TRUE(closed(*h));

  ASSERT_TRUE(press(*h, "Ajustar cámara"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::CameraScreen>(); }, "the camera screen"));
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<SettingsScreen>(); }, "settings again"));
}

TEST_F(SettingsScreenTest, LogOutAsksFirst) {
  auto h = open("set_logout");
  ASSERT_TRUE(press(*h, "Cerrar sesión"));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the question"));
  EXPECT_TRUE(h->shows("Tendrás que escribir tu contraseña para volver a entrar."));
  h->wait(0.3);
  h->shot("settings_logout");
  ASSERT_TRUE(press(*h, "Volver"));
  ASSERT_TRUE(closed(*h));
  EXPECT_TRUE(h->top_is<SettingsScreen>());
  EXPECT_TRUE(h->session().is_open());

  ASSERT_TRUE(press(*h, "Cerrar sesión"));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the question"));
  // The dialog's own button, drawn over the screen's.
  ASSERT_TRUE(press(*h, "Cerrar sesión"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::LoginScreen>(); }, "the log-in screen"));
  EXPECT_FALSE(h->session().is_open());
}
