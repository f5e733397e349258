#include "ui/wallet/deposit_screen.h"

#include <gtest/gtest.h>

#include "platform/gui/text_field.h"
#include "ui/widgets/field.h"
#include "wallet_fixture.h"

using brelvano::DepositScreen;
using nlohmann::json;
using wallettest::PICTURES;
using wallettest::WalletTest;

TEST_F(WalletTest, TopUpsAreOffOutsideRealMoney) {
  auto h = signed_in("deposit_off");
  open<DepositScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  EXPECT_TRUE(h->shows("Recargas desactivadas"));
  EXPECT_TRUE(h->shows("Las recargas están desactivadas en este momento."));
  EXPECT_TRUE(h->shows("Ver premios"));
  EXPECT_FALSE(h->shows("Continuar al pago"));
  h->shot("deposit_off", PICTURES);
}

TEST_F(WalletTest, ATopUpIsCheckedSentAndPaidOnItsPage) {
  auto h = signed_in("deposit_pay");
  real_money(*h, true);
  auto* screen = open<DepositScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  EXPECT_TRUE(h->shows("Entre $5.000 y $2.000.000."));
  h->shot("deposit_form", PICTURES);

  // Refused before anything is sent.
  for (const char* bad : {"4999", "2000001", "10.000", "diez", ""}) {
    SCOPED_TRACE(bad);
    brelvano::Field* f = screen->amount_field();
    ASSERT_TRUE(f);
    f->input()->set_text(bad);
    ASSERT_TRUE(h->press("Continuar al pago"));
    h->frames(2);
    EXPECT_EQ(f->error(), DepositScreen::BAD_AMOUNT);
  }
  EXPECT_TRUE(heard("POST", "/transaction").empty());
  h->shot("deposit_refused", PICTURES);

  // A suggested amount writes its digits; the page is opened and the top-up listed as pending.
  ASSERT_TRUE(h->press("$50.000"));
  EXPECT_EQ(screen->amount_field()->input()->text(), "50000");
  ASSERT_TRUE(h->press("Continuar al pago"));
  ASSERT_TRUE(h->step_until([&] { return h->opened.size() == 1; }, "the payment page handed to the browser"));
  EXPECT_EQ(heard("POST", "/transaction"), std::vector<json>{json({{"amount", 50000}})});
  ASSERT_TRUE(h->step_until([&] { return h->shows("Pendiente") && h->shows("Pagar") && !h->shows("Cargando…"); },
                            "the pending top-up"));
  EXPECT_TRUE(h->shows("$50.000 COP"));
  h->shot("deposit_pending", PICTURES);

  // Paid on the page: the new balance reloads the list by itself.
  ASSERT_EQ(server->request("GET", page_path(h->opened[0])), 200);
  ASSERT_TRUE(h->step_until([&] { return h->session().pesos() == 50000; }, "the pesos credited"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Aprobada") && !h->shows("Pagar") && !h->shows("Cargando…"); },
                            "the top-up approved in the list"));

  // A new wallet record reloads the list only when the pesos changed.
  const size_t lists = heard("GET", "/transaction").size();
  auto balance = [&](std::int64_t coins, std::int64_t pesos) {
    server->control("realtime/emit", {{"namespace", "/wallet"},
                                      {"event", "wallet:balance"},
                                      {"payload", {{"coins", {{"available", coins}}}, {"disponible", pesos}}}});
  };
  balance(5001, 50000);
  ASSERT_TRUE(h->step_until([&] { return h->session().coins() == 5001; }, "the record held"));
  h->wait(0.5);
  EXPECT_EQ(heard("GET", "/transaction").size(), lists);
  balance(5001, 65000);
  ASSERT_TRUE(h->step_until([&] { return heard("GET", "/transaction").size() == lists + 1; }, "the list reloaded"));
}
