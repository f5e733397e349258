#include <gtest/gtest.h>

#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "tournaments_fixture.h"
#include "ui/tournaments/carousel.h"
#include "ui/tournaments/table_card.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/widgets/tabs.h"

using brelvano::Carousel;
using brelvano::TableCard;
using brelvano::TournamentScreen;
using brelvano::TournamentsScreen;
using cuptest::CupTest;
using cuptest::PICTURES;
using nlohmann::json;

namespace {
// Keeps the order of the cards on screen, so comparing the result checks sorting and filtering as
// well as membership.
std::vector<std::int64_t> ids(TournamentsScreen* l) {
  std::vector<std::int64_t> out;
  for (TableCard* c : l->cards()) out.push_back(c->data().id);
  return out;
}
}  // namespace

TEST_F(CupTest, TheLobbyShowsTheCategoriesTheirTabsAndTheCentredCategorysRooms) {
  auto h = signed_in("cups_lobby");
  TournamentsScreen* l = lobby(*h);
  ASSERT_TRUE(l);
  // Free first, then real money, then coins, each in the server's order.
  EXPECT_EQ(ids(l), (std::vector<std::int64_t>{1, 3, 2, 4}));
  EXPECT_EQ(l->shown_tabs(), (std::vector<std::string>{"", "FREE", "REAL_MONEY", "VIRTUAL_COINS"}));
  EXPECT_TRUE(l->tab_strip()->visible());
  EXPECT_TRUE(h->shows("Todos"));
  EXPECT_TRUE(h->shows("Fichas virtuales"));
  EXPECT_EQ(l->current(), 1);
  EXPECT_EQ(l->rooms_title()->text(), "Salas de Copa de bienvenida");
  EXPECT_TRUE(h->shows("1 de 4 jugadores"));
  EXPECT_TRUE(h->shows("Empieza al llenarse"));
  EXPECT_TRUE(h->shows("1 esperando, 3 cupos libres"));
  // One room takes a cell and two blanks keep it to a third of the width.
  EXPECT_EQ(l->grid()->child_count(), 3);
  h->wait(0.6);
  h->shot("lobby", PICTURES);

  // The coin cup: its room being played and its open room, live.
  l->carousel()->go(2);
  // current() may turn to 2 before that category's rooms have arrived, so the text is waited for
  // as well.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Seguir") && l->current() == 2; }, "the coin cup's rooms"));
  EXPECT_TRUE(h->shows("5 esperando, 8 en juego"));
  EXPECT_TRUE(h->shows("5 de 8 jugadores"));
  h->wait(0.6);
  h->shot("lobby_running_room", PICTURES);
  EXPECT_EQ(watches().back(), (json{{"categoryId", 2}}));

  // The chosen tab and category outlive the screen for the run.
  ASSERT_TRUE(h->press("Fichas virtuales"));
  ASSERT_TRUE(h->step_until([&] { return ids(l) == std::vector<std::int64_t>{2, 4}; }, "the coin tab"));
  // The index is a place in the filtered row while current() is a category id: the coin cup, id 2,
  // stood at index 2 among all four cards and stands at 0 under its own tab.
  EXPECT_EQ(l->carousel()->index(), 0);
  EXPECT_EQ(l->current(), 2);
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home"));
  TournamentsScreen* again = lobby(*h);
  ASSERT_TRUE(again);
  EXPECT_EQ(ids(again), (std::vector<std::int64_t>{2, 4}));
  EXPECT_EQ(again->current(), 2);
  // Counted from 0, tab 3 is VIRTUAL_COINS, the last of the four keys checked at the start.
  EXPECT_EQ(again->tabs()->index(), 3);
}

TEST_F(CupTest, AQuickRunAcrossTheCardsSendsOneWatchAndOneRequestForTheLastCentredCategory) {
  auto h = signed_in("cups_debounce");
  TournamentsScreen* l = lobby(*h);
  ASSERT_TRUE(l);
  // Lets the watch and the request of the lobby's own opening go out first; counted later, they
  // would look like part of the run.
  h->wait(0.5);
  const size_t sent = watches().size();
  const int asked = requests_of("GET", "/tournaments/categories/2/rooms") + requests_of("GET", "/tournaments/categories/3/rooms") +
                    requests_of("GET", "/tournaments/categories/4/rooms");
  Carousel* c = l->carousel();
  // Indexes 1, 2 and 3 are the categories 3, 2 and 4. Two frames between the moves are too few for
  // a passed card to count as chosen.
  c->go(1);
  h->frames(2);
  c->go(2);
  h->frames(2);
  c->go(3);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Salas de Copa de maestros"); }, "the masters' cup"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("9 de 16 jugadores"); }, "its room"));
  // Gives a late second watch or request time to arrive, so that the counts below would show it.
  h->wait(0.5);
  const json now = watches();
  ASSERT_EQ(now.size(), sent + 1);
  EXPECT_EQ(now.back(), (json{{"categoryId", 4}}));
  EXPECT_EQ(requests_of("GET", "/tournaments/categories/4/rooms"), 1);
  EXPECT_EQ(requests_of("GET", "/tournaments/categories/2/rooms") + requests_of("GET", "/tournaments/categories/3/rooms") +
                requests_of("GET", "/tournaments/categories/4/rooms"),
            asked + 1);

  // Arrows, wheel and keys move it too; the ends hold.
  c->go(0);
  h->wait(0.6);
  EXPECT_TRUE(c->previous()->disabled());
  const bx::vec2 mid = c->to_global(c->size() * 0.5f);
  h->wheel_at(mid, -1);
  h->wait(0.6);
  EXPECT_EQ(c->index(), 1);
  // A tap on the card right of the centre moves one card right.
  h->click_at(mid + bx::vec2(c->step(), 0));
  h->wait(0.6);
  EXPECT_EQ(c->index(), 2);
  // A long drag left stops a third of a card past the last one, then settles on it.
  h->pointer(mid, true);
  // From card 2 the ten moves add up to 1600 px to the left, more than the one card that remains,
  // so the position is held at 3 + 0.35. A frame after each move lets the carousel take it in.
  for (int i = 1; i <= 10; ++i) {
    h->move_pointer(mid - bx::vec2(i * 160.0f, 0));
    h->frames(1);
  }
  EXPECT_NEAR(c->position(), 3.35, 1e-6);
  // Released where the tenth move ended, 10 * 160 = 1600, so letting go adds no movement of its
  // own.
  h->pointer(mid - bx::vec2(1600, 0), false);
  h->wait(0.7);
  EXPECT_EQ(c->index(), 3);
  EXPECT_DOUBLE_EQ(c->position(), 3.0);
  EXPECT_TRUE(c->next()->disabled());
}

TEST_F(CupTest, LiveCategoriesRefillTheCardsInPlaceAndANewOrderRebuildsThemKeepingTheCurrentOne) {
  auto h = signed_in("cups_live");
  TournamentsScreen* l = lobby(*h);
  ASSERT_TRUE(l);
  l->carousel()->go(2);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Seguir"); }, "the coin cup's rooms"));
  // The pointers are kept, not the contents: equality later proves that the same cards were
  // refilled rather than replaced.
  const std::vector<TableCard*> before = l->cards();
  const int watched = static_cast<int>(watches().size());

  auto cat = [](int id, const char* name, int amount, int registered) {
    return json{{"id", id}, {"name", name}, {"amount", amount}, {"currency", "COINS"}, {"prize", amount * 7},
                {"seats", 8}, {"registered", registered}, {"freeSeats", 8 - registered}, {"status", "FILLING"}};
  };
  // The ids keep the order 1, 3, 2, 4 already on screen, which is what lets the cards stay. The
  // coin cup now has 7 registered, leaving 8 - 7 = 1 seat free, the text waited for below.
  const json same = {cat(1, "Copa de bienvenida", 0, 2), cat(3, "Copa de pesos", 5000, 2), cat(2, "Copa de fichas", 200, 7),
                     cat(4, "Copa de maestros", 1000, 9)};
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/game-table"}, {"event", "tournament:categories"}, {"payload", {{"categories", same}}}},
                         [&] { return h->shows("7 esperando, 1 cupos libres"); }));
  EXPECT_EQ(l->cards(), before);
  EXPECT_EQ(l->carousel()->index(), 2);
  EXPECT_EQ(static_cast<int>(watches().size()), watched);

  // A new order, and the coin tab's categories only: the coin cup stays centred and current.
  const json reordered = {cat(4, "Copa de maestros", 1000, 9), cat(2, "Copa de fichas", 200, 7)};
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/game-table"}, {"event", "tournament:categories"}, {"payload", {{"categories", reordered}}}},
                         [&] { return l->cards().size() == 2; }));
  EXPECT_EQ(ids(l), (std::vector<std::int64_t>{4, 2}));
  // The index goes from 2 to 1 to keep id 2 centred; left at 2 it would point past the two
  // remaining cards.
  EXPECT_EQ(l->carousel()->index(), 1);
  EXPECT_EQ(l->current(), 2);
  EXPECT_FALSE(l->tab_strip()->visible());  // one modality only

  // Live rooms of the current category rebuild the grid at once; others are ignored.
  const json room = {{"id", 900}, {"name", "Sala 9"}, {"players", 3}, {"seats", 8}, {"status", "OPEN"}, {"amount", 200}, {"currency", "COINS"}};
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/game-table"}, {"event", "tournament:rooms"},
                              {"payload", {{"categoryId", 2}, {"rooms", json::array({room})}}}},
                         [&] { return h->shows("Sala 9"); }));
  // An empty list for category 4 would clear the grid if its categoryId were not compared with the
  // current one. Being ignored, it gives nothing to wait for, hence the fixed wait.
  server->control("realtime/emit", {{"namespace", "/game-table"}, {"event", "tournament:rooms"},
                                    {"payload", {{"categoryId", 4}, {"rooms", json::array()}}}});
  h->wait(0.4);
  EXPECT_TRUE(h->shows("Sala 9"));
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/game-table"}, {"event", "tournament:rooms"},
                              {"payload", {{"categoryId", 2}, {"rooms", json::array()}}}},
                         [&] { return !h->shows("Sala 9"); }));
  EXPECT_EQ(l->rooms_title()->text(), "Salas de Copa de fichas: abriendo una nueva…");

  // No categories at all.
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/game-table"}, {"event", "tournament:categories"}, {"payload", {{"categories", json::array()}}}},
                         [&] { return h->shows("Ahora no hay torneos abiertos."); }));
  EXPECT_FALSE(l->carousel()->visible());
  EXPECT_EQ(l->current(), 0);
}

TEST_F(CupTest, AFailedLoadOffersARetryAndACoveredLobbyNeverTakesTheWatch) {
  // Set before signing in, so that the lobby's first load meets the error. The test never lifts
  // it, and the retry still has to succeed.
  server->control("script", {{"path", "/tournaments/categories"}, {"status", 500}});
  auto h = signed_in("cups_failed");
  ASSERT_TRUE(h->press("VER TORNEOS"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Reintentar"); }, "the error"));
  EXPECT_TRUE(h->shows("El servidor tuvo un problema. Inténtalo de nuevo."));
  h->shot("lobby_error", PICTURES);
  ASSERT_TRUE(h->press("Reintentar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ver sala"); }, "the lobby after the retry"));
  TournamentsScreen* l = h->top_as<TournamentsScreen>();

  // The room page over the lobby; a reconnection reloads both, and the watch stays the page's.
  ASSERT_TRUE(h->press("Ver sala"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<TournamentScreen>() && h->shows("Participantes"); }, "the room page"));
  const std::int64_t room = h->top_as<TournamentScreen>()->id();
  server->control("realtime/restart", {{"down_ms", 200}});
  // Going offline is awaited first, because a check for online alone would pass at once on the old
  // connection.
  ASSERT_TRUE(h->step_until([&] { return !h->realtime().online(); }, "offline"));
  ASSERT_TRUE(h->step_until([&] { return h->realtime().online(); }, "back online"));
  h->wait(1.0);
  EXPECT_GE(l->asked(), 2);
  // Had the covered lobby sent a watch of its own while reloading, the last one would hold a
  // categoryId instead.
  EXPECT_EQ(watches().back(), (json{{"tournamentId", room}}));
  EXPECT_EQ(h->app().watched().tournament_id, room);
}

TEST_F(CupTest, ThePlayersRoomStandsInTheBannerAndInItsCellAndTheBannerLeadsBackToIt) {
  server->control("tournaments/config", {{"fillStepMs", -1}});
  auto h = signed_in("cups_banner");
  TournamentsScreen* l = lobby(*h);
  ASSERT_TRUE(l);
  EXPECT_FALSE(l->banner()->visible()) << "in no room yet";
  EXPECT_FALSE(shows_part(*h, ", la tuya"));
  ASSERT_TRUE(h->press("Ver sala"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirme"); }, "the free cup's room"));
  const std::int64_t id = h->top_as<TournamentScreen>()->id();
  ASSERT_TRUE(h->press("Inscribirme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirte al torneo"); }, "the entry confirmation"));
  ASSERT_TRUE(h->press("Inscribirme"));
  // Waits for the page's button and for the app's own record, so that going back does not overtake
  // the registration.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Retirarme") && h->app().tournament().id == id; }, "registered"));

  h->back();
  // Comparing with l checks that the covered lobby itself comes back, updated, and not a new one.
  ASSERT_TRUE(h->step_until([&] { return h->top() == l && l->banner()->visible() && h->shows("Sala 1, la tuya"); },
                            "the lobby with the player's room"));
  EXPECT_TRUE(h->shows("Estás en Copa de bienvenida, Sala 1: 2 de 4 jugadores"));
  EXPECT_TRUE(h->shows("2 de 4 jugadores"));
  ASSERT_TRUE(h->step_until([&] { return h->toasts().empty(); }, "the toasts gone"));
  h->wait(0.6);
  h->shot("lobby_my_room", PICTURES);

  ASSERT_TRUE(h->press("Ir a mi sala"));
  ASSERT_TRUE(h->step_until(
      [&] {
        // The lobby is still on top during the first polls, so the page can be null here.
        auto* page = h->top_as<TournamentScreen>();
        return page && page->id() == id && h->shows("Retirarme");
      },
      "the player's room again"));
}
