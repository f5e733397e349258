#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/session.h"
#include "net/realtime.h"
#include "platform/base/node.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"

namespace test {

// The demo player signed in on the home screen against one seeded stand-in per suite, which
// every test starts from reset. For screen tests that only need a player who is in.
class SignedInSuite : public ::testing::Test {
 public:
  static constexpr const char* EMAIL = "demo@brelvano.test";
  static constexpr const char* PASSWORD = "Demo1234";

 protected:
  static void SetUpTestSuite() { server = new StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  // What signing in waits for besides the home screen.
  enum Wait : unsigned { HOME = 0, ONLINE = 1, STORE = 2, TABLES = 4 };
  // A harness booted into a stored session of the demo player, on the home screen.
  static std::unique_ptr<AppHarness> signed_in(const std::string& profile, unsigned wait = HOME,
                                               bx::ivec2 window = {1280, 720}) {
    EXPECT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, profile));
    auto h = std::make_unique<AppHarness>(
        *server, AppHarness::Options{.profile = profile, .window = window, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    if (wait & ONLINE) { EXPECT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the realtime link")); }
    if (wait & STORE) {
      EXPECT_TRUE(h->step_until([&] { return !h->session().store().items.empty(); }, "the store record", 600));
    }
    if (wait & TABLES) { EXPECT_TRUE(h->step_until([&] { return !h->app().tables().empty(); }, "the table list")); }
    return h;
  }
  // Sends a realtime event until `done` holds (a namespace may still be joining).
  static bool emit_until(AppHarness& h, const nlohmann::json& event, const std::function<bool()>& done) {
    for (int i = 0; i < 10 && !done(); ++i) {
      server->control("realtime/emit", event);
      for (int f = 0; f < 30 && !done(); ++f) h.frames(1);
    }
    return done();
  }
  // The bodies of the requests the server received with that method and path, oldest first.
  static std::vector<nlohmann::json> bodies(const std::string& method, const std::string& path) {
    std::vector<nlohmann::json> out;
    const nlohmann::json all = server->control("requests");
    for (const auto& r : all["requests"])
      if (r["method"] == method && r["path"] == path) out.push_back(r["body"]);
    return out;
  }
  // Every node of type T under `root` that is shown, in tree order.
  template <class T>
  static std::vector<T*> all_of(bx::Node* root) {
    std::vector<T*> out;
    std::function<void(bx::Node*)> walk = [&](bx::Node* n) {
      if (auto* c = dynamic_cast<bx::Control*>(n); c && !c->visible()) return;
      if (n->queued_for_free()) return;
      if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
      for (const auto& child : n->children()) walk(child.get());
    };
    if (root) walk(root);
    return out;
  }

  inline static StandIn* server = nullptr;
};

}  // namespace test
