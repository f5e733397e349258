#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/screen.h"

namespace wallettest {

using nlohmann::json;

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";
constexpr const char* PICTURES = "wallet";  // build/test-output/wallet/

// The demo player (with the stand-in's seeded money history) signed in on the home screen,
// online, against one stand-in per suite.
struct WalletTest : test::SignedInSuite {
  void SetUp() override {
    SignedInSuite::SetUp();
    // Payouts move only when a test moves them.
    server->control("money", {{"payoutStepMs", 0}});
  }

  static std::unique_ptr<test::AppHarness> signed_in(const std::string& profile) {
    auto h = SignedInSuite::signed_in(profile, ONLINE);
    h->wait(0.3);
    return h;
  }

  // Switches the server between demo and real money as its control endpoint does, and waits
  // until the client has heard it.
  static void real_money(test::AppHarness& h, bool on, const std::string& mode = "") {
    json body = {{"realMoney", on}};
    if (!mode.empty()) body["mode"] = mode;
    for (int i = 0; i < 10 && (h.session().real_money() != on || (!mode.empty() && h.session().mode().mode != mode)); ++i) {
      server->control("money/mode", body);
      for (int f = 0; f < 30 && h.session().real_money() != on; ++f) h.frames(1);
    }
    ASSERT_EQ(h.session().real_money(), on);
    h.wait(0.5);
    // The shell announces the change; pictures taken later show the screen, not that toast.
    ASSERT_TRUE(h.step_until([&] { return h.toasts().empty(); }, "the mode's toast gone"));
  }

  static void set_pesos(test::AppHarness& h, std::int64_t pesos) {
    server->control("wallet", {{"email", EMAIL}, {"disponible", pesos}});
    bool done = false;
    bx::spawn(&h.app(), [](brelvano::Session& s, bool& d) -> bx::Task<void> {
      co_await s.refresh_wallet();
      d = true;
    }(h.session(), done));
    ASSERT_TRUE(h.step_until([&] { return done; }, "the wallet refreshed"));
  }

  template <class S, class... A>
  static S* open(test::AppHarness& h, A... args) {
    auto screen = std::make_unique<S>(args...);
    S* raw = screen.get();
    h.app().push(std::move(screen));
    h.wait(0.4);
    return raw;
  }

  // The requests the API received since the last reset: their bodies (POST) or queries (GET).
  static std::vector<json> heard(const std::string& method, const std::string& path) {
    std::vector<json> out;
    const json all = server->control("requests");
    for (const auto& r : all["requests"])
      if (r["method"] == method && r["path"] == path) out.push_back(method == "GET" ? r["query"] : r["body"]);
    return out;
  }
  // The path of a payment page's address on the stand-in ("" for another origin).
  static std::string page_path(const std::string& url) {
    const std::string origin = server->url();
    return url.rfind(origin, 0) == 0 ? url.substr(origin.size()) : std::string();
  }

  // Waits until nothing on screen reads "Cargando…".
  static bool loaded(test::AppHarness& h) {
    return h.step_until([&] { return !h.shows("Cargando…"); }, "every load answered");
  }

};

}  // namespace wallettest
