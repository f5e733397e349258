// The realtime client bound to the real session, settings and API client, as the program
// makes them, against the stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/session.h"
#include "core/settings.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/io/user_data.h"
#include "support/run_task.h"
#include "support/stand_in_suite.h"

namespace {

using brelvano::Api;
using brelvano::Realtime;
using brelvano::Session;
using brelvano::Settings;
using nlohmann::json;

constexpr const char* PASSWORD = "Secreta123";

struct Services {
  explicit Services(const std::string& url)
      : settings(std::vector<std::string>{"--profile=rt", "--server=" + url}),
        api({.server = [this] { return settings.server(); }}),
        realtime({.server = [this] { return settings.server(); }}),
        session(settings, api, realtime) {
    session.ended.connect([this](const std::string& m) { ended.push_back(m); });
    realtime.ready_changed.connect([this](bool on) { flips.push_back(on); });
  }
  Settings settings;
  Api api;
  Realtime realtime;
  Session session;
  std::vector<std::string> ended;
  std::vector<bool> flips;
};

class RealtimeSessionTest : public test::StandInSuite {
 protected:
  void SetUp() override {
    server->control("reset");
    server->control("realtime/reset");
    std::filesystem::remove(bx::user_data_path("rt_session.dat"));
    std::filesystem::remove(bx::user_data_path("rt_settings.cfg"));
    server->control("account", {{"username", "ana"}, {"email", "ana@x.co"}, {"password", PASSWORD}});
    s = std::make_unique<Services>(server->url());
  }
  void TearDown() override {
    s.reset();
    std::filesystem::remove(bx::user_data_path("rt_session.dat"));
    std::filesystem::remove(bx::user_data_path("rt_settings.cfg"));
  }
  bool login_online() {
    auto r = test::run(loop, s->session.login("ana", PASSWORD, false));
    return r && r->ok && test::pump_until(loop, [&] { return s->realtime.online(); });
  }
  int requests_of(const std::string& path) {
    int n = 0;
    json seen = server->control("requests");
    for (auto& r : seen["requests"]) n += r["path"] == path ? 1 : 0;
    return n;
  }
  json stats() const { return server->control("realtime/stats"); }

  bx::Loop loop;
  std::unique_ptr<Services> s;
};

TEST_F(RealtimeSessionTest, LogInOpensTheLinkWithTheSessionsTokenAndLogOutClosesIt) {
  EXPECT_EQ(s->realtime.state(), Realtime::State::IDLE);
  ASSERT_TRUE(login_online());
  EXPECT_EQ(stats()["joins"].size(), 5u);
  ASSERT_TRUE(test::run(loop, s->session.logout()));
  EXPECT_EQ(s->realtime.state(), Realtime::State::IDLE);
  EXPECT_EQ(s->flips, (std::vector<bool>{true, false}));
  test::pump_until(loop, [] { return false; }, 1.0);
  EXPECT_EQ(stats()["connections"], 1);
}

TEST_F(RealtimeSessionTest, ASessionEndedByTheServerEndsOnceAndStopsDialling) {
  ASSERT_TRUE(login_online());
  // The server tells every namespace.
  server->control("revoke", {{"email", "ana@x.co"}, {"message", "Se abrió tu sesión en otro dispositivo."}});
  ASSERT_TRUE(test::pump_until(loop, [&] { return !s->ended.empty(); }));
  test::pump_until(loop, [] { return false; }, 1.0);
  EXPECT_EQ(s->ended, std::vector<std::string>{"Se abrió tu sesión en otro dispositivo."});
  EXPECT_FALSE(s->session.is_open());
  EXPECT_EQ(s->realtime.state(), Realtime::State::IDLE);
  EXPECT_EQ(stats()["connections"], 1);
}

TEST_F(RealtimeSessionTest, ARefusedJoinRefreshesTheUserAndA401EndsTheSession) {
  ASSERT_TRUE(login_online());
  int before = requests_of("/users/me");
  // The server forgets the token without a word, then the link drops: the next joins are
  // refused, the user refresh gets a 401, and that ends the session.
  server->control("realtime/forget", {{"token", s->session.token()}});
  server->control("realtime/close");
  ASSERT_TRUE(test::pump_until(loop, [&] { return !s->ended.empty(); }, 10.0));
  test::pump_until(loop, [] { return false; }, 1.0);
  ASSERT_EQ(s->ended.size(), 1u);  // with the 401's text
  EXPECT_FALSE(s->ended[0].empty());
  EXPECT_EQ(requests_of("/users/me"), before + 1);
  EXPECT_EQ(s->realtime.state(), Realtime::State::IDLE);
  EXPECT_EQ(stats()["connections"], 2);
  EXPECT_EQ(s->flips, (std::vector<bool>{true, false}));
}

}  // namespace
