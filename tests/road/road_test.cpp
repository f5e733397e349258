// The road a new player takes, end to end, against the stand-in's game world: register,
// confirm the e-mail code, home, a coin stake, the wait, a match against the computer rival
// won on the eight, the result and a rematch, the store, the wallet and the log-out. Each
// step checks what a player would see and saves build/test-output/road/NN_<step>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "core/session.h"
#include "net/realtime.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "platform/gui/button.h"
#include "platform/gui/control.h"
#include "platform/gui/survey.h"
#include "road_steps.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/account/login_screen.h"
#include "ui/account/otp_screen.h"
#include "ui/account/register_screen.h"
#include "ui/lobby/menu_screen.h"
#include "ui/lobby/tables_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/power_slider.h"
#include "ui/match/waiting_screen.h"
#include "ui/settings/settings_screen.h"
#include "ui/shell/app.h"
#include "ui/store/item_card.h"
#include "ui/wallet/wallet_screen.h"
#include "ui/store/store_screen.h"

using brelvano::MatchScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* PICTURES = "road";
constexpr const char* NAME = "nuevo_taco";
constexpr const char* EMAIL = "nuevo_taco@brelvano.test";
constexpr const char* PASSWORD = "Jugar2026";

struct RoadTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  // A numbered picture of the road, in the order taken.
  void picture(AppHarness& h, const std::string& step) {
    char name[64];
    std::snprintf(name, sizeof name, "%02d_%s", ++pictures, step.c_str());
    h.wait(0.4);
    h.shot(name, PICTURES);
  }

  static json room_state() { return server->control("world/state").value("state", json::object()); }

  // Lays out a table where the eight, last ball of the player's group, is a thin cut into the
  // top right corner (so the cue ball does not follow it in), and gives the player the turn.
  static void set_up_the_winning_shot(const json& state, std::int64_t me) {
    json balls = json::array();
    balls.push_back({{"n", 0}, {"x", 0.555}, {"y", 0.25}});
    balls.push_back({{"n", 8}, {"x", 0.95}, {"y", 0.39}});
    for (int n = 1; n <= 7; ++n) balls.push_back({{"n", n}, {"pocketed", true}});
    for (int n = 9; n <= 15; ++n) balls.push_back({{"n", n}, {"x", -0.9 + 0.09 * (n - 9)}, {"y", -0.4}});
    const std::int64_t rival = state["player1"].value("userId", std::int64_t{0}) == me
                                   ? state["player2"].value("userId", std::int64_t{0})
                                   : state["player1"].value("userId", std::int64_t{0});
    server->control("world/place", {{"roomId", state.value("roomId", std::string())},
                                    {"balls", balls},
                                    {"turn", me},
                                    {"groups", {{std::to_string(me), "SOLID"}, {std::to_string(rival), "STRIPE"}}},
                                    {"shotNumber", 6},
                                    {"ballInHand", false}});
  }

  // Pulls the power strip down by `power` of its travel and lets go, as a player drags it.
  static void pull_and_release(AppHarness& h, MatchScreen& m, double power) {
    const bx::Rect2 strip = m.slider()->global_rect();
    const float travel = strip.size.y - 2 * brelvano::PowerSlider::PAD - 30;
    const bx::vec2 grip = {strip.center().x, strip.top() + 60};
    h.drag(grip, grip + bx::vec2(0, static_cast<float>(travel * power)), 8);
  }

  inline static test::StandIn* server = nullptr;
  int pictures = 0;
};

TEST_F(RoadTest, ANewPlayerRegistersPlaysAStakeWinsRematchesBuysACueAndLogsOut) {
  server->control("world/config", {{"rivalDelayMs", 1500}, {"rivalThinkMs", 600000}, {"rivalRematch", "accept"},
                                   {"shotTimeMs", 120000}});
  AppHarness h(*server, AppHarness::Options{.profile = "road"});

  // No session: the log-in screen, and from it the registration.
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::LoginScreen>(); }, "the log-in screen"));
  picture(h, "login");
  ASSERT_TRUE(h.press("Crear cuenta"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::RegisterScreen>(); }, "the registration"));
  ASSERT_TRUE(h.type("Usuario", NAME));
  ASSERT_TRUE(h.type("Correo", EMAIL));
  ASSERT_TRUE(h.type("Contraseña", PASSWORD));
  ASSERT_TRUE(h.type("Repite la contraseña", PASSWORD));
  ASSERT_TRUE(h.press("Acepto las condiciones del juego"));
  picture(h, "register");
  ASSERT_TRUE(h.press("Crear cuenta"));

  // The code the server mailed, typed on the code screen, opens home.
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::OtpScreen>(); }, "the code screen"));
  picture(h, "code");
  const std::string code = server->control("mail", {{"email", EMAIL}}).value("otp", std::string());
  ASSERT_EQ(code.size(), 6u);
  ASSERT_TRUE(h.type("Código de 6 dígitos", code));
  ASSERT_TRUE(h.press("Confirmar"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>(); }, "home"));
  ASSERT_TRUE(h.step_until([&] { return h.realtime().online(); }, "the realtime link"));
  const std::int64_t me = h.session().id();
  const std::int64_t start_coins = road::coins_of(*server, me);
  ASSERT_GT(start_coins, 0);
  EXPECT_EQ(h.session().user().username, NAME);
  picture(h, "home");

  // A coin stake from the stake browser: "Club de barrio", 100 coins to enter, 180 to win.
  ASSERT_TRUE(h.press("UNO CONTRA UNO"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::TablesScreen>() && h.shows("Club de barrio"); },
                           "the stake browser"));
  h.wait(0.5);
  ASSERT_TRUE(h.press("Club de barrio"));
  h.frames(2);
  picture(h, "stakes");
  ASSERT_TRUE(h.press("ESPERAR RIVAL"));
  ASSERT_TRUE(h.step_until([&] { return h.shows("Entrar a la sala"); }, "the entry confirmation"));
  ASSERT_TRUE(h.press("Entrar a la sala"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::WaitingScreen>(); }, "the wait screen"));
  picture(h, "waiting");

  // The rival sits down: the match.
  ASSERT_TRUE(h.step_until([&] { return h.top_is<MatchScreen>() && h.top_as<MatchScreen>()->state().valid; },
                           "the match against the rival", 60 * 60));
  MatchScreen* m = h.top_as<MatchScreen>();
  EXPECT_EQ(road::coins_of(*server, me), start_coins - 100);  // the entry is held
  picture(h, "match");

  // The player's turn with the eight left: the pocket called, the eight aimed at, the strip pulled.
  set_up_the_winning_shot(room_state(), me);
  ASSERT_TRUE(h.step_until([&] { return m->controls_on() && m->state().must_declare_eight; }, "the turn on the eight",
                           60 * 20));
  h.wait(0.5);
  brelvano::TableView& table = h.app().table();
  h.click_at(table.screen_of({1.155f, 0.595f}));  // the top right corner
  h.frames(2);
  // The ghost ball: where the cue ball must meet the eight to send it along the line to the pocket.
  const bx::vec2 eight{0.95f, 0.39f};
  const bx::vec2 ghost = eight - 2 * 0.031f * glm::normalize(bx::vec2(1.155f, 0.595f) - eight);
  h.click_at(table.screen_of(ghost));
  h.frames(2);
  picture(h, "aim_on_the_eight");
  pull_and_release(h, *m, 0.35);
  ASSERT_TRUE(h.step_until([&] { return m->playback().active(); }, "the shot playing"));
  h.wait(0.6);
  picture(h, "shot");

  // The eight drops: the result with the prize.
  ASSERT_TRUE(h.step_until([&] { return m->settled; }, "the result", 60 * 60));
  EXPECT_TRUE(h.shows("¡Ganaste!"));
  EXPECT_FALSE(h.shows("Toca la tronera donde caerá la 8")) << "the last turn's banner outlived the match";
  EXPECT_EQ(road::coins_of(*server, me), start_coins - 100 + 180);
  picture(h, "won");

  // A rematch the rival accepts after a short thought: a new match against the same rival.
  server->control("world/config", {{"rivalThinkMs", 300}});
  ASSERT_TRUE(h.press("Pedir revancha"));
  ASSERT_TRUE(h.step_until(
      [&] {
        auto* next = h.top_as<MatchScreen>();
        return next && next != m && next->state().valid;
      },
      "the rematch", 60 * 30));
  m = h.top_as<MatchScreen>();
  picture(h, "rematch");

  // Leaving asks first and loses the rematch's entry; home again.
  h.back();
  ASSERT_TRUE(h.step_until([&] { return h.shows("ABANDONAR PARTIDA"); }, "the leave dialog"));
  picture(h, "leave");
  ASSERT_TRUE(h.press("ABANDONAR PARTIDA"));
  ASSERT_TRUE(h.step_until([&] { return m->settled; }, "the result of the rematch", 60 * 30));
  EXPECT_TRUE(h.shows("Perdiste"));
  EXPECT_EQ(road::coins_of(*server, me), start_coins - 100 + 180 - 100);
  ASSERT_TRUE(h.press("Volver al inicio"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>(); }, "home"));
  const std::int64_t after_matches = road::coins_of(*server, me);
  picture(h, "home_after_matches");

  // The store: the cheapest cue bought with coins and worn.
  ASSERT_TRUE(h.press("TIENDA"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::StoreScreen>() && h.shows("Classic Wood"); },
                           "the store's cues"));
  picture(h, "store");
  h.wait(0.5);
  bx::Button* buy = road::buy_button(h, "Classic Wood");
  ASSERT_TRUE(buy);
  h.click_at(buy->global_rect().center());
  ASSERT_TRUE(h.step_until([&] { return h.shows("Comprar con monedas"); }, "the payment dialog"));
  ASSERT_TRUE(h.press("Comprar con monedas"));
  ASSERT_TRUE(h.step_until([&] { return h.shows("¡Es tuyo!"); }, "the celebration"));
  picture(h, "bought");
  ASSERT_TRUE(h.press("Equipar"));
  ASSERT_TRUE(h.step_until([&] { return h.session().worn("CUE").name == "Classic Wood"; }, "the cue worn"));
  EXPECT_EQ(road::coins_of(*server, me), after_matches - 300);
  while (!h.top_is<brelvano::MenuScreen>()) {
    h.back();
    h.wait(0.3);
  }
  picture(h, "home_after_store");

  // The next match, at the free table: the new cue is the one on the table.
  ASSERT_TRUE(h.press("UNO CONTRA UNO"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::TablesScreen>() && h.shows("Mesa libre"); },
                           "the stake browser"));
  h.wait(0.5);
  ASSERT_TRUE(h.press("Mesa libre"));
  h.frames(2);
  ASSERT_TRUE(h.press("ESPERAR RIVAL"));
  ASSERT_TRUE(h.step_until([&] { return h.shows("Entrar a la sala"); }, "the entry confirmation"));
  ASSERT_TRUE(h.press("Entrar a la sala"));
  ASSERT_TRUE(h.step_until(
      [&] {
        auto* next = h.top_as<MatchScreen>();
        return next && next->state().valid;
      },
      "the next match", 60 * 60));
  m = h.top_as<MatchScreen>();
  server->control("world/config", {{"rivalThinkMs", 600000}});
  server->control("world/place", {{"turn", me}, {"shotNumber", 1}, {"ballInHand", false}});
  ASSERT_TRUE(h.step_until([&] { return m->controls_on() && table.cue->visible() && table.cue->model(); },
                           "our turn with the cue out", 60 * 20));
  EXPECT_EQ(table.cue->model()->design.model, "classic_wood");
  picture(h, "new_cue_on_the_table");
  h.back();
  ASSERT_TRUE(h.step_until([&] { return h.shows("ABANDONAR PARTIDA"); }, "the leave dialog"));
  ASSERT_TRUE(h.press("ABANDONAR PARTIDA"));
  ASSERT_TRUE(h.step_until([&] { return m->settled; }, "the result of the free match", 60 * 30));
  ASSERT_TRUE(h.press("Volver al inicio"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>(); }, "home"));

  // The wallet: the cue's purchase and the stakes' movements, and the balance the server holds.
  ASSERT_TRUE(h.press("BILLETERA"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::WalletScreen>() && !h.shows("Cargando…"); }, "the wallet"));
  h.wait(0.5);
  // Newest first: the purchase, the won stake's prize and both entries are there.
  for (const char* line : {"Compra en la tienda", "Partida ganada", "Entrada a mesa", "-300", "+180", "-100"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(h.shows(line));
  }
  const std::vector<std::string> seen = h.texts();
  const auto purchase = std::find(seen.begin(), seen.end(), "Compra en la tienda");
  const auto prize = std::find(seen.begin(), seen.end(), "Partida ganada");
  EXPECT_LT(purchase, prize);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Entrada a mesa"), 2);
  EXPECT_TRUE(h.shows(road::grouped(road::coins_of(*server, me))));  // the balance the server's ledger holds
  picture(h, "wallet");
  h.back();
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>(); }, "home"));

  // Settings: logging out asks first, then the log-in screen; the session is gone.
  ASSERT_TRUE(h.press("Configuración"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::SettingsScreen>(); }, "settings"));
  ASSERT_TRUE(h.press("Cerrar sesión"));
  ASSERT_TRUE(h.step_until([&] { return h.app().has_modal(); }, "the question"));
  picture(h, "log_out");
  ASSERT_TRUE(h.press("Cerrar sesión"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::LoginScreen>(); }, "the log-in screen"));
  EXPECT_FALSE(h.session().is_open());
  picture(h, "logged_out");
}

}  // namespace
