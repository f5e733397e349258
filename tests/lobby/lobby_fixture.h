#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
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
struct LobbyTest : test::SignedInSuite {
  static std::unique_ptr<test::AppHarness> signed_in(const std::string& profile) {
    auto h = SignedInSuite::signed_in(profile, ONLINE | TABLES);
    h->wait(0.3);
    return h;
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

};

}  // namespace lobbytest
