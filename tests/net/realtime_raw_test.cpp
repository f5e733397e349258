// The realtime client against the raw WebSocket server: what socket.io never sends.
#include "net/realtime_fixture.h"

namespace rt_test {
namespace {

using State = Realtime::State;

const char* kOpen = R"(0{"sid":"raw","upgrades":[],"pingInterval":1000,"pingTimeout":1000,"maxPayload":1000000})";
const char* kProbe = R"(42/wallet,["probe",{"n":1}])";

class RealtimeRawTest : public RealtimeFixture {
 protected:
  // Scripts the raw server and makes a client that dials it.
  void script(json s) {
    int port = server->control("raw/script", s)["port"];
    make("http://127.0.0.1:" + std::to_string(port));
  }
  json raw_log() const { return server->control("raw/log"); }
};

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(RealtimeRawTest, MalformedPacketsAreIgnoredOneByOne) {
  // Each is sent between the joins and a probe event; the probe must arrive on a link
  // that never dropped.
  std::vector<std::pair<const char*, std::string>> cases = {
      {"empty message", ""},
      {"unknown engine type", "9garbage"},
      {"pong", "3"},
      {"upgrade", "5"},
      {"noop", "6"},
      {"bare message", "4"},
      {"main namespace", R"(42["probe",{"n":0}])"},
      {"no namespace body", "42/wallet"},
      {"empty body", "42/wallet,"},
      {"body not json", "42/wallet,{nope"},
      {"object body", R"(42/wallet,{"a":1})"},
      {"empty list", "42/wallet,[]"},
      {"ack id before the list", R"(42/wallet,12["probe",{"n":0}])"},
      {"ack packet", R"(43/wallet,["probe",{"n":0}])"},
      {"binary event", R"(45/wallet,1-["probe",{"_placeholder":true,"num":0}])"},
      {"unknown socket.io type", R"(49/wallet,["probe"])"},
      {"accept of an unknown namespace", R"(40/lobby,{"sid":"x"})"},
      {"number overflow", "42/wallet,[1e999999]"},
      {"trailing text", R"(42/wallet,["probe",{"n":0}] extra)"},
      {"deep nesting", "42/wallet,[\"deep\"," + nested(100000) + "]"},
      {"deep nesting in an object", "42/wallet,[\"deep\",{\"a\":" + nested(5000) + "}]"},
      {"open without ping values", R"(0{"sid":"again"})"},
      // The shot stream, read from its text rather than as a value: the same checks hold.
      {"shot chunk with trailing text", R"(42/game,["game:physics",{"shotId":1}] extra)"},
      {"shot chunk with a NUL after it", std::string(R"(42/game,["game:physics",{"shotId":1}])") + '\0'},
      {"shot chunk past the depth limit", "42/game,[\"game:physics\"," + nested(bx::JSON_MAX_DEPTH) + "]"},
      {"shot chunk with a number overflow", R"(42/game,["practice:physics",{"t":1e999}])"},
      {"shot chunk with a trailing comma", R"(42/game,["game:physics",{"shotId":1},])"},
      {"shot chunk cut short", R"(42/game,["game:physics",{"shotId":1})"},
      {"shot chunk with a bad later argument", R"(42/game,["game:physics",{"shotId":1},tru])"},
      {"open not json", "0{{{"},
  };
  for (const auto& [name, packet] : cases) {
    SCOPED_TRACE(name);
    events.clear();
    flips.clear();
    script({{"open", kOpen},
            {"accept", true},
            {"steps", json::array({{{"text", packet}}, {{"binary", "binary frame"}}, {{"text", kProbe}}})}});
    rt->open();
    ASSERT_TRUE(run_until([&] { return !events.empty() && events.back().name == "probe"; }));
    run_for(0.05);
    EXPECT_TRUE(rt->online());
    EXPECT_EQ(flips, std::vector<bool>{true});
    ASSERT_FALSE(events.empty());
    for (auto& e : events) EXPECT_EQ(e.name, "probe");
    EXPECT_EQ(events.back().payload, json({{"n", 1}}));
    EXPECT_EQ(refreshes, 0);
    EXPECT_DOUBLE_EQ(rt->silence_limit(), 4.0);  // from kOpen, kept by opens without values
    rt.reset();
  }
}

TEST_F(RealtimeRawTest, TheShotStreamArrivesAsTextAndTheRestAsValues) {
  struct Case {
    const char* name;
    std::string packet;
    const char* event;
    json payload;
    bool as_text;
  };
  const std::string deepest = nested(bx::JSON_MAX_DEPTH - 1);  // the packet's list makes it the limit
  std::vector<Case> cases = {
      {"a chunk", R"(42/game,["game:physics",{"shotId":3,"final":true}])", "game:physics", {{"shotId", 3}, {"final", true}}, true},
      {"a chunk with no payload", R"(42/game,["game:physics"])", "game:physics", json::object(), true},
      {"later arguments are passed over", R"(42/game,["practice:physics",{"shotId":4},7,[1]])", "practice:physics", {{"shotId", 4}}, true},
      {"a payload that is not an object", R"(42/game,["game:physics",[1,2]])", "game:physics", {1, 2}, true},
      {"a chunk at the depth limit", "42/game,[\"game:physics\"," + deepest + "]", "game:physics", json::parse(deepest), true},
      {"another event", R"(42/game,["game:state",{"n":1}])", "game:state", {{"n", 1}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    text_events.clear();
    script({{"open", kOpen}, {"accept", true}, {"steps", json::array({{{"text", c.packet}}, {{"text", kProbe}}})}});
    rt->open();
    ASSERT_TRUE(run_until([&] { return !events.empty() && events.back().name == "probe"; }));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].ns, "/game");
    EXPECT_EQ(events[0].name, c.event);
    EXPECT_EQ(events[0].payload, c.payload);
    EXPECT_EQ(text_events.size(), c.as_text ? 1u : 0u);
    rt.reset();
  }
}

TEST_F(RealtimeRawTest, LinkBreakersReconnectCleanly) {
  struct Case {
    const char* name;
    json step;
    int refreshes;  // user refreshes asked by the break
  };
  std::vector<Case> cases = {
      {"engine close packet", {{"text", "1"}}, 0},
      {"namespace disconnect", {{"text", "41/game,"}}, 1},
      {"namespace disconnect without comma", {{"text", "41/game"}}, 1},
      {"connect error", {{"text", R"(44/wallet,{"message":"No autorizado"})"}}, 1},
      {"close frame", {{"close", 4000}}, 0},
      {"connection cut", {{"destroy", true}}, 0},
      {"message over the receive buffer", {{"text", "x"}, {"repeat", (1 << 20) + 1}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    refreshes = 0;
    flips.clear();
    script({{"open", kOpen}, {"accept", true}, {"steps", json::array({{{"wait", 30}}, c.step})}});
    rt->open();
    ASSERT_TRUE(run_until([&] { return flips.size() >= 2; }));
    EXPECT_EQ(flips[0], true);
    EXPECT_EQ(flips[1], false);
    EXPECT_EQ(rt->state(), State::WAITING);
    EXPECT_EQ(refreshes, c.refreshes);
    // And it comes back: the next connection is accepted again.
    ASSERT_TRUE(run_until([&] { return rt->online(); }));
    EXPECT_GE(raw_log()["connections"].get<int>(), 2);
    rt.reset();
  }
}

TEST_F(RealtimeRawTest, AMessageAnnouncedOverTheReceiveBufferDropsTheLinkAtOnce) {
  // Its bytes keep coming slowly (reading them all would take twenty seconds), and they are
  // traffic for the silence clock: only its announced length can drop the link at once.
  script({{"open", kOpen}, {"accept", true}, {"steps", json::array({{{"announce", 64 << 20}}})}});
  rt->open();
  ASSERT_TRUE(run_until([&] { return flips.size() >= 2; }));
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));
  EXPECT_EQ(rt->state(), State::WAITING);
}

TEST_F(RealtimeRawTest, ServerPingValuesAreClampedToASaneRange) {
  struct Case {
    const char* interval;
    const char* timeout;
    double limit;
  } cases[] = {
      {"25000", "20000", 47.0},
      {"1e308", "1e308", 242.0},  // an endless limit would never drop a silent link
      {"1e308", "0", 122.0},
      {"-5", "-1e308", 2.0},
      {"10", "200", 2.21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.interval) + " " + c.timeout);
    std::string open = std::string(R"(0{"sid":"raw","pingInterval":)") + c.interval + R"(,"pingTimeout":)" + c.timeout + "}";
    script({{"open", open}, {"accept", true}});
    ASSERT_TRUE(go_online());
    EXPECT_NEAR(rt->silence_limit(), c.limit, 1e-9);
    rt.reset();
  }
}

TEST_F(RealtimeRawTest, ANewConnectionStartsFromTheFirstSilenceLimit) {
  script({{"open", R"(0{"sid":"raw","pingInterval":100000,"pingTimeout":100000})"}, {"accept", true}});
  ASSERT_TRUE(go_online());
  EXPECT_DOUBLE_EQ(rt->silence_limit(), 202.0);
  // The next server sends no open packet: the link it gives must not live by the last
  // connection's long limit.
  server->control("raw/script", {{"open", nullptr}});
  ASSERT_TRUE(run_until([&] { return rt->state() == State::JOINING; }));
  EXPECT_DOUBLE_EQ(rt->silence_limit(), Realtime::FIRST_SILENCE);
}

TEST_F(RealtimeRawTest, PingsAreAnsweredAndJoinsCarryTheToken) {
  script({{"open", kOpen}, {"accept", true}, {"ping_ms", 50}});
  rt->open();
  ASSERT_TRUE(run_until([&] { return rt->online(); }));
  run_for(0.5);
  json got = raw_log()["received"][0];
  ASSERT_GE(got.size(), 5u);
  const char* joins[] = {"/wallet", "/friends", "/game-table", "/game-challenge", "/game"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], std::string("40") + joins[i] + R"(,{"token":"token-of-ana"})");
  int pongs = 0;
  for (std::size_t i = 5; i < got.size(); ++i) pongs += got[i] == "3" ? 1 : 0;
  EXPECT_EQ(pongs, static_cast<int>(got.size()) - 5);
  EXPECT_GE(pongs, 5);
}

TEST_F(RealtimeRawTest, SilenceAndStalledHandshakesAreAbandoned) {
  // Frame times are made up here, so the limits pass in a moment of real time.
  struct Case {
    const char* name;
    json script;
    int steps;     // the limit in seconds
    State before;  // the state just before it
  };
  std::vector<Case> cases = {
      {"no open packet: the first limit of 20 s", {{"open", nullptr}}, 20, State::JOINING},
      {"open packet without ping values", {{"open", R"(0{"sid":"s"})"}}, 20, State::JOINING},
      {"joins never answered", {{"open", kOpen}}, 4, State::JOINING},
      {"handshake never answered: 10 s", {{"handshake", "hang"}}, 10, State::CONNECTING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flips.clear();
    script(c.script);
    rt->open();
    // With an open packet, the limit runs from its handling: its joins reaching the server
    // show that it was handled (the upgrade's answer and the packet may come in separate reads).
    const bool has_open = c.script.contains("open") && !c.script["open"].is_null();
    ASSERT_TRUE(run_until([&] {
      if (rt->state() != c.before) return false;
      if (!has_open) return true;
      const json received = server->control("raw/log")["received"];
      return !received.empty() && received[0].size() >= Realtime::NAMESPACES.size();
    }));
    run_steps(c.steps - 1, 1.0);
    EXPECT_EQ(rt->state(), c.before);
    run_steps(1, 1.5);
    EXPECT_EQ(rt->state(), State::WAITING);
    EXPECT_EQ(rt->failures(), 1);
    rt.reset();
  }
}

TEST_F(RealtimeRawTest, ACutHandshakeIsDialledAgain) {
  script({{"handshake", "close"}});
  rt->open();
  ASSERT_TRUE(run_until([&] { return rt->failures() >= 2; }));
  EXPECT_TRUE(flips.empty());
  EXPECT_GE(raw_log()["handshakes"].get<int>(), 2);
}

}  // namespace
}  // namespace rt_test
