#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/settings.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/gui/style_box.h"
#include "platform/io/user_data.h"
#include "ui/ui.h"
#include "ui/ui_fixture.h"

namespace widgettest {

// An interface root with the settings and session services of a throwaway profile, so
// widgets that read the session (pills, tags, shortages) see records a test sets.
struct WidgetTest : uitest::UiTest {
  void SetUp() override {
    uitest::UiTest::SetUp();
    root->set_theme(brelvano::Ui::theme());
    for (const char* f : {"widgets_settings.cfg", "widgets_session.dat"})
      std::filesystem::remove(bx::user_data_path(f));
    settings = std::make_unique<brelvano::Settings>(std::vector<std::string>{"--profile=widgets"});
    api = std::make_unique<brelvano::Api>();
    realtime = std::make_unique<brelvano::Realtime>();
    session = std::make_unique<brelvano::Session>(*settings, *api, *realtime);
  }
  void TearDown() override {
    // The interface goes first, while the services its widgets follow still exist.
    loop.root().remove_child(root).reset();
    root = nullptr;
    session.reset();
    realtime.reset();
    api.reset();
    settings.reset();
  }

  void wallet(long long coins, const std::string& pesos = "0") {
    session->set_wallet({{"coins", {{"available", coins}}}, {"disponible", pesos}});
  }
  void real_money(bool on, int version) {
    session->set_mode({{"mode", on ? "PRODUCTION" : "DEMO"}, {"realMoney", on}, {"version", version}});
  }
  // Text typed into the focused control, one event per piece.
  void type(const std::vector<std::string>& pieces) {
    for (const auto& p : pieces) {
      bx::InputEvent e;
      e.type = bx::InputEvent::Type::TEXT;
      e.text = p;
      send(e);
    }
  }
  void key(bx::Key k) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::KEY;
    e.key = k;
    e.pressed = true;
    send(e);
    e.pressed = false;
    send(e);
  }
  // The centre of a control in root units.
  static bx::vec2 centre(const bx::Control* c) { return c->global_rect().pos + c->global_rect().size * 0.5f; }

  std::unique_ptr<brelvano::Settings> settings;
  std::unique_ptr<brelvano::Api> api;
  std::unique_ptr<brelvano::Realtime> realtime;
  std::unique_ptr<brelvano::Session> session;
};

}  // namespace widgettest
