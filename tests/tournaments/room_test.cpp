#include <gtest/gtest.h>

#include "platform/gui/label.h"
#include "tournaments_fixture.h"
#include "ui/match/match_screen.h"
#include "ui/shell/modal.h"
#include "ui/tournaments/bracket_view.h"
#include "ui/tournaments/carousel.h"
#include "ui/tournaments/champion_modal.h"
#include "ui/tournaments/tournament_screen.h"

using brelvano::BracketView;
using brelvano::ChampionModal;
using brelvano::MatchScreen;
using brelvano::TournamentScreen;
using brelvano::TournamentsScreen;
using cuptest::CupTest;
using cuptest::PICTURES;
using nlohmann::json;

namespace {
std::int64_t demo_id(test::AppHarness& h) { return h.session().id(); }
// Reads the session's wallet anew on each call, so polling it sees a charge or a refund as soon as
// it lands.
std::int64_t coins(test::AppHarness& h) { return h.session().wallet().coins; }
}  // namespace

TEST_F(CupTest, RegisteringFillsTheRoomDrawsTheBracketAndPlaysThroughToTheChampionsDialog) {
  server->control("tournaments/config", {{"fillStepMs", 300}, {"readyMs", 9000}, {"botMatchMs", 300}});
  auto h = signed_in("cups_play");
  ASSERT_TRUE(lobby(*h));
  ASSERT_TRUE(h->press("Ver sala"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirme"); }, "the free cup's room"));
  auto* page = h->top_as<TournamentScreen>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title_label->text(), "Copa de bienvenida, Sala 1");
  EXPECT_TRUE(h->shows("Participantes"));
  EXPECT_TRUE(h->shows("Cupo libre"));
  EXPECT_TRUE(h->shows("Sin premio"));
  EXPECT_TRUE(h->shows("No tiene"));
  EXPECT_TRUE(h->shows("1 de 4"));
  // Opening the page moves the watch from the lobby's category to this room.
  EXPECT_EQ(h->app().watched().tournament_id, page->id());
  h->wait(0.4);
  h->shot("room_before_draw", PICTURES);

  ASSERT_TRUE(h->press("Inscribirme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirte al torneo"); }, "the entry confirmation"));
  EXPECT_TRUE(h->shows("Copa de bienvenida, Sala 1"));
  h->wait(0.4);
  h->shot("register_confirm", PICTURES);
  // The page and its dialog both have a button with this label. The wait for the dialog's title
  // makes sure that this second press confirms, rather than opening the dialog again.
  ASSERT_TRUE(h->press("Inscribirme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Retirarme"); }, "registered"));
  // The room's live update may come before the answer and its toast.
  EXPECT_TRUE(h->step_until([&] { return toasted(*h, "Inscripción lista. Te avisamos cuando empiece."); }, "the toast"));
  EXPECT_EQ(h->app().tournament().id, page->id());

  // Computer players fill the room; the draw comes with its notice and the bracket.
  ASSERT_TRUE(h->step_until([&] { return page->bracket() != nullptr; }, "the draw"));
  EXPECT_TRUE(toasted(*h, "Sala completa: el torneo empieza. Tu partida se abrirá sola."));
  // The checks from here to the picture have to finish before the match opens by itself.
  ASSERT_TRUE(h->step_until([&] { return page->clock()->text().find(" en ") != std::string::npos; }, "the countdown"));
  // rfind with position 0 tests for a prefix. The opponent's name after it depends on the draw, so
  // it is left out.
  EXPECT_EQ(page->clock_text().rfind("Semifinal contra ", 0), 0u);
  // Four seats make two rounds: two semifinals and the final.
  EXPECT_EQ(page->bracket()->rounds(), 2);
  ASSERT_TRUE(h->step_until([&] { return h->toasts().empty(); }, "the toasts gone"));
  EXPECT_TRUE(h->shows("Semifinal"));
  EXPECT_TRUE(h->shows("Final"));
  EXPECT_TRUE(h->shows("Por definir"));
  h->wait(0.4);
  h->shot("room_after_draw", PICTURES);

  // The first match opens from its notice; the player wins it.
  ASSERT_TRUE(h->step_until([&] { return h->top_is<MatchScreen>(); }, "the semifinal", 900));
  // Both matches use the same screen type, so this id is what later tells the final from the
  // semifinal.
  const std::string semi = h->top_as<MatchScreen>()->room_id;
  // The match screen can be on top before its state arrives; the tournament id below is read from
  // that state.
  ASSERT_TRUE(h->step_until([&] { return h->top_as<MatchScreen>()->state().valid; }, "the semifinal's state"));
  EXPECT_EQ(h->top_as<MatchScreen>()->state().tournament_id, page ? h->app().tournament().id : 0);
  // The server ends the match with the player as winner, which skips the play itself.
  server->control("world/end", {{"roomId", semi}, {"winnerId", demo_id(*h)}});
  ASSERT_TRUE(h->step_until([&] { return h->shows("Avanzas"); }, "the semifinal's result"));
  EXPECT_TRUE(h->shows("Volver al torneo"));
  h->wait(0.3);
  h->shot("semifinal_result", PICTURES);
  ASSERT_TRUE(h->press("Volver al torneo"));
  // From here the page is looked up afresh, so nothing below depends on the earlier pointer.
  ASSERT_TRUE(h->step_until([&] { return h->top_is<TournamentScreen>() && h->top_as<TournamentScreen>()->built(); }, "back at the room"));
  // The depth is 2 here and again at the end with the lobby on top: going through matches and
  // rooms must not pile up screens.
  EXPECT_EQ(h->app().depth(), 2);

  // The final: its result says champion, and the champion's dialog follows it.
  ASSERT_TRUE(h->step_until([&] { return h->top_is<MatchScreen>() && h->top_as<MatchScreen>()->room_id != semi; }, "the final", 1200));
  ASSERT_TRUE(h->step_until([&] { return h->top_as<MatchScreen>()->state().valid; }, "the final's state"));
  server->control("world/end", {{"roomId", h->top_as<MatchScreen>()->room_id}, {"winnerId", demo_id(*h)}});
  ASSERT_TRUE(h->step_until([&] { return h->shows("Campeón"); }, "the final's result"));
  // The cast is needed because has_modal() would be satisfied by another dialog too.
  ASSERT_TRUE(h->step_until([&] { return dynamic_cast<ChampionModal*>(h->app().top_modal()) != nullptr; }, "the champion's dialog"));
  EXPECT_TRUE(h->shows("Campeón del torneo"));
  EXPECT_TRUE(h->shows("Torneo gratis: te llevas el título"));
  EXPECT_TRUE(h->shows("GRATIS"));
  h->wait(0.9);
  h->shot("champion_free", PICTURES);
  ASSERT_TRUE(h->press("Seguir"));
  // The match result behind the dialog has the next button to press, so the dialog has to be gone
  // first.
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal(); }, "the dialog closed"));
  h->wait(0.5);
  ASSERT_TRUE(h->press("Volver al torneo"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<TournamentScreen>() && h->shows("¡Ganaste el torneo!"); }, "the finished room"));
  EXPECT_TRUE(h->shows("Ver otras salas"));
  // An id of 0 means that the player is in no tournament.
  EXPECT_EQ(h->app().tournament().id, 0);
  h->wait(1.0);
  h->shot("room_finished", PICTURES);
  ASSERT_TRUE(h->press("Ver otras salas"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<TournamentsScreen>(); }, "the lobby"));
  EXPECT_EQ(h->app().depth(), 2);
}

TEST_F(CupTest, ARoomThatFilledMeanwhileMovesTheRegistrationAndWithdrawingGivesTheEntryBack) {
  server->control("tournaments/config", {{"fillStepMs", -1}});
  auto h = signed_in("cups_moved");
  TournamentsScreen* l = lobby(*h);
  ASSERT_TRUE(l);
  l->carousel()->go(2);
  // The free cup already shows "Ver sala", so that text alone would pass at once; "Seguir" tells
  // that the grid now holds the coin cup's rooms.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Seguir") && h->shows("Ver sala"); }, "the coin cup's rooms"));
  ASSERT_TRUE(h->press("Ver sala"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirme"); }, "the open room"));
  auto* page = h->top_as<TournamentScreen>();
  // Copied now, because the same page takes on another room's id when the registration moves.
  const std::int64_t asked = page->id();
  EXPECT_TRUE(h->shows("5 de 8"));
  EXPECT_TRUE(h->shows("1.440 monedas"));
  const std::int64_t before = coins(*h);

  ASSERT_TRUE(h->press("Inscribirme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirte al torneo"); }, "the entry confirmation"));
  EXPECT_TRUE(shows_part(*h, "Si te retiras antes de que empiece, recuperas todo. Cuando la sala se llena, la inscripción ya no se devuelve."));
  // The room is filled while the confirmation is open, so the client still asks for a seat that is
  // gone by the time the request arrives.
  server->control("tournaments/fill", {{"tournamentId", asked}});
  ASSERT_TRUE(h->press("Inscribirme"));
  ASSERT_TRUE(h->step_until([&] { return page->id() != asked; }, "the registration moved"));
  const std::string moved_to = page->record().name;
  EXPECT_TRUE(toasted(*h, "Esa sala se llenó. Quedaste en " + moved_to + "."));
  EXPECT_EQ(page->title_label->text(), "Copa de fichas, " + moved_to);
  // Without this the page would keep listening to the full room and miss the updates of its own.
  ASSERT_TRUE(h->step_until([&] { return h->app().watched().tournament_id == page->id(); }, "the watch follows"));
  // One entry of 200 is charged, although two rooms were involved.
  ASSERT_TRUE(h->step_until([&] { return coins(*h) == before - 200; }, "the entry charged"));
  // The player is alone in the new room: 8 seats - 1 = 7 missing.
  EXPECT_TRUE(h->shows("Estás dentro. Faltan 7 jugadores."));

  // Registered here, the free cup's room is closed to the player.
  const json free_room = room_of("Copa de bienvenida", "OPEN");
  // Pushed directly, without passing through the lobby, so the page itself has to find out that
  // the player is registered elsewhere.
  h->app().push(std::make_unique<TournamentScreen>(free_room["id"].get<std::int64_t>()));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ya estás en " + moved_to + " de Copa de fichas"); }, "the other room's reason"));
  EXPECT_FALSE(h->shows("Inscribirme"));
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_as<TournamentScreen>() == page; }, "back at the coin room"));

  ASSERT_TRUE(h->press("Retirarme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Retirarte de la sala"); }, "the withdrawal confirmation"));
  EXPECT_TRUE(h->shows("Tu cupo queda libre y recuperas 200 monedas."));
  h->shot("leave_confirm", PICTURES);
  ASSERT_TRUE(h->press("Retirarme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirme"); }, "withdrawn"));
  EXPECT_TRUE(h->step_until([&] { return toasted(*h, "Te retiraste. Recuperaste tu inscripción."); }, "the toast"));
  // The balance must be exactly the one from before registering, so the refund matches the charge.
  ASSERT_TRUE(h->step_until([&] { return coins(*h) == before; }, "the entry back"));
  EXPECT_EQ(h->app().tournament().id, 0);
}

TEST_F(CupTest, ACancelledRoomSaysSoAndAChampionsNoticeWithAPrizeShowsWhatWasWon) {
  server->control("tournaments/config", {{"fillStepMs", -1}});
  auto h = signed_in("cups_cancel");
  const json free_room = room_of("Copa de bienvenida", "OPEN");
  const std::int64_t id = free_room["id"].get<std::int64_t>();
  // Opened by id without the lobby beneath it, since this test is about the room page and the
  // notices.
  h->app().push(std::make_unique<TournamentScreen>(id));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirme"); }, "the room"));
  ASSERT_TRUE(h->press("Inscribirme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Inscribirte al torneo"); }, "the entry confirmation"));
  ASSERT_TRUE(h->press("Inscribirme"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Retirarme"); }, "registered"));
  // The answer too, so that it does not come after the cancellation.
  ASSERT_TRUE(h->step_until([&] { return toasted(*h, "Inscripción lista. Te avisamos cuando empiece."); }, "the answer"));
  server->control("tournaments/cancel", {{"tournamentId", id}});
  ASSERT_TRUE(h->step_until([&] { return h->shows("Torneo cancelado."); }, "the cancelled room"));
  EXPECT_TRUE(toasted(*h, "El torneo se canceló."));
  EXPECT_TRUE(h->shows("Ver otras salas"));
  EXPECT_TRUE(h->shows("Cancelado"));

  // Once: every notice brings its own dialog.
  server->control("realtime/emit", {{"namespace", "/game-table"}, {"event", "tournament:notice"},
                                    {"payload", {{"type", "CHAMPION"}, {"prize", 1440}, {"currency", "COINS"}}}});
  ASSERT_TRUE(h->step_until([&] { return dynamic_cast<ChampionModal*>(h->app().top_modal()) != nullptr; }, "the dialog"));
  EXPECT_TRUE(h->shows("Ganaste 1.440 monedas"));
  EXPECT_TRUE(h->shows("FICHAS VIRTUALES"));
  // The notice carries a type, a prize and a currency but no name, so the name shown has to come
  // from the app.
  EXPECT_TRUE(h->shows("demo"));
  ASSERT_TRUE(h->step_until([&] { return h->toasts().empty(); }, "the toasts gone"));
  h->shot("champion_prize", PICTURES);
  // With a dialog open, back closes the dialog first and not the screen beneath it.
  h->back();
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal(); }, "closed by back"));
}
