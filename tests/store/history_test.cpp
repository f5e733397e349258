#include "ui/history/history_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "support/signed_in_suite.h"
#include "ui/history/history_detail_screen.h"
#include "ui/history/history_records.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/match_screen.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/tabs.h"

using brelvano::GameDetail;
using brelvano::HistoryDetailScreen;
using brelvano::HistoryScreen;
using brelvano::Ui;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* PICTURES = "history";  // build/test-output/history/

TEST(HistoryFiguresTest, MoneyFiguresAndTagsReadAsThePlayerExpects) {
  struct Case {
    // The change to the player's balance; its sign decides the prefix and the colour.
    double net;
    // The stake. 0 means a free game, while an empty value means the stake is not known, and the
    // two read differently when the net is 0.
    std::optional<double> entry;
    const char* currency;
    std::string text;
    bx::Color color;
  };
  // The text follows the net, not the entry: 8000 won on an entry of 10000 reads +$8.000.
  // Thousands are parted by a dot, and pesos carry the $ after the sign. "Gratis" needs both a net
  // of 0 and an entry of 0.
  const std::vector<Case> cases = {
      {0, 0.0, "COINS", "Gratis", Ui::MUTED},
      {-500, 500.0, "COINS", "-500 monedas", Ui::CORAL},
      {1400, 200.0, "COINS", "+1.400 monedas", Ui::GREEN},
      {8000, 10000.0, "COP", "+$8.000 COP", Ui::GREEN},
      {0, std::nullopt, "COINS", "0 monedas", Ui::MUTED},
      {300, 0.0, "COINS", "+300 monedas", Ui::GREEN},  // a free game that paid out says what it paid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto f = HistoryScreen::figure(c.net, c.entry, c.currency);
    EXPECT_EQ(f.text, c.text);
    EXPECT_EQ(f.color, c.color);
  }
  EXPECT_EQ(HistoryScreen::game_tag("WON").text, "Ganaste");
  // A game without a result yet counts as still being played, in amber.
  EXPECT_EQ(HistoryScreen::game_tag("").text, "En juego");
  EXPECT_EQ(HistoryScreen::game_tag("").color, Ui::AMBER);
  EXPECT_EQ(HistoryScreen::tournament_tag("REGISTERED").text, "En espera");
  EXPECT_EQ(HistoryScreen::tournament_tag("WITHDRAWN").text, "WITHDRAWN") << "an unlisted code as it comes";
  EXPECT_EQ(HistoryScreen::tournament_tag("WITHDRAWN").color, Ui::MUTED);
}

// Feeds shots as the server sends them through HistoryShot::from and checks the sentence for each.
// Ball 0 is the cue ball and is named "la blanca", the entry "x" is dropped because it is no
// number, and a foul of null or "" adds no sentence. A foul code without a translation is printed
// as it came.
TEST(HistoryDetailTextTest, ShotsReasonsAndFoulsAreWrittenOut) {
  const json shots = {{{"number", 1}, {"userId", 1}, {"pocketed", json::array()}, {"foul", nullptr}},
                      {{"number", 2}, {"userId", 1}, {"pocketed", {0, 3}}, {"foul", "CUE_BALL_POCKETED"}},
                      {{"number", 3}, {"userId", 2}, {"pocketed", {5}}, {"foul", "JUMPED_OFF"}},
                      {{"number", 4}, {"userId", 2}, {"pocketed", {9, "x", 12}}, {"foul", ""}}};
  std::vector<std::string> texts;
  for (const auto& s : shots) texts.push_back(HistoryDetailScreen::shot_text(brelvano::HistoryShot::from(s)));
  EXPECT_EQ(texts, (std::vector<std::string>{"Sin embocar", "Embocó la blanca, la 3. Falta: blanca embocada",
                                             "Embocó la 5. Falta: JUMPED_OFF", "Embocó la 9, la 12"}));
  EXPECT_EQ(HistoryScreen::reason("EIGHT_BALL_EARLY"), "La 8 cayó antes de tiempo");
  // Unlike a foul, a finish reason without a text of its own becomes a dash, so no raw code
  // reaches the player here.
  EXPECT_EQ(HistoryScreen::reason("FORCED"), "—");
  EXPECT_EQ(HistoryScreen::reason(""), "—");
}

TEST(HistoryDetailTextTest, FactsFollowTheGamesOriginMoneyAndStatistics) {
  using Fact = HistoryDetailScreen::Fact;
  // A lost table game seen by user 1 against user 7. The statistics are keyed by user id written
  // as a string, so the facts pick "1" for the player's line and "7" for the rival's. The cases
  // below copy this record and change single fields.
  const json base = {{"opponent", {{"id", 7}, {"username", "Ana"}}},
                     {"result", "LOST"},
                     {"finishReason", "EIGHT_BALL"},
                     {"startedAt", ""},
                     {"durationSeconds", 125},
                     {"origin", "TABLE"},
                     {"currency", "COINS"},
                     {"stake", 500},
                     {"settlement", {{"totalPot", 1000}, {"commission", 0}}},
                     {"net", -500},
                     {"stats", {{"1", {{"shots", 4}, {"pocketed", 2}, {"fouls", 1}}}, {"7", {{"shots", 5}, {"pocketed", 7}, {"fouls", 0}}}}}};
  const GameDetail table = GameDetail::from(base);
  EXPECT_EQ(HistoryDetailScreen::title(table), "Perdiste contra Ana");
  // The order of the facts is part of the check. An empty start time gives a dash, and 125 seconds
  // become 2:05.
  EXPECT_EQ(HistoryDetailScreen::facts(table, 1),
            (std::vector<Fact>{{"Final", "Bola 8 en la tronera cantada"},
                               {"Inicio", "—"},
                               {"Duración", "2:05"},
                               {"Origen", "Mesa del salón"},
                               {"Modalidad", "Fichas Virtuales"},
                               {"Entrada", "500 monedas"},
                               {"Bote", "1.000 monedas"},
                               {"Resultado", "-500 monedas"},
                               {"Tus tiros", "4, 2 embocadas, 1 faltas"},
                               {"Tiros de Ana", "5, 7 embocadas, 0 faltas"}}))
      << "a commission of 0 shows no line";

  // The copy keeps its stake, pot and net, so the missing money lines come from the origin alone.
  // It also keeps the statistics of user 7, yet without an opponent there is no line for them, and
  // the title falls back to "Rival".
  json tour = base;
  tour["origin"] = "TOURNAMENT";
  tour.erase("opponent");
  tour["finishReason"] = "SOMETHING_NEW";
  const GameDetail t = GameDetail::from(tour);
  EXPECT_EQ(HistoryDetailScreen::title(t), "Perdiste contra Rival");
  EXPECT_EQ(HistoryDetailScreen::facts(t, 1),
            (std::vector<Fact>{{"Final", "—"}, {"Inicio", "—"}, {"Duración", "2:05"}, {"Origen", "Torneo"},
                               {"Tus tiros", "4, 2 embocadas, 1 faltas"}}))
      << "no money lines, and no rival line without a rival";

  // Free entry, but with a commission, to show that the two are decided separately.
  json free = base;
  free["stake"] = 0;
  free["origin"] = "CHALLENGE";
  free["settlement"] = {{"totalPot", 0}, {"commission", 30}};
  const auto facts = HistoryDetailScreen::facts(GameDetail::from(free), 1);
  EXPECT_EQ(facts[3], (Fact{"Origen", "Invitación directa"}));
  EXPECT_EQ(facts[4], (Fact{"Modalidad", "Gratis"}));
  EXPECT_EQ(facts[5], (Fact{"Entrada", "Gratis"}));
  // The commission sits at index 7, right after the pot at index 6, which keeps its line although
  // it is 0 here.
  EXPECT_EQ(facts[7], (Fact{"Comisión", "30 monedas"}));
}

// Signs in through the suite and adds two helpers: one opens the history and waits for its load,
// the other builds a game record in the server's form.
struct HistoryScreenTest : test::SignedInSuite {
  // Pushes the screen and waits until it is on top and its loading text is gone; the text alone
  // would also be absent before the screen has arrived. Failures are EXPECTs because an ASSERT
  // cannot be used in a function that returns a value, so callers check the pointer themselves.
  // The app keeps ownership of the screen.
  static HistoryScreen* open(AppHarness& h) {
    h.app().push(std::make_unique<HistoryScreen>());
    EXPECT_TRUE(h.step_until([&] { return h.top_is<HistoryScreen>() && !h.shows("Cargando…"); }, "the history"));
    h.wait(0.8);
    return h.top_as<HistoryScreen>();
  }
  // Everything that tells games apart derives from the id: game 23 is played against user 73,
  // "Rival 23", with avatar_05 (2 + 23 % 5) and lasts 323 seconds. The remainder keeps the avatar
  // number between 2 and 6, so a single digit always follows the 0.
  static json game(int id, const char* result, double net, std::optional<double> stake) {
    json g = {{"id", id}, {"result", result}, {"opponent", {{"id", 50 + id}, {"username", "Rival " + std::to_string(id)}, {"avatar", "avatar_0" + std::to_string(2 + id % 5)}}},
              {"startedAt", "2026-03-05T15:04:00Z"}, {"durationSeconds", 300 + id}, {"net", net}, {"currency", "COINS"},
              {"origin", "TABLE"}, {"finishReason", "EIGHT_BALL"}, {"shots", json::array()}};
    // An empty stake is sent as an explicit null, not left out of the record.
    g["stake"] = stake ? json(*stake) : json(nullptr);
    return g;
  }
};

TEST_F(HistoryScreenTest, TheDemoPlayersGamesAndTournamentsListWithTheirDetail) {
  auto h = signed_in("history_demo");
  HistoryScreen* s = open(*h);
  ASSERT_TRUE(s);
  for (const char* t : {"Ganaste", "Perdiste", "Cancelada", "contra Valentina", "Detalle"}) EXPECT_TRUE(h->shows(t)) << t;
  EXPECT_FALSE(h->shows("Siguiente")) << "one page shows no pager";
  h->shot("history_games", PICTURES);

  ASSERT_TRUE(h->press("Torneos"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Campeón"); }, "the tournaments"));
  h->wait(0.8);
  EXPECT_TRUE(h->shows("Devuelto"));
  EXPECT_TRUE(h->shows("Ver sala"));
  // Searched as a fragment of the screen's text, because the phrase follows other words within its
  // label.
  EXPECT_NE(h->screen_text().find(", salió en semifinal"), std::string::npos);
  h->shot("history_tournaments", PICTURES);
  ASSERT_TRUE(h->press("Ver sala"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::TournamentScreen>(); }, "the tournament room"));
  // The row's room is one the stand-in holds, not a missing one.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Terminado"); }, "the finished room's own page"));
  h->wait(0.5);
  h->shot("history_tournament_room", PICTURES);
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<HistoryScreen>(); }, "back on the history"));

  ASSERT_TRUE(h->press("Partidas"));
  // Coming back to the games tab loads them again, so the button has to be waited for before it is
  // pressed.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Detalle"); }, "the games again"));
  h->wait(0.5);
  ASSERT_TRUE(h->press("Detalle"));
  // Both conditions are needed: the detail screen is on top before its game has been loaded, and
  // "Final" appears with the facts.
  ASSERT_TRUE(h->step_until([&] { return h->top_is<HistoryDetailScreen>() && h->shows("Final"); }, "the detail"));
  h->wait(0.5);
  EXPECT_TRUE(h->shows("Tus tiros"));
  EXPECT_TRUE(h->shows("Tú"));
  h->shot("history_detail", PICTURES);
  h->back();
  EXPECT_TRUE(h->step_until([&] { return h->top_is<HistoryScreen>(); }, "back on the list"));
}

TEST_F(HistoryScreenTest, ThePagerStepsThroughPagesAndAChangeOfTabStartsAtPageOne) {
  json games = json::array();
  // 23 games fill three pages, so there is a first, a middle and a last one to test the buttons
  // on. Every third game is a loss of 500, the others win 400.
  for (int i = 1; i <= 23; ++i) games.push_back(game(i, i % 3 == 0 ? "LOST" : "WON", i % 3 == 0 ? -500 : 400, 500.0));
  server->control("history", {{"email", EMAIL}, {"games", games}, {"tournaments", json::array()}});
  auto h = signed_in("history_pages");
  HistoryScreen* s = open(*h);
  ASSERT_TRUE(s);
  EXPECT_TRUE(h->shows("Página 1 de 3"));
  // find returns a general node. The cast gives null when the text is missing or belongs to
  // something other than a button, which the ASSERT below catches.
  auto* back = dynamic_cast<bx::Button*>(h->find("Anterior"));
  auto* next = dynamic_cast<bx::Button*>(h->find("Siguiente"));
  ASSERT_TRUE(back && next);
  EXPECT_TRUE(back->disabled());
  EXPECT_FALSE(next->disabled());
  ASSERT_TRUE(h->press("Siguiente"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 2 de 3"); }, "page 2"));
  EXPECT_EQ(s->page(), 2);
  h->wait(0.8);
  h->shot("history_page_2", PICTURES);
  ASSERT_TRUE(h->press("Siguiente"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 3 de 3"); }, "page 3"));
  // The last page disables the forward button, as the first page did with the backward one.
  EXPECT_TRUE(dynamic_cast<bx::Button*>(h->find("Siguiente"))->disabled());
  EXPECT_TRUE(h->shows("contra Rival 23"));

  // Returning to page 2 first matters: the change of tab then starts from a page other than 1, so
  // page() == 1 afterwards proves a reset.
  ASSERT_TRUE(h->press("Anterior"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 2 de 3"); }, "page 2 again"));
  ASSERT_TRUE(h->press("Torneos"));
  ASSERT_TRUE(h->step_until([&] { return s->tab() == 1 && h->shows("Todavía no has jugado torneos."); },
                            "the empty tournaments"));
  EXPECT_EQ(s->page(), 1);
  // Checks what was asked of the server, not just the page number on the screen. Each matching
  // request overwrites the flag, so the latest one decides; query values arrive as strings, hence
  // "1".
  bool asked_first = false;
  const json requests = server->control("requests");
  for (const auto& r : requests["requests"])
    if (r["path"] == "/tournaments/history") asked_first = r["query"]["page"] == "1";
  EXPECT_TRUE(asked_first) << "the tournaments load from their first page ";
  EXPECT_FALSE(h->shows("Siguiente"));
}

TEST_F(HistoryScreenTest, RowsShowTheirRivalMoneyAndStateAndAFailedLoadOffersARetry) {
  // With a stake and a net of 0 this is also the one free game in the list, which makes "Gratis"
  // below belong to this row.
  json missing = game(4, "WON", 0, 0.0);
  missing["opponent"] = nullptr;
  const json games = {game(1, "LOST", -500, 500.0), game(2, "PLAYING", 0, 100.0), game(3, "CANCELLED", 0, 100.0), missing};
  server->control("history", {{"email", EMAIL}, {"games", games}, {"tournaments", json::array()}});
  // Makes the load of the history fail with a 503. The answer is used up by that load, so the
  // retry gets the real games.
  server->control("script", {{"path", "/game/history"}, {"status", 503}, {"body", {{"message", "x"}}}});
  auto h = signed_in("history_rows");
  h->app().push(std::make_unique<HistoryScreen>());
  ASSERT_TRUE(h->step_until([&] { return h->shows("Reintentar"); }, "the failed load"));
  // A failed load shows the retry button without a pager.
  EXPECT_FALSE(h->shows("Anterior"));
  ASSERT_TRUE(h->press("Reintentar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("contra Rival 1"); }, "the rows"));
  h->wait(0.8);
  auto* lost = dynamic_cast<bx::Label*>(h->find("-500 monedas"));
  ASSERT_TRUE(lost);
  // The colours come from the same rules as the figures and tags tested above, here read from the
  // labels on the screen.
  EXPECT_EQ(lost->color(), Ui::CORAL);
  auto* playing = dynamic_cast<bx::Label*>(h->find("En juego"));
  ASSERT_TRUE(playing);
  EXPECT_EQ(playing->color(), Ui::AMBER);
  EXPECT_TRUE(h->shows("contra —")) << "a game without a rival";
  auto* free = dynamic_cast<bx::Label*>(h->find("Gratis"));
  ASSERT_TRUE(free);
  EXPECT_EQ(free->color(), Ui::MUTED);
  h->shot("history_rows", PICTURES);
}

TEST_F(HistoryScreenTest, TheDetailOfAGameWithoutShotsSaysSoAndAMissingGameOffersARetry) {
  // A cancelled game with no rival and an empty list of shots. The detail writes "Rival" in its
  // title where the list writes a dash.
  json quiet = game(5, "CANCELLED", 0, 0.0);
  quiet["opponent"] = nullptr;
  quiet["finishReason"] = "OPPONENT_NEVER_JOINED";
  server->control("history", {{"email", EMAIL}, {"games", {quiet}}});
  auto h = signed_in("history_detail_empty");
  // Opens the detail by its id alone, without going through the list, so the screen has to load
  // the whole game itself.
  h->app().push(std::make_unique<HistoryDetailScreen>(5));
  ASSERT_TRUE(h->step_until([&] { return h->shows("No hubo tiros en esta partida."); }, "the empty detail"));
  EXPECT_TRUE(h->shows("Partida #5"));
  EXPECT_TRUE(h->shows("Partida cancelada contra Rival"));
  EXPECT_TRUE(h->shows("Faltó un jugador por entrar"));
  h->shot("history_detail_no_shots", PICTURES);
  // The history set above holds only game 5, so 777 is answered as missing and the screen offers a
  // retry in place of the facts.
  h->app().push(std::make_unique<HistoryDetailScreen>(777));
  ASSERT_TRUE(h->step_until([&] { return h->shows("No encontramos esa partida."); }, "the missing game"));
  EXPECT_TRUE(h->shows("Reintentar"));
}

// Plays a match to its end on the server and reaches its detail in two ways: by the button on the
// result, and by opening the same room once it is over. Both must lead to the same game.
TEST_F(HistoryScreenTest, AFinishedMatchOpensItsDetailFromTheResultAndFromAJoinThatCameTooLate) {
  auto h = signed_in("history_from_match", ONLINE);
  const json room = server->control("world/room", {{"seats", {h->session().id(), "rival"}}});
  const std::string room_id = room.value("roomId", std::string());
  server->control("realtime/emit", {{"namespace", "/game-table"}, {"event", "game:start"}, {"payload", {{"roomId", room_id}}}});
  // The screen comes up before the match's state has arrived, so valid is awaited too.
  ASSERT_TRUE(h->step_until([&] { auto* m = h->top_as<brelvano::MatchScreen>(); return m && m->state().valid; },
                            "the match"));
  server->control("world/end", {{"roomId", room_id}, {"winnerId", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return h->top_as<brelvano::MatchScreen>()->settled; }, "the result overlay"));
  h->wait(0.5);
  ASSERT_TRUE(h->press("Ver detalle"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<HistoryDetailScreen>() && h->shows("Final"); }, "the detail"));
  // Kept to compare with the second way in at the end of the test; it must be a real id, greater
  // than 0.
  const std::int64_t game = h->top_as<HistoryDetailScreen>()->game_id;
  EXPECT_GT(game, 0);
  // The title ends with the rival's name, so only its beginning is looked for.
  EXPECT_NE(h->screen_text().find("Ganaste contra "), std::string::npos);
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MatchScreen>(); }, "back on the result"));

  // Joining the finished room again sends the player home with the game's detail over it.
  h->app().open_match("");
  h->app().home();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home"));
  // The room is over by now, so the app must end on the detail screen instead of a match.
  h->app().open_match(room_id);
  ASSERT_TRUE(h->step_until([&] { return h->top_is<HistoryDetailScreen>(); }, "the detail over home"));
  EXPECT_EQ(h->top_as<HistoryDetailScreen>()->game_id, game);
}

}  // namespace
