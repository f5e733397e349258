// The realtime client against the real socket.io server of the stand-in.
#include <algorithm>
#include <cmath>

#include "net/realtime_fixture.h"

namespace rt_test {
namespace {

using State = Realtime::State;

const std::vector<std::string> kNamespaces = {"/wallet", "/friends", "/game-table", "/game-challenge", "/game"};

class RealtimeTest : public RealtimeFixture {
 protected:
  // run_until, noting each wait's length as the client starts it.
  bool run_noting_waits(std::vector<double>& waits, const std::function<bool()>& done, double seconds) {
    State last = rt->state();
    return run_until(
        [&] {
          const State now = rt->state();
          if (now == State::WAITING && last != State::WAITING) waits.push_back(rt->wait_left());
          last = now;
          return done();
        },
        seconds);
  }
};

// The losses and redials, which wait out real backoffs and silences: a suite of their own
// so that they run beside the others.
class RealtimeRedialTest : public RealtimeTest {};

TEST_F(RealtimeTest, JoinsTheFiveNamespacesInOrderAndGoesOnlineOnce) {
  make();
  EXPECT_EQ(rt->state(), State::IDLE);
  rt->open();
  EXPECT_EQ(rt->state(), State::CONNECTING);
  ASSERT_TRUE(run_until([&] { return rt->online(); }));
  EXPECT_EQ(rt->state(), State::ONLINE);
  run_for(0.2);
  EXPECT_EQ(flips, std::vector<bool>{true});
  EXPECT_EQ(stats()["joins"], json(kNamespaces));
  // The server's default pings: 25 s + 20 s, plus 2 s of grace.
  EXPECT_DOUBLE_EQ(rt->silence_limit(), 47.0);
  EXPECT_EQ(rt->failures(), 0);
}

TEST_F(RealtimeTest, SendIsRefusedUntilTheNamespaceIsJoined) {
  make();
  EXPECT_FALSE(rt->send("/game-table", "tables:list"));
  rt->open();
  EXPECT_FALSE(rt->send("/game-table", "tables:list"));  // still dialling
  ASSERT_TRUE(run_until([&] { return rt->online(); }));
  EXPECT_FALSE(rt->send("/lobby", "tables:list"));  // never joined
  EXPECT_TRUE(rt->send("/game-table", "tables:list"));
  EXPECT_TRUE(rt->send("/game", "game:aim", {{"angle", 1.5}, {"name", "Ñandú"}}));
  json got;
  ASSERT_TRUE(run_until([&] {
    got = stats()["received"];
    return got.size() >= 2;
  }));
  EXPECT_EQ(got[0], (json{{"namespace", "/game-table"}, {"event", "tables:list"}, {"args", json::array({json::object()})}}));
  EXPECT_EQ(got[1], (json{{"namespace", "/game"}, {"event", "game:aim"},
                          {"args", json::array({{{"angle", 1.5}, {"name", "Ñandú"}}})}}));
  EXPECT_EQ(got.size(), 2u);

  // After the link is gone, sends are refused again and nothing is queued.
  rt->close();
  EXPECT_FALSE(rt->send("/game", "game:aim"));
}

TEST_F(RealtimeTest, EventsArriveOnEveryNamespaceWithTheirPayloadShaped) {
  make();
  ASSERT_TRUE(go_online());
  struct Case {
    json control;
    json payload;
  };
  std::vector<Case> cases = {
      {{{"event", "wallet:balance"}, {"payload", {{"coins", {{"available", 120}}}}}}, {{"coins", {{"available", 120}}}}},
      {{{"event", "tables:update"}, {"payload", json::array({1, 2})}}, {{"items", json::array({1, 2})}}},
      {{{"event", "n"}, {"payload", 7}}, {{"items", 7}}},
      {{{"event", "t"}, {"payload", "texto"}}, {{"items", "texto"}}},
      {{{"event", "z"}, {"payload", nullptr}}, {{"items", nullptr}}},
      {{{"event", "only:name"}}, json::object()},
      {{{"event", "two"}, {"args", json::array({{{"a", 1}}, {{"b", 2}}})}}, {{"a", 1}}},
  };
  std::size_t expected = 0;
  for (const auto& ns : kNamespaces) {
    for (auto c : cases) {
      c.control["namespace"] = ns;
      server->control("realtime/emit", c.control);
      ++expected;
      ASSERT_TRUE(run_until([&] { return events.size() == expected; })) << ns << " " << c.control.dump();
      EXPECT_EQ(events.back().ns, ns);
      EXPECT_EQ(events.back().name, c.control["event"]);
      EXPECT_EQ(events.back().payload, c.payload) << c.control.dump();
    }
  }
  EXPECT_EQ(flips, std::vector<bool>{true});
}

TEST_F(RealtimeTest, ManyEventsInOneFrameAreAllHandledInOrder) {
  make();
  ASSERT_TRUE(go_online());
  server->control("realtime/emit", {{"namespace", "/game"}, {"event", "game:physics"}, {"payload", {{"k", 1}}}, {"repeat", 2000}});
  // A chunk of the shot stream close to the receive buffer's size.
  server->control("realtime/emit", {{"namespace", "/game"}, {"event", "big"}, {"payload", {{"k", 2}}}, {"fill", 1000000}});
  ASSERT_TRUE(run_until([&] { return events.size() == 2001; }));
  EXPECT_TRUE(std::all_of(events.begin(), events.end() - 1, [](const Event& e) { return e.name == "game:physics"; }));
  EXPECT_EQ(text_events.size(), 2000u);  // the shot stream's, read from their text
  EXPECT_EQ(events.front().payload, json({{"k", 1}}));
  EXPECT_EQ(events.back().payload["fill"].get<std::string>().size(), 1000000u);
  EXPECT_TRUE(rt->online());
}

// Hundreds of ping rounds in a row on one link, at a fast ping so the run stays short.
TEST_F(RealtimeTest, PingsAreAnsweredRoundAfterRound) {
  server->control("realtime/config", {{"pingInterval", 10}, {"pingTimeout", 200}});
  make();
  ASSERT_TRUE(go_online());
  EXPECT_NEAR(rt->silence_limit(), 2.21, 1e-9);
  run_for(5.0);
  EXPECT_TRUE(rt->online());
  EXPECT_EQ(flips, std::vector<bool>{true});
  json s = stats();
  EXPECT_EQ(s["connections"], 1);
  EXPECT_GE(s["pongs"].get<int>(), 150);
}

TEST_F(RealtimeRedialTest, ARestartedServerIsJoinedAgainAfterTheGrowingWait) {
  make();
  ASSERT_TRUE(go_online());
  // Down for 2 s: the first dials are turned away, so each wait grows.
  server->control("realtime/restart", {{"down_ms", 2000}});
  std::vector<double> waits;
  ASSERT_TRUE(run_noting_waits(waits, [&] { return rt->online(); }, 15.0));
  EXPECT_EQ(flips, (std::vector<bool>{true, false, true}));
  ASSERT_GE(waits.size(), 3u);
  const double base[] = {0.4, 1.0, 2.0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GE(waits[i], base[i] * 0.8 - 0.05) << i;
    EXPECT_LE(waits[i], base[i] * 1.2) << i;
  }
  EXPECT_EQ(rt->failures(), 0);

  // A real restart of the process: its sessions are gone, so the token goes in again.
  server->restart();
  server->control("realtime/token", {{"token", token}});
  ASSERT_TRUE(run_until([&] { return flips.size() == 5; }, 15.0));
  EXPECT_EQ(flips, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(stats()["joins"].size(), 5u);
}

TEST_F(RealtimeRedialTest, ASilentServerIsDroppedAfterTheLimitAndDialledAgain) {
  server->control("realtime/config", {{"pingInterval", 300}, {"pingTimeout", 200}});
  make();
  ASSERT_TRUE(go_online());
  EXPECT_DOUBLE_EQ(rt->silence_limit(), 2.5);
  run_for(0.5);
  server->control("realtime/silence");
  double silent_at = loop.time();
  ASSERT_TRUE(run_until([&] { return !rt->online(); }, 6.0));
  double waited = loop.time() - silent_at;
  EXPECT_GE(waited, 2.5 - 0.3 - 0.05);  // a ping may have come just before the silence
  EXPECT_LE(waited, 2.5 + 0.5);
  ASSERT_TRUE(run_until([&] { return rt->online(); }, 5.0));
  EXPECT_EQ(stats()["connections"], 2);
}

TEST_F(RealtimeRedialTest, ARefusedJoinNeverGoesOnlineAndAsksForTheUser) {
  server->control("realtime/refuse", {{"namespace", "/game"}});
  make();
  rt->open();
  std::vector<double> waits;
  ASSERT_TRUE(run_noting_waits(waits, [&] { return waits.size() == 2; }, 8.0));
  EXPECT_TRUE(flips.empty());
  EXPECT_EQ(refreshes, 2);
  EXPECT_GE(waits[0], 0.32);
  EXPECT_LE(waits[0], 0.48);
  EXPECT_GE(waits[1], 0.8);
  EXPECT_LE(waits[1], 1.2);
  json s = stats();
  EXPECT_EQ(s["refused"], json::array({"/game", "/game"}));

  // The namespace taken away later: the link drops, the user is asked for again.
  server->control("realtime/refuse", {{"namespace", "/game"}, {"on", false}});
  ASSERT_TRUE(run_until([&] { return rt->online(); }, 5.0));
  server->control("realtime/close", {{"namespace", "/friends"}});
  ASSERT_TRUE(run_until([&] { return !rt->online(); }));
  EXPECT_EQ(refreshes, 3);
  ASSERT_TRUE(run_until([&] { return rt->online(); }, 5.0));
}

TEST_F(RealtimeTest, SessionClosedEndsTheSessionOnceAndIsNotHandedOn) {
  make();
  ASSERT_TRUE(go_online());
  for (const auto& ns : kNamespaces)
    server->control("realtime/emit",
                    {{"namespace", ns}, {"event", "session:closed"}, {"payload", {{"message", "Entraste en otro equipo."}}}});
  run_for(0.5);
  EXPECT_EQ(expired, std::vector<std::string>{"Entraste en otro equipo."});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(rt->state(), State::IDLE);
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));
  run_for(1.0);
  EXPECT_EQ(stats()["connections"], 1);  // signed out: no new dial

  // Without a message the store's own text is used: the client hands on "".
  token = "token-of-ana";
  ASSERT_TRUE(go_online());
  server->control("realtime/emit", {{"namespace", "/game"}, {"event", "session:closed"}});
  ASSERT_TRUE(run_until([&] { return expired.size() == 2; }));
  EXPECT_EQ(expired[1], "");
}

TEST_F(RealtimeTest, WithoutATokenNothingIsDialled) {
  token.clear();
  make();
  rt->open();
  EXPECT_EQ(rt->state(), State::IDLE);
  run_for(0.6);
  EXPECT_EQ(stats()["connections"], 0);

  // Signed out while online: open() closes the link and nothing dials again.
  token = "token-of-ana";
  ASSERT_TRUE(go_online());
  token.clear();
  rt->open();
  EXPECT_EQ(rt->state(), State::IDLE);
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));
  rt->reconnect();
  run_for(1.0);
  EXPECT_EQ(stats()["connections"], 1);

  // Signed out while waiting to dial: the dial does not happen.
  token = "token-of-ana";
  ASSERT_TRUE(go_online());
  server->control("realtime/close");
  ASSERT_TRUE(run_until([&] { return rt->state() == State::WAITING; }));
  token.clear();
  run_for(1.0);
  EXPECT_EQ(rt->state(), State::IDLE);
  EXPECT_EQ(stats()["connections"], 2);
}

TEST_F(RealtimeRedialTest, CloseWhileWaitingStopsEveryDial) {
  make();
  ASSERT_TRUE(go_online());
  server->control("realtime/close");
  ASSERT_TRUE(run_until([&] { return rt->state() == State::WAITING; }));
  rt->close();
  rt->reconnect();
  rt->foreground();
  run_for(1.5);
  EXPECT_EQ(rt->state(), State::IDLE);
  EXPECT_EQ(stats()["connections"], 1);

  // open() after that dials at once, whatever the count of failures was.
  rt->open();
  EXPECT_EQ(rt->failures(), 0);
  EXPECT_EQ(rt->state(), State::CONNECTING);
  ASSERT_TRUE(run_until([&] { return rt->online(); }));
}

TEST_F(RealtimeRedialTest, BackInTheForegroundDialsAtOnceWhenOffline) {
  make();
  ASSERT_TRUE(go_online());
  rt->foreground();  // online: nothing happens
  EXPECT_EQ(rt->state(), State::ONLINE);
  server->control("realtime/restart", {{"down_ms", 700}});
  auto restarted = std::chrono::steady_clock::now();
  ASSERT_TRUE(run_until([&] { return rt->failures() == 2 && rt->state() == State::WAITING; }, 3.0));
  run_until([&] { return std::chrono::steady_clock::now() - restarted > std::chrono::milliseconds(800); });
  ASSERT_EQ(rt->state(), State::WAITING);
  ASSERT_GT(rt->wait_left(), 0.2);
  // The server is back but the wait is not over: the foreground skips it.
  rt->foreground();
  EXPECT_EQ(rt->state(), State::CONNECTING);
  EXPECT_EQ(rt->failures(), 0);
  ASSERT_TRUE(run_until([&] { return rt->online(); }, 0.2));
}

TEST(RealtimeAddress, SchemeFollowsTheServersAndTheRestStays) {
  struct Case {
    const char* server;
    const char* address;
  };
  for (auto c : std::vector<Case>{
           {"http://127.0.0.1:8080", "ws://127.0.0.1:8080/socket.io/?EIO=4&transport=websocket"},
           {"https://juego.example:8443/base", "wss://juego.example:8443/base/socket.io/?EIO=4&transport=websocket"},
           {"http://[::1]:3000", "ws://[::1]:3000/socket.io/?EIO=4&transport=websocket"},
       }) {
    EXPECT_EQ(Realtime::address_for(c.server), c.address);
  }
}

}  // namespace
}  // namespace rt_test
