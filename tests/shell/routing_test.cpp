#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/settings.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/io/json_fields.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
#include "support/stand_in.h"
#include "ui/account/login_screen.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/waiting_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/social/challenge_modal.h"
#include "ui/store/store_screen.h"
#include "ui/tournaments/champion_modal.h"
#include "ui/tournaments/tournaments_screen.h"
#include "ui/wallet/wallet_screen.h"
#include "ui/wallet/withdraw_screen.h"

using brelvano::App;
using brelvano::ChallengeModal;
using brelvano::MatchScreen;
using brelvano::Modal;
using test::AppHarness;
using json = nlohmann::json;

namespace {


// The practice table as the shell sees it: a match screen that is not a match.
struct Practice : MatchScreen {
  Practice() : MatchScreen("practice") {}
  void _join() override {}
  void _on_event(const std::string&, const std::string&, const bx::Json&) override {}
};

template <class Base>
struct Counted : Base {
  using Base::Base;
  void resumed() override { ++resumes; }
  int resumes = 0;
};

// The demo player signed in, on the home screen, with the realtime link online.
struct RoutingTest : test::SignedInSuite {
  void SetUp() override {
    SignedInSuite::SetUp();
    server->control("realtime/reset");
    server->control("world/config", {{"rivalDelayMs", -1}});  // the rooms' rival never plays
    ASSERT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, "routing"));
    h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = "routing", .keep_files = true});
    // Home and the link's coming online each refresh the tournament: let both answers land.
    // The count is this function's own, so the listener ends with it.
    int refreshed = 0;
    bx::ScopedConnection counting = h->app().tournament_changed.connect([&] { ++refreshed; });
    ASSERT_TRUE(h->step_until(
        [&] { return h->top_is<brelvano::MenuScreen>() && h->realtime().online() && refreshed >= 2; },
        "home, online"));
    h->realtime().received.connect([this](const std::string&, const std::string& event, const json&) {
      heard.push_back(event);
    });
    me = h->session().id();
  }
  void TearDown() override { h.reset(); }

  App& app() { return h->app(); }

  // A room of the stand-in with the player and a rival, so a match screen can join it.
  std::string room() {
    const json made = server->control("world/room", {{"seats", {me, "rival"}}});
    return bx::json_text(made["roomId"]);
  }

  // Sends an event from the server and steps until the client has it (and has routed it).
  void emit(const std::string& ns, const std::string& event, const json& payload = json::object()) {
    const auto before = std::count(heard.begin(), heard.end(), event);
    server->control("realtime/emit", {{"namespace", ns}, {"event", event}, {"payload", payload}});
    ASSERT_TRUE(h->step_until([&] { return std::count(heard.begin(), heard.end(), event) > before; }, event));
  }
  // How many times the server received the event (with that payload, when one is given).
  int server_heard(const std::string& event, const json& payload = nullptr) {
    const json stats = server->control("realtime/stats");
    int n = 0;
    for (const auto& r : stats["received"]) {
      if (r["event"] == event && (payload.is_null() || r["args"][0] == payload)) ++n;
    }
    return n;
  }
  template <class T>
  T* go(std::unique_ptr<T> s) {
    T* raw = s.get();
    app().go(std::move(s));
    return raw;
  }
  json challenge(int id, std::int64_t from, const char* challenger = "ana", const char* challenged = "demo") {
    return {{"id", id}, {"challengerId", from}, {"challenger", {{"username", challenger}}},
            {"challenged", {{"username", challenged}}}, {"remainingMs", 30000}};
  }
  int open_dialogs() {
    int n = 0;
    for (bx::Node* c = app().top_modal(); c;) {
      ++n;
      auto* m = dynamic_cast<Modal*>(c);
      m->close_quietly();  // count by peeling; the caller does not reuse them
      c = app().top_modal();
    }
    return n;
  }

  std::unique_ptr<AppHarness> h;
  std::vector<std::string> heard;
  std::int64_t me = 0;
};

}  // namespace

TEST_F(RoutingTest, WalletAndTableListsAreReplacedWhole) {
  emit("/wallet", "wallet:balance", {{"coins", {{"available", 777}}}});
  EXPECT_EQ(h->session().coins(), 777);

  int changed = 0;
  app().tables_changed.connect([&] { ++changed; });
  emit("/game-table", "tables:update", {{"tables", {{{"stakeId", 3}, {"name", "Mesa 3"}, {"amount", 500}}}}});
  ASSERT_EQ(app().tables().size(), 1u);
  EXPECT_EQ(app().tables()[0].stake_id, 3);
  EXPECT_EQ(app().tables()[0].name, "Mesa 3");
  // Not a list: the list empties and nothing breaks.
  emit("/game-table", "tables:update", {{"tables", "muchas"}});
  EXPECT_TRUE(app().tables().empty());
  EXPECT_EQ(changed, 2);

  emit("/game-table", "tournament:categories", {{"categories", {{{"id", "4"}, {"name", "Bronce"}}, 7}}});
  ASSERT_EQ(app().categories().size(), 1u);
  EXPECT_EQ(app().categories()[0].id, 4);
}

TEST_F(RoutingTest, PayoutUpdatesToastByStatusAndAlwaysRefreshAnOpenWithdrawalScreen) {
  auto* withdraw = go(std::make_unique<brelvano::WithdrawScreen>());
  struct Case {
    const char* status;
    std::vector<std::string> toasts;
  };
  const std::vector<Case> cases = {
      {"PENDING", {}},
      {"SENDING", {}},
      {"APPROVED", {"Retiro pagado."}},
      {"REJECTED", {"Retiro pagado."}},
      {"FAILED", {"Retiro pagado."}},
      {"PROCESSING", {"Retiro pagado."}},
  };
  int updates = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.status);
    app().toasts()->clear_children();
    emit("/wallet", "payout:update", {{"message", "Retiro pagado."}, {"payout", {{"status", k.status}}}});
    EXPECT_EQ(h->toasts(), k.toasts);
    EXPECT_EQ(withdraw->updates(), ++updates);
  }
}

TEST_F(RoutingTest, TableJoinsOpenTheRoomOrTheWaitingScreen) {
  // Waiting, from home: the waiting screen goes on top; a second notice pushes nothing more.
  const json waiting = {{"waiting", true}, {"tableName", "Mesa 1"}, {"stakeAmount", 100}, {"currency", "COINS"}};
  emit("/game-table", "table:joined", waiting);
  ASSERT_TRUE(h->top_is<brelvano::WaitingScreen>());
  EXPECT_EQ(h->top_as<brelvano::WaitingScreen>()->seat().table_name, "Mesa 1");
  emit("/game-table", "table:reconnected", waiting);
  EXPECT_EQ(app().depth(), 2);

  // A room: the match replaces the stack, dialogs closed.
  app().show_modal(std::make_unique<Modal>("Algo"));
  const std::string id = room();
  emit("/game-table", "table:joined", {{"roomId", id}});
  auto* match = h->top_as<MatchScreen>();
  ASSERT_TRUE(match);
  EXPECT_EQ(match->room_id, id);
  EXPECT_EQ(app().depth(), 1);
  EXPECT_FALSE(app().has_modal());

  // During a match a waiting notice pushes nothing, and the same room is not opened again.
  emit("/game-table", "table:joined", waiting);
  emit("/game-table", "game:start", {{"roomId", id}});
  EXPECT_EQ(app().top(), match);
  EXPECT_EQ(app().depth(), 1);

  // The practice table does not count as a match.
  go(std::make_unique<Practice>());
  emit("/game-table", "table:joined", waiting);
  EXPECT_TRUE(h->top_is<brelvano::WaitingScreen>());
}

TEST_F(RoutingTest, EveryWayIntoARoomOpensItsMatch) {
  struct Case {
    const char* ns;
    const char* event;
    const char* key;
    json extra;
  };
  const std::vector<Case> cases = {
      {"/game-table", "game:start", "roomId", json::object()},
      {"/game", "game:rematch_started", "newRoomId", json::object()},
      {"/game-challenge", "game:challenge_game_start", "roomId", json::object()},
      {"/game-table", "tournament:notice", "roomId", {{"type", "MATCH"}}},
  };
  // Each opens the next room over the match before it, as a rematch does.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.event);
    app().show_modal(std::make_unique<Modal>("Algo"));
    const std::string id = room();
    json payload = k.extra;
    payload[k.key] = id;
    emit(k.ns, k.event, payload);
    auto* match = h->top_as<MatchScreen>();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->room_id, id);
    EXPECT_EQ(app().depth(), 1);
    EXPECT_FALSE(app().has_modal());
    ASSERT_TRUE(h->step_until([&] { return match->state().valid; }, "the room's first state"));
    h->frames(3);
  }
  // No room at all: nothing changes.
  auto* before = app().top();
  emit("/game-table", "game:start", {{"roomId", nullptr}});
  EXPECT_EQ(app().top(), before);
}

TEST_F(RoutingTest, ServerErrorsOfTheTableAndChallengeNamespacesBecomeErrorToasts) {
  emit("/game-table", "error", {{"message", "Saldo insuficiente."}});
  emit("/game-challenge", "game:challenge_error", {{"message", "Ya no está disponible."}});
  emit("/game-table", "error", {{"code", 3}});
  EXPECT_EQ(h->toasts(), (std::vector<std::string>{"Saldo insuficiente.", "Ya no está disponible."}));
}

TEST_F(RoutingTest, IncomingChallengesLeaveOnlyTheLastDialogOpen) {
  emit("/game-challenge", "game:challenge_pending",
       json::array({challenge(1, 50), challenge(2, 51, "luis"), challenge(3, 52, "eva")}));
  ChallengeModal* open = app().challenge_dialog();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->challenge_id, 3);
  EXPECT_TRUE(open->incoming);
  h->frames(1);
  EXPECT_EQ(open_dialogs(), 1);

  // One's own challenge, or one that arrives during a match, opens nothing.
  emit("/game-challenge", "game:challenge_received", challenge(4, me, "demo", "ana"));
  EXPECT_FALSE(app().has_modal());
  go(std::make_unique<MatchScreen>(room()));
  emit("/game-challenge", "game:challenge_received", challenge(5, 50));
  EXPECT_FALSE(app().has_modal());

  // A challenge without its players still opens, with empty names.
  go(std::make_unique<brelvano::MenuScreen>());
  emit("/game-challenge", "game:challenge_received", {{"id", 6}, {"challengerId", 50}});
  ASSERT_TRUE(app().challenge_dialog());
  EXPECT_EQ(app().challenge_dialog()->challenge_id, 6);
}

TEST_F(RoutingTest, BackOnAnIncomingChallengeRejectsItOnTheServer) {
  emit("/game-challenge", "game:challenge_received", challenge(8, 50));
  ASSERT_TRUE(app().challenge_dialog());
  h->back();
  h->frames(1);
  EXPECT_FALSE(app().has_modal());

  ASSERT_TRUE(h->step_until([&] { return server_heard("game:challenge_reject", {{"challengeId", 8}}) == 1; },
                            "the rejection on the server"));
}

TEST_F(RoutingTest, AClosedChallengeTellsTheRightSide) {
  struct Case {
    const char* event;
    bool own;
    std::vector<std::string> toasts;
  };
  const std::vector<Case> cases = {
      {"game:challenge_rejected", true, {"ana rechazó la invitación."}},
      {"game:challenge_rejected", false, {}},
      {"game:challenge_cancelled", true, {}},
      {"game:challenge_cancelled", false, {"luis canceló la invitación."}},
      {"game:challenge_expired", true, {"ana no respondió a tiempo."}},
      {"game:challenge_expired", false, {"La invitación de luis expiró."}},
  };
  int id = 100;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.event) + (k.own ? " (own)" : " (to me)"));
    ++id;
    app().toasts()->clear_children();
    const json c = k.own ? challenge(id, me, "demo", "ana") : challenge(id, 51, "luis", "demo");
    if (k.own) {
      emit("/game-challenge", "game:challenge_sent", c);
    } else {
      emit("/game-challenge", "game:challenge_received", c);
    }
    ASSERT_TRUE(app().challenge_dialog());
    // Another challenge's end leaves the dialog alone.
    emit("/game-challenge", k.event, challenge(id + 1000, 51, "otro", "demo"));
    EXPECT_TRUE(app().challenge_dialog());
    app().toasts()->clear_children();
    emit("/game-challenge", k.event, c);
    EXPECT_FALSE(app().challenge_dialog());
    EXPECT_EQ(h->toasts(), k.toasts);
    h->frames(1);
  }
}

TEST_F(RoutingTest, FriendNoticesToastOnlyWhatConcernsThePlayer) {
  emit("/friends", "friend:request_received", {{"request", {{"requester", {{"username", "ana"}}}}}});
  emit("/friends", "friend:request_accepted",
       {{"request", {{"requesterId", 51}, {"addressee", {{"username", "luis"}}}}}});
  emit("/friends", "friend:request_accepted",
       {{"request", {{"requesterId", me}, {"addressee", {{"username", "eva"}}}}}});
  EXPECT_EQ(h->toasts(), (std::vector<std::string>{"ana quiere ser tu amigo.", "eva aceptó tu solicitud."}));
}

TEST_F(RoutingTest, TournamentRoomsKeepThePlayersOwnAndClearItOnceTheyLeave) {
  std::vector<std::string> order;
  app().tournament_updated.connect([&](const brelvano::TournamentDetail&) { order.push_back("updated"); });
  app().tournament_changed.connect([&] { order.push_back("changed"); });
  const json mine = {{"id", 9}, {"status", "RUNNING"}, {"participants", {{{"id", me}, {"status", "ACTIVE"}}}}};
  emit("/game-table", "tournament:room", mine);
  EXPECT_EQ(app().tournament().id, 9);
  EXPECT_EQ(order, (std::vector<std::string>{"updated", "changed"}));

  // Another room leaves the player's alone; the same room with the player out clears it.
  emit("/game-table", "tournament:room", {{"id", 10}, {"status", "OPEN"}, {"participants", json::array()}});
  EXPECT_EQ(app().tournament().id, 9);
  emit("/game-table", "tournament:room",
       {{"id", 9}, {"status", "RUNNING"}, {"participants", {{{"id", me}, {"status", "ELIMINATED"}}}}});
  EXPECT_EQ(app().tournament().id, 0);
}

TEST_F(RoutingTest, TournamentNoticesToastAndRefreshTheTournament) {
  server->control("tournament/active", {{"email", EMAIL},
                                        {"tournament", {{"id", 21}, {"status", "OPEN"},
                                                        {"participants", {{{"id", me}, {"status", "REGISTERED"}}}}}}});
  emit("/game-table", "tournament:notice", {{"type", "STARTED"}});
  ASSERT_TRUE(h->step_until([&] { return app().tournament().id == 21; }, "the refreshed tournament"));
  emit("/game-table", "tournament:notice", {{"type", "CANCELLED"}, {"amount", 1500}, {"currency", "COINS"}});
  emit("/game-table", "tournament:notice", {{"type", "CANCELLED"}, {"amount", 0}});
  EXPECT_EQ(h->toasts(), (std::vector<std::string>{"Sala completa: el torneo empieza. Tu partida se abrirá sola.",
                                                   "El torneo se canceló. Recuperaste 1.500 monedas.",
                                                   "El torneo se canceló."}));
  // A refresh that fails keeps what is held.
  server->control("script", {{"path", "/tournaments/active"}, {"status", 500}});
  emit("/game-table", "tournament:notice", {{"type", "OTHER"}});
  h->wait(0.2);
  EXPECT_EQ(app().tournament().id, 21);
}

TEST_F(RoutingTest, TheChampionsDialogWaitsForTheFinalToSettle) {
  auto* final_match = go(std::make_unique<MatchScreen>(room()));
  emit("/game-table", "tournament:notice", {{"type", "CHAMPION"}, {"prize", 20000}, {"currency", "COINS"}});
  h->wait(3.0);
  EXPECT_FALSE(app().has_modal()) << "not while the final is still being played";
  final_match->settled = true;
  h->wait(0.25 + 0.7);
  EXPECT_FALSE(app().has_modal());
  h->wait(0.5);
  ASSERT_TRUE(app().has_modal()) << "the champion's dialog, half a second later";
  auto* champion = dynamic_cast<brelvano::ChampionModal*>(app().top_modal());
  ASSERT_TRUE(champion);
  EXPECT_EQ(champion->prize, 20000);
  h->wait(0.3);
  h->shot("champion");
}

TEST_F(RoutingTest, TheChampionsDialogComesAfterFifteenSecondsAtMost) {
  go(std::make_unique<MatchScreen>(room()));
  emit("/game-table", "tournament:notice", {{"type", "CHAMPION"}, {"prize", 0}});
  h->wait(15.0);
  EXPECT_FALSE(app().has_modal());
  h->wait(1.0);
  ASSERT_TRUE(app().has_modal()) << "the champion's dialog, a second later";
}

TEST_F(RoutingTest, AModeChangeIsToldOnceAndReachesTheScreenOnTop) {
  auto* wallet = go(std::make_unique<Counted<brelvano::WalletScreen>>());
  app().show_modal(std::make_unique<Modal>("Algo"));
  emit("/wallet", "game.mode.changed", {{"mode", "PRODUCTION"}, {"realMoney", true}, {"version", 5},
                                        {"label", "Producción"}});
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"El juego cambió a modo Producción."});
  EXPECT_FALSE(app().has_modal());
  EXPECT_EQ(wallet->resumes, 1);
  ASSERT_TRUE(h->step_until([&] { return server_heard("tables:list") > 0; }, "the table list asked again"));

  // The same pair again is not told; a message of the server's own is used as it is.
  auto* tournaments = go(std::make_unique<Counted<brelvano::TournamentsScreen>>());
  app().toasts()->clear_children();
  emit("/wallet", "game.mode.changed", {{"mode", "PRODUCTION"}, {"realMoney", true}, {"version", 6}});
  EXPECT_TRUE(h->toasts().empty());
  EXPECT_EQ(tournaments->resumes, 1);
  emit("/wallet", "game.mode.changed",
       {{"mode", "DEMO"}, {"realMoney", false}, {"version", 7}, {"message", "Volvimos al modo demo."}});
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Volvimos al modo demo."});

  // Without a label or a message of its own the change is still told in whole words.
  go(std::make_unique<brelvano::StoreScreen>());
  app().show_modal(std::make_unique<Modal>("Algo"));
  app().toasts()->clear_children();
  emit("/wallet", "game.mode.changed", {{"mode", "PRODUCTION"}, {"realMoney", true}, {"version", 8}});
  EXPECT_FALSE(app().has_modal());
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"El juego cambió de modo."});
}

TEST_F(RoutingTest, TheSessionEndsOnARefusedTokenOrWhenTheServerClosesIt) {
  struct Case {
    const char* name;
    std::function<void()> end;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"401 on a call", [&] { server->control("realtime/forget", {{"token", h->session().token()}}); },
       "Tu sesión no es válida."},
      {"session:closed", [&] { server->control("revoke", {{"email", EMAIL}, {"message", "Entraste en otro equipo."}}); },
       "Entraste en otro equipo."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (!h->session().is_open()) {
      ASSERT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, "routing"));
      h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = "routing", .keep_files = true});
      ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>() && h->realtime().online(); },
                                "home, online"));
    }
    app().watch(brelvano::TournamentWatch{.tournament_id = 3});
    app().show_modal(std::make_unique<Modal>("Algo"));
    k.end();
    // A call with the forgotten token ends it (the server's own message is shown).
    if (std::string(k.name) == "401 on a call") bx::spawn(h->session().refresh_wallet());
    ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::LoginScreen>(); }, "the log-in screen"));
    EXPECT_FALSE(app().has_modal());
    EXPECT_TRUE(app().watched().empty());
    EXPECT_FALSE(app().offline_banner_shown());
    EXPECT_EQ(h->toasts(), std::vector<std::string>{k.toast});
  }
}

TEST_F(RoutingTest, TheOfflineBannerShowsAfterALostLinkAndTheWatchIsSentAgain) {
  app().watch(brelvano::TournamentWatch{.category_id = 4});
  ASSERT_TRUE(h->step_until([&] { return server_heard("tournament:watch", {{"categoryId", 4}}) == 1; }, "the watch"));
  server->control("realtime/restart", {{"down_ms", 1500}});
  ASSERT_TRUE(h->step_until([&] { return !h->realtime().online(); }, "the link down"));
  h->wait(1.0);
  EXPECT_FALSE(app().offline_banner_shown()) << "not before 1.2 s";
  ASSERT_TRUE(h->step_until([&] { return app().offline_banner_shown() || h->realtime().online(); }, "the banner"));
  if (app().offline_banner_shown()) {
    EXPECT_TRUE(h->shows("Sin conexión. Reconectando…"));
    // Below the home bar's labels, never over them.
    const bx::Rect2 banner = h->find("Sin conexión. Reconectando…")->parent_control()->global_rect();
    for (const char* label : {"INVENTARIO", "AMIGOS", "HISTORIAL"}) {
      bx::Control* c = h->find(label);
      ASSERT_TRUE(c) << label;
      EXPECT_LE(c->global_rect().bottom(), banner.top()) << label;
    }
    h->shot("offline_banner");
  }
  ASSERT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the link back"));
  EXPECT_FALSE(app().offline_banner_shown());
  ASSERT_TRUE(h->step_until([&] { return server_heard("tournament:watch", {{"categoryId", 4}}) >= 2; },
                            "the watch sent again"));
}
