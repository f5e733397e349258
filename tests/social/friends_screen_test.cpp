// The friends screen against the stand-in: the list with live presence, the public profile,
// the search with its wait, requests, and a new friend invited to a table up to the match.
#include <gtest/gtest.h>

#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/text_field.h"
#include "platform/os/input_event.h"
#include "social_fixture.h"
#include "ui/match/match_screen.h"
#include "ui/social/challenge_modal.h"
#include "ui/social/friends_screen.h"
#include "ui/social/player_modal.h"
#include "ui/widgets/tabs.h"

using brelvano::FriendsScreen;
using socialtest::json;
using socialtest::PICTURES;
using socialtest::SocialTest;

// Drives the friends screen inside a whole running app against a test server, and judges it both
// by what is drawn and by what the server received. A typical test signs in, opens the list, then
// alternates between acting (pressing, typing, sending server events) and polling with step_until
// until the effect shows. The fixture's server is the shared state: its control calls script
// answers, change presence or clear logs, and the request counters show whether the screen asked
// again. Order matters throughout: a script has to be in place before the press that triggers its
// request, and a counter has to be read before the event it is compared with.
struct FriendsScreenTest : SocialTest {};

namespace {

// Uses EXPECT and not ASSERT because gtest's fatal macros return without a value and so cannot
// stand in a function that returns a pointer. A failure here is recorded but the test goes on.
FriendsScreen* open_friends(test::AppHarness& h) {
  EXPECT_TRUE(h.press("AMIGOS"));
  // Waits for a friend's name as well as the screen, because the screen can be on top before its
  // list has arrived. Callers may then ask for rows at once.
  EXPECT_TRUE(h.step_until([&] { return h.top_is<FriendsScreen>() && h.shows("LuciaBillar"); }, "the friends list"));
  return h.top_as<FriendsScreen>();
}

// Text typed at the end of the focused field, as keystrokes do.
void keys(test::AppHarness& h, std::string_view text) {
  // The event names no field, so the text goes wherever the focus is. The caller has to make sure
  // the right field has it first.
  bx::InputEvent e;
  e.type = bx::InputEvent::Type::TEXT;
  e.text = std::string(text);
  h.app().gui().push_input_units(e);
}

// A missing button counts as not enabled, so a wait can poll this while a row is still being
// built. A false result therefore means either no button or a disabled one.
bool enabled(bx::Button* b) { return b && !b->disabled(); }

}  // namespace

TEST_F(FriendsScreenTest, TheListPutsOnlineFriendsFirstAndPresencePatchesALineInPlace) {
  auto h = signed_in("friends_list");
  FriendsScreen* s = open_friends(*h);
  ASSERT_TRUE(s);
  const std::int64_t lucia = id_of("LuciaBillar"), mateo = id_of("MateoPro"), camilo = id_of("CamiloR");
  // The count on the tab has its own request, /friends/requests/received, and can arrive after the
  // list.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Solicitudes (1)"); }, "the requests counted"));
  // Lucía is available, Mateo is in a match and Camilo is offline, so both online friends stand
  // before the offline one.
  EXPECT_EQ(s->shown_order(), (std::vector<std::int64_t>{lucia, mateo, camilo}));
  // Being online is not enough for an invitation: Mateo is connected but playing, and his button
  // is off just like Camilo's.
  const struct {
    std::int64_t id;
    const char* line;
    bx::Color color;
    bool invite;
  } lines[] = {
      {lucia, "Nivel 7, disponible", brelvano::Ui::GREEN, true},
      {mateo, "Nivel 12, en partida", brelvano::Ui::CORAL, false},
      {camilo, "Nivel 4, desconectado", brelvano::Ui::MUTED, false},
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(l.line);
    ASSERT_TRUE(s->status_label(l.id));
    EXPECT_EQ(s->status_label(l.id)->text(), l.line);
    EXPECT_EQ(enabled(s->invite_button(l.id)), l.invite);
  }
  h->wait(0.6);
  h->shot("friends_list", PICTURES);

  // Camilo comes online: his line and button change where they are; the list is not reloaded.
  const int loads = requests_to("/friends");
  server->control("social/presence", {{"username", "CamiloR"}, {"status", "AVAILABLE"}});
  ASSERT_TRUE(h->step_until([&] { return enabled(s->invite_button(camilo)); }, "Camilo available"));
  EXPECT_EQ(s->status_label(camilo)->text(), "Nivel 4, disponible");
  server->control("social/presence", {{"username", "LuciaBillar"}, {"status", "SEARCHING"}});
  // SEARCHING still counts as connected, but the friend is busy, so the invite button goes off and
  // the line says why.
  ASSERT_TRUE(h->step_until([&] { return !enabled(s->invite_button(lucia)); }, "Lucía searching"));
  EXPECT_EQ(s->status_label(lucia)->text(), "Nivel 7, ocupado buscando rival");
  // Someone who is not a friend: nothing changes.
  server->control("social/presence", {{"username", "Anabel"}, {"status", "PLAYING"}});
  // A fixed wait, because nothing is expected to change and there is no condition to poll for. It
  // gives a wrong reaction time to appear.
  h->wait(0.3);
  // Camilo is now the only available friend and still stands last: a presence change patches his
  // line but does not sort the list again.
  EXPECT_EQ(s->shown_order(), (std::vector<std::int64_t>{lucia, mateo, camilo}));
  EXPECT_EQ(requests_to("/friends"), loads);

  // A friend's public profile.
  ASSERT_TRUE(h->press("Ver perfil"));  // the one drawn last: Camilo's
  // The name is already on the list behind, so the word "Perdidas" is what ties this wait to the
  // profile's own figures.
  ASSERT_TRUE(h->step_until([&] { return h->shows("CamiloR") && h->shows("Perdidas"); }, "the public profile"));
  // The figures agree with each other: 8 won and 12 lost make 20 played, and 8 of 20 is 40 %.
  for (const char* t : {"20", "8", "12", "40 %", "Jugadas", "Ganadas", "Victorias"}) EXPECT_TRUE(h->shows(t)) << t;
  EXPECT_TRUE(h->shows("Nivel 4, juega desde 5 mar")) << h->screen_text();
  h->wait(0.4);
  h->shot("public_profile", PICTURES);
  h->back();
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal(); }, "the profile closed"));
}

TEST_F(FriendsScreenTest, AFailedListOffersARetryAndAnEmptyOneLeadsToTheSearch) {
  auto h = signed_in("friends_empty");
  // Set before the screen opens, since opening it sends the request. The script serves one answer
  // only: the retry further down gets the ordinary list.
  server->control("script", {{"method", "GET"}, {"path", "/friends"}, {"status", 400},
                             {"body", {{"message", "No pudimos cargar tus amigos."}}}});
  // open_friends cannot be used here, because it waits for a friend's name that a failed load
  // never shows.
  ASSERT_TRUE(h->press("AMIGOS"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("No pudimos cargar tus amigos.") && h->shows("Reintentar"); },
                            "the failure in the list's place"));
  auto* s = h->top_as<FriendsScreen>();
  ASSERT_TRUE(s);
  ASSERT_TRUE(h->press("Reintentar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("LuciaBillar"); }, "the list"));

  server->control("script", {{"method", "GET"}, {"path", "/friends"}, {"status", 200}, {"body", json::array()}});
  // Leaving the tab and coming back makes the screen ask for the friends again, and that request
  // takes the scripted empty array.
  s->tabs()->select(FriendsScreen::REQUESTS);
  s->tabs()->select(FriendsScreen::FRIENDS);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Todavía no tienes amigos aquí. Búscalos por su usuario."); },
                            "the empty list"));
  h->wait(0.4);
  h->shot("friends_empty", PICTURES);
  ASSERT_TRUE(h->press("Buscar jugadores"));
  // search_field() is null until the search tab has been built, so the tab number alone would not
  // be enough to go on with.
  ASSERT_TRUE(h->step_until([&] { return s->tab() == FriendsScreen::SEARCH && s->search_field(); }, "the search tab"));
}

// Tells a rebuild from a kept tab by counting requests: on the friends tab an event must raise the
// list's count, on the search tab it may raise only the count of received requests.
TEST_F(FriendsScreenTest, FriendEventsRebuildTheOpenTabButTheSearchKeepsItsHits) {
  auto h = signed_in("friends_events");
  FriendsScreen* s = open_friends(*h);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Solicitudes (1)"); }, "the count"));
  // Read once the list and its count are both on screen, so the requests of the first load are
  // already included and any rise comes from an event.
  const int lists = requests_to("/friends"), counts = requests_to("/friends/requests/received");
  // Another namespace's event of the same name is not the screen's.
  server->control("realtime/emit", {{"namespace", "/game-table"}, {"event", "friend:removed"}, {"payload", json::object()}});
  // Time for a wrong reload to reach the server before the count is compared.
  h->wait(0.5);
  EXPECT_EQ(requests_to("/friends"), lists);
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/friends"}, {"event", "friend:removed"}, {"payload", json::object()}},
                         [&] { return requests_to("/friends") > lists; }));
  ASSERT_TRUE(h->step_until([&] { return requests_to("/friends/requests/received") > counts; }, "counted again"));
  // Comes after the check on the counter, because the name was on screen before the event too and
  // would prove nothing alone.
  ASSERT_TRUE(h->step_until([&] { return h->shows("LuciaBillar"); }, "the list again"));

  ASSERT_TRUE(h->press("Buscar"));
  ASSERT_TRUE(h->step_until([&] { return s->search_field() != nullptr; }, "the search tab"));
  ASSERT_TRUE(h->type("Buscar jugador", "tom"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("TomasBola"); }, "the hit"));
  // Two baselines: the first must stay as it is after the event, the second must rise, which also
  // proves that the event arrived.
  const int searches = requests_to("/friends/search"), recounts = requests_to("/friends/requests/received");
  ASSERT_TRUE(emit_until(*h, {{"namespace", "/friends"}, {"event", "friend:request_sent"}, {"payload", json::object()}},
                         [&] { return requests_to("/friends/requests/received") > recounts; }));
  // The recount has been seen by now. The extra wait leaves room for a search that should not
  // follow it.
  h->wait(0.5);
  EXPECT_EQ(requests_to("/friends/search"), searches);
  EXPECT_TRUE(h->shows("TomasBola"));
  // A rebuilt tab would start with an empty field, so the kept text shows that the tab itself was
  // left alone.
  EXPECT_EQ(s->search_field()->text(), "tom");
}

TEST_F(FriendsScreenTest, AProfileThatFailsToLoadShowsTheServersMessage) {
  auto h = signed_in("friends_profile_fail");
  open_friends(*h);
  // The 400 ms delay keeps the answer away long enough for the loading text to be seen two frames
  // after the dialog opens.
  server->control("script", {{"method", "GET"}, {"path", "/friends/" + std::to_string(id_of("LuciaBillar")) + "/profile"},
                             {"status", 404}, {"body", {{"message", "Ese jugador no existe."}}}, {"delay", 400}});
  // The app takes ownership of the dialog. The raw pointer is good only while the dialog is open,
  // so it is not used after "Cerrar".
  auto* modal = h->app().show_modal(std::make_unique<brelvano::PlayerModal>(id_of("LuciaBillar")));
  h->frames(2);
  EXPECT_TRUE(h->shows("Cargando…"));
  // loaded() means that an answer came, not that it was good: it turns true for this 404 as well.
  ASSERT_TRUE(h->step_until([&] { return modal->loaded(); }, "the answer"));
  EXPECT_TRUE(h->shows("Ese jugador no existe."));
  ASSERT_TRUE(h->press("Cerrar"));
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal(); }, "closed"));
  // An answer after the dialog closed is dropped.
  server->control("script", {{"method", "GET"}, {"path", "/friends/1/profile"}, {"delay", 500}});
  h->app().show_modal(std::make_unique<brelvano::PlayerModal>(1));
  h->frames(2);
  h->back();
  // 0.8 s outlasts the 500 ms delay, so the answer arrives after the dialog has closed and still
  // within the test.
  h->wait(0.8);
  EXPECT_FALSE(h->app().has_modal());
}

TEST_F(FriendsScreenTest, TheSearchWaitsForTheLastKeyAndAddingAPlayerBringsANewFriendOnline) {
  // Set before signing in. The delays keep the steps apart: the request is accepted after 600 ms,
  // but the new friend is online only after 2500 ms, so he can be seen offline in between.
  server->control("social/config", {{"botAcceptMs", 600}, {"botOnlineMs", 2500}});
  // 2500 ms leaves time to check and photograph the sent invitation before it is answered.
  server->control("social/challenge-config", {{"botAnswerMs", 2500}});
  auto h = signed_in("friends_search");
  FriendsScreen* s = open_friends(*h);
  ASSERT_TRUE(h->press("Buscar"));
  ASSERT_TRUE(h->step_until([&] { return s->search_field() != nullptr; }, "the search tab"));
  // More than a nicety here: keys() types into whatever has the focus.
  EXPECT_TRUE(s->search_field()->has_focus());
  // Empties the server's log so that the searches counted below are only those of this typing.
  server->control("requests", {{"clear", true}});

  // Two letters send nothing; three typed quickly send one search.
  for (const char* k : {"t", "o"}) {
    keys(*h, k);
    h->frames(6);
  }
  // A count read right after the key would be zero anyway, as the screen waits before it searches.
  // Only after a pause does zero say that two letters are too few.
  h->wait(0.6);
  EXPECT_EQ(requests_to("/friends/search"), 0);
  keys(*h, "m");
  ASSERT_TRUE(h->step_until([&] { return h->shows("TomasBola"); }, "the hit"));
  const json searched = requests_on("/friends/search");
  // One entry for three keys. It is an ASSERT because the next line reads the first element.
  ASSERT_EQ(searched.size(), 1u);
  EXPECT_EQ(searched[0]["query"]["search"], "tom");
  h->wait(0.5);
  h->shot("friends_search", PICTURES);

  ASSERT_TRUE(h->press("Agregar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Cancelar solicitud"); }, "the search again, with the request"));
  // The first toast and not the last: the acceptance comes 600 ms later and would then be the last
  // one.
  EXPECT_EQ(h->toasts().front(), "Solicitud enviada a TomasBola.");
  // The computer player accepts: the shell tells, and the search tab stays as it is.
  ASSERT_TRUE(h->step_until(
      [&] {
        // Looks through all the toasts, since others may stand before or after this one.
        for (const auto& t : h->toasts())
          if (t == "TomasBola aceptó tu solicitud.") return true;
        return false;
      },
      "the acceptance"));
  // The acceptance does not refresh the hits, so the row still offers to cancel the request.
  EXPECT_TRUE(h->shows("Cancelar solicitud"));

  // Erasing to two letters empties the results without asking.
  const int asked = requests_to("/friends/search");
  // type() replaces what the field holds: "tom" becomes "to", which is below the three letters a
  // search needs.
  h->type("Buscar jugador", "to");
  h->wait(0.6);
  EXPECT_FALSE(h->shows("TomasBola"));
  EXPECT_EQ(requests_to("/friends/search"), asked);

  // On the list he is offline at first, then comes online and can be invited.
  s->tabs()->select(FriendsScreen::FRIENDS);
  const std::int64_t tomas = id_of("TomasBola");
  // status_label() is null for someone who is not listed, so this waits for the row itself. Being
  // online is a separate wait.
  ASSERT_TRUE(h->step_until([&] { return s->status_label(tomas) != nullptr; }, "Tomás listed"));
  ASSERT_TRUE(h->step_until([&] { return enabled(s->invite_button(tomas)); }, "Tomás online"));
  EXPECT_EQ(s->status_label(tomas)->text(), "Nivel 6, disponible");

  // The invitation: only the tables both can enter.
  h->click_at(s->invite_button(tomas)->global_rect().center());
  ASSERT_TRUE(h->step_until([&] { return h->shows("¿En qué sala quieren jugar?"); }, "the table choice"));
  EXPECT_TRUE(h->shows("Invitar a TomasBola"));
  EXPECT_TRUE(h->shows("Mesa libre, Gratis. Gratis"));
  EXPECT_TRUE(h->shows("Club de barrio, 100 monedas. Fichas Virtuales"));
  // Searches inside each text, because a table's line also carries its entry and modality and
  // would never equal the bare name.
  for (const char* blocked : {"Mesa de pesos", "Gran salón", "Mesa VIP", "Noche de campeones", "Mesa de los cracks"}) {
    for (const std::string& t : h->texts()) EXPECT_EQ(t.find(blocked), std::string::npos) << t;
  }
  h->wait(0.4);
  h->shot("invite_tables", PICTURES);
  ASSERT_TRUE(h->press("Club de barrio, 100 monedas. Fichas Virtuales"));
  // Choosing a table sends nothing yet. The invitation leaves only from this second step.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Enviar invitación"); }, "the entry confirmation"));
  ASSERT_TRUE(h->press("Enviar invitación"));
  ASSERT_TRUE(h->step_until([&] { return h->app().challenge_dialog() != nullptr; }, "the sent challenge"));
  EXPECT_TRUE(h->shows("Invitación enviada"));
  EXPECT_TRUE(h->shows("Club de barrio, entrada: 100 monedas"));
  EXPECT_TRUE(h->shows("Cancelar invitación"));
  h->wait(0.4);
  h->shot("challenge_sent", PICTURES);
  const json sent = heard();
  ASSERT_EQ(sent.size(), 1u);
  // Compares the whole payload as text, so an extra field or an id sent as a string would fail.
  // The JSON library writes keys in alphabetical order, whatever order they were set in.
  EXPECT_EQ(sent[0]["payload"].dump(), "{\"challengedUserId\":" + std::to_string(tomas) + ",\"stakeId\":2}");
  // He accepts and the match opens.
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MatchScreen>(); }, "the match", 2400));
  // The dialog of the sent invitation has to close by itself when the match opens, or it would
  // cover the table.
  EXPECT_FALSE(h->app().has_modal());
}

// SofiaCue is the one received request behind "Solicitudes (1)", so as a hit she offers "Aceptar"
// where a stranger offers "Agregar".
TEST_F(FriendsScreenTest, AHitWhoAskedThePlayerIsAcceptedFromTheSearchAndThenReadsAsAFriend) {
  auto h = signed_in("friends_search_accept");
  FriendsScreen* s = open_friends(*h);
  ASSERT_TRUE(h->press("Buscar"));
  ASSERT_TRUE(h->step_until([&] { return s->search_field() != nullptr; }, "the search tab"));
  ASSERT_TRUE(h->type("Buscar jugador", "  Sofia "));
  ASSERT_TRUE(h->step_until([&] { return h->shows("SofiaCue") && h->shows("Aceptar"); }, "the hit"));
  // The spaces typed around the name are cut before the search is sent. back() is the latest
  // request.
  EXPECT_EQ(requests_on("/friends/search").back()["query"]["search"], "Sofia");
  ASSERT_TRUE(h->press("Aceptar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ya son amigos"); }, "the search again"));
  EXPECT_FALSE(h->shows("Aceptar"));
  EXPECT_EQ(s->tab(), FriendsScreen::SEARCH);
  // At zero the caption drops its number altogether: "Solicitudes", not "Solicitudes (0)".
  ASSERT_TRUE(h->step_until([&] { return h->shows("Solicitudes"); }, "no request left to count"));

  // Nobody by that name: the text as typed, trimmed.
  ASSERT_TRUE(h->type("Buscar jugador", "zzqx"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("No encontramos a nadie con “zzqx”."); }, "no hit"));
}

TEST_F(FriendsScreenTest, TheInvitationOffersOnlyTablesBothPlayersCanEnter) {
  // The demo player: level 3, 5.000 coins, demo mode.
  auto h = signed_in("friends_invitable");
  // Most rows differ from the free table in one respect. With 1 of 2 seats taken one is left, too
  // few for a pair; with 1 of 3 taken two are left. Level 10 is above the player's 3, and an entry
  // of 9000 is above the 5000 coins held, while 500 is within them.
  const struct {
    const char* table;
    bool offered;
  } cases[] = {
      {R"({"name": "free", "amount": 0, "currency": "COINS"})", true},
      {R"({"name": "no seat for two", "amount": 0, "currency": "COINS", "players": 1, "maxPlayers": 2})", false},
      {R"({"name": "empty pair", "amount": 0, "currency": "COINS", "players": 0, "maxPlayers": 2})", true},
      {R"({"name": "room for two", "amount": 0, "currency": "COINS", "players": 1, "maxPlayers": 3})", true},
      {R"({"name": "pesos in demo", "amount": 5000, "currency": "COP"})", false},
      {R"({"name": "closed", "amount": 0, "currency": "COINS", "available": false, "lockedReason": "NOT_OPEN"})", false},
      {R"({"name": "above the level", "amount": 0, "currency": "COINS", "minLevel": 10})", false},
      {R"({"name": "above the balance", "amount": 9000, "currency": "COINS", "modality": "VIRTUAL_COINS"})", false},
      {R"({"name": "within the balance", "amount": 500, "currency": "COINS", "modality": "VIRTUAL_COINS"})", true},
  };
  std::vector<brelvano::TableStake> all;
  std::vector<std::string> expected;
  // expected is filled in the same pass as the tables, so it keeps their order and the comparison
  // below checks the order as well as the choice.
  for (const auto& c : cases) {
    all.push_back(brelvano::TableStake::from(json::parse(c.table)));
    if (c.offered) expected.push_back(all.back().name);
  }
  std::vector<std::string> offered;
  // invitable() is static and gets only the tables, so the player's level, balance and mode have
  // to come from the signed-in session.
  for (const brelvano::TableStake& t : FriendsScreen::invitable(all)) offered.push_back(t.name);
  EXPECT_EQ(offered, expected);  // in the list's order
}

TEST_F(FriendsScreenTest, RequestsAreAnsweredAndAFriendRemoved) {
  auto h = signed_in("friends_requests");
  FriendsScreen* s = open_friends(*h);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Solicitudes (1)"); }, "the count"));
  ASSERT_TRUE(h->press("Solicitudes (1)"));
  // One name from each list: SofiaCue is waiting for an answer, Andrea_8 was asked by the player.
  ASSERT_TRUE(h->step_until([&] { return h->shows("SofiaCue") && h->shows("Andrea_8"); }, "both lists"));
  EXPECT_TRUE(h->shows("Recibidas"));
  EXPECT_TRUE(h->shows("Enviadas"));
  h->wait(0.5);
  h->shot("friends_requests", PICTURES);

  ASSERT_TRUE(h->press("Aceptar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("No tienes solicitudes por responder."); }, "accepted"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Solicitudes"); }, "the count again"));
  EXPECT_EQ(h->toasts().back(), "Ahora son amigos.");
  // Answering a request loads the lists again, so the button has to be back before it can be
  // pressed.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Cancelar"); }, "the sent list again"));
  ASSERT_TRUE(h->press("Cancelar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("No hay solicitudes esperando respuesta."); }, "cancelled"));

  s->tabs()->select(FriendsScreen::FRIENDS);
  const std::int64_t sofia = id_of("SofiaCue"), camilo = id_of("CamiloR");
  // Waits for both rows: Camilo's to act on, and Sofía's to show that the accepted request made
  // her a friend.
  ASSERT_TRUE(h->step_until([&] { return s->remove_button(camilo) && s->status_label(sofia); }, "the new friend"));
  h->click_at(s->remove_button(camilo)->global_rect().center());
  // The button only asks. Nothing is removed until the question is confirmed.
  ASSERT_TRUE(h->step_until([&] { return h->shows("CamiloR saldrá de tu lista. Podrás enviarle otra solicitud después."); },
                            "the question"));
  h->wait(0.3);
  h->shot("friends_remove", PICTURES);
  ASSERT_TRUE(h->press("Eliminar amigo"));
  // Camilo's row missing is not enough, because it is also missing while the list is empty between
  // two loads. Sofía's row shows that the new list is there.
  ASSERT_TRUE(h->step_until([&] { return s->status_label(sofia) && !s->status_label(camilo); }, "removed"));
  EXPECT_EQ(h->toasts().back(), "Eliminaste a CamiloR de tus amigos.");
  // Asks the server itself and not the screen: three friends at the start, plus Sofía, minus
  // Camilo, makes three.
  EXPECT_EQ(server->control("social/friends", {{"username", "demo"}}).value("friends", json::array()).size(), 3u);
}

TEST_F(FriendsScreenTest, OnANarrowWindowTheRowsKeepTheirButtonsInside) {
  auto h = signed_in("friends_narrow", {1024, 768});
  FriendsScreen* s = open_friends(*h);
  // Each tab has only some of these captions, so one that is not found is passed over. Those found
  // must end at or before the screen's right edge.
  const auto inside = [&](const char* what) {
    const bx::Rect2 screen = s->global_rect();
    for (const std::string& text : {std::string("Ver perfil"), std::string("Rechazar"), std::string("Cancelar")}) {
      if (bx::Control* c = h->find(text)) { EXPECT_LE(c->global_rect().right(), screen.right()) << what << ": " << text; }
    }
  };
  h->wait(0.6);
  h->shot("narrow_friends_list", PICTURES);
  inside("the list");
  ASSERT_TRUE(h->step_until([&] { return h->shows("Solicitudes (1)"); }, "the count"));
  ASSERT_TRUE(h->press("Solicitudes (1)"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("SofiaCue") && h->shows("Andrea_8"); }, "both lists"));
  h->wait(0.6);
  h->shot("narrow_friends_requests", PICTURES);
  inside("the requests");
}

TEST_F(FriendsScreenTest, ARefusedRequestShowsTheServersWordsAndAnInvitationOfflineSaysSo) {
  auto h = signed_in("friends_refused");
  FriendsScreen* s = open_friends(*h);
  ASSERT_TRUE(h->press("Buscar"));
  ASSERT_TRUE(h->step_until([&] { return s->search_field() != nullptr; }, "the search tab"));
  ASSERT_TRUE(h->type("Buscar jugador", "tom"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Agregar"); }, "the hit"));
  server->control("script", {{"method", "POST"}, {"path", "/friends/request"}, {"status", 409},
                             {"body", {{"message", "Ya le enviaste una solicitud."}}}});
  // Read before the press, so that a rise can only come from the search that follows the refusal.
  const int searches = requests_to("/friends/search");
  ASSERT_TRUE(h->press("Agregar"));
  ASSERT_TRUE(h->step_until([&] { return !h->toasts().empty() && h->toasts().back() == "Ya le enviaste una solicitud."; },
                            "the refusal"));
  // The hits are asked for again either way.
  ASSERT_TRUE(h->step_until([&] { return requests_to("/friends/search") > searches; }, "the search again"));

  s->tabs()->select(FriendsScreen::FRIENDS);
  const std::int64_t lucia = id_of("LuciaBillar");
  ASSERT_TRUE(h->step_until([&] { return enabled(s->invite_button(lucia)); }, "Lucía available"));
  h->click_at(s->invite_button(lucia)->global_rect().center());
  ASSERT_TRUE(h->step_until([&] { return h->shows("Mesa libre, Gratis. Gratis"); }, "the table choice"));
  // Clears the record of challenges, so that the check at the end covers only the invitation tried
  // from here on.
  server->control("social/challenges", {{"clear", true}});
  // The link stays down for 4000 ms, which has to cover choosing the table and confirming.
  server->control("realtime/restart", {{"down_ms", 4000}});
  // The drop must be noticed before anything is pressed, or the invitation could still go out over
  // the old link.
  ASSERT_TRUE(h->step_until([&] { return !h->realtime().online(); }, "the link down"));
  ASSERT_TRUE(h->press("Mesa libre, Gratis. Gratis"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Enviar invitación"); }, "the entry confirmation"));
  ASSERT_TRUE(h->press("Enviar invitación"));
  ASSERT_TRUE(h->step_until([&] { return !h->toasts().empty() && h->toasts().back() == "Sin conexión. Espera un momento."; },
                            "the toast"));
  EXPECT_FALSE(h->app().challenge_dialog());
  ASSERT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the link back"));
  // Checked only once the link is back: an invitation kept in a queue would be sent on
  // reconnecting and show up here.
  EXPECT_TRUE(heard().empty());
}
