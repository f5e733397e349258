// Every screen and dialog of the client opened once with the stand-in's demo data, each saved
// as build/test-output/tour/NN_<name>.png, so a person can review the whole client at a glance.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/session.h"
#include "net/realtime.h"
#include "road_steps.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
#include "ui/account/login_screen.h"
#include "ui/account/otp_screen.h"
#include "ui/account/recover_screen.h"
#include "ui/account/register_screen.h"
#include "ui/history/history_detail_screen.h"
#include "ui/history/history_screen.h"
#include "ui/lobby/menu_screen.h"
#include "ui/lobby/tables_screen.h"
#include "ui/match/camera_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/practice_screen.h"
#include "ui/match/waiting_screen.h"
#include "ui/profile/profile_screen.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/settings/rules_modal.h"
#include "ui/settings/settings_screen.h"
#include "ui/shell/app.h"
#include "ui/social/challenge_modal.h"
#include "ui/social/friends_screen.h"
#include "ui/social/player_modal.h"
#include "ui/store/inventory_screen.h"
#include "ui/store/item_screen.h"
#include "ui/store/store_screen.h"
#include "ui/tournaments/champion_modal.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/tournaments/tournaments_screen.h"
#include "ui/wallet/coins_screen.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/wallet/wallet_screen.h"
#include "ui/wallet/withdraw_screen.h"

using brelvano::App;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* PICTURES = "tour";

// The pages are walked by one test that uses three app runs in turn: signed out, signed in but
// unconfirmed, and signed in with the demo data. The fixture holds what those runs share, which is
// the picture counter and the way back to a known starting point between stops.
struct TourTest : test::SignedInSuite {
  // A numbered picture once what the stop shows has loaded.
  void picture(AppHarness& h, const std::string& name) {
    // The result is not checked, so a stop that still shows "Cargando…" at the limit is pictured
    // as it is instead of ending the tour here.
    h.step_until([&] { return !h.shows("Cargando…"); }, name + " loaded", 600);
    h.wait(0.6);
    char file[80];
    // The counter goes up before it is printed, so the first picture is 01_boot, the second
    // 02_login. Two digits keep the files in tour order when sorted by name, up to 99. A name too
    // long for the buffer is cut, not overrun.
    std::snprintf(file, sizeof file, "%02d_%s", ++pictures, name.c_str());
    h.shot(file, PICTURES);
  }
  // Back to home with nothing open.
  static void home(AppHarness& h) {
    // Dialogs are tracked apart from the screens, so going home is not enough: both are asked for,
    // and the wait below ends only when the menu is on top and no dialog is left. The stops that
    // check with dialog() depend on this, since a leftover dialog would pass for theirs.
    h.app().close_modals();
    h.app().home();
    h.step_until([&] { return h.top_is<brelvano::MenuScreen>() && !h.app().has_modal(); }, "home");
  }
  // Belongs to the fixture and not to a harness, so the numbers run on across the three app runs
  // of the test.
  int pictures = 0;
};

// One stop of the tour: how a player gets there from home (a screen pushed, a dialog shown, a
// button pressed) and what shows it is there.
struct Stop {
  // Serves as the trace, the label of the wait and the picture's file name, so it must be unique
  // and fit in a file name. It is not owned; the stops give string literals.
  const char* name;
  std::function<void(AppHarness&)> open;
  // Asked again on each step until it holds, whereas `open` runs once per stop, so it should only
  // look and change nothing.
  std::function<bool(AppHarness&)> shown;
};

// The arguments are copied into the closure because it runs long after the list of stops is built.
// Each call makes a new screen from those copies. A literal such as "CUE" is kept as a pointer,
// which is fine for text that lives as long as the program.
template <class T, class... Args>
std::function<void(AppHarness&)> push(Args... args) {
  return [=](AppHarness& h) { h.app().push(std::make_unique<T>(args...)); };
}
// True as soon as the screen is on top, even if its data is still on the way; picture() does the
// waiting for that.
template <class T>
std::function<bool(AppHarness&)> top() {
  return [](AppHarness& h) { return h.top_is<T>(); };
}
// Accepts whatever dialog is open, so it says something only after home() has closed the earlier
// ones.
std::function<bool(AppHarness&)> dialog() {
  return [](AppHarness& h) { return h.app().has_modal(); };
}

TEST_F(TourTest, EveryScreenAndDialogOpensWithTheDemoData) {
  // Signed out first: boot, log-in, registration and recovery.
  {
    // This run has its own profile with no session stored for it, which is why it ends up at the
    // log-in screen. The block destroys the harness before the next run starts.
    AppHarness h(*server, AppHarness::Options{.profile = "tour_out"});
    h.frames(1);
    picture(h, "boot");
    ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::LoginScreen>(); }, "the log-in screen"));
    picture(h, "login");
    for (const Stop& stop : std::initializer_list<Stop>{
             {"register", push<brelvano::RegisterScreen>(), top<brelvano::RegisterScreen>()},
             {"recover", push<brelvano::RecoverScreen>(), top<brelvano::RecoverScreen>()},
         }) {
      SCOPED_TRACE(stop.name);
      stop.open(h);
      ASSERT_TRUE(h.step_until([&] { return stop.shown(h); }, stop.name));
      picture(h, stop.name);
      // The next page is pushed from the log-in screen, so the return is waited for as well.
      h.back();
      ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::LoginScreen>(); }, "the log-in screen"));
    }
  }
  // A new player who has not confirmed the e-mail yet is asked for its code.
  {
    server->control("account", {{"username", "nueva"}, {"email", "nueva@brelvano.test"}, {"password", PASSWORD},
                                 {"status", "PENDING"}});
    // The account has to exist before its session can be stored. The harness below must name the
    // same profile and keep its files, or it would not start from this session.
    ASSERT_TRUE(AppHarness::store_session(*server, "nueva@brelvano.test", PASSWORD, "tour_pending"));
    AppHarness h(*server, AppHarness::Options{.profile = "tour_pending", .keep_files = true});
    ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::OtpScreen>(); }, "the e-mail code"));
    picture(h, "email_code");
  }

  // The delay stays at -1 through all the stops, the wait screen among them, and becomes 0 only
  // ahead of the match at the end.
  server->control("world/config", {{"rivalDelayMs", -1}, {"rivalThinkMs", 600000}});
  auto h = signed_in("tour", ONLINE | STORE);
  picture(*h, "home");
  // The id of the first game listed, or 0 when the history is empty: the loop returns on its first
  // pass.
  const std::int64_t game = [] {
    const json games = server->control("history", {{"email", EMAIL}});
    for (const json& g : games.value("games", json::array())) return g.value("id", std::int64_t{0});
    return std::int64_t{0};
  }();
  const std::int64_t lucia = server->control("social/user", {{"username", "LuciaBillar"}}).value("userId", std::int64_t{0});
  // The first room that matches both the category and the open status, or 0 if none does.
  const std::int64_t cup = [] {
    const json rooms = server->control("tournaments/rooms");
    for (const json& r : rooms.value("rooms", json::array()))
      if (r.value("categoryName", std::string()) == "Copa de fichas" && r.value("status", std::string()) == "OPEN")
        return r.value("id", std::int64_t{0});
    return std::int64_t{0};
  }();
  // Challenges stay unanswered while the tour looks at them.
  server->control("social/challenge-config", {{"botAnswer", "ignore"}});
  // The names decide which dialog appears: from LuciaBillar to demo is a challenge received, the
  // reverse is one sent. The harness is not touched; the challenge is raised on the server and the
  // client opens the dialog in response.
  const auto challenge = [](const char* from, const char* to) {
    return [=](AppHarness&) {
      // The wait screen's stop left the player searching for a table.
      server->control("social/presence", {{"username", to}, {"status", "AVAILABLE"}});
      server->control("social/challenge", {{"from", from}, {"to", to}, {"stakeId", 2}, {"remainingMs", 60000}});
    };
  };
  // Stricter than dialog(): another kind of dialog does not count.
  const auto challenge_shown = [](AppHarness& h) { return h.app().challenge_dialog() != nullptr; };

  // The order matters for "tables_confirm" and "waiting": the second presses the button of the
  // dialog the first leaves open. The ids above are copied into the closures here, so they must be
  // fetched first.
  const std::vector<Stop> stops = {
      {"tables", push<brelvano::TablesScreen>(), top<brelvano::TablesScreen>()},
      {"tables_confirm",
       [](AppHarness& h) {
         h.app().push(std::make_unique<brelvano::TablesScreen>());
         h.step_until([&] { return h.shows("ESPERAR RIVAL"); }, "the stakes");
         h.wait(0.4);
         // The results of these presses are dropped; if one fails, the confirmation does not
         // appear and the stop fails in the loop under its own name.
         h.press("Club de barrio");
         h.frames(2);
         h.press("ESPERAR RIVAL");
       },
       [](AppHarness& h) { return h.shows("Entrar a la sala"); }},
      {"waiting", [](AppHarness& h) { h.press("Entrar a la sala"); }, top<brelvano::WaitingScreen>()},
      {"rewards", push<brelvano::RewardsScreen>(), top<brelvano::RewardsScreen>()},
      {"practice", push<brelvano::PracticeScreen>(), top<brelvano::PracticeScreen>()},
      {"store", push<brelvano::StoreScreen>("CUE"), top<brelvano::StoreScreen>()},
      {"store_tables", push<brelvano::StoreScreen>("TABLE"), top<brelvano::StoreScreen>()},
      {"store_payment",
       [](AppHarness& h) {
         h.app().push(std::make_unique<brelvano::StoreScreen>("CUE"));
         h.step_until([&] { return h.shows("Carbon X"); }, "the cues");
         h.wait(0.5);
         // With no such card the click is skipped, and the missing payment dialog then fails the
         // stop.
         if (bx::Button* buy = road::buy_button(h, "Carbon X")) h.click_at(buy->global_rect().center());
       },
       dialog()},
      {"item",
       [](AppHarness& h) {
         // The items come from the session, so this stop needs no store screen beneath it.
         h.app().push(std::make_unique<brelvano::ItemScreen>(h.session().store().items, 1));
       },
       top<brelvano::ItemScreen>()},
      {"inventory", push<brelvano::InventoryScreen>("CUE"), top<brelvano::InventoryScreen>()},
      {"history", push<brelvano::HistoryScreen>(), top<brelvano::HistoryScreen>()},
      {"history_detail", push<brelvano::HistoryDetailScreen>(game), top<brelvano::HistoryDetailScreen>()},
      {"wallet", push<brelvano::WalletScreen>(), top<brelvano::WalletScreen>()},
      {"coins", push<brelvano::CoinsScreen>(0), top<brelvano::CoinsScreen>()},
      {"deposit", push<brelvano::DepositScreen>(), top<brelvano::DepositScreen>()},
      {"withdraw", push<brelvano::WithdrawScreen>(), top<brelvano::WithdrawScreen>()},
      {"tournaments", push<brelvano::TournamentsScreen>(), top<brelvano::TournamentsScreen>()},
      {"champion", [](AppHarness& h) { h.app().show_modal(std::make_unique<brelvano::ChampionModal>(1800, "COINS")); },
       dialog()},
      {"tournament_room", push<brelvano::TournamentScreen>(cup), [](AppHarness& h) { return h.shows("Participantes"); }},
      {"friends", push<brelvano::FriendsScreen>(), top<brelvano::FriendsScreen>()},
      {"player", [=](AppHarness& h) { h.app().show_modal(std::make_unique<brelvano::PlayerModal>(lucia)); }, dialog()},
      {"challenge_received", challenge("LuciaBillar", "demo"), challenge_shown},
      {"challenge_sent", challenge("demo", "LuciaBillar"), challenge_shown},
      {"profile", push<brelvano::ProfileScreen>(), top<brelvano::ProfileScreen>()},
      {"settings", push<brelvano::SettingsScreen>(), top<brelvano::SettingsScreen>()},
      {"rules", [](AppHarness& h) { h.app().show_modal(std::make_unique<brelvano::RulesModal>()); }, dialog()},
      {"camera", push<brelvano::CameraScreen>(), top<brelvano::CameraScreen>()},
      {"log_out_question",
       [](AppHarness& h) { bx::spawn(&h.app(), h.app().confirm("Cerrar sesión", "Tendrás que escribir tu contraseña para volver a entrar.", "Cerrar sesión", true)); },
       dialog()},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    // The wait screen follows the confirmation it was opened from.
    if (std::string(stop.name) != "waiting") home(*h);
    stop.open(*h);
    // A stop that does not appear ends the whole test, so later stops and the match are not
    // visited.
    ASSERT_TRUE(h->step_until([&] { return stop.shown(*h); }, stop.name));
    picture(*h, stop.name);
  }
  // The last stop leaves the log-out question open; it has to go before the match is opened.
  home(*h);

  // A match against the rival: the table, then its result.
  server->control("world/config", {{"rivalDelayMs", 0}});
  // The room is made on the server with both seats filled, so the match opens by its id without
  // the stake browser or the wait. The seats become a JSON array, our number first, then the rival
  // by name.
  const json room = server->control("world/room", {{"seats", {h->session().id(), "rival"}}});
  h->app().open_match(room.value("roomId", std::string()));
  ASSERT_TRUE(h->step_until(
      [&] { return h->top_is<brelvano::MatchScreen>() && h->top_as<brelvano::MatchScreen>()->state().valid; },
      "the match"));
  picture(*h, "match");
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->shows("ABANDONAR PARTIDA"); }, "the leave dialog"));
  picture(*h, "match_leave");
  // Cancelling keeps the match alive, so the result pictured next comes from the server ending it
  // with us as the winner, not from leaving.
  h->press("CANCELAR");
  h->wait(0.3);
  server->control("world/end", {{"winnerId", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return h->top_as<brelvano::MatchScreen>()->settled; }, "the result"));
  picture(*h, "match_result");
}

}  // namespace
