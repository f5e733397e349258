#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/session.h"
#include "game/balls/ball_set.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/player_card.h"
#include "ui/shell/app.h"

using brelvano::MatchScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";

struct MatchScreenTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  // Signed in on the home screen.
  std::unique_ptr<AppHarness> boot(const std::string& profile) {
    EXPECT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, profile));
    auto h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = profile, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    EXPECT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the realtime link"));
    return h;
  }

  // A room against the computer rival, entered the way the lobby enters it: "game:start".
  MatchScreen* enter(AppHarness& h, int breaker = 0) {
    const json room = server->control("world/room", {{"seats", {h.session().id(), "rival"}}, {"breaker", breaker}});
    room_id = room.value("roomId", std::string());
    server->control("realtime/emit",
                    {{"namespace", "/game-table"}, {"event", "game:start"}, {"payload", {{"roomId", room_id}}}});
    const bool in = h.step_until(
        [&] {
          auto* m = h.top_as<MatchScreen>();
          return m && m->room_id == room_id && m->state().valid;
        },
        "the match screen with its first state");
    return in ? h.top_as<MatchScreen>() : nullptr;
  }

  // The room's state as the server holds it, for scripted events built on it.
  json server_state() { return server->control("world/state", {{"roomId", room_id}}).value("state", json::object()); }

  static void emit(const std::string& event, const json& payload) {
    server->control("realtime/emit", {{"namespace", "/game"}, {"event", event}, {"payload", payload}});
  }

  inline static test::StandIn* server = nullptr;
  std::string room_id;
};

TEST_F(MatchScreenTest, AWholeMatchAgainstTheRivalRunsFromTheStartToTheResult) {
  server->control("world/config", {{"shotTimeMs", 5000}, {"rivalThinkMs", 200}, {"rivalAimMs", 200}});
  server->control("world/rival", {{"mode", "miss"}});
  auto h = boot("match_whole");
  MatchScreen* m = enter(*h);
  ASSERT_NE(m, nullptr);
  // Past the break, so the rival's "miss" is a plain miss.
  server->control("world/place", {{"roomId", room_id}, {"shotNumber", 1}, {"ballInHand", false}, {"turn", h->session().id()}});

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
  ASSERT_TRUE(h->step_until([&] { return m->banner_text().starts_with("Turno de "); }, "the rival's turn"));
  EXPECT_FALSE(m->controls_on());

  // The rival's shot plays back from the stream.
  ASSERT_TRUE(h->step_until([&] { return m->playback().active(); }, "the rival's shot", 60 * 60));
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

}  // namespace
