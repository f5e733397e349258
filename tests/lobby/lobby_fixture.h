#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"

namespace lobbytest {

using nlohmann::json;

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";
constexpr const char* PICTURES = "lobby";  // build/test-output/lobby/

// The demo player signed in on the home screen, online, with the live table list, against
// one stand-in per suite.
struct LobbyTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  static std::unique_ptr<test::AppHarness> signed_in(const std::string& profile) {
    EXPECT_TRUE(test::AppHarness::store_session(*server, EMAIL, PASSWORD, profile));
    auto h = std::make_unique<test::AppHarness>(
        *server, test::AppHarness::Options{.profile = profile, .keep_files = true});
    EXPECT_TRUE(h->step_until(
        [&] {
          return h->top_is<brelvano::MenuScreen>() && h->realtime().online() && !h->app().tables().empty();
        },
        "the home screen, online, with the tables"));
    h->wait(0.3);
    return h;
  }
  // Emits a realtime event until `done` holds (a socket may still be joining).
  static bool emit_until(test::AppHarness& h, const json& event, const std::function<bool()>& done) {
    for (int i = 0; i < 10 && !done(); ++i) {
      server->control("realtime/emit", event);
      for (int f = 0; f < 30 && !done(); ++f) h.frames(1);
    }
    return done();
  }
  // Every "table:join" payload the server received since the last reset.
  static json joins() { return server->control("world/joins").value("joins", json::array()); }
  static void real_money(test::AppHarness& h, bool on) {
    const json mode = {{"mode", on ? "PRODUCTION" : "DEMO"}, {"realMoney", on}, {"label", on ? "Producción" : "Demo"}};
    server->control("mode", mode);
    json event = mode;
    event["version"] = on ? 20 : 21;
    ASSERT_TRUE(emit_until(h, {{"namespace", "/wallet"}, {"event", "game.mode.changed"}, {"payload", event}},
                           [&] { return h.session().real_money() == on; }));
    h.wait(0.5);
  }

  inline static test::StandIn* server = nullptr;
};

}  // namespace lobbytest
