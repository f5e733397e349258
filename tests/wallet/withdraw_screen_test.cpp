#include "ui/wallet/withdraw_screen.h"

#include <gtest/gtest.h>

#include "platform/gui/option_list.h"
#include "platform/gui/text_field.h"
#include "ui/shell/modal.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tabs.h"
#include "wallet_fixture.h"

using brelvano::WithdrawScreen;
using nlohmann::json;
using wallettest::PICTURES;
using wallettest::WalletTest;

namespace {

brelvano::Field* field(test::AppHarness& h, std::string_view title) {
  for (bx::Control* c = h.find(title); c; c = c->parent_control())
    if (auto* f = dynamic_cast<brelvano::Field*>(c)) return f;
  return nullptr;
}

}  // namespace

TEST_F(WalletTest, TheWithdrawalFormFollowsTheModeAndTheGates) {
  auto h = signed_in("withdraw_gates");
  open<WithdrawScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  EXPECT_TRUE(h->shows("Retiros desactivados"));
  EXPECT_TRUE(h->shows("Las fichas del juego son virtuales y no se cambian por dinero."));
  EXPECT_TRUE(h->shows("Completado")) << "the seeded payout is listed";
  h->shot("withdraw_off", PICTURES);

  real_money(*h, true);
  struct Case {
    const char* missing;
    const char* heading;
  };
  for (const Case& c : {Case{"REVIEW", "Verifica tu identidad"}, Case{"PROFILE", "Completa tus datos"},
                        Case{"OTRO", "Verifica tu identidad"}}) {
    SCOPED_TRACE(c.missing);
    server->control("money", {{"missing", c.missing}});
    h->top()->resumed();
    ASSERT_TRUE(loaded(*h));
    EXPECT_TRUE(h->shows(c.heading));
    EXPECT_TRUE(h->shows("Ir a mi perfil"));
    EXPECT_FALSE(h->shows("Valor que quieres recibir"));
  }
  h->shot("withdraw_gate", PICTURES);

  // No fee: the limits say so, and the typed amount's note still shows $0.
  server->control("money", {{"missing", ""}, {"fee", 0}});
  h->top()->resumed();
  ASSERT_TRUE(loaded(*h));
  EXPECT_TRUE(h->shows("Entre $20.000 y $2.000.000 por solicitud. Sin comisión."));
  ASSERT_TRUE(h->type("Valor que quieres recibir", "25000"));
  EXPECT_TRUE(h->shows("Recibes $25.000. Comisión $0. Total que se descuenta de tu saldo: $25.000."));
}

TEST_F(WalletTest, ABankListThatArrivesAfterChoosingTheKeyIsKeptAndTheKeyFormStays) {
  auto h = signed_in("withdraw_switch");
  real_money(*h, true);
  auto* screen = open<WithdrawScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  server->control("script", {{"path", "/payout/banks"}, {"delay", 1500}});
  ASSERT_TRUE(h->press("Cuenta bancaria"));
  ASSERT_TRUE(h->step_until([&] { return screen->method() == "BANK" && h->shows("Cargando…"); }, "the banks asked"));
  ASSERT_TRUE(h->press("Llave BRE-B"));
  ASSERT_TRUE(h->step_until([&] { return !screen->banks().empty(); }, "the bank list stored"));
  h->wait(0.3);
  EXPECT_EQ(screen->method(), "BREB");
  EXPECT_TRUE(h->find("Llave BRE-B") && field(*h, "Llave BRE-B"));
  EXPECT_FALSE(h->shows("Elige tu banco"));
  // Back to the bank form: the kept list, at once.
  ASSERT_TRUE(h->press("Cuenta bancaria"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Elige tu banco"); }, "the bank form"));
  EXPECT_EQ(heard("GET", "/payout/banks").size(), 1u);
}

TEST_F(WalletTest, AWithdrawalIsCheckedConfirmedPaidAndItsIdKeptForARetry) {
  auto h = signed_in("withdraw_request");
  real_money(*h, true);
  set_pesos(*h, 100000);
  auto* screen = open<WithdrawScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  EXPECT_TRUE(h->shows("Saldo real disponible: $100.000"));
  EXPECT_TRUE(h->shows("Entre $20.000 y $2.000.000 por solicitud. Comisión: $1.500 por retiro."));
  EXPECT_EQ(screen->method(), "BREB");
  h->shot("withdraw_breb", PICTURES);

  // Destination and amount errors show together; nothing is sent.
  ASSERT_TRUE(h->type("Llave BRE-B", "a b"));
  ASSERT_TRUE(h->type("Valor que quieres recibir", "99000"));
  EXPECT_TRUE(h->shows("Recibes $99.000. Comisión $1.500. Total que se descuenta de tu saldo: $100.500."));
  ASSERT_TRUE(h->press("Solicitar retiro"));
  h->frames(2);
  EXPECT_EQ(field(*h, "Llave BRE-B")->error(), WithdrawScreen::BAD_KEY);
  EXPECT_EQ(field(*h, "Valor que quieres recibir")->error(), "Necesitas $100.500 con la comisión y tienes $100.000.");
  EXPECT_FALSE(h->app().has_modal());
  h->shot("withdraw_errors", PICTURES);

  // A valid request: the confirmation with the exact amounts; the first answer is lost.
  ASSERT_TRUE(h->type("Llave BRE-B", "  @demo  "));
  ASSERT_TRUE(h->type("Valor que quieres recibir", "30000"));
  h->api().set_timeout(2.0);
  server->control("script", {{"path", "/payout"}, {"method", "POST"}, {"hang", true}});
  ASSERT_TRUE(h->press("Solicitar retiro"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Confirma el retiro"); }, "the confirmation"));
  h->wait(0.3);
  h->shot("withdraw_confirm", PICTURES);
  ASSERT_TRUE(h->press("Solicitar retiro"));
  ASSERT_TRUE(h->step_until([&] { return heard("POST", "/payout").size() == 1; }, "sent"));
  ASSERT_TRUE(h->step_until([&] { return !screen->busy() && !h->shows("Cargando…"); }, "the time-out", 600));

  // Asked again, the same request carries the same `solicitud`; it goes through this time.
  ASSERT_TRUE(h->type("Llave BRE-B", "@demo"));
  ASSERT_TRUE(h->type("Valor que quieres recibir", "30000"));
  ASSERT_TRUE(h->press("Solicitar retiro"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Confirma el retiro"); }, "the confirmation"));
  ASSERT_TRUE(h->press("Solicitar retiro"));
  ASSERT_TRUE(h->step_until([&] { return heard("POST", "/payout").size() == 2; }, "sent again"));
  ASSERT_TRUE(h->step_until(
      [&] {
        for (const auto& t : h->toasts())
          if (t == "Listo: pedimos tu retiro. Te avisamos cuando esté pagado.") return true;
        return false;
      },
      "the server's message"));
  const auto sent = heard("POST", "/payout");
  EXPECT_EQ(sent[0], sent[1]);
  EXPECT_EQ(sent[1], json({{"tipoCuenta", "BREB"}, {"numCuenta", "@demo"}, {"valor", 30000}, {"comision", 1500},
                           {"solicitud", sent[0]["solicitud"]}}));
  ASSERT_TRUE(h->step_until([&] { return h->session().pesos() == 68500; }, "the total held"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Pendiente") && h->shows("Cancelar") && !h->shows("Cargando…"); },
                            "the payout listed, cancellable"));
  h->shot("withdraw_pending", PICTURES);

  // The server moves it on and pushes "payout:update": the list follows without a reload.
  server->control("money/payout-advance", {{"email", wallettest::EMAIL}});
  ASSERT_TRUE(h->step_until([&] { return h->shows("Enviando"); }, "sending"));
  server->control("money/payout-advance", {{"email", wallettest::EMAIL}});
  ASSERT_TRUE(h->step_until([&] { return screen->updates() >= 2 && !h->shows("Enviando"); }, "paid"));
  EXPECT_FALSE(h->shows("Cancelar"));
  ASSERT_TRUE(h->step_until(
      [&] {
        for (const auto& t : h->toasts())
          if (t == "Tu retiro de $30.000 ya está pagado.") return true;
        return false;
      },
      "the paid toast"));
}

TEST_F(WalletTest, ABankWithdrawalNeedsABankAndAnAccountAndCanBeCancelled) {
  auto h = signed_in("withdraw_bank");
  real_money(*h, true);
  set_pesos(*h, 100000);
  auto* screen = open<WithdrawScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  ASSERT_TRUE(h->press("Cuenta bancaria"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Elige tu banco"); }, "the bank form"));
  EXPECT_EQ(screen->method(), "BANK");
  EXPECT_FALSE(screen->banks().empty());
  h->shot("withdraw_bank", PICTURES);

  // Letters cannot be typed; four digits and no bank: both messages.
  EXPECT_FALSE(h->type("Número de cuenta bancaria", "12ab34"));
  ASSERT_TRUE(h->type("Número de cuenta bancaria", "1234"));
  ASSERT_TRUE(h->type("Valor que quieres recibir", "20000"));
  // The bank form is taller than the page: the player scrolls down to the button.
  h->wheel_at({300, 450}, -12);
  h->wait(0.8);
  h->shot("withdraw_bank_scrolled", PICTURES);
  ASSERT_TRUE(h->press("Solicitar retiro"));
  h->frames(2);
  EXPECT_EQ(field(*h, "Número de cuenta bancaria")->error(), WithdrawScreen::BAD_ACCOUNT);
  EXPECT_EQ(h->toasts().back(), WithdrawScreen::NO_BANK);

  ASSERT_TRUE(h->type("Número de cuenta bancaria", "1234567890"));
  auto* bank = dynamic_cast<bx::OptionList*>(h->find("Banco"));
  ASSERT_TRUE(bank);
  bank->select(1);
  ASSERT_TRUE(h->press("Solicitar retiro"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Confirma el retiro"); }, "the confirmation"));
  EXPECT_NE(h->screen_text().find("tu ahorros de Bancolombia terminada en 7890"), std::string::npos);
  ASSERT_TRUE(h->press("Solicitar retiro"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Cancelar") && !h->shows("Cargando…"); }, "the payout listed"));
  const auto sent = heard("POST", "/payout");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["banco"], "7");
  EXPECT_EQ(sent[0]["tipoCuenta"], "AHORROS");
  EXPECT_TRUE(h->shows("Ahorros, Bancolombia: ****7890"));

  ASSERT_TRUE(h->press("Cancelar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("El dinero vuelve a tu saldo disponible."); }, "the question"));
  ASSERT_TRUE(h->press("Cancelar retiro"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Cancelado") && !h->shows("Cargando…"); }, "cancelled"));
  EXPECT_EQ(heard("POST", "/payout/1/cancel").size(), 1u);
  ASSERT_TRUE(h->step_until([&] { return h->session().pesos() == 100000; }, "the money back"));
  h->shot("withdraw_cancelled", PICTURES);
}

TEST_F(WalletTest, AModeChangeClosesTheConfirmationAndNothingIsSent) {
  auto h = signed_in("withdraw_mode");
  real_money(*h, true);
  set_pesos(*h, 100000);
  open<WithdrawScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  ASSERT_TRUE(h->type("Llave BRE-B", "@demo"));
  ASSERT_TRUE(h->type("Valor que quieres recibir", "25000"));
  ASSERT_TRUE(h->press("Solicitar retiro"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Confirma el retiro"); }, "the confirmation"));
  real_money(*h, false);
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal() && h->shows("Retiros desactivados"); },
                            "the dialog closed and the form rebuilt"));
  EXPECT_TRUE(heard("POST", "/payout").empty());
}
