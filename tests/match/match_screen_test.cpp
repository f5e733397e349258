/*
 * Runs the client against a local StandIn server and checks what MatchScreen does with the events,
 * states and input it gets. A test boots a signed-in app, enters a room, then either changes the
 * server's world through `control` or sends scripted events through `hear`, and reads the result
 * from the screen's accessors and the texts shown. The server is shared by the suite and reset
 * before each test, while the app steps its frames only when the test asks. Scripted states are
 * mostly built on the server's own state with a raised "seq", because the screen drops states
 * numbered below the last one it took.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/session.h"
#include "game/view/cue_stick.h"
#include "game/balls/ball_set.h"
#include "game/rooms.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/history/history_detail_screen.h"
#include "ui/lobby/menu_screen.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/survey.h"
#include "platform/gui/text_field.h"
#include "ui/match/fine_dial.h"
#include "ui/match/match_chat.h"
#include "ui/match/match_screen.h"
#include "ui/match/player_card.h"
#include "ui/match/power_slider.h"
#include "ui/art/victory_show.h"
#include "ui/shell/app.h"
#include "ui/shell/shell_records.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/widgets/burst.h"
#include "ui/widgets/modality_tag.h"

using brelvano::MatchScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";

// Only the server is shared between tests. The room, the event counter and its flag belong to the
// fixture object, which GoogleTest builds anew for each test, so they start empty every time.
struct MatchScreenTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  // Config and rooms set by one test would otherwise still be there for the next, as the server
  // process outlives both.
  void SetUp() override { server->control("reset"); }

  // Signed in on the home screen.
  std::unique_ptr<AppHarness> boot(const std::string& profile) {
    // The session is stored before the app is built and under the same profile name, so the app
    // starts already signed in. EXPECT is used here because ASSERT needs a function that returns
    // void.
    EXPECT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, profile));
    auto h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = profile, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    // "game:start" reaches the client over this link, so entering a room before it is up could
    // lose the event.
    EXPECT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the realtime link"));
    return h;
  }

  // A room against the computer rival, entered the way the lobby enters it: "game:start".
  MatchScreen* enter(AppHarness& h, int breaker = 0, int stake = 1) {
    // Our id takes the first seat, which makes us "player1" in the state and the rival "player2";
    // later tests read the rival's id from there. `breaker` is a seat index, so the default 0
    // gives us the first turn.
    const json room = server->control("world/room", {{"seats", {h.session().id(), "rival"}}, {"breaker", breaker},
                                                     {"stakeId", stake}});
    room_id = room.value("roomId", std::string());
    server->control("realtime/emit",
                    {{"namespace", "/game-table"}, {"event", "game:start"}, {"payload", {{"roomId", room_id}}}});
    const bool in = h.step_until(
        [&] {
          // The top screen is looked up again on each step because the match screen does not exist
          // until the event arrives. Comparing the room id matters for tests that enter several
          // rooms in a row: the previous match may still be on top with a valid state.
          auto* m = h.top_as<MatchScreen>();
          return m && m->room_id == room_id && m->state().valid;
        },
        "the match screen with its first state");
    return in ? h.top_as<MatchScreen>() : nullptr;
  }

  // Entered, on our first turn with the controls on; null when either never came.
  MatchScreen* our_turn(AppHarness& h) {
    // This counts on enter's default breaker, our own seat. The pointer is borrowed: the app owns
    // the screen, so it must not be used once the app has left the match.
    MatchScreen* m = enter(h);
    if (!m || !h.step_until([&] { return m->controls_on(); }, "our turn")) return nullptr;
    return m;
  }

  // A scripted "game:shot_started": the cue ball on the head spot, struck straight up the table.
  static json shot_started(int shot, std::int64_t seq, double duration_ms) {
    // The payload has no "roomId", which the screen takes as meant for its own room. Its "seq"
    // must not be below the last one the screen took, so callers pass the server's number plus one
    // or more.
    return {{"seq", seq},
            {"shotId", shot},
            {"cueBall", {{"x", -0.56}, {"y", 0}}},
            {"direction", {{"x", 1}, {"y", 0}}},
            {"power", 1.0},
            {"effect", {{"x", 0}, {"y", 0}}},
            {"declaredEightPocket", nullptr},
            {"durationMs", duration_ms}};
  }

  // The room's state as the server holds it, for scripted events built on it.
  json server_state() { return server->control("world/state", {{"roomId", room_id}}).value("state", json::object()); }

  // Returns as soon as the server has the request, without waiting for the client. Use it alone to
  // send a burst; use `hear` when the next line checks the effect.
  static void emit(const std::string& event, const json& payload) {
    server->control("realtime/emit", {{"namespace", "/game"}, {"event", event}, {"payload", payload}});
  }

  // Emits a scripted event and steps until the client has heard it.
  void hear(AppHarness& h, const std::string& event, const json& payload) {
    // The listeners are connected once, on the first call, and to the harness given then. A second
    // harness in the same test would not be counted, so a test keeps to one.
    if (!counting) {
      counting = true;
      h.realtime().received.connect([this](const std::string& ns, const std::string&, const json&) {
        if (ns == "/game") ++heard;
      });
      h.realtime().received_text.connect([this](const std::string& ns, const std::string&, std::string_view) {
        if (ns == "/game") ++heard;
      });
    }
    // The count is read before the event goes out, so an arrival cannot be missed. Any "/game"
    // event ends the wait, not just the one sent, which is why tests with other traffic go on to
    // wait for the effect itself. The 600 steps are ten seconds of frames.
    const int before = heard;
    emit(event, payload);
    EXPECT_TRUE(h.step_until([&] { return heard > before; }, "the event " + event, 600));
  }

  inline static test::StandIn* server = nullptr;
  std::string room_id;
  // Tells `hear` that its listeners are already in place; without it each call would add another
  // pair and one event would count several times.
  bool counting = false;
  int heard = 0;
};

// Goes through a match in the order a player meets it: our turn, the timeout, the rival's shot and
// foul, our turn with the ball in hand, the result and the way home. Each step waits for the one
// before, so the order of the server calls matters.
TEST_F(MatchScreenTest, AWholeMatchAgainstTheRivalRunsFromTheStartToTheResult) {
  // The rival holds its cue until the test lets it go: the server runs in real time and the client in stepped
  // frames, so a rival shooting at once could start its shot before the turn's banner is up.
  server->control("world/config", {{"shotTimeMs", 5000}, {"rivalThinkMs", 600000}, {"rivalAimMs", 200}});
  // In this mode the rival's cue ball touches nothing, so the foul banner awaited further down is
  // sure to come.
  server->control("world/rival", {{"mode", "miss"}});
  auto h = boot("match_whole");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  // Past the break, so the rival's "miss" is a plain miss.
  server->control("world/place", {{"roomId", room_id}, {"shotNumber", 1}, {"ballInHand", false}, {"turn", h->session().id()}});
  // Only our first turn is short; the later ones must not run out while a loaded machine steps its frames.
  server->control("world/config", {{"shotTimeMs", 60000}});

  // Our turn: the banner, the clock and our card lit.
  ASSERT_TRUE(h->step_until([&] { return m->banner_text() == "Tu turno: mesa abierta" && m->banner_alpha() > 0.95f; },
                            "our first turn"));
  EXPECT_TRUE(m->controls_on());
  EXPECT_FALSE(m->clock_text().empty());
  EXPECT_TRUE(m->own_card()->active());
  EXPECT_FALSE(m->rival_card()->active());
  EXPECT_NE(m->status_text().find("En vivo"), std::string::npos);
  h->shot("match_first_turn");

  // We let the clock run out: the rival gets the ball in hand.
  ASSERT_TRUE(h->step_until([&] { return m->banner_text() == "Se acabó el tiempo. Bola en mano."; },
                            "the timeout banner", 60 * 60));
  // Only the start is compared because the rival's name follows it.
  ASSERT_TRUE(h->step_until([&] { return m->banner_text().starts_with("Turno de "); }, "the rival's turn"));
  EXPECT_FALSE(m->controls_on());
  EXPECT_TRUE(m->state().ball_in_hand);

  // Now the rival shoots: its turn begins again (a new shot number drops the held plan) with a short think.
  const json held = server_state();
  // Guards the script below: `held` must describe the rival's turn, since its player is placed
  // back in turn with the next shot number.
  ASSERT_NE(held.value("currentPlayerId", std::int64_t{0}), h->session().id());
  // The shorter think has to be set before the turn is placed again, because the new turn's plan
  // is made with the value in force at that moment.
  server->control("world/config", {{"rivalThinkMs", 200}});
  server->control("world/place", {{"roomId", room_id},
                                  {"shotNumber", held.value("shotNumber", 1) + 1},
                                  {"turn", held.value("currentPlayerId", std::int64_t{0})},
                                  {"ballInHand", true}});

  // The rival's shot plays back from the stream.
  ASSERT_TRUE(h->step_until([&] { return m->playback().active(); }, "the rival's shot", 60 * 60));
  // Half a second into the playback the balls are under way, which is what the picture should
  // show.
  h->wait(0.5);
  h->shot("match_mid_shot");

  // It touched nothing: the foul is told, then our turn with the ball in hand.
  ASSERT_TRUE(h->step_until([&] { return m->banner_text() == "Falta: No tocó ninguna bola"; }, "the foul banner",
                            60 * 60));
  h->wait(0.3);
  h->shot("match_foul");
  ASSERT_TRUE(h->step_until([&] { return m->banner_text() == "Arrastra la blanca y tira"; }, "our turn again", 60 * 20));
  EXPECT_TRUE(m->controls_on());

  server->control("world/end", {{"roomId", room_id}, {"winnerId", h->session().id()}});
  // Two flags mark the end of a match: `over()` turns true when the finish is applied, while
  // `settled` waits until the result overlay has been built, a short delay later. Texts of the
  // overlay can be looked for only after the second.
  ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result overlay"));
  EXPECT_TRUE(m->over());
  EXPECT_FALSE(m->controls_on());
  EXPECT_TRUE(h->shows("¡Ganaste!"));
  EXPECT_TRUE(h->shows("Experiencia"));
  EXPECT_TRUE(h->shows("Volver al inicio"));
  h->wait(0.4);
  h->shot("match_result");

  ASSERT_TRUE(h->press("Volver al inicio"));
  EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home"));
}

// Sends states that are foreign, old, malformed or odd and checks which get through. The screen
// keeps a floor, the highest "seq" taken so far: a state at or above it is applied and one below
// it is dropped.
TEST_F(MatchScreenTest, BadOrStaleStatesAreFilteredAndOddValuesTakeTheirDefaults) {
  auto h = boot("match_filter");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  json base = server_state();
  const std::int64_t seq = base.value("seq", 0);
  // The copied clock would be stale by the time the states below are sent, so they go out without
  // one; the deadline checked later comes from "game:shot_timer" alone.
  base.erase("remainingMs");

  // One event and what the screen must hold after it. The rows run on the same screen, so each
  // starts from the floor and shot number left by the row above.
  struct Case {
    std::string what;
    json payload;
    std::int64_t seq;    // the filter's floor after it
    int shot_number;     // of the held state after it
  };
  // Copies the base state and overwrites its number and shot; `extra` is merged last, so it can
  // replace any field, even those two.
  auto with = [&](std::int64_t s, int shot, json extra = json::object()) {
    json st = base;
    st["seq"] = s;
    st["shotNumber"] = shot;
    st.update(extra);
    return st;
  };
  // Traced from a floor of seq: the foreign state changes nothing, seq + 1 is applied with shot 2,
  // an equal seq + 1 is applied again with shot 3, and plain seq is now too old, so shot 4 never
  // shows. The last two carry no usable state and leave both values alone.
  const std::vector<Case> cases = {
      {"another room's state", {{"roomId", "sala-999"}, {"state", with(seq + 5, 7)}}, seq, 0},
      {"a state without roomId", {{"state", with(seq + 1, 2)}}, seq + 1, 2},
      {"a tie of seq", {{"roomId", room_id}, {"state", with(seq + 1, 3)}}, seq + 1, 3},
      {"an older seq", {{"roomId", room_id}, {"state", with(seq, 4)}}, seq + 1, 3},
      {"a state that is not a record", {{"roomId", room_id}, {"state", "AIMING"}}, seq + 1, 3},
      {"no state at all", {{"roomId", room_id}}, seq + 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hear(*h, "game:state", c.payload);
    // Hearing an event only proves that it arrived; two frames let the screen catch up before it
    // is read.
    h->frames(2);
    EXPECT_EQ(m->seq(), c.seq);
    EXPECT_EQ(m->state().shot_number, c.shot_number);
  }
  // A join answer without the room's state leaves everything as it was (the filter is not restarted).
  hear(*h, "game:joined", {{"roomId", room_id}, {"state", "AIMING"}, {"opponentConnected", false}});
  h->frames(2);
  EXPECT_EQ(m->seq(), seq + 1);
  // "opponentConnected" was false in that answer, so an empty note shows that no part of it was
  // used.
  EXPECT_EQ(m->rival_card()->note(), "");

  // Lists keep their whole numbers only; a turn of 0 counts as one second.
  hear(*h, "game:state", {{"state", with(seq + 2, 3, {{"legalBalls", {1, "x", 2.5, 3, nullptr}}, {"shotTimeMs", 0}})}});
  h->frames(2);
  // "x", 2.5 and null are left out of the list without spoiling the rest, and 1 and 3 keep their
  // order.
  EXPECT_EQ(m->legal(), (std::vector<int>{1, 3}));
  EXPECT_DOUBLE_EQ(m->turn_length(), 1.0);
  hear(*h, "game:shot_timer", {{"remainingMs", 4000}, {"limitSeconds", 0}});
  EXPECT_DOUBLE_EQ(m->turn_length(), 1.0);
  // The 4000 ms left are taken as they are even though the limit beside them was unusable; the
  // tolerance allows for the frames stepped while the event travelled.
  EXPECT_NEAR(m->deadline(), 4.0, 0.1);

  // A phase this client does not know lets nobody shoot.
  hear(*h, "game:state", {{"state", with(seq + 3, 3, {{"phase", "PAUSED"}})}});
  h->frames(2);
  // With an unknown phase the screen falls back to a state in which nothing can be played:
  // controls off and no clock.
  EXPECT_FALSE(m->controls_on());
  EXPECT_TRUE(m->clock_text().empty());

  // A placed cue ball raises the floor when it carries a sequence number, never lowers it.
  hear(*h, "game:cue_ball_placed", {{"seq", seq + 10}});
  EXPECT_EQ(m->seq(), seq + 10);
  hear(*h, "game:cue_ball_placed", {{"seq", seq + 4}});
  hear(*h, "game:cue_ball_placed", json::object());
  // Neither the lower number nor the missing one moved the floor from seq + 10.
  EXPECT_EQ(m->seq(), seq + 10);
  hear(*h, "game:state", {{"state", with(seq + 9, 8)}});
  h->frames(2);
  // seq + 9 would have passed the floor of the earlier rows; only the placed ball's seq + 10 keeps
  // shot 8 out.
  EXPECT_EQ(m->state().shot_number, 3) << "a state below the placed ball's number was applied";
}

// Checks the queue behind a playing shot: what arrives meanwhile is numbered at once but applied
// only when the playback ends, in order of arrival and with the waiting time taken off its clock.
TEST_F(MatchScreenTest, WhileAShotPlaysStatesAndTheFinishWaitAndTheirClockIsTakenOff) {
  auto h = boot("match_queue");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  json base = server_state();
  const std::int64_t seq = base.value("seq", 0);
  const std::int64_t me = h->session().id();

  // A shot whose chunks never come: the playback holds everything behind it.
  json started = shot_started(77, seq + 1, 1500);
  started["direction"]["x"] = 2;  // not of unit length
  // The event carries a direction of length 2, and the playback must start all the same.
  hear(*h, "game:shot_started", started);
  EXPECT_TRUE(m->playback().active());
  EXPECT_FALSE(m->controls_on());
  // The shot's start raises the floor at once, although later states will have to wait behind it.
  EXPECT_EQ(m->seq(), seq + 1);

  json later = base;
  later["seq"] = seq + 2;
  later["shotNumber"] = 5;
  // Ten seconds are left when the state arrives, not when it is applied; the deadline check at the
  // end rests on this difference.
  later["remainingMs"] = 10000;
  hear(*h, "game:state", {{"state", later}});
  EXPECT_EQ(m->queued(), 1u);
  // The queued state says otherwise, but the held one stays in the shot's phase until the queue
  // runs.
  EXPECT_EQ(m->state().phase, "SHOT");

  // Adds half a second of waiting to the queued state, so its clock has a known amount to lose.
  h->wait(0.5);
  json final_state = later;
  final_state["seq"] = seq + 3;
  hear(*h, "game:finished", {{"state", final_state}, {"winnerId", me}, {"cancelled", false},
                             {"message", "Ganaste la partida."}, {"settlement", {{"stake", 0}}}, {"canRematch", false}});
  EXPECT_EQ(m->queued(), 2u);
  // A finish in the queue shortens the time the playback may go on without its chunks, so the
  // result does not wait for the full length of a shot that will never arrive.
  EXPECT_NEAR(m->safety(), MatchScreen::SAFETY_FINISH, 0.05);
  EXPECT_FALSE(m->over());

  // At the latest 1.2 s later the playback is ended and the queue runs in order.
  ASSERT_TRUE(h->step_until([&] { return !m->playback().active(); }, "the forced end", 60 * 2));
  EXPECT_EQ(m->queued(), 0u);
  EXPECT_EQ(m->state().shot_number, 5);
  EXPECT_TRUE(m->over());
  // The state waited the half second above plus up to 1.2 s of safety time, about 1.7 s, which
  // leaves some 8.3 s of its ten. The two bounds, 8.5 and 7.8, hold that value with room for the
  // frames between the events.
  EXPECT_LT(m->deadline(), 10.0 - 1.5);
  EXPECT_GT(m->deadline(), 10.0 - 2.2);
  EXPECT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
  EXPECT_TRUE(h->shows("¡Ganaste!"));
}

// The grace is shown in whole seconds rounded up, so 2.5 s reads 3 and so do the 2.2 s left after
// a short wait. Once the time is past it stays at 0 rather than going away: only the rival's
// return clears the note.
TEST_F(MatchScreenTest, TheRivalsGraceCountsDownOnTheirCardAndEndsWhenTheyReturn) {
  auto h = boot("match_grace");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  const std::int64_t rival = server_state()["player2"].value("userId", 0);
  hear(*h, "game:player_disconnected", {{"userId", rival}, {"reconnectGraceMs", 2500}});
  h->frames(2);
  EXPECT_EQ(m->rival_card()->note(), "Reconectando, 3 s");
  h->wait(0.3);
  EXPECT_EQ(m->rival_card()->note(), "Reconectando, 3 s");
  h->shot("match_rival_grace");
  // Together with the 0.3 s before, this makes 3 s, half a second past the end of the grace.
  h->wait(2.7);
  EXPECT_EQ(m->rival_card()->note(), "Reconectando, 0 s");
  hear(*h, "game:player_joined", {{"userId", rival}});
  EXPECT_EQ(m->rival_card()->note(), "");

  // Our own presence events and a stranger's are not the rival's.
  for (const std::int64_t other : {h->session().id(), std::int64_t{987654}}) {
    // Neither our own id nor an unknown one may put a note on the rival's card.
    SCOPED_TRACE(other);
    hear(*h, "game:player_disconnected", {{"userId", other}, {"reconnectGraceMs", 2500}});
    h->frames(2);
    EXPECT_EQ(m->rival_card()->note(), "");
  }
  hear(*h, "game:player_disconnected", {{"userId", rival}, {"reconnectGraceMs", 2500}});
  h->frames(2);
  hear(*h, "game:player_joined", {{"userId", 987654}});
  EXPECT_EQ(m->rival_card()->note(), "Reconectando, 3 s") << "a stranger's return ended the rival's grace";
}

// Tells a real drop from a plain rejoin. Both end in a "game:joined" answer, but only the first
// was seen by the player and so gets the greeting.
TEST_F(MatchScreenTest, ALinkThatDropsComesBackIntoTheMatchWithAGreeting) {
  auto h = boot("match_link");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  // Shot 3 is a turn the client can be seen to reach, and it gives the match a state to come back
  // to after the drop.
  server->control("world/place", {{"roomId", room_id}, {"shotNumber", 3}, {"ballInHand", false}, {"turn", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return m->state().shot_number == 3 && m->controls_on(); }, "our turn at shot 3"));

  // A rejoin with the link up all along greets nobody.
  hear(*h, "game:joined", {{"state", server_state()}, {"opponentConnected", true}, {"shot", nullptr}});
  h->frames(2);
  EXPECT_TRUE(h->toasts().empty());

  server->control("world/disconnect", {{"userId", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return !h->realtime().online(); }, "the drop"));
  h->frames(2);
  // The turn is still ours, yet a shot could not be sent without the link, so the controls go off
  // until it is back.
  EXPECT_FALSE(m->controls_on());
  EXPECT_NE(m->status_text().find("Sin conexión"), std::string::npos);
  // The client reconnects by itself; the test only gives it frames, up to thirty seconds of them.
  ASSERT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the link again", 60 * 30));
  ASSERT_TRUE(h->step_until(
      [&] {
        // The whole list is searched because other toasts may stand beside the greeting.
        for (const auto& t : h->toasts())
          if (t == "De vuelta en la partida.") return true;
        return false;
      },
      "the greeting"));
  // The link alone is not enough: the controls wait for the server's answer to the rejoin, hence a
  // second wait.
  EXPECT_TRUE(h->step_until([&] { return m->controls_on(); }, "our turn back"));
  EXPECT_NE(m->status_text().find("En vivo"), std::string::npos);
}

// Covers a client that arrives in the middle of a shot. The join answer carries the shot's elapsed
// time, so playback starts there and not at zero; when the stream then dries up, the screen joins
// once more and takes whatever the server says.
TEST_F(MatchScreenTest, AJoinDuringAShotResumesItPartWayAndAStallJoinsAgain) {
  auto h = boot("match_resume");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  json state = server_state();
  state["phase"] = "SHOT";
  // One above the server's number, as if the shot had just begun.
  state["seq"] = state.value("seq", 0) + 1;
  const json balls = json::array({{0, 0.3, 0.1, 0, 0, 0, 0, 0, 1, false}, {1, 0.6, 0.0, 0, 0, 0, 0, 0, 1, false}});
  hear(*h, "game:joined",
       {{"state", state},
        {"opponentConnected", true},
        {"shot", {{"shotId", 5}, {"durationMs", 3000}, {"elapsedMs", 1200}, {"balls", balls}}}});
  EXPECT_TRUE(m->playback().active());
  EXPECT_EQ(m->playback().shot_id(), 5);
  // 1200 ms had elapsed, so the clock should start near 1.2; the bound of 1.0 lets it run up to
  // 0.2 s behind.
  EXPECT_GE(m->playback().clock(), 1.0);
  EXPECT_FALSE(m->controls_on());
  // The state that came with the shot belongs to it and is applied at once, not queued behind it.
  EXPECT_EQ(m->queued(), 0u);

  // One chunk comes and then no more: after 4 s of stall the screen joins again and the server's answer
  // (no shot in flight) puts our turn back, without a greeting since the link never dropped.
  hear(*h, "game:physics", {{"shotId", 5}, {"frames", json::array({json::array({1.4, balls})})}, {"events", json::array()},
                            {"simTimeMs", 1500}, {"final", false}});
  // The only frame sent lies at 1.4 s and the chunk is not marked final, so the playback soon runs
  // out of frames and has to wait.
  ASSERT_TRUE(h->step_until([&] { return m->playback().stalled(); }, "the stall"));
  EXPECT_NE(m->status_text().find("Señal débil"), std::string::npos);
  // Eight seconds of frames cover the four of the stall and the round trip to the server.
  ASSERT_TRUE(h->step_until([&] { return !m->playback().active() && m->controls_on(); }, "the rejoin", 60 * 8));
  // The scripted "SHOT" state was one number ahead of the server's, yet the answer to the rejoin
  // is applied and replaces it.
  EXPECT_EQ(m->state().phase, "AIMING");
  EXPECT_TRUE(h->toasts().empty());
}

// Follows one shot through the real input: a tap aims, the wheel over the dial corrects, the strip
// sets the power, the release sends it and the server's stream plays it back.
TEST_F(MatchScreenTest, OurShotIsAimedOnTheTableSentOnReleaseAndPlayedBack) {
  auto h = boot("match_shoot");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  server->control("world/place", {{"roomId", room_id}, {"shotNumber", 1}, {"ballInHand", false}, {"turn", h->session().id()}});
  // The shot number tells the placed state from the room's first one, which could also have the
  // controls on.
  ASSERT_TRUE(h->step_until([&] { return m->state().shot_number == 1 && m->controls_on(); }, "our turn"));
  h->wait(0.2);

  // A tap on the cloth aims from the cue ball at it; the cue and the guide follow.
  const bx::vec2 cue = h->app().table().balls->ball(0).pos;
  h->click_at({640, 160});
  h->frames(2);
  // The tapped pixel is turned into table coordinates by the view itself, so the expected
  // direction holds for whatever camera is in use.
  const bx::vec2 tapped = h->app().table().pick({640, 160});
  const bx::vec2 want = glm::normalize(tapped - cue);
  EXPECT_NEAR(m->aim().x, want.x, 0.01);
  EXPECT_NEAR(m->aim().y, want.y, 0.01);
  EXPECT_TRUE(h->app().table().cue->visible());
  h->shot("match_aiming");

  // A wheel step over the fine dial turns the aim by its small step, and the dial shows the angle.
  brelvano::FineDial* dial = m->dial();
  ASSERT_NE(dial, nullptr);
  EXPECT_TRUE(dial->enabled());
  const bx::vec2 before = m->aim();
  h->wheel_at(dial->global_rect().center(), 1);
  h->frames(30);
  const bx::vec2 after = m->aim();
  // Cross and dot product give the signed angle between the two aims. One step counts as 6 px of
  // dial travel, and its sign shows that wheel up turns the aim by a positive angle.
  EXPECT_NEAR(std::atan2(before.x * after.y - before.y * after.x, glm::dot(before, after)), 6 * brelvano::FineDial::PER_PX,
              1e-4);
  // The dial ignores changes of a few hundredths of a degree, so it may lag slightly behind the
  // aim; the tolerance is as wide as that lag.
  EXPECT_NEAR(dial->degrees(), std::atan2(after.y, after.x) * 180 / M_PI, 0.05);

  // The power strip on the left: pulled down from the press, let go to shoot.
  brelvano::PowerSlider* slider = m->slider();
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(slider->enabled());
  const bx::Rect2 strip = slider->global_rect();
  EXPECT_GE(strip.size.y, 380.f);
  // The length that stands for full power. It is measured from the point of the press, so the
  // grip's own place on the strip does not add to the figure.
  const float travel = strip.size.y - 2 * brelvano::PowerSlider::PAD - 30;
  const bx::vec2 grip = {strip.center().x, strip.top() + 60};
  // Presses at the grip and moves down in six even steps with a frame for each, as a hand would:
  // for 0.6 the pointer passes 0.1, 0.2 and so on. The button is still down at the end, so the
  // caller can look at the held strip and must release it.
  auto pull_to = [&](double power) {
    h->pointer(grip, true);
    h->frames(1);
    for (int i = 1; i <= 6; ++i) {
      h->move_pointer(grip + bx::vec2(0, static_cast<float>(travel * power * i / 6)));
      h->frames(1);
    }
  };

  // Too soft is no shot, and the strip says so while it is held.
  pull_to(0.02);
  EXPECT_TRUE(slider->is_pulling());
  EXPECT_TRUE(m->is_moving());
  EXPECT_EQ(slider->readout(), "Cancelar");
  h->pointer(grip, false);
  h->frames(2);
  // Nothing was sent: the release at too low a power leaves no shot waiting for the server, and
  // the turn goes on as before.
  EXPECT_DOUBLE_EQ(m->waiting_shot(), 0.0);
  EXPECT_TRUE(m->controls_on());

  // A real pull shows its figure and draws the cue back; the release sends the shot.
  pull_to(0.6);
  EXPECT_EQ(slider->readout(), "60 %");
  EXPECT_NEAR(m->power(), 0.6, 0.01);
  h->shot("match_power_pull");
  // The release is given at the end of the pull; letting go back at the grip would report a
  // different place from the one the figure was read at.
  h->pointer(grip + bx::vec2(0, static_cast<float>(travel * 0.6)), false);
  h->frames(1);
  // The server may answer within this one frame, so the shot is either still waiting for its start
  // or already playing.
  EXPECT_TRUE(m->waiting_shot() > 0 || m->playback().active());
  EXPECT_FALSE(slider->enabled());
  EXPECT_FALSE(slider->is_pulling());
  EXPECT_FALSE(m->controls_on());
  ASSERT_TRUE(h->step_until([&] { return m->playback().active(); }, "our shot playing"));
  // The start of the playback answers the request, which ends the wait that would otherwise ask
  // the server for its state.
  EXPECT_DOUBLE_EQ(m->waiting_shot(), 0.0);
  ASSERT_TRUE(h->step_until([&] { return !m->playback().active() && m->state().shot_number == 2; }, "its end",
                            60 * 60));
}

// The same dialog is opened twice: cancelling must leave the match running, and only the confirmed
// leave may end it, as a loss.
TEST_F(MatchScreenTest, LeavingAsksFirstAndAConfirmedLeaveLosesTheMatch) {
  auto h = boot("match_leave");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->shows("ABANDONAR PARTIDA"); }, "the leave dialog"));
  h->wait(0.3);
  h->shot("match_leave");
  ASSERT_TRUE(h->press("CANCELAR"));
  h->wait(0.3);
  // Checked after the dialog has had time to close, so a leave sent by mistake would have begun to
  // show.
  EXPECT_FALSE(m->over());
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->shows("ABANDONAR PARTIDA"); }, "the leave dialog again"));
  ASSERT_TRUE(h->press("ABANDONAR PARTIDA"));
  ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
  EXPECT_TRUE(h->shows("Perdiste"));
}

// A foul type the client knows gets the client's own words, and the server's message is used only
// for an unknown one. A group is told from our side: when the rival takes the solids, we are told
// the stripes.
TEST_F(MatchScreenTest, AShotsResultTellsTheFoulOrTheGroupFromTheShootersSide) {
  auto h = boot("match_results_banner");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  const std::int64_t me = h->session().id();
  const std::int64_t rival = server_state()["player2"].value("userId", 0);
  struct Case {
    std::string what;
    json result;
    std::int64_t shooter;
    std::string banner;
  };
  // In the first row the message "x" must not show, because the foul type is known; in the second
  // the type is new, so "Regla nueva" is taken from the message.
  const std::vector<Case> cases = {
      {"a known foul", {{"foul", true}, {"foulType", "CUE_BALL_POCKETED"}, {"message", "x"}}, me, "Falta: La blanca cayó"},
      {"an unknown foul", {{"foul", true}, {"foulType", "NEW_RULE"}, {"message", "Regla nueva"}}, me,
       "Falta: Regla nueva"},
      {"solids to us", {{"foul", false}, {"assignedGroup", "SOLID"}}, me, "Vas con las lisas"},
      {"stripes to us", {{"foul", false}, {"assignedGroup", "STRIPE"}}, me, "Vas con las rayadas"},
      {"solids to the rival", {{"foul", false}, {"assignedGroup", "SOLID"}}, rival, "Vas con las rayadas"},
  };
  std::int64_t seq = server_state().value("seq", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json state = server_state();
    // Each row needs a higher number than the last, or its state would be dropped as old. Adding
    // 100 also keeps the scripted states ahead of those the server sends by itself.
    state["seq"] = ++seq + 100;
    hear(*h, "game:shot_result", {{"result", c.result}, {"shooterId", c.shooter}, {"state", state}});
    EXPECT_EQ(m->banner_text(), c.banner);
  }
}

// The client shoots on a turn it believes is its own while the server has already passed it on.
// The refusal must end the wait for the shot and tell the player why.
TEST_F(MatchScreenTest, AShotTheServerRefusesGivesTheControlsBackWithItsMessage) {
  auto h = boot("match_refused");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  // The server has passed the turn; this client has not heard yet.
  server->control("world/place", {{"roomId", room_id}, {"turn", server_state()["player2"].value("userId", 0)}});
  // Called directly instead of through the slider: a drag would step frames, and in them the
  // client could hear of the new turn and refuse the shot itself.
  m->release_power(0.5);
  EXPECT_GT(m->waiting_shot(), 0.0);
  ASSERT_TRUE(h->step_until(
      [&] {
        for (const auto& t : h->toasts())
          if (t == "No es tu turno.") return true;
        return false;
      },
      "the server's refusal"));
  EXPECT_DOUBLE_EQ(m->waiting_shot(), 0.0);
  EXPECT_FALSE(m->playback().active());
  // The wait is over, but the turn now belongs to the rival, so the controls stay off.
  EXPECT_FALSE(m->controls_on());
}

// Our line appears when the server echoes it, not when it is sent, so the pending list and the
// shown lines must never hold it twice. The rival's text is shown letter by letter, markup
// included.
TEST_F(MatchScreenTest, ChatLinesComeBackFromTheServerOnceAndTheRivalsTextStaysPlain) {
  auto h = boot("match_chat");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  brelvano::MatchChat* chat = m->chat();
  const std::int64_t rival = server_state()["player2"].value("userId", 0);
  // The chat button appears only after the match has its players, so it is awaited before it is
  // pressed.
  ASSERT_TRUE(h->step_until([&] { return chat->chat_button()->visible(); }, "the chat button"));

  ASSERT_TRUE(h->press("Chat de la partida"));
  h->frames(2);
  EXPECT_TRUE(chat->is_open());
  EXPECT_TRUE(chat->send_button()->disabled());
  ASSERT_TRUE(h->type("Escribe un mensaje", "   "));
  // Three spaces are a text but not a message: the button stays off as it does for an empty field.
  EXPECT_TRUE(chat->send_button()->disabled());

  // Our own line shows only once the server sends it back, and never counts as unread.
  ASSERT_TRUE(h->type("Escribe un mensaje", " ¡Suerte! "));
  ASSERT_TRUE(h->press("Enviar"));
  // The field is emptied on sending, before the server has answered.
  EXPECT_EQ(chat->field()->text(), "");
  ASSERT_TRUE(h->step_until([&] { return chat->lines() == 1; }, "our line back"));
  EXPECT_EQ(chat->pending(), 0u);
  EXPECT_EQ(chat->unread(), 0);
  // The spaces around the text are sent and shown as typed; blanks matter only for deciding
  // whether there is something to send.
  EXPECT_TRUE(h->shows(" ¡Suerte! "));
  EXPECT_EQ(chat->bubbles(true).size(), 1u);

  // The field takes no 201st character; the counter warns from 180.
  EXPECT_FALSE(h->type("Escribe un mensaje", std::string(205, 'a')));
  EXPECT_EQ(chat->field()->text().size(), 200u);
  EXPECT_EQ(chat->counter()->text(), "200/200");
  ASSERT_TRUE(h->type("Escribe un mensaje", ""));

  // The rival's lines: markup stays text, a repeat shows once, strangers are not heard.
  ASSERT_TRUE(h->press("Cerrar chat"));
  const std::string marked = "<b>gg</b> [i]wp[/i]";
  // The same id is sent twice, as after a repeated delivery, and must give one line and one unread
  // count.
  for (int i = 0; i < 2; ++i) hear(*h, "game:chat", {{"id", 41}, {"userId", rival}, {"text", marked}});
  hear(*h, "game:chat", {{"id", 42}, {"userId", 123456}, {"text", "hola"}});
  // Our own line and one of the rival's; neither the repeat nor the stranger's "hola" is added.
  EXPECT_EQ(chat->lines(), 2u);
  EXPECT_EQ(chat->unread(), 1);
  EXPECT_EQ(chat->badge()->text(), "1");
  EXPECT_TRUE(h->shows(marked));
  h->wait(0.3);
  h->shot("match_chat_bubbles");

  // A refusal of a line that is not pending tells the player and changes nothing else.
  hear(*h, "game:chat_error", {{"clientId", "0-99"}});
  // The refusal has no message of its own, so the default words are shown, and with no pending
  // line of that id there is no text to put back.
  EXPECT_EQ(h->toasts().back(), "No se pudo enviar el mensaje.");
  EXPECT_EQ(chat->field()->text(), "");

  ASSERT_TRUE(h->press("Chat de la partida"));
  h->frames(3);
  EXPECT_EQ(chat->unread(), 0);
  h->shot("match_chat_panel");
}

// Each row finishes a new match with its own payload and checks both what the overlay shows and
// what it must leave out. Missing "rewards" or "stats" drop their figures instead of showing
// zeros.
TEST_F(MatchScreenTest, TheResultTellsTheMoneyExperienceAndFiguresOfEachEnding) {
  auto h = boot("match_results");
  const std::int64_t me = h->session().id();
  struct Case {
    std::string name;
    json finished;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // The figures are keyed by the user's id as a string, since JSON keys cannot be numbers.
  const json stats = {{std::to_string(me), {{"shots", 9}, {"pocketed", 4}, {"fouls", 2}}}};
  const json reward = json::array({{{"userId", me}, {"xp", 60}, {"levelUp", false}, {"level", 2}, {"coins", 0}}});
  // A loss shows the stake with a minus, 500 becoming "-500", and a win shows the profit, 3600
  // pesos becoming "+$3.600". A cancelled match shows neither money nor figures even when the
  // payload has them, and a penalty is told only to the player it names.
  const std::vector<Case> cases = {
      {"won_free",
       {{"winnerId", me}, {"settlement", {{"stake", 0}, {"currency", "COINS"}}}, {"rewards", reward}, {"stats", stats},
        {"message", "Ganaste la partida."}},
       {"¡Ganaste!", "Gratis", "Sin entrada ni premio", "+60", "Experiencia", "4", "Embocadas", "2", "Faltas"},
       {"Perdiste"}},
      {"lost_coins",
       {{"winnerId", 424242}, {"settlement", {{"stake", 500}, {"currency", "COINS"}, {"winnerProfit", 900}}}},
       {"Perdiste", "-500", "Fichas virtuales"},
       {"¡Ganaste!", "Embocadas"}},
      {"won_pesos",
       {{"winnerId", me},
        {"settlement", {{"stake", 2000}, {"currency", "COP"}, {"winnerProfit", 3600}}},
        {"rewards", json::array({{{"userId", me}, {"xp", 80}, {"levelUp", true}, {"level", 5}, {"coins", 1250}}})}},
       {"¡Ganaste!", "+$3.600", "Saldo real", "+80", "Nivel 5", "Subiste, +1.250 monedas"},
       {}},
      {"cancelled",
       {{"cancelled", true}, {"winnerId", nullptr}, {"settlement", {{"stake", 500}}}, {"rewards", reward},
        {"stats", stats}, {"message", "La partida se canceló."}},
       {"Partida cancelada", "La partida se canceló."},
       {"Experiencia", "Embocadas", "-500", "Gratis"}},
      {"penalised",
       {{"winnerId", 424242}, {"penalty", {{"userId", me}, {"minutes", 15}}}, {"settlement", {{"stake", 0}}}},
       {"Abandonaste varias partidas. Podrás buscar otra en 15 min."},
       {}},
      {"rival_penalised",
       {{"winnerId", me}, {"penalty", {{"userId", 424242}, {"minutes", 15}}}, {"settlement", {{"stake", 0}}}},
       {"¡Ganaste!"},
       {"Abandonaste varias partidas. Podrás buscar otra en 15 min."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous row's result is still on screen here; the new room's screen replaces it.
    MatchScreen* m = enter(*h);
    ASSERT_NE(m, nullptr);
    json payload = c.finished;
    payload["roomId"] = room_id;
    payload["state"] = server_state();
    payload["gameId"] = 7;
    // Keeps the rematch box out, so the texts looked for can come only from the result itself.
    payload["canRematch"] = false;
    hear(*h, "game:finished", payload);
    ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
    // The text is printed on failure, because the trace names only the row and a row has many
    // texts.
    for (const auto& text : c.shown) EXPECT_TRUE(h->shows(text)) << text;
    for (const auto& text : c.hidden) EXPECT_FALSE(h->shows(text)) << text;
    h->wait(0.3);
    h->shot("match_result_" + c.name);
  }
}

// Asks for a rematch three times with a rival that accepts, declines or does not answer. Only the
// unanswered request may be made again, and an accepted one opens a match in a new room.
TEST_F(MatchScreenTest, ARematchIsAskedAndEndsAcceptedDeclinedOrExpired) {
  struct Case {
    std::string name;
    json config;
    std::string line;      // how the rematch line ends at the end ("" when a new room opened)
    bool ask_again;        // "Pedir revancha" offered again
  };
  // The think time decides whether an answer comes in time: 200 ms is soon enough, while ten
  // minutes outlasts a request that lives 1500 ms.
  const std::vector<Case> cases = {
      {"accepted", {{"rivalRematch", "accept"}, {"rivalThinkMs", 200}}, "", false},
      {"declined", {{"rivalRematch", "decline"}, {"rivalThinkMs", 200}}, "rechazó la revancha.", false},
      {"expired", {{"rivalThinkMs", 600000}, {"rematchMs", 1500}}, "La revancha no tuvo respuesta.", true},
  };
  auto h = boot("match_rematch");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->control("world/config", c.config);
    MatchScreen* m = enter(*h);
    ASSERT_NE(m, nullptr);
    // Kept apart so that the new match can be told from the finished one, which is on top until
    // the new one opens.
    const std::string first_room = room_id;
    server->control("world/end", {{"roomId", room_id}, {"winnerId", h->session().id()}});
    ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
    ASSERT_TRUE(h->press("Pedir revancha"));
    ASSERT_TRUE(h->step_until([&] { return m->rematch_status().valid; }, "the pending request"));
    EXPECT_TRUE(h->shows("Cancelar solicitud"));
    if (c.line.empty()) {
      ASSERT_TRUE(h->step_until(
          [&] {
            // The old screen may be gone once the new room opens, so `m` is not touched here; the
            // top screen is asked for instead.
            auto* top = h->top_as<MatchScreen>();
            return top && top->room_id != first_room && top->state().valid;
          },
          "the new room", 60 * 30));
      EXPECT_FALSE(h->top_as<MatchScreen>()->over());
      continue;
    }
    // Only the end of the line is compared, since a declined rematch begins with the rival's name.
    auto line_shown = [&] {
      for (const auto& t : h->texts())
        if (t.ends_with(c.line)) return true;
      return false;
    };
    ASSERT_TRUE(h->step_until(line_shown, "the rematch's end", 60 * 30));
    EXPECT_EQ(h->shows("Pedir revancha"), c.ask_again);
    EXPECT_FALSE(h->shows("Cancelar solicitud"));
    h->shot("match_rematch_" + c.name);
  }
}

// The countdown rounds up: 1200 ms reads "2 s", and after half a second the 0.7 s left read "1 s".
// At zero the seconds leave the line while its message stays.
TEST_F(MatchScreenTest, TheRivalsRematchRequestCountsDownAndIsDeclinedOnTheWayHome) {
  auto h = boot("match_rematch_rival");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  server->control("world/end", {{"roomId", room_id}, {"winnerId", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
  hear(*h, "game:rematch_status",
       {{"status", "PENDING"}, {"canAccept", true}, {"canDecline", true}, {"remainingMs", 1200},
        {"message", "Valentina quiere la revancha."}});
  // The trace of these texts depends on few frames passing between the event and the check: once
  // 0.2 s have gone the figure would be 1.
  EXPECT_TRUE(h->shows("Valentina quiere la revancha.  2 s"));
  EXPECT_TRUE(h->shows("Aceptar revancha"));
  EXPECT_TRUE(h->shows("Rechazar"));
  h->wait(0.25);
  h->shot("match_rematch_asked");
  h->wait(0.25);
  EXPECT_TRUE(h->shows("Valentina quiere la revancha.  1 s"));
  h->wait(1.0);
  EXPECT_TRUE(h->shows("Valentina quiere la revancha."));
  // The time left is held at zero and does not run on below it, although 1.5 s have passed since
  // the request.
  EXPECT_DOUBLE_EQ(m->rematch_left(), 0.0);
  ASSERT_TRUE(h->press("Volver al inicio"));
  EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home"));
}

}  // namespace

// Follows the bubbles through one match: how many stand, how wide they may be, where they move
// when the panel opens, when they turn see-through and how long they stay. The steps share the
// same bubbles, so their order matters.
TEST_F(MatchScreenTest, ChatBubblesStackByTheirSideFitTheirShareAndClearTheBalls) {
  auto h = boot("match_bubbles");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  brelvano::MatchChat* chat = m->chat();
  const std::int64_t me = h->session().id();
  const std::int64_t rival = server_state()["player2"].value("userId", 0);
  ASSERT_TRUE(h->step_until([&] { return chat->chat_button()->visible(); }, "the chat button"));
  // The screen gives the chat every ball on the table as the camera shows it.
  ASSERT_TRUE(chat->avoid);
  // The cue ball and the fifteen others, all on the table before the first shot.
  EXPECT_EQ(chat->avoid().size(), 16u);

  // A fourth bubble on the rival's side sends the oldest away at once; ours is not touched.
  const std::string long_text(200, 'x');
  hear(*h, "game:chat", {{"id", "m1"}, {"userId", me}, {"text", long_text}});
  for (int i = 1; i <= 4; ++i) hear(*h, "game:chat", {{"id", "r" + std::to_string(i)}, {"userId", rival}, {"text", "hola"}});
  // Four lines came but a side holds three, so "r1" has left; the count per side keeps our single
  // bubble out of it.
  EXPECT_EQ(chat->bubbles(false).size(), 3u);
  EXPECT_EQ(chat->bubbles(true).size(), 1u);
  h->wait(0.35);
  h->shot("match_chat_stacks");

  // A long text wraps within its side's share; a short one keeps its own width.
  bx::Control* mine = chat->bubbles(true).front();
  bx::Control* short_one = chat->bubbles(false).back();
  // The text gets its side's share less the bubble's own 76 px, so 324 px with the panel closed.
  EXPECT_FLOAT_EQ(chat->text_width(mine), 400 - 76);
  EXPECT_LT(chat->text_width(short_one), 100);
  const float left = mine->global_rect().left();

  // Opening the panel moves our bubbles clear of it and narrows both sides to the new share.
  ASSERT_TRUE(h->press("Chat de la partida"));
  h->frames(3);
  EXPECT_NEAR(mine->global_rect().left() - left, 392, 0.5);
  // With the panel open the two sides divide what is left of the 1280 px window: 672 / 2 = 336,
  // which gives a text width of 260.
  const float room = (1280.0f - 104 - 492 - 12) / 2;
  EXPECT_FLOAT_EQ(chat->text_width(mine), room - 76);
  h->shot("match_chat_open_bubbles");
  ASSERT_TRUE(h->press("Cerrar chat"));
  h->frames(2);
  // Closing the panel gives the full share back to bubbles already on screen, not just to new
  // ones.
  EXPECT_FLOAT_EQ(chat->text_width(mine), 400 - 76);

  // A bubble over a ball turns see-through within a check, and back once the ball has gone.
  std::vector<bx::vec2> spots = {short_one->global_rect().center()};
  // Replaces the table's balls by a list that the test can change. It is captured by reference, so
  // clearing `spots` takes the ball away without setting the function again.
  chat->avoid = [&] { return spots; };
  // The overlap is looked at from time to time and not on each frame, so a few frames are needed
  // before the answer changes.
  h->frames(10);
  EXPECT_TRUE(chat->see_through(short_one));
  EXPECT_FALSE(chat->see_through(mine));
  h->shot("match_chat_see_through");
  spots.clear();
  h->frames(10);
  EXPECT_FALSE(chat->see_through(short_one));

  // With "chat_seconds" at 6 a 200-character line stands 10 s after fading in, then leaves.
  hear(*h, "game:chat", {{"id", "m2"}, {"userId", me}, {"text", long_text}});
  bx::Control* newest = chat->bubbles(true).back();
  // Stops 0.2 s short of the end; the 0.4 s that follow pass it by as much. Both margins must stay
  // wider than the few frames spent on hearing the event.
  h->wait(brelvano::MatchChat::BUBBLE_IN + 10.0 - 0.2);
  auto standing = chat->bubbles(true);
  // The pointer is only compared, never followed, because the bubble it names may already have
  // been removed.
  EXPECT_NE(std::find(standing.begin(), standing.end(), newest), standing.end()) << "gone before its time";
  h->wait(0.4);
  standing = chat->bubbles(true);
  EXPECT_EQ(std::find(standing.begin(), standing.end(), newest), standing.end()) << "still standing after its time";
}

// Sends a hundred lines at once to reach three limits together: the lines kept, the bubbles
// standing and the figure on the badge.
TEST_F(MatchScreenTest, ManyRivalLinesKeepTheNewestSixtyAndTheUnreadBadgeStopsAtNinetyNine) {
  auto h = boot("match_many_lines");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  brelvano::MatchChat* chat = m->chat();
  const std::int64_t rival = server_state()["player2"].value("userId", 0);
  ASSERT_TRUE(h->step_until([&] { return chat->chat_button()->visible(); }, "the chat button"));
  // Plain emits are enough here, since only the total matters; waiting for each line would let
  // bubbles come and go in between.
  for (int i = 1; i <= 100; ++i) emit("game:chat", {{"id", i}, {"userId", rival}, {"text", "línea " + std::to_string(i)}});
  ASSERT_TRUE(h->step_until([&] { return chat->unread() == 100; }, "a hundred lines"));
  // The count itself goes on to 100 and only its display stops at 99.
  EXPECT_EQ(chat->badge()->text(), "99");
  EXPECT_EQ(chat->lines(), brelvano::MatchChat::KEEP);
  EXPECT_EQ(chat->bubbles(false).size(), static_cast<std::size_t>(brelvano::MatchChat::STACK));

  // Opening clears the count and shows the newest line; the first ones and the placeholder are gone.
  ASSERT_TRUE(h->press("Chat de la partida"));
  h->frames(4);
  EXPECT_EQ(chat->unread(), 0);
  EXPECT_FALSE(chat->badge()->visible_in_tree());
  EXPECT_TRUE(h->shows("línea 100"));
  h->wait(brelvano::MatchChat::BUBBLE_OUT + 0.1);  // the bubbles sent away meanwhile have gone
  // With sixty of the hundred kept, 41 to 100 remain, so 40 is the newest line that must be gone.
  EXPECT_FALSE(h->shows("línea 40"));
  EXPECT_FALSE(h->shows("Escribe el primer mensaje. Solo lo verá tu rival."));
  h->shot("match_chat_many_lines");
}

// A match screen whose shots never reach the server, as when the request is lost on the way.
struct LostShots : MatchScreen {
  using MatchScreen::MatchScreen;
  // Returning true tells the screen that the shot has gone out, so it starts to wait for a start
  // that cannot come.
  bool _launch(const bx::Json&) override { return true; }
};

// When a shot gets no answer within SHOT_WAIT, the screen must stop waiting, give the controls
// back and ask the server for the state, once.
TEST_F(MatchScreenTest, AShotThatNeverStartsAsksForTheStateAfterThreeSeconds) {
  server->control("world/config", {{"rivalThinkMs", 600000}});
  auto h = boot("match_lost_shot");
  const json room = server->control("world/room", {{"seats", {h->session().id(), "rival"}}});
  room_id = room.value("roomId", std::string());
  // The screen is built by hand because "game:start" would open an ordinary MatchScreen, whose
  // shots do reach the server.
  auto screen = std::make_unique<LostShots>(room_id);
  // Taken before the move below, which leaves `screen` empty and the app as owner.
  LostShots* m = screen.get();
  h->app().go(std::move(screen));
  ASSERT_TRUE(h->step_until([&] { return m->state().valid; }, "the first state"));
  server->control("world/place", {{"roomId", room_id}, {"shotNumber", 1}, {"ballInHand", false}, {"turn", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return m->controls_on() && m->state().shot_number == 1; }, "our turn"));

  // Counts the state requests the server has received. The log keeps growing through the test, so
  // only the difference from an earlier count means something.
  auto asked = [&] {
    const json stats = server->control("realtime/stats");
    int n = 0;
    for (const auto& r : stats["received"]) n += r["event"] == "game:state" ? 1 : 0;
    return n;
  };

  const int before = asked();
  m->release_power(0.8);
  EXPECT_FALSE(m->controls_on());
  EXPECT_DOUBLE_EQ(m->waiting_shot(), MatchScreen::SHOT_WAIT);
  // The check just before the end and the one just after it lie 0.1 s on either side of the limit.
  h->wait(MatchScreen::SHOT_WAIT - 0.1);
  EXPECT_GT(m->waiting_shot(), 0);
  EXPECT_FALSE(m->controls_on());
  h->wait(0.2);
  EXPECT_EQ(m->waiting_shot(), 0);
  EXPECT_TRUE(m->controls_on()) << "the turn is still ours, so the controls come back";
  ASSERT_TRUE(h->step_until([&] { return asked() == before + 1; }, "the state asked again"));
}

namespace {

// The controls of type T on screen now, in tree order.
template <class T>
std::vector<T*> shown_of(AppHarness& h) {
  // The pointers stay owned by the tree and are good only until a frame removes a control.
  std::vector<T*> out;
  for (bx::Control* c : bx::shown_controls(h.app().gui()))
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

// The show comes from the winner's look, whichever side won, and the burst is ours alone: it plays
// when we win without a show. A cancelled match has neither, even with both looks present.
TEST_F(MatchScreenTest, TheWinnersVictoryShowPlaysWhoeverWonAndOurWinWithoutOneBursts) {
  auto h = boot("match_victory");
  const std::int64_t me = h->session().id();
  struct Case {
    std::string name;
    std::string winner;  // "me", "rival", or "" for a cancelled match
    json my_look;
    json rival_look;
    std::string show;  // the victory show on screen, "" for none
    bool burst;
  };
  const json gold = {{"frame", nullptr}, {"effect", "gold_sparks"}};
  const json stars = {{"frame", nullptr}, {"effect", "stardust"}};
  const json plain = {{"frame", nullptr}, {"effect", "spark"}};
  // The two players wear different effects on purpose: "coin_rain" can come only from our look and
  // "fireworks" only from the rival's, so a mix-up of sides would fail.
  const std::vector<Case> cases = {
      {"ours", "me", gold, stars, "coin_rain", false},
      {"the_rivals", "rival", gold, stars, "fireworks", false},
      {"ours_without_a_show", "me", plain, stars, "", true},
      {"ours_without_a_look", "me", nullptr, stars, "", true},
      {"the_rivals_without_a_look", "rival", gold, nullptr, "", false},
      {"cancelled", "", gold, stars, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchScreen* m = enter(*h);
    ASSERT_NE(m, nullptr);
    json state = server_state();
    const std::int64_t rival = state["player2"].value("userId", std::int64_t{0});
    // The look is set in the scripted state and not on the server, so a null one can be tried as
    // well.
    state["player1"]["look"] = c.my_look;
    state["player2"]["look"] = c.rival_look;
    json payload = {{"roomId", room_id}, {"state", state}, {"cancelled", c.winner.empty()},
                    {"settlement", {{"stake", 0}}}, {"gameId", 7}, {"canRematch", false}};
    // Null stands for no winner, which goes with "cancelled" in the same payload.
    payload["winnerId"] = c.winner == "me" ? json(me) : c.winner == "rival" ? json(rival) : json(nullptr);
    hear(*h, "game:finished", payload);
    ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
    const auto shows = shown_of<brelvano::VictoryShow>(*h);
    ASSERT_EQ(shows.size(), c.show.empty() ? 0u : 1u);
    if (!c.show.empty()) { EXPECT_EQ(shows.front()->key(), c.show); }
    EXPECT_EQ(shown_of<brelvano::Burst>(*h).size(), c.burst ? 1u : 0u);
    if (c.name == "the_rivals") {
      h->wait(0.8);
      h->shot("match_result_rivals_show");
    }
  }
}

// Catches the card in the middle of its entrance and again after it, to see that it grows from its
// centre and ends at full size and opacity.
TEST_F(MatchScreenTest, TheResultCardGrowsInAboutTheScreensCentre) {
  auto h = boot("match_card_entrance");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  server->control("world/end", {{"roomId", room_id}, {"winnerId", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
  h->frames(1);
  // The search finds the title inside the card; the loop below climbs its parents to the panel
  // that is scaled. If there is none the climb ends in null and the test stops.
  bx::Control* card = h->find("¡Ganaste!");
  ASSERT_NE(card, nullptr);
  while (card && !dynamic_cast<bx::PanelBox*>(card)) card = dynamic_cast<bx::Control*>(card->parent());
  ASSERT_NE(card, nullptr);
  EXPECT_LT(card->scale().x, 1.0f);
  EXPECT_LT(card->alpha(), 1.0f);
  h->wait(MatchScreen::CARD_GROW + 0.1);
  EXPECT_FLOAT_EQ(card->scale().x, 1.0f);
  EXPECT_FLOAT_EQ(card->alpha(), 1.0f);
  // Half of the 1280 px window. The pivot must be the card's own middle as well, or it would slide
  // sideways while it grows.
  EXPECT_NEAR(card->global_rect().center().x, 640, 1);
  EXPECT_NEAR(card->pivot().x, card->size().x / 2, 0.5);
}

// A tournament match shows the round's outcome in place of the money and leads back to the
// tournament. Winning means "Campeón" only in the last round, while a loss reads the same in any
// round.
TEST_F(MatchScreenTest, ATournamentMatchTellsTheRoundsOutcomeAndGoesBackToTheTournament) {
  auto h = boot("match_tournament");
  const std::int64_t me = h->session().id();
  struct Case {
    std::string name;
    bool won;
    bool final_round;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"champion", true, true, "Campeón"},
      {"advancing", true, false, "Avanzas"},
      {"eliminated_in_the_final", false, true, "Eliminado"},
      {"eliminated", false, false, "Eliminado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchScreen* m = enter(*h);
    ASSERT_NE(m, nullptr);
    json state = server_state();
    const std::int64_t rival = state["player2"].value("userId", std::int64_t{0});
    // The player's tournament: a final drawn with both players, or only a first round.
    const json side_a = {{"id", me}, {"username", "demo"}}, side_b = {{"id", rival}, {"username", "Valentina"}};
    // The outcome depends on the tournament the app holds, so it is given before the finish. Round
    // 3 of 3 makes the match the final; round 1 leaves rounds to play.
    h->app().update_tournament(brelvano::TournamentDetail::from(
        {{"id", 42},
         {"status", "RUNNING"},
         {"rounds", 3},
         {"participants", json::array({{{"id", me}, {"status", "ACTIVE"}}})},
         {"matches", json::array({{{"round", c.final_round ? 3 : 1}, {"player1", side_a}, {"player2", side_b}}})}}));
    state["tournamentId"] = 42;
    state["seq"] = state.value("seq", 0) + 1;
    // This state ties the match to the tournament by its id, 42, and has to arrive before the
    // finish.
    hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
    h->frames(2);
    hear(*h, "game:finished", {{"roomId", room_id}, {"state", state}, {"winnerId", c.won ? me : rival},
                               {"settlement", {{"stake", 0}}}, {"gameId", 9}, {"canRematch", false}});
    ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
    EXPECT_TRUE(h->shows(c.value));
    EXPECT_TRUE(h->shows("Torneo"));
    // The stake is 0, which an ordinary match would show as free; here the outcome takes that
    // place.
    EXPECT_FALSE(h->shows("Gratis"));
    EXPECT_FALSE(h->shows("Volver al inicio"));
    h->wait(0.3);
    h->shot("match_result_tournament_" + c.name);
    ASSERT_TRUE(h->press("Volver al torneo"));
    ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::TournamentScreen>(); }, "the tournament room"));
    EXPECT_EQ(h->top_as<brelvano::TournamentScreen>()->id(), 42);
  }
}

// Looks for the banner's text on screen and not at its opacity, because a faded banner that is
// still there would be found by the search.
TEST_F(MatchScreenTest, ABannerLeavesTheScreenWithItsMomentAndTheLastTurnsBannerWithTheMatch) {
  auto h = boot("match_banner_gone");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  json state = server_state();
  const std::int64_t me = h->session().id();

  // A turn's banner stands its time and then is gone from the screen, not only faded.
  ASSERT_TRUE(h->step_until([&] { return h->shows(m->banner_text()); }, "the turn's banner"));
  // Copied, since the screen's own text may change during the wait.
  const std::string turn = m->banner_text();
  h->wait(MatchScreen::BANNER + MatchScreen::BANNER_IN + MatchScreen::BANNER_OUT + 0.1);
  EXPECT_FALSE(h->shows(turn));

  // The eight to call: that banner stands when the match ends, and goes with it.
  state["seq"] = state.value("seq", 0) + 1;
  // A new shot number makes this a new turn; with the old one the screen would see the turn it
  // already announced and show no banner.
  state["shotNumber"] = state.value("shotNumber", 0) + 5;
  state["currentPlayerId"] = me;
  state["phase"] = "AIMING";
  state["mustDeclareEight"] = true;
  hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
  ASSERT_TRUE(h->step_until([&] { return h->shows("Toca la tronera donde caerá la 8"); }, "the call's banner"));
  hear(*h, "game:finished", {{"roomId", room_id}, {"state", state}, {"winnerId", me}, {"settlement", {{"stake", 0}}},
                             {"gameId", 7}, {"canRematch", false}});
  // Checked before the result is up: the finish itself takes the banner away, not the overlay that
  // covers it later.
  EXPECT_FALSE(h->shows("Toca la tronera donde caerá la 8"));
  ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
  EXPECT_FALSE(h->shows("Toca la tronera donde caerá la 8"));
  EXPECT_TRUE(h->shows("¡Ganaste!"));
}

// A chunk counts only when its shot has started and carries the same id. `received()` tells how
// far the kept frames reach, in seconds, so a wrongly kept chunk would show in it.
TEST_F(MatchScreenTest, ChunksOfAnotherShotOrAheadOfTheirStartAreLost) {
  auto h = boot("match_chunks");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  const std::int64_t seq = server_state().value("seq", 0);
  const json balls = json::array({{1, 0.6, 0.1, 0, 0, 0, 0, 0, 1, false}});
  // One chunk with a single frame at the given time: 800 ms becomes a frame at 0.8 s. It is never
  // final, so the playback stays open for the next one.
  auto chunk = [&](int shot, double ms) {
    return json{{"shotId", shot}, {"frames", json::array({json::array({ms / 1000.0, balls})})},
                {"events", json::array()}, {"simTimeMs", ms}, {"final", false}};
  };
  hear(*h, "game:physics", chunk(90, 400));
  EXPECT_FALSE(m->playback().active());
  hear(*h, "game:shot_started", shot_started(90, seq + 1, 3000));
  ASSERT_TRUE(m->playback().active());
  EXPECT_DOUBLE_EQ(m->playback().received(), 0.0) << "the chunk ahead of its start was kept";
  hear(*h, "game:physics", chunk(91, 800));
  EXPECT_DOUBLE_EQ(m->playback().received(), 0.0) << "another shot's chunk was kept";
  hear(*h, "game:physics", chunk(90, 800));
  EXPECT_DOUBLE_EQ(m->playback().received(), 0.8);

  // The turn's timer means nothing while a shot plays.
  const double deadline = m->deadline(), length = m->turn_length();
  hear(*h, "game:shot_timer", {{"remainingMs", 1000}, {"limitSeconds", 3}});
  EXPECT_DOUBLE_EQ(m->deadline(), deadline);
  // Both values stay as they were before the event, although it offered one second left of three.
  EXPECT_DOUBLE_EQ(m->turn_length(), length);
}

// The room's look is taken from the first state only; later ones update the data without dressing
// the table again. The same first state points the cue from the cue ball to the rack.
TEST_F(MatchScreenTest, OnlyTheFirstStateDressesTheTableAndPointsTheCueAtTheRack) {
  auto h = boot("match_dress");
  brelvano::TableView& table = h->app().table();
  const json room = server->control("world/room", {{"seats", {h->session().id(), "rival"}}});
  room_id = room.value("roomId", std::string());
  server->control("world/place", {{"roomId", room_id}, {"balls", json::array({{{"n", 0}, {"x", -0.6}, {"y", 0.25}}})}});
  const json venue = room["state"]["venue"];
  // The check rests on the server giving this room, so it is made sure of before the table is
  // dressed differently.
  ASSERT_EQ(venue.value("scene", std::string()), "royal_club");
  // Another room is put on first; otherwise the table might already look right without the screen
  // doing anything.
  h->app().dress("", "rooftop");
  int dressed = 0;
  // Connected after the call above, so that one is not counted.
  table.dressed.connect([&] { ++dressed; });
  server->control("realtime/emit", {{"namespace", "/game-table"}, {"event", "game:start"}, {"payload", {{"roomId", room_id}}}});
  ASSERT_TRUE(h->step_until(
      [&] {
        auto* m = h->top_as<MatchScreen>();
        return m && m->room_id == room_id && m->state().valid;
      },
      "the first state"));
  MatchScreen* m = h->top_as<MatchScreen>();
  EXPECT_GT(dressed, 0);
  EXPECT_EQ(table.room()->id, "royal_club");
  // The cue ball was moved off the centre line, which makes the expected aim slant; a fixed aim
  // straight up the table would fail here.
  const bx::vec2 want = glm::normalize(MatchScreen::APEX - bx::vec2(-0.6f, 0.25f));
  EXPECT_NEAR(m->aim().x, want.x, 1e-3);
  EXPECT_NEAR(m->aim().y, want.y, 1e-3);

  // Later states and a rejoin name other rooms: the table stays as it was dressed.
  dressed = 0;
  json state = server_state();
  state["venue"]["scene"] = "space_station";
  state["venue"]["design"] = "orbital";
  state["seq"] = state.value("seq", 0) + 1;
  hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
  // A state with this number would be dropped as old, but here it comes with a join, the other way
  // in which the room could change.
  state["seq"] = 0;
  hear(*h, "game:joined", {{"roomId", room_id}, {"state", state}, {"opponentConnected", true}, {"shot", nullptr}});
  h->frames(3);
  EXPECT_EQ(dressed, 0);
  EXPECT_EQ(table.room()->id, "royal_club");
  // The data did follow the new venue, so the table kept its look by choice and not because the
  // state was lost.
  EXPECT_EQ(m->state().venue->scene, "space_station");
}

// Text that the server refuses is given back for another try, but never at the cost of something
// typed since.
TEST_F(MatchScreenTest, ARefusedLineGoesBackIntoAnEmptyFieldOnly) {
  auto h = boot("match_chat_refused");
  brelvano::MatchPlayer mine, rival;
  mine.user_id = h->session().id();
  mine.name = "demo";
  rival.user_id = 424242;
  rival.name = "Valentina";
  // A chat whose lines go nowhere, so each stays pending until it is refused.
  auto* chat = h->top()->add(std::make_unique<brelvano::MatchChat>());
  // The players are set by hand as there is no match behind this chat; they tell it whose line is
  // whose.
  chat->set_players(mine, rival);
  std::vector<std::string> sent;
  // Keeps the id under which each line was sent, since a refusal names its line by that id.
  chat->sent.connect([&](const std::string&, const std::string& id) { sent.push_back(id); });
  ASSERT_TRUE(h->press("Chat de la partida"));
  h->frames(2);

  struct Case {
    std::string what;
    std::string typed_after;  // what the player typed before the refusal came
    std::string message;      // the server's words, "" for none
    std::string field;        // the field afterwards
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"into an empty field", "", "Mensaje no permitido.", "¿revancha?", "Mensaje no permitido."},
      {"over a new text", "otra cosa", "", "otra cosa", "No se pudo enviar el mensaje."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(h->type("Escribe un mensaje", "¿revancha?"));
    ASSERT_TRUE(h->press("Enviar"));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(chat->field()->text(), "");
    // The line has left the field but is still known to the chat, which is where its text comes
    // back from.
    EXPECT_EQ(chat->pending(), 1u);
    if (!c.typed_after.empty()) { ASSERT_TRUE(h->type("Escribe un mensaje", c.typed_after)); }
    chat->rejected({sent.back(), c.message});
    h->frames(2);
    EXPECT_EQ(chat->field()->text(), c.field);
    EXPECT_EQ(chat->pending(), 0u);
    // A refused line never joins the conversation: only lines that come back from the server do.
    EXPECT_EQ(chat->lines(), 0u);
    ASSERT_FALSE(h->toasts().empty());
    EXPECT_EQ(h->toasts().back(), c.toast);
    // The next row needs an empty field, and the first one has just put its text back into it.
    ASSERT_TRUE(h->type("Escribe un mensaje", ""));
  }
}

// The venue is optional and may have gaps. The checks cover what each gap costs: an unknown
// commission shows a dash, no entry drops both tag and terms, and no name or no record drops the
// venue whole.
TEST_F(MatchScreenTest, TheStatusLineTellsTheTableWithItsModalityAndTermsByTheVenue) {
  auto h = boot("match_terms");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  struct Case {
    std::string name;
    json venue;
    std::string status;  // how the status line starts
    std::string tag;     // the modality shown, "" for none
    std::string terms;   // the terms line, "" for none
  };
  // An entry of 0 is a free table, even without a "modality", while a null entry is unknown and
  // gets no tag. In pesos the amounts carry the sign and dots, so 10000 reads "$10.000".
  const std::vector<Case> cases = {
      {"free", {{"name", "Mesa libre"}, {"entry", 0}, {"prize", 0}, {"commission", 0}, {"currency", "COINS"}},
       "Mesa libre.  ", "GRATIS", ""},
      {"coins", {{"name", "Club de barrio"}, {"entry", 100}, {"prize", 180}, {"commission", 20}, {"currency", "COINS"},
                 {"modality", "VIRTUAL_COINS"}},
       "Club de barrio.  ", "FICHAS VIRTUALES", "Entrada 100, premio 180, comisión 20"},
      {"pesos", {{"name", "Mesa de pesos"}, {"entry", 10000}, {"prize", 18000}, {"commission", nullptr},
                 {"currency", "COP"}, {"modality", "REAL_MONEY"}},
       "Mesa de pesos.  ", "DINERO REAL", "Entrada $10.000, premio $18.000, comisión —"},
      {"no_stake", {{"name", "Mesa de amigos"}, {"entry", nullptr}}, "Mesa de amigos.  ", "", ""},
      {"no_name", {{"name", ""}, {"entry", 100}, {"prize", 180}, {"commission", 20}}, "", "", ""},
      {"not_a_record", "Mesa", "", "", ""},
  };
  json state = server_state();
  std::int64_t seq = state.value("seq", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state["venue"] = c.venue;
    // Each row's state needs a new number or the filter would drop it and the row before would
    // still be showing.
    state["seq"] = ++seq;
    hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
    h->frames(2);
    EXPECT_EQ(m->status_text(), c.status + "En vivo");
    // Goes through every kind, so a tag left over from an earlier row fails as well as a missing
    // one.
    for (const auto& k : brelvano::ModalityTag::KINDS)
      EXPECT_EQ(h->shows(k.text), k.text == c.tag) << k.text;
    if (!c.terms.empty()) { EXPECT_TRUE(h->shows(c.terms)); }
    // For rows without terms, makes sure that those of the coin table have not stayed on screen.
    EXPECT_FALSE(h->shows("Entrada 100, premio 180, comisión 20") && c.terms.empty());
    if (c.name == "pesos") h->shot("match_terms_pesos");
  }
}

// The clock shows whole seconds rounded up and turns urgent when the figure reaches 5; the ring on
// our card shows the exact fraction of the turn.
TEST_F(MatchScreenTest, TheClockTurnsUrgentFromFiveSecondsAndStopsAtZero) {
  // Ten minutes on the server keep it from ending the turn while the client's own clock is run
  // down by the scripted state.
  server->control("world/config", {{"shotTimeMs", 600000}, {"rivalThinkMs", 600000}});
  auto h = boot("match_clock");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  json state = server_state();
  state["seq"] = state.value("seq", 0) + 1;
  state["remainingMs"] = 6500;
  state["shotTimeMs"] = 13000;
  hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
  h->frames(1);
  struct Step {
    double after;  // seconds waited since the last step
    std::string clock;
    bool urgent;
    double ring;  // our card's clock fraction
  };
  // From 6.5 s of 13 the waits leave 6.5, 5.3, 4.8 and 0.8 s, shown as 7, 6, 5 and 1. The last
  // step would go to -0.2 and must stop at 0.
  const std::vector<Step> steps = {
      {0.0, "7", false, 6.5 / 13}, {1.2, "6", false, 5.3 / 13}, {0.5, "5", true, 4.8 / 13}, {4.0, "1", true, 0.8 / 13},
      {1.0, "0", true, 0},
  };
  double waited = 0;
  for (const Step& s : steps) {
    waited += s.after;
    SCOPED_TRACE(waited);
    h->wait(s.after);
    EXPECT_EQ(m->clock_text(), s.clock);
    EXPECT_EQ(m->clock_urgent(), s.urgent);
    // 0.02 of a 13 s turn is about a quarter of a second, enough for the frames spent on getting
    // the event.
    EXPECT_NEAR(m->own_card()->time_left(), s.ring, 0.02);
    EXPECT_TRUE(m->own_card()->active());
    EXPECT_FALSE(m->rival_card()->active());
  }
  h->shot("match_clock_out");
}

// A state can be sent again within one turn. The screen knows a turn by its phase, shot number and
// player, and only a change in these may reset the aim or bring the banner back.
TEST_F(MatchScreenTest, ARepeatedTurnKeepsTheAimAndSaysNothingAgain) {
  server->control("world/config", {{"shotTimeMs", 600000}, {"rivalThinkMs", 600000}});
  auto h = boot("match_same_turn");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  // The first banner has to be gone, or its text would still be found when the test looks for a
  // second showing.
  h->wait(MatchScreen::BANNER + MatchScreen::BANNER_IN + MatchScreen::BANNER_OUT + 0.1);
  h->click_at({640, 160});
  h->frames(30);
  const bx::vec2 aimed = m->aim();
  // Makes sure that the aim has left the line it starts on; otherwise a reset would go unnoticed.
  ASSERT_GT(std::fabs(aimed.y), 0.05f) << "the tap did not turn the aim";

  // The same phase, shot number and player in turn: nothing of the turn starts again.
  json state = server_state();
  state["seq"] = state.value("seq", 0) + 1;
  hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
  h->frames(3);
  EXPECT_NEAR(m->aim().x, aimed.x, 1e-4);
  EXPECT_NEAR(m->aim().y, aimed.y, 1e-4);
  EXPECT_FALSE(h->shows(m->banner_text()));
  EXPECT_TRUE(m->controls_on());

  // A new shot number is a new turn: its banner again.
  state["seq"] = state.value("seq", 0) + 1;
  state["shotNumber"] = state.value("shotNumber", 0) + 2;
  hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
  h->frames(3);
  EXPECT_TRUE(h->shows(m->banner_text()));
  EXPECT_TRUE(m->banner_text().starts_with("Tu turno") || m->banner_text().starts_with("Arrastra"));
}

// A second shot can start while the first is still playing. The first is ended at once, what
// waited behind it is applied, and only then does the new one begin.
TEST_F(MatchScreenTest, ANewShotEndsThePlayingOneAndAppliesWhatWaitedBehindItFirst) {
  auto h = boot("match_next_shot");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  json state = server_state();
  const std::int64_t seq = state.value("seq", 0);
  hear(*h, "game:shot_started", shot_started(77, seq + 1, 4000));
  state["seq"] = seq + 2;
  state["shotNumber"] = 6;
  hear(*h, "game:shot_result", {{"result", {{"foul", true}, {"foulType", "NO_BALL_HIT"}}},
                                {"shooterId", h->session().id()}, {"state", state}});
  // One event, two entries: the result and the state it carries wait separately.
  EXPECT_EQ(m->queued(), 2u);
  EXPECT_EQ(m->state().phase, "SHOT");

  hear(*h, "game:shot_started", shot_started(78, seq + 3, 4000));
  EXPECT_EQ(m->playback().shot_id(), 78);
  EXPECT_TRUE(m->playback().active());
  EXPECT_EQ(m->queued(), 0u);
  EXPECT_EQ(m->state().shot_number, 6) << "the state behind the first shot was not applied";
  // The state from the queue was applied first and the new shot then put its own phase over it.
  EXPECT_EQ(m->state().phase, "SHOT");
  EXPECT_EQ(m->seq(), seq + 3);
  EXPECT_FALSE(h->shows("Falta: No tocó ninguna bola")) << "the new shot hides the old result's banner";
}

// A refused join always leaves the match and shows the server's message. The detail screen opens
// as well only when the code says that the game is finished and the id is a whole positive number.
TEST_F(MatchScreenTest, ARefusedJoinGoesHomeAndOpensOnlyAWholeFinishedGamesDetail) {
  auto h = boot("match_join_error");
  struct Case {
    std::string what;
    json code;
    json game;
    std::int64_t detail;  // the detail screen opened, 0 for none
  };
  // An id is taken as a number or as a string of digits, so "32" opens game 32. "33/../../admin"
  // begins with digits but is refused whole, not cut down to 33.
  const std::vector<Case> cases = {
      {"a finished game", "GAME_FINISHED", 31, 31},
      {"its id as digits", "GAME_FINISHED", "32", 32},
      {"an id that is a path", "GAME_FINISHED", "33/../../admin", 0},
      {"an id that is not a number", "GAME_FINISHED", json::object(), 0},
      {"no id", "GAME_FINISHED", nullptr, 0},
      {"a negative id", "GAME_FINISHED", -4, 0},
      {"another refusal", "ROOM_FULL", 34, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchScreen* m = enter(*h);
    ASSERT_NE(m, nullptr);
    hear(*h, "game:join_error", {{"roomId", room_id}, {"message", "La partida ya terminó."}, {"code", c.code},
                                 {"gameId", c.game}});
    ASSERT_TRUE(h->step_until([&] { return !h->top_is<MatchScreen>(); }, "the way home"));
    // The detail screen may open after the match screen has gone, so two more frames pass before
    // the top is read.
    h->frames(2);
    auto* detail = h->top_as<brelvano::HistoryDetailScreen>();
    if (c.detail) {
      ASSERT_NE(detail, nullptr);
      EXPECT_EQ(detail->game_id, c.detail);
    } else {
      EXPECT_EQ(detail, nullptr);
      EXPECT_TRUE(h->top_is<brelvano::MenuScreen>());
    }
    EXPECT_EQ(h->toasts().back(), "La partida ya terminó.");
  }
}

// Only a rematch for pesos asks before it is sent. The test counts the requests that reached the
// server, because the button's look alone would not show one sent too early.
TEST_F(MatchScreenTest, ARealMoneyRematchIsConfirmedFirstAndACoinOneIsNot) {
  auto h = boot("match_rematch_money");
  auto sent = [&](const std::string& event) {
    const json stats = server->control("realtime/stats");
    int n = 0;
    for (const auto& r : stats["received"]) n += r["event"] == event ? 1 : 0;
    return n;
  };
  struct Case {
    std::string name;
    int stake;  // the stand-in's table
    bool asks;
  };
  const std::vector<Case> cases = {{"pesos", 5, true}, {"coins", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchScreen* m = enter(*h, 0, c.stake);
    ASSERT_NE(m, nullptr);
    server->control("world/end", {{"roomId", room_id}, {"winnerId", h->session().id()}});
    ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
    // Counted anew in each row, since the log still holds the requests of the row before.
    const int before = sent("game:rematch_request");
    ASSERT_TRUE(h->press("Pedir revancha"));
    if (c.asks) {
      ASSERT_TRUE(h->step_until([&] { return h->shows("Confirma la revancha"); }, "the confirmation"));
      h->wait(0.4);
      h->shot("match_rematch_confirm");
      ASSERT_TRUE(h->press("Volver"));
      // Leaves time for a request to reach the server before checking that none was made.
      h->wait(0.5);
      EXPECT_EQ(sent("game:rematch_request"), before) << "sent without a yes";
      ASSERT_TRUE(h->press("Pedir revancha"));
      ASSERT_TRUE(h->step_until([&] { return h->shows("Jugar la revancha"); }, "the confirmation again"));
      ASSERT_TRUE(h->press("Jugar la revancha"));
      ASSERT_TRUE(h->step_until([&] { return sent("game:rematch_request") == before + 1; }, "the request"));
      continue;
    }
    h->frames(2);
    // No dialog for coins: the request goes out on the press itself.
    EXPECT_FALSE(h->app().has_modal());
    ASSERT_TRUE(h->step_until([&] { return sent("game:rematch_request") == before + 1; }, "the request"));
    // Going home while our own request stands withdraws it.
    ASSERT_TRUE(h->step_until([&] { return h->shows("Cancelar solicitud"); }, "our request pending"));
    const int cancels = sent("game:rematch_cancel");
    ASSERT_TRUE(h->press("Volver al inicio"));
    EXPECT_TRUE(h->step_until([&] { return sent("game:rematch_cancel") == cancels + 1; }, "the withdrawal"));
  }
}

// The rival can ask before our result overlay exists. The status is kept and drawn with the
// overlay, where it replaces our own offer of a rematch.
TEST_F(MatchScreenTest, ARematchAskedBeforeTheResultIsUpShowsWithItsTimeFromThen) {
  auto h = boot("match_rematch_early");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  const json finished = {{"roomId", room_id}, {"state", server_state()}, {"winnerId", h->session().id()},
                         {"settlement", {{"stake", 0}}}, {"gameId", 7}, {"canRematch", true}};
  hear(*h, "game:finished", finished);
  hear(*h, "game:rematch_status", {{"status", "PENDING"}, {"canAccept", true}, {"canDecline", true},
                                   {"remainingMs", 9000}, {"message", "Valentina quiere la revancha."}});
  // Confirms that the request did arrive during the delay; after it the test would prove nothing.
  EXPECT_FALSE(m->settled);
  ASSERT_TRUE(h->step_until([&] { return m->settled; }, "the result"));
  // The countdown starts again from the status's own time when the box is drawn.
  EXPECT_TRUE(h->shows("Valentina quiere la revancha.  9 s"));
  EXPECT_TRUE(h->shows("Aceptar revancha"));
  EXPECT_FALSE(h->shows("Pedir revancha"));
  // A second finish changes nothing.
  hear(*h, "game:finished", finished);
  h->frames(2);
  // A repeated finish must not rebuild the overlay, which would bring the first offer back in
  // place of the rival's request.
  EXPECT_TRUE(h->shows("Aceptar revancha"));
}

// The overlay is built a moment after the finish. If the player has gone home by then, it must not
// appear over the other screen.
TEST_F(MatchScreenTest, LeavingWhileTheResultWaitsBuildsNoOverlay) {
  auto h = boot("match_result_left");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  hear(*h, "game:finished", {{"roomId", room_id}, {"state", server_state()}, {"winnerId", h->session().id()},
                             {"settlement", {{"stake", 0}}}, {"gameId", 7}, {"canRematch", true}});
  EXPECT_TRUE(m->over());
  h->app().home();
  // Waits past the moment at which the overlay would have come.
  h->wait(MatchScreen::RESULT_DELAY + 0.3);
  EXPECT_TRUE(h->top_is<brelvano::MenuScreen>());
  EXPECT_FALSE(h->shows("¡Ganaste!"));
}

// Uses the banner shown while waiting for the rival, which stands as long as the phase lasts and
// so is still there when the panel opens and closes.
TEST_F(MatchScreenTest, AStandingBannerMovesClearOfTheOpenChatPanel) {
  auto h = boot("match_chat_banner");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  json state = server_state();
  state["seq"] = state.value("seq", 0) + 1;
  state["phase"] = "WAITING_PLAYERS";
  hear(*h, "game:state", {{"roomId", room_id}, {"state", state}});
  ASSERT_TRUE(h->step_until([&] { return m->banner_text().starts_with("Esperando a ") && m->banner_alpha() > 0.99f; },
                            "the wait's banner"));
  // Kept as a copy to compare with: the banner moves sideways only, and goes back to this place
  // when the panel closes.
  const bx::Rect2 centred = m->banner_rect();
  ASSERT_TRUE(h->press("Chat de la partida"));
  h->frames(3);
  const bx::Rect2 panel = m->chat()->panel_rect();
  const bx::Rect2 moved = m->banner_rect();
  EXPECT_GE(moved.left(), panel.right()) << "the banner covers the chat panel";
  // The window's width: making room for the panel must not push the banner out on the other side.
  EXPECT_LE(moved.right(), 1280.0f);
  EXPECT_EQ(moved.top(), centred.top());
  EXPECT_TRUE(h->find("Cerrar chat"));
  h->shot("match_chat_with_banner");
  ASSERT_TRUE(h->press("Cerrar chat"));
  h->frames(3);
  EXPECT_FLOAT_EQ(m->banner_rect().left(), centred.left());
}

}  // namespace
