// The road under faults: the server restarting while a shot plays, the link gone for five
// seconds on the home screen, the store answering 500 once. The client re-joins and carries
// on, tells the player, retries, and at the end every coin is where the server's ledger says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/session.h"
#include "net/realtime.h"
#include "platform/gui/button.h"
#include "platform/gui/survey.h"
#include "road_steps.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/power_slider.h"
#include "game/balls/shot_playback.h"
#include "ui/shell/app.h"
#include "ui/store/item_card.h"
#include "ui/store/store_screen.h"

using brelvano::MatchScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* PICTURES = "road";

struct RoadFaultsTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  static json room_state() { return server->control("world/state").value("state", json::object()); }

  inline static test::StandIn* server = nullptr;
};

TEST_F(RoadFaultsTest, ARestartMidShotADroppedLinkAndAStoreErrorLoseNothing) {
  server->control("world/config", {{"rivalDelayMs", 1000}, {"rivalThinkMs", 600000}, {"shotTimeMs", 120000}});
  ASSERT_TRUE(AppHarness::store_session(*server, "demo@brelvano.test", "Demo1234", "road_faults"));
  AppHarness h(*server, AppHarness::Options{.profile = "road_faults", .keep_files = true});
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>() && h.realtime().online(); }, "home, online"));
  const std::int64_t me = h.session().id();
  const std::int64_t start = road::coins_of(*server, me);

  // Five seconds without the server on home: the banner, then back online by itself.
  server->control("outage", {{"downMs", 5000}});
  ASSERT_TRUE(h.step_until([&] { return h.shows("Sin conexión. Reconectando…"); }, "the offline banner", 60 * 20));
  h.shot("faults_01_offline", PICTURES);
  ASSERT_TRUE(h.step_until([&] { return h.realtime().online() && h.shows("En línea"); }, "back online", 60 * 60));
  h.wait(0.5);
  EXPECT_FALSE(h.shows("Sin conexión. Reconectando…"));
  h.shot("faults_02_online_again", PICTURES);

  // A coin stake against the rival; our break is in flight when the server goes down.
  ASSERT_TRUE(h.press("UNO CONTRA UNO"));
  ASSERT_TRUE(h.step_until([&] { return h.shows("Club de barrio"); }, "the stake browser"));
  h.wait(0.5);
  ASSERT_TRUE(h.press("Club de barrio"));
  h.frames(2);
  ASSERT_TRUE(h.press("ESPERAR RIVAL"));
  ASSERT_TRUE(h.step_until([&] { return h.shows("Entrar a la sala"); }, "the entry confirmation"));
  ASSERT_TRUE(h.press("Entrar a la sala"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<MatchScreen>() && h.top_as<MatchScreen>()->state().valid; },
                           "the match", 60 * 60));
  MatchScreen* m = h.top_as<MatchScreen>();
  const std::string room = m->room_id;
  server->control("world/place", {{"roomId", room}, {"turn", me}, {"ballInHand", false}});
  ASSERT_TRUE(h.step_until([&] { return m->controls_on(); }, "our break", 60 * 20));
  const int shot = m->state().shot_number;

  const bx::Rect2 strip = m->slider()->global_rect();
  const float travel = strip.size.y - 2 * brelvano::PowerSlider::PAD - 30;
  const bx::vec2 grip = {strip.center().x, strip.top() + 60};
  h.move_pointer(grip);
  h.pointer(grip, true);
  for (int i = 1; i <= 8; ++i) {
    h.frames(1);
    h.move_pointer(grip + bx::vec2(0, travel * 0.9f * static_cast<float>(i) / 8));
  }
  h.pointer(grip + bx::vec2(0, travel * 0.9f), false);
  ASSERT_TRUE(h.step_until([&] { return m->playback().active(); }, "the break playing"));
  h.wait(0.3);
  server->control("outage", {{"downMs", 1500}});

  // Back: the same room, the shot played out to the server's layout, our card or theirs lit.
  ASSERT_TRUE(h.step_until([&] { return !h.realtime().online(); }, "the link gone", 60 * 10));
  ASSERT_TRUE(h.step_until([&] { return h.realtime().online(); }, "the link back", 60 * 60));
  const json after = room_state();
  ASSERT_TRUE(h.step_until(
      [&] { return !m->playback().active() && m->state().shot_number == after.value("shotNumber", -1); },
      "the break played out as the server has it", 60 * 60));
  EXPECT_EQ(h.top_as<MatchScreen>(), m);
  EXPECT_EQ(m->room_id, room);
  EXPECT_GT(m->state().shot_number, shot);
  EXPECT_FALSE(m->over());
  h.shot("faults_03_after_the_restart", PICTURES);

  // The match ends for the rival: the entry is gone, nothing more.
  server->control("world/end", {{"roomId", room}, {"winnerId", after["player1"].value("userId", std::int64_t{0}) == me
                                                                   ? after["player2"].value("userId", std::int64_t{0})
                                                                   : after["player1"].value("userId", std::int64_t{0})}});
  ASSERT_TRUE(h.step_until([&] { return m->settled; }, "the result", 60 * 30));
  ASSERT_TRUE(h.press("Volver al inicio"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>(); }, "home"));

  // The store's purchase fails once with a 500: a message, and the same purchase again goes
  // through once.
  server->control("script", {{"path", "/store/purchase"}, {"status", 500}, {"times", 1}});
  ASSERT_TRUE(h.press("TIENDA"));
  ASSERT_TRUE(h.step_until([&] { return h.shows("Classic Wood"); }, "the store's cues"));
  h.wait(0.5);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    bx::Button* buy = road::buy_button(h, "Classic Wood");
    ASSERT_TRUE(buy);
    h.click_at(buy->global_rect().center());
    ASSERT_TRUE(h.step_until([&] { return h.shows("Comprar con monedas"); }, "the payment dialog"));
    ASSERT_TRUE(h.press("Comprar con monedas"));
    if (attempt == 0) {
      ASSERT_TRUE(h.step_until([&] { return !h.toasts().empty() && !h.app().has_modal(); }, "the failure's message"));
      h.wait(0.3);
      h.shot("faults_04_store_error", PICTURES);
    }
  }
  ASSERT_TRUE(h.step_until([&] { return h.shows("¡Es tuyo!"); }, "the celebration"));
  h.shot("faults_05_store_retried", PICTURES);
  ASSERT_TRUE(h.press("Seguir viendo"));

  // Every coin accounted for: the server's balance is the start plus its ledger since, and
  // the client shows the server's balance.
  const json ledger = server->control("money/ledger", {{"userId", me}}).value("ledger", json::array());
  std::int64_t since = 0;
  for (const json& move : ledger) {
    if (move.value("currency", "") == "COINS") since = move.value("balanceAfter", std::int64_t{0});
  }
  const std::int64_t now = road::coins_of(*server, me);
  EXPECT_EQ(now, start - 100 - 300);
  EXPECT_EQ(since, now);
  EXPECT_TRUE(h.step_until([&] { return h.session().coins() == now; }, "the client's balance to be the server's"));
}

}  // namespace
