#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "core/session.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "platform/gui/button.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/waiting_screen.h"
#include "ui/shell/app.h"

using brelvano::TableLeft;
using brelvano::WaitingScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";

// 2026-01-01T00:00:00Z
constexpr double NEW_YEAR = 1767225600;

TEST(WaitingClock, StartsFromTheSeatsTimeHeldBetweenNothingAndAnHour) {
  // A readable time needs a date, a "T" and a time of day that exist; what follows the seconds is
  // ignored. Anything else counts as no wait at all: a bare date, a space for the "T", month 13 or
  // 30 February. 29 February 2024 is a real day, so it is read and then held at the hour.
  struct Case {
    const char* since;
    double now;
    // In seconds. From 23:58:30 to midnight is 90, with the .123 dropped; from 20:00:00 it is
    // 14400, cut to 3600; a time ten seconds ahead would be -10, raised to 0.
    double waited;
  } cases[] = {
      {"", NEW_YEAR, 0},
      {"2025-12-31T23:58:30", NEW_YEAR, 90},
      {"2025-12-31T23:58:30.123Z", NEW_YEAR, 90},
      {"2025-12-31T23:58:30+05:00", NEW_YEAR, 90},  // the zone is not read
      {"2026-01-01T00:00:10Z", NEW_YEAR, 0},         // ahead of this device's clock
      {"2025-12-31T20:00:00Z", NEW_YEAR, 3600},
      {"2024-02-29T00:00:00", NEW_YEAR, 3600},
      {"2025-12-31", NEW_YEAR, 0},
      {"2025-12-31 23:58:30", NEW_YEAR, 0},
      {"2025-13-01T00:00:00", NEW_YEAR, 0},
      {"2025-02-30T00:00:00", NEW_YEAR, 0},
      {"yesterday at noon!!", NEW_YEAR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    EXPECT_DOUBLE_EQ(WaitingScreen::waited(c.since, c.now), c.waited);
  }
}

TEST(WaitingLeft, TheToastOpensWithTheReasonAndEndsWithTheRefund) {
  // A missing currency reads as coins and a missing reason as nobody having come in time, while
  // "LEFT" adds no opening sentence. The refund is named only for a positive number: 0, -5 and the
  // text "500" all end with "Saliste de la sala." Pesos get a dot between thousands, so 10000
  // becomes $10.000 COP.
  struct Case {
    json payload;
    const char* words;
  } cases[] = {
      {{{"released", true}, {"reason", "LEFT"}, {"amount", 500}, {"currency", "COINS"}}, "Te devolvimos 500 monedas."},
      {{{"released", true}, {"reason", "LEFT"}, {"amount", 500}}, "Te devolvimos 500 monedas."},
      {{{"released", true}, {"reason", "LEFT"}, {"amount", 0}}, "Saliste de la sala."},
      {{{"released", true}}, "Nadie llegó a tiempo. Saliste de la sala."},
      {{{"released", true}, {"reason", "TIMEOUT"}, {"amount", 100}},
       "Nadie llegó a tiempo. Te devolvimos 100 monedas."},
      {{{"released", true}, {"reason", "TOURNAMENT"}, {"amount", "500"}}, "Tu torneo va a empezar. Saliste de la sala."},
      {{{"released", true}, {"reason", "DEMO_MODE"}, {"amount", 10000}, {"currency", "COP"}},
       "El juego pasó a modo DEMO. Te devolvimos $10.000 COP."},
      {{{"released", true}, {"reason", "MODE_CHANGED"}, {"amount", -5}}, "El juego cambió de modo. Saliste de la sala."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload.dump());
    // The payload goes through TableLeft::from first, so the reading of the fields is tested
    // together with the words.
    EXPECT_EQ(WaitingScreen::left_words(TableLeft::from(c.payload)), c.words);
  }
}

struct WaitingScreenTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    server->control("reset");
    server->control("world/config", {{"rivalDelayMs", -1}});
  }

  // The session must be stored before the harness starts, since the app signs in from it. Failed
  // waits are recorded without stopping, and the harness is returned either way.
  std::unique_ptr<AppHarness> boot(const std::string& profile) {
    EXPECT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, profile));
    auto h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = profile, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    EXPECT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the realtime link"));
    return h;
  }

  // Takes a seat through the server's lobby, as the home screen does.
  WaitingScreen* sit(AppHarness& h, int stake) {
    // The helper pushes no screen itself; the app opens it when the server answers the join. A
    // null return means it did not appear in time.
    EXPECT_TRUE(h.realtime().send("/game-table", "table:join", {{"stakeId", stake}}));
    const bool in = h.step_until([&] { return h.top_is<WaitingScreen>(); }, "the waiting screen");
    return in ? h.top_as<WaitingScreen>() : nullptr;
  }

  // A seat the server never gave: the screen as a scripted "table:joined" opens it.
  WaitingScreen* scripted(AppHarness& h, const json& payload) {
    // Sent by the server without any join before it, so the payload can hold a table name,
    // currency or waiting time of the test's choosing.
    server->control("realtime/emit", {{"namespace", "/game-table"}, {"event", "table:joined"}, {"payload", payload}});
    const bool in = h.step_until([&] { return h.top_is<WaitingScreen>(); }, "the waiting screen");
    return in ? h.top_as<WaitingScreen>() : nullptr;
  }

  inline static test::StandIn* server = nullptr;
};

TEST_F(WaitingScreenTest, AFreeSeatShowsItsTableAndCancellingGivesItBack) {
  auto h = boot("waiting_free");
  WaitingScreen* w = sit(*h, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(h->app().table().menu_mode());
  EXPECT_TRUE(h->shows("Buscando rival"));
  EXPECT_TRUE(h->shows("Mesa libre, entrada gratis"));
  EXPECT_TRUE(h->shows("No se usa ninguno de tus saldos."));
  EXPECT_TRUE(h->shows("GRATIS"));
  // Just the start of the text is compared, which accepts 0:00 to 0:09 however long the screen
  // took to open.
  EXPECT_EQ(w->clock_text().substr(0, 3), "0:0");
  h->wait(2.0);
  EXPECT_GE(w->seconds(), 2.0);
  h->shot("waiting_free");

  ASSERT_TRUE(h->press("Cancelar"));
  // Disabled as soon as it is pressed, before the server has answered.
  EXPECT_TRUE(w->cancel_button()->disabled());
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home again"));
  // The whole list is compared, so a second toast would fail the test too.
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Saliste de la sala."});
}

TEST_F(WaitingScreenTest, APaidSeatIsGivenBackWholeOnTheBackRequest) {
  auto h = boot("waiting_paid");
  WaitingScreen* w = sit(*h, 2);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(h->shows("Club de barrio, entrada de 100 monedas"));
  EXPECT_TRUE(h->shows("Tu entrada queda reservada de tus fichas virtuales. Si cancelas, vuelve completa."));
  // The back request alone gives up the seat, with no press on Cancelar.
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home again"));
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Te devolvimos 100 monedas."});
}

TEST_F(WaitingScreenTest, TheClockStartsFromTheSeatsTimeAndKeepsCounting) {
  auto h = boot("waiting_clock");
  // Writes the moment that many seconds ago as UTC text, from this machine's clock. The text is 24
  // characters long and fits the buffer with its end mark.
  const auto ago = [](int seconds) {
    const std::time_t t = std::time(nullptr) - seconds;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.123Z", &utc);
    return std::string(text);
  };
  WaitingScreen* w = scripted(*h, {{"waiting", true},
                                   {"tableName", "Mesa de pesos"},
                                   {"stakeAmount", 10000},
                                   {"currency", "COP"},
                                   {"waitingSince", ago(90)}});
  ASSERT_NE(w, nullptr);
  // Ninety seconds is 1:30; leaving out the last digit allows nine seconds of delay.
  EXPECT_EQ(w->clock_text().substr(0, 3), "1:3");
  EXPECT_TRUE(h->shows("DINERO REAL"));
  EXPECT_TRUE(h->shows("Mesa de pesos, entrada de $10.000 COP"));
  EXPECT_TRUE(h->shows("Tu entrada queda reservada de tu saldo real. Si cancelas, vuelve completa."));
  h->wait(0.4);  // past the screen's fade-in
  h->shot("waiting_pesos");

  // Only one waiting screen stands; a second seat over it replaces nothing.
  server->control("realtime/emit", {{"namespace", "/game-table"},
                                    {"event", "table:joined"},
                                    {"payload", {{"waiting", true}, {"waitingSince", ago(7200)}}}});
  h->wait(0.3);
  // The same object must still be on top, not merely another screen of its type.
  EXPECT_EQ(h->top_as<WaitingScreen>(), w);

  h->back();  // the server holds no seat: it answers without a release
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home again"));
  EXPECT_TRUE(h->toasts().empty());

  // The earlier pointer belonged to the screen that has just closed, so it is replaced before
  // being used again.
  w = scripted(*h, {{"waiting", true}, {"tableName", "Mesa"}, {"waitingSince", ago(7200)}});
  ASSERT_NE(w, nullptr);
  // The two hours are held at 3600 seconds, and the minutes run on to 60 instead of turning into
  // hours.
  EXPECT_EQ(w->clock_text(), "60:00");
  h->wait(1.1);
  // The hour limits the starting value alone; counting goes on past it.
  EXPECT_EQ(w->clock_text(), "60:01");
}

TEST_F(WaitingScreenTest, CancellingOfflineSaysSoAndARefusedCancelCanBeTriedAgain) {
  auto h = boot("waiting_refused");
  WaitingScreen* w = sit(*h, 1);
  ASSERT_NE(w, nullptr);

  h->realtime().close();
  ASSERT_TRUE(h->step_until([&] { return !h->realtime().online(); }, "the link down"));
  ASSERT_TRUE(h->press("Cancelar"));
  // Nothing could be sent, so no answer will come to enable the button again. It has to stay
  // enabled.
  EXPECT_FALSE(w->cancel_button()->disabled());
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Sin conexión. Espera un momento."});

  h->realtime().open();
  ASSERT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the link back"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<WaitingScreen>(); }, "still waiting after the reconnection"));
  // Taken again because the reconnection may have opened a new screen in place of the old one.
  w = h->top_as<WaitingScreen>();

  server->control("world/config", {{"leaveError", "No puedes salir ahora."}});
  ASSERT_TRUE(h->press("Cancelar"));
  EXPECT_TRUE(w->cancel_button()->disabled());
  // The refusal is what enables the button, after the press had disabled it.
  ASSERT_TRUE(h->step_until([&] { return !w->cancel_button()->disabled(); }, "Cancelar enabled again"));
  ASSERT_TRUE(h->step_until(
      [&] {
        // The offline toast from before may still be showing, so the list is searched.
        const auto t = h->toasts();
        return std::find(t.begin(), t.end(), "No puedes salir ahora.") != t.end();
      },
      "the server's message"));

  // A second back request sends again, though the button was disabled by the first.
  h->back();
  EXPECT_TRUE(w->cancel_button()->disabled());
  ASSERT_TRUE(h->step_until([&] { return !w->cancel_button()->disabled(); }, "refused again"));
  server->control("world/config", {{"leaveError", ""}});
  h->back();
  // The second request comes while the first is still unanswered, and the pair must still end at
  // home.
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home again"));
}

}  // namespace
