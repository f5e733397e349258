#include <gtest/gtest.h>

#include "lobby_fixture.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "ui/lobby/mode_card.h"
#include "ui/lobby/tables_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/practice_screen.h"
#include "ui/match/waiting_screen.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/shell/modal.h"

using brelvano::MenuScreen;
using lobbytest::LobbyTest;
using lobbytest::PICTURES;
using nlohmann::json;

namespace {
// Borrowed pointer: the app owns the screen, so it may be used only while that screen stays on the
// stack, also beneath others.
MenuScreen* home(test::AppHarness& h) { return h.top_as<MenuScreen>(); }
}  // namespace

TEST_F(LobbyTest, HomeShowsThePlayerTheQuickMatchStakeAndTheNearestMission) {
  auto h = signed_in("home_coins");
  MenuScreen* menu = home(*h);
  ASSERT_TRUE(menu);
  // The missions come with an answer from the server, so the checks below on the mission box would
  // be too early without this wait.
  ASSERT_TRUE(h->step_until([&] { return h->shows("MISIONES (2)"); }, "the rewards check"));
  EXPECT_TRUE(h->shows("demo"));
  EXPECT_TRUE(h->shows("Nivel 3"));
  EXPECT_TRUE(h->shows("En línea"));
  EXPECT_TRUE(h->shows("MODO DEMO"));
  // The free table comes first in the server's list and nobody waits anywhere.
  EXPECT_EQ(menu->stake().stake_id, 1);
  EXPECT_EQ(menu->quick_hint()->text(), "Mesa libre, Gratis");
  EXPECT_EQ(menu->duel_card()->live()->text(), "9 salas, 1 en pesos");
  EXPECT_FALSE(h->shows("RECARGAR"));
  EXPECT_FALSE(h->shows("RETIRAR"));
  // The mission nearest to done is the daily one already complete.
  EXPECT_TRUE(h->shows("Misión de hoy"));
  EXPECT_TRUE(h->shows("Mete 10 bolas"));
  EXPECT_TRUE(h->shows("Cobrar"));
  h->shot("home", PICTURES);

  // The missions button and the mission box follow the server after a claim elsewhere.
  server->control("rewards", {{"email", lobbytest::EMAIL},
                              {"daily", {{"available", false}}},
                              {"goals", json::array({{{"key", "a"}, {"kind", "WEEKLY"}, {"title", "Gana 5"},
                                                      {"progress", 2}, {"target", 5}, {"coins", 300}}})}});
  // The new rewards were only set on the server. Opening the rewards screen and coming back makes
  // the home screen read them again.
  ASSERT_TRUE(h->press("MISIONES (2)"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::RewardsScreen>(); }, "the rewards screen"));
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->shows("MISIONES") && h->shows("Misión de la semana"); }, "rechecked"));
  // Progress 2 of target 5 is unfinished and the daily reward is no longer available, so nothing
  // is left to collect.
  EXPECT_TRUE(h->shows("2 de 5"));
  EXPECT_FALSE(h->shows("Cobrar"));
}

TEST_F(LobbyTest, RealMoneyShowsTheCashButtonsAndTheirScreens) {
  auto h = signed_in("home_real");
  server->control("wallet", {{"email", lobbytest::EMAIL}, {"disponible", "85000"}});
  real_money(*h, true);
  EXPECT_TRUE(h->shows("RECARGAR"));
  EXPECT_TRUE(h->shows("RETIRAR"));
  EXPECT_FALSE(h->shows("MODO DEMO"));
  // The balance is the string "85000" on the server and is shown with a dot between the thousands.
  ASSERT_TRUE(h->step_until([&] { return h->shows("$85.000"); }, "the peso pill"));
  h->wait(0.5);
  h->shot("home_real_money", PICTURES);
  real_money(*h, false);
  EXPECT_FALSE(h->shows("RECARGAR"));
  EXPECT_FALSE(h->shows("RETIRAR"));
}

TEST_F(LobbyTest, QuickMatchJoinsOnceReachesTheWaitAndThenAMatchAgainstTheRival) {
  // The delay leaves the wait screen up long enough to try a second join before the rival arrives.
  server->control("world/config", {{"rivalDelayMs", 2500}});
  auto h = signed_in("home_quick");
  MenuScreen* menu = home(*h);
  ASSERT_TRUE(menu);
  ASSERT_TRUE(h->press("PARTIDA RÁPIDA"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Jugar"); }, "the entry confirmation"));
  EXPECT_TRUE(h->shows("Partida rápida"));
  EXPECT_TRUE(h->shows("Mesa libre"));
  h->wait(0.4);
  h->shot("quick_match_confirm", PICTURES);
  ASSERT_TRUE(h->press("Jugar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::WaitingScreen>(); }, "the wait screen"));
  // A second press before the match starts sends nothing.
  EXPECT_GT(menu->join_lock(), 0);
  // The wait screen covers the button, so the start routine is run directly on the menu, which is
  // still alive underneath.
  bx::spawn(menu, menu->start());
  h->frames(5);
  EXPECT_FALSE(h->app().has_modal());
  const json sent = joins();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["payload"].dump(), R"({"stakeId":1})");  // a whole JSON number
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MatchScreen>(); }, "the match against the rival"));
  // The practice table carries the same flag set to true, so this tells a real match from a
  // practice one.
  EXPECT_FALSE(h->top_as<brelvano::MatchScreen>()->practice);
}

TEST_F(LobbyTest, AServerErrorEndsTheQuickMatchLock) {
  server->control("world/config", {{"rivalDelayMs", -1}});
  auto h = signed_in("home_error");
  MenuScreen* menu = home(*h);
  ASSERT_TRUE(h->press("PARTIDA RÁPIDA"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Jugar"); }, "the entry confirmation"));
  ASSERT_TRUE(h->press("Jugar"));
  // The lock must be seen running first. It is also 0 before the join, and the wait below would
  // then pass without proving anything.
  ASSERT_TRUE(h->step_until([&] { return menu->join_lock() > 0; }, "the join sent"));
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/game-table"}, {"event", "error"}, {"payload", {{"message", "Sala cerrada."}}}},
                         [&] { return menu->join_lock() == 0; }));
  EXPECT_FALSE(menu->quick()->disabled());
}

TEST_F(LobbyTest, QuickMatchWithoutAnEnterableTableLeadsToTheRewards) {
  server->control("wallet", {{"email", lobbytest::EMAIL}, {"coins", 0}});
  auto h = signed_in("home_broke");
  MenuScreen* menu = home(*h);
  // Free tables still qualify: only once they are gone does the hint change.
  ASSERT_TRUE(menu->has_stake());
  // A list of only blocked tables (the player's level is too low everywhere).
  ASSERT_TRUE(emit_until(*h,
                         {{"namespace", "/game-table"},
                          {"event", "tables:update"},
                          {"payload", {{"tables", json::array({{{"stakeId", 4}, {"name", "Gran salón"}, {"amount", 5000},
                                                                 {"currency", "COINS"}, {"minLevel", 5}}})}}}},
                         [&] { return !menu->has_stake(); }));
  // The one table left asks for level 5 and 5,000 coins, while the player is at level 3 with none,
  // so the button has no stake to offer.
  EXPECT_EQ(menu->quick_hint()->text(), "Cobra tus misiones para jugar");
  ASSERT_TRUE(h->press("PARTIDA RÁPIDA"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::RewardsScreen>(); }, "the rewards screen"));
}

TEST_F(LobbyTest, ThePracticeCardOpensThePracticeTable) {
  auto h = signed_in("home_practice");
  ASSERT_TRUE(home(*h));
  ASSERT_TRUE(h->step_until([&] { return h->shows("PRACTICAR"); }, "the practice card"));
  ASSERT_TRUE(h->press("PRACTICAR"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::PracticeScreen>(); }, "the practice table"));
  EXPECT_TRUE(h->top_as<brelvano::PracticeScreen>()->practice);
}
