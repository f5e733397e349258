/*
 * Tests the stake browser: the order of its cards, the reason it gives when a stake cannot be
 * entered, its filters, and the lock that keeps a join from being sent twice. Tests reach it from
 * the home screen through `open`, act on it with `select` or by emitting the widgets' signals, and
 * step a few frames before reading the result. The filters live in a static member that outlasts a
 * browser, which one test relies on and the fixture has to reset. Joins are checked from both
 * ends, by the screen's `join_lock()` and by the payloads the server received.
 */
#include <gtest/gtest.h>

#include "lobby_fixture.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/option_list.h"
#include "ui/lobby/duel_card.h"
#include "ui/lobby/tables_screen.h"
#include "ui/match/waiting_screen.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/smooth_scroll.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tabs.h"

using brelvano::DuelCard;
using brelvano::TablesScreen;
using lobbytest::LobbyTest;
using lobbytest::PICTURES;
using nlohmann::json;

namespace {

// Adds a clean set of filters and two helpers to the lobby fixture. The helpers are static and
// take the app or the screen, so a test can open a second browser in the same run.
struct TablesScreenTest : LobbyTest {
  void SetUp() override {
    LobbyTest::SetUp();
    // The filters are static and would otherwise carry over from one test to the next, making the
    // results depend on the order of the tests.
    TablesScreen::filters = {};
  }
  static TablesScreen* open(test::AppHarness& h) {
    EXPECT_TRUE(h.press("UNO CONTRA UNO"));
    // The screen can be on top before its cards are there, so both are waited for; callers read
    // the cards straight away.
    EXPECT_TRUE(h.step_until([&] { return h.top_is<TablesScreen>() && !h.top_as<TablesScreen>()->cards().empty(); },
                             "the stake browser with its cards"));
    h.wait(0.5);
    return h.top_as<TablesScreen>();
  }
  // Stake ids in the order of the cards, so comparing the result checks sorting and filtering
  // together.
  static std::vector<std::int64_t> shown(TablesScreen* s) {
    std::vector<std::int64_t> out;
    for (DuelCard* c : s->cards()) out.push_back(c->data().stake_id);
    return out;
  }
};

}  // namespace

TEST_F(TablesScreenTest, TheBrowserOrdersByModalityAndExplainsTheChosenStake) {
  auto h = signed_in("tables_open");
  TablesScreen* s = open(*h);
  ASSERT_TRUE(s);
  // Free first, then pesos, then coins in the server's order.
  EXPECT_EQ(shown(s), (std::vector<std::int64_t>{1, 5, 2, 3, 4, 6, 7, 8, 9}));
  // The 7 is not the number of rooms this player can enter: the cases below give a reason on the
  // button for five of the nine.
  EXPECT_EQ(s->count_line()->text(), "9 salas, 7 disponibles");
  // Nothing was chosen before and the filters are empty, so the first card is the chosen one.
  EXPECT_EQ(s->selected(), 1);
  EXPECT_EQ(s->main_button()->text(), "ESPERAR RIVAL");
  EXPECT_GE(s->grid()->columns(), 2);
  h->shot("tables", PICTURES);

  struct Case {
    std::int64_t id;
    const char* button;    // the main button, disabled when it names a reason
    const char* explains;  // the explanation under the facts
    bool more_coins;       // the quiet "Conseguir monedas"
  };
  const Case cases[] = {
      {5, "No disponible en modo DEMO", "Sigue jugando y cumpliendo misiones para entrar aquí.", false},
      {4, "Desde nivel 5", "Sigue jugando y cumpliendo misiones para entrar aquí.", false},
      {8, "Pide 10 partidas jugadas", "Sigue jugando y cumpliendo misiones para entrar aquí.", false},
      {9, "Te faltan 25.000 monedas", "Consigue monedas con las misiones o el premio diario.", true},
      {7, "Sala llena", "Todas las mesas de esta sala están en juego. Se libera una al terminar cada partida.", false},
      {6, nullptr, "Esta sala de evento todavía no abre.", false},
      {2, "ESPERAR RIVAL", "Nadie espera ahora. Reservas tu puesto y la partida empieza cuando llegue un rival.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    s->select(c.id);
    h->frames(2);
    // Stake 6 names no button text. The rule after this still covers it: the button is enabled
    // exactly when it reads "ESPERAR RIVAL".
    if (c.button) {
      EXPECT_EQ(s->main_button()->text(), c.button);
    }
    EXPECT_EQ(s->main_button()->disabled(), std::string(s->main_button()->text()) != "ESPERAR RIVAL");
    EXPECT_TRUE(h->shows(c.explains));
    EXPECT_EQ(h->shows("Conseguir monedas"), c.more_coins);
  }
  s->select(9);
  h->frames(2);
  EXPECT_TRUE(h->shows("Alto nivel"));
  // The player holds 5,000 coins and lacks 25,000, so the entry is 30,000. Two entries make
  // 60,000, and 7.5 % of that is 4,500.
  EXPECT_TRUE(h->shows("$4.500 (7.5 %)") || h->shows("4.500 monedas (7.5 %)"));
  h->wait(0.4);
  h->shot("tables_detail_short", PICTURES);
  ASSERT_TRUE(h->press("Conseguir monedas"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::RewardsScreen>(); }, "the rewards screen"));
}

TEST_F(TablesScreenTest, FiltersNarrowTheGridAndAreKeptForTheNextBrowser) {
  auto h = signed_in("tables_filters");
  TablesScreen* s = open(*h);
  ASSERT_TRUE(s);
  s->tabs()->select(3);  // "Fichas virtuales"
  h->frames(2);
  // Stakes 1 (free) and 5 (pesos) drop out, and the order of the rest is unchanged.
  EXPECT_EQ(shown(s), (std::vector<std::int64_t>{2, 3, 4, 6, 7, 8, 9}));
  s->range_list()->item_selected.emit(2);  // "De 501 a 5.000"
  h->frames(2);
  EXPECT_EQ(shown(s), (std::vector<std::int64_t>{4, 6, 7}));
  s->select(7);
  s->open_switch()->switched.emit(true);
  h->frames(2);
  EXPECT_TRUE(h->shows("Ninguna sala cumple estos filtros. Prueba otra categoría o entrada."));
  EXPECT_EQ(s->count_line()->text(), "0 salas, 0 disponibles");
  s->open_switch()->switched.emit(false);
  h->frames(2);
  // The choice outlives a moment in which the grid was empty.
  EXPECT_EQ(s->selected(), 7);

  // A new browser opens on the same filters and the last stake chosen.
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home"));
  // The earlier pointer belonged to the browser that was just closed and must be replaced before
  // any further use.
  s = open(*h);
  EXPECT_EQ(shown(s), (std::vector<std::int64_t>{4, 6, 7}));
  EXPECT_EQ(s->selected(), 7);
  EXPECT_EQ(s->tabs()->index(), 3);
}

TEST_F(TablesScreenTest, JoiningSendsTheWholeStakeIdOnceAndAnErrorGivesTheButtonBack) {
  server->control("world/config", {{"rivalDelayMs", -1}});
  auto h = signed_in("tables_join");
  TablesScreen* s = open(*h);
  ASSERT_TRUE(s);
  s->select(2);
  h->frames(2);
  ASSERT_TRUE(h->press("ESPERAR RIVAL"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Entrar a la sala"); }, "the entry confirmation"));
  EXPECT_TRUE(h->shows("Confirma tu entrada"));
  h->wait(0.4);
  h->shot("tables_confirm", PICTURES);
  ASSERT_TRUE(h->press("Entrar a la sala"));
  ASSERT_TRUE(h->step_until([&] { return s->join_lock() > 0; }, "the lock"));
  // A second join while the lock runs opens nothing and sends nothing.
  bx::spawn(s, s->join());
  // A few frames give a wrongly opened dialog the time to appear before its absence is checked.
  h->frames(3);
  EXPECT_FALSE(h->app().has_modal());
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::WaitingScreen>(); }, "the wait screen"));
  const json sent = joins();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["payload"].dump(), R"({"stakeId":2})");

  // A refusal from the server ends the lock at once.
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/game-table"}, {"event", "error"}, {"payload", {{"message", "Ya esperas."}}}},
                         [&] { return s->join_lock() == 0; }));
}

TEST_F(TablesScreenTest, TheLockRunsOutWithoutAnAnswer) {
  auto h = signed_in("tables_lock");
  TablesScreen* s = open(*h);
  ASSERT_TRUE(s);
  s->select(3);
  h->frames(2);
  ASSERT_TRUE(h->press("ESPERAR RIVAL"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Entrar a la sala"); }, "the entry confirmation"));
  // Silenced only now, because signing in, the table list and the dialog before it need the
  // server's answers.
  server->control("realtime/silence");  // the join arrives; no answer comes back
  ASSERT_TRUE(h->press("Entrar a la sala"));
  ASSERT_TRUE(h->step_until([&] { return s->join_lock() > 0; }, "the lock"));
  h->frames(2);
  EXPECT_EQ(s->main_button()->text(), "Entrando…");
  // Waits slightly longer than the lock itself, so the result does not hang on a single frame.
  h->wait(TablesScreen::JOIN_LOCK + 0.2);
  EXPECT_EQ(s->join_lock(), 0);
}

// `entry_reason` is static and needs no open browser, but it reads the signed-in player: demo
// mode, level 3 and 5,000 coins.
TEST_F(TablesScreenTest, EntryReasonForTournamentRooms) {
  auto h = signed_in("tables_rooms");
  using brelvano::TournamentDetail;
  auto room = [](const json& j) { return TournamentDetail::from(j); };
  EXPECT_EQ(TablesScreen::entry_reason(room({{"id", 3}, {"currency", "COP"}, {"amount", 100}})),
            "No disponible en modo DEMO");
  EXPECT_EQ(TablesScreen::entry_reason(room({{"id", 3}, {"minLevel", 4}})), "Desde nivel 4");
  // 6,000 less the 5,000 held leaves 1,000 missing. The next check sits on the boundary: an entry
  // equal to the balance is allowed.
  EXPECT_EQ(TablesScreen::entry_reason(room({{"id", 3}, {"amount", 6000}, {"currency", "COINS"}})),
            "Te faltan 1.000 monedas");
  EXPECT_EQ(TablesScreen::entry_reason(room({{"id", 3}, {"amount", 5000}, {"currency", "COINS"}})), "");
  // Registered in room 8: that room is fine, any other names it.
  h->app().update_tournament(room({{"id", 8},
                                   {"status", "OPEN"},
                                   {"name", "Copa Lunes"},
                                   {"categoryName", "Principiantes"},
                                   {"participants", json::array({{{"id", h->session().id()}, {"status", "REGISTERED"}}})}}));
  // Rooms are matched by id alone here, as this one carries no other field.
  EXPECT_EQ(TablesScreen::entry_reason(room({{"id", 8}})), "");
  EXPECT_EQ(TablesScreen::entry_reason(room({{"id", 3}})), "Ya estás en Copa Lunes de Principiantes");
}
