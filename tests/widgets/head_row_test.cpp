#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/screen.h"
#include "ui/widgets/balance_pill.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/refresh_button.h"

using brelvano::ModalityTag;
using brelvano::Stake;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = test::SignedInSuite::EMAIL;
// Has to match the toast word for word, since the failure test compares the complete toast list
// with it.
constexpr const char* FAILED = "No se pudo actualizar el saldo. Inténtalo de nuevo.";

// A standard page with the balances in its head.
class PageScreen : public brelvano::Screen {
 public:
  PageScreen() : Screen("page_screen") { layout("Billetera")->add(notice("Tus movimientos aparecen aquí.")); }
};

struct HeadRowTest : test::SignedInSuite {
  // Hides the base function of the same name, so the tests below get ONLINE without passing it.
  static std::unique_ptr<AppHarness> signed_in(const std::string& profile) {
    return SignedInSuite::signed_in(profile, ONLINE);
  }
  // The result is null both when nothing carries that name and when the match is of another type,
  // so callers must check it before use.
  static brelvano::RefreshButton* refresh(AppHarness& h) {
    return dynamic_cast<brelvano::RefreshButton*>(h.find("Actualizar saldos"));
  }

};

// Runs the confirmation and keeps its answer.
bx::Task<void> asking(Stake stake, std::string yes, std::shared_ptr<std::optional<bool>> out) {
  // The optional stays empty until the dialog is answered, which lets a test tell "not yet" from
  // "no". The coroutine holds its own share of the slot, so a test that ends early leaves no
  // dangling pointer.
  out->emplace(co_await ModalityTag::ask(std::move(stake), "Entrar a la mesa", std::move(yes)));
}

}  // namespace

TEST_F(HeadRowTest, PillsAndTheDemoTagFollowTheServersWalletAndMode) {
  auto h = signed_in("head_pills");
  h->app().push(std::make_unique<PageScreen>());
  h->wait(0.5);
  EXPECT_TRUE(h->shows("MODO DEMO"));
  EXPECT_TRUE(h->shows("$0"));
  EXPECT_TRUE(h->shows("5.000"));
  h->shot("head_row_demo");

  // A wallet event counts the coin pill up (the server's own record agrees, for later fetches).
  server->control("wallet", {{"email", EMAIL}, {"coins", 7250}, {"disponible", "48000"}});
  ASSERT_TRUE(emit_until(*h,
                         {{"namespace", "/wallet"},
                          {"event", "wallet:balance"},
                          {"payload", {{"coins", {{"available", 7250}}}, {"disponible", "48000"}}}},
                         [&] { return h->session().coins() == 7250; }));
  // The session already holds 7250 while the pill is still counting; the text is final only once
  // the count has run out.
  h->wait(0.6);
  EXPECT_TRUE(h->shows("7.250"));

  // Real money switched on: the tag goes and the peso pill counts up from 0.
  server->control("mode", {{"mode", "PRODUCTION"}, {"realMoney", true}, {"label", "Producción"}});
  // The version must be newer than the mode already held, because an older mode is ignored.
  ASSERT_TRUE(
      emit_until(*h,
                 {{"namespace", "/wallet"},
                  {"event", "game.mode.changed"},
                  {"payload", {{"mode", "PRODUCTION"}, {"realMoney", true}, {"version", 9}, {"label", "Producción"}}}},
                 [&] { return h->session().real_money(); }));
  // The tag disappears without an animation, so two frames do, while the peso pill needs the
  // longer wait below.
  h->frames(2);
  EXPECT_FALSE(h->shows("MODO DEMO"));
  h->wait(0.6);
  EXPECT_TRUE(h->shows("$48.000"));
  h->shot("head_row_real_money");
}

TEST_F(HeadRowTest, TheRefreshButtonFetchesTheWalletAndToastsAFailureOnlyWhileShown) {
  auto h = signed_in("head_refresh");
  h->app().push(std::make_unique<PageScreen>());
  h->wait(0.3);
  auto* button = refresh(*h);
  ASSERT_TRUE(button);

  server->control("wallet", {{"email", EMAIL}, {"coins", 6100}});
  // Taken before the press so that the measured time covers the whole spin.
  const double start = h->loop.time();
  ASSERT_TRUE(h->press("Actualizar saldos"));
  EXPECT_TRUE(button->running());
  h->frames(10);
  EXPECT_TRUE(button->running());  // spins on, whatever the answer's speed
  ASSERT_TRUE(h->step_until([&] { return !button->running(); }, "the end of the spin"));
  EXPECT_GE(h->loop.time() - start, brelvano::RefreshButton::LEAST - 1e-6);
  h->wait(0.6);
  EXPECT_TRUE(h->shows("6.100"));
  EXPECT_TRUE(h->toasts().empty());

  server->control("script", {{"path", "/wallet/me"}, {"status", 500}});
  ASSERT_TRUE(h->press("Actualizar saldos"));
  ASSERT_TRUE(h->step_until([&] { return !h->toasts().empty(); }, "the failure"));
  // Comparing the full list also catches a second toast for the same failure.
  EXPECT_EQ(h->toasts(), std::vector<std::string>{FAILED});
  h->shot("head_row_refresh_failed");

  // The page is left while the request runs: no toast.
  h->wait(4);
  // The earlier toast must be gone first, or the empty list expected at the end would prove
  // nothing.
  ASSERT_TRUE(h->step_until([&] { return h->toasts().empty(); }, "the toast gone"));
  server->control("script", {{"path", "/wallet/me"}, {"status", 500}, {"delay", 300}});
  ASSERT_TRUE(h->press("Actualizar saldos"));
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home again"));
  // Gives the delayed failure time to arrive, so an empty list means the toast was withheld and
  // not merely late.
  h->wait(1.0);
  EXPECT_TRUE(h->toasts().empty());
}

TEST_F(HeadRowTest, TheEntryConfirmationShowsTheStakesFacts) {
  auto h = signed_in("head_ask");
  struct Case {
    const char* name;
    json record;
    bool press_yes;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // The coin case starts from 5000 coins: 5000 - 500 leaves "4.500 monedas". The free case has a
  // commission of 10 in its record, yet its line must stay hidden.
  const Case cases[] = {
      {"ask_coins",
       {{"name", "Mesa Bronce"}, {"amount", 500}, {"currency", "COINS"}, {"prize", 900}, {"commission", 100}},
       true,
       {"Mesa Bronce", "FICHAS VIRTUALES", "500 monedas", "900 monedas", "Comisión, ya descontada del premio",
        "100 monedas", "Fichas virtuales", "Te queda disponible", "4.500 monedas"},
       {}},
      {"ask_free",
       {{"name", "Mesa de práctica"}, {"modality", "FREE"}, {"entry", 0}, {"prize", 0}, {"commission", 10}},
       false,
       {"GRATIS", "Gratis", "Sin premio", "Ninguno"},
       {"Comisión, ya descontada del premio", "Te queda disponible"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = std::make_shared<std::optional<bool>>();
    // The question ends only when the dialog is answered, so it runs as a spawned task while the
    // test steps the app and presses the button.
    bx::spawn(asking(Stake::from(c.record), "Entrar", answer));
    ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the confirmation"));
    h->wait(0.3);
    for (const auto& t : c.shown) EXPECT_TRUE(h->shows(t)) << t;
    for (const auto& t : c.hidden) EXPECT_FALSE(h->shows(t)) << t;
    h->shot(std::string("head_row_") + c.name);
    ASSERT_TRUE(h->press(c.press_yes ? "Entrar" : "Volver"));
    ASSERT_TRUE(h->step_until([&] { return answer->has_value(); }, "the answer"));
    // The first star goes through the shared pointer, the second through the optional, which the
    // assertion above has shown to be filled.
    EXPECT_EQ(**answer, c.press_yes);
    // A dialog still open would satisfy the next case's wait for a modal.
    h->frames(2);
  }

  // Back counts as no.
  auto answer = std::make_shared<std::optional<bool>>();
  bx::spawn(asking(Stake::from(json{{"amount", 100}}), "Entrar", answer));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the confirmation"));
  h->back();
  ASSERT_TRUE(h->step_until([&] { return answer->has_value(); }, "the answer"));
  EXPECT_FALSE(**answer);
}
