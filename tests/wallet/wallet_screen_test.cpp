#include "ui/wallet/wallet_screen.h"

#include <gtest/gtest.h>

#include "platform/gui/button.h"
#include "platform/gui/scroll_box.h"
#include "ui/wallet/withdraw_screen.h"
#include "ui/widgets/tabs.h"
#include "wallet_fixture.h"

using brelvano::WalletScreen;
using nlohmann::json;
using wallettest::PICTURES;
using wallettest::WalletTest;

TEST_F(WalletTest, EveryTabOfTheWalletShowsItsList) {
  auto h = signed_in("wallet_tabs");
  real_money(*h, true);
  auto* w = open<WalletScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  // The six tabs are a little wider than their column: the strip opens at the first one.
  auto* strip = dynamic_cast<bx::ScrollBox*>(w->tabs()->parent());
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->scroll().x, 0.0f);
  h->shot("wallet_coins", PICTURES);
  for (int i = 1; i < 6; ++i) {
    w->tabs()->select(i);
    ASSERT_TRUE(loaded(*h));
    h->wait(0.3);
    h->shot("wallet_tab_" + std::to_string(i), PICTURES);
  }
}

TEST_F(WalletTest, TheCardsFollowTheSummarysDemoFlagAndRealMoneyApart) {
  auto h = signed_in("wallet_cards");
  struct Case {
    const char* name;
    bool real;
    const char* mode;  // "" keeps the one real money implies
    json money;        // for the stand-in's money control
    std::vector<std::string> shown, hidden;
  };
  const std::vector<Case> cases = {
      {"demo coins, no real money", false, "", json::object(),
       {"Monedas DEMO", "Disponibles", "Reservadas en juego", "Recibidas en premios", "Ganadas jugando",
        "Gastadas en la tienda", "Modo DEMO: no hay recargas, compras en pesos ni retiros."},
       {"Compradas en paquetes", "Recibidas por conversión", "Comprar", "Convertir", "Recargar", "Retirar",
        "Ver mis retiros", "Las operaciones en dinero real están desactivadas.", "Recargas por confirmar",
        "En conciliación"}},
      {"demo coins with pesos held", false, "", {{"retenido", 5000}}, {"Ver mis retiros"}, {"Recargar"}},
      {"virtual coins without real money", false, "PRODUCTION", {{"retenido", 0}},
       {"Monedas virtuales", "Compradas en paquetes", "Recibidas por conversión", "Comprar", "Convertir",
        "Modo DEMO: no hay recargas, compras en pesos ni retiros."},
       {"Monedas DEMO", "Recargar", "Retirar", "Ver mis retiros"}},
      {"real money with operations off", true, "", {{"deposits", false}},
       {"Recargar", "Retirar", "Las operaciones en dinero real están desactivadas."},
       {"Modo DEMO: no hay recargas, compras en pesos ni retiros.", "Ver mis retiros"}},
      {"real money, under reconciliation", true, "", {{"deposits", true}, {"enConciliacion", 2000}},
       {"En conciliación", "Es dinero tuyo. Lo estamos revisando y no se pierde.", "$2.000"},
       {"Las operaciones en dinero real están desactivadas.", "Recargas por confirmar"}},
  };
  auto* w = open<WalletScreen>(*h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    real_money(*h, c.real, c.mode);
    json body = c.money;
    body["email"] = wallettest::EMAIL;
    server->control("money", body);
    w->resumed();
    ASSERT_TRUE(loaded(*h));
    for (const auto& t : c.shown) EXPECT_TRUE(h->shows(t)) << t;
    for (const auto& t : c.hidden) EXPECT_FALSE(h->shows(t)) << t;
  }
  // The pesos card, with its reconciliation lines, lies below the coins card.
  h->wheel_at({240, 400}, -10);
  h->wait(0.5);
  h->shot("wallet_cards_reconciliation", PICTURES);
}

TEST_F(WalletTest, TabsAndPagesReloadOnlyTheList) {
  auto h = signed_in("wallet_pages");
  real_money(*h, true);
  // 25 movements of pesos: three pages.
  for (int i = 0; i < 21; ++i) server->control("money/book", {{"email", wallettest::EMAIL}, {"amount", 1000 + i}});
  auto* w = open<WalletScreen>(*h);
  ASSERT_TRUE(loaded(*h));
  ASSERT_TRUE(h->press("Pesos"));
  ASSERT_TRUE(loaded(*h));
  EXPECT_TRUE(h->shows("Página 1 de 3"));
  EXPECT_TRUE(dynamic_cast<bx::Button*>(h->find("Anterior"))->disabled());
  ASSERT_TRUE(h->press("Siguiente"));
  ASSERT_TRUE(loaded(*h));
  ASSERT_TRUE(h->press("Siguiente"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 3 de 3"); }, "page 3"));
  EXPECT_EQ(w->page(), 3);
  h->shot("wallet_pesos_page_3", PICTURES);
  const size_t summaries = heard("GET", "/wallet/me/summary").size();

  ASSERT_TRUE(h->press("Recargas"));
  ASSERT_TRUE(loaded(*h));
  EXPECT_FALSE(h->shows("Página 3 de 3")) << "the top-ups have no pager";
  ASSERT_TRUE(h->press("Pesos"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 1 de 3"); }, "back at page 1"));
  ASSERT_TRUE(h->press("Siguiente"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 2 de 3"); }, "page 2"));
  ASSERT_TRUE(h->press("Pesos"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 1 de 3"); }, "the selected tab again starts at page 1"));
  EXPECT_EQ(heard("GET", "/wallet/me/summary").size(), summaries) << "tabs and pages leave the cards alone";

  // Back from another screen: both again, at the same tab and page.
  ASSERT_TRUE(h->press("Siguiente"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Página 2 de 3"); }, "page 2"));
  h->app().push(std::make_unique<brelvano::WithdrawScreen>());
  ASSERT_TRUE(h->step_until([&] { return h->top() != w; }, "the withdrawal screen"));
  h->wait(0.3);
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top() == w; }, "the wallet again"));
  ASSERT_TRUE(loaded(*h));
  EXPECT_EQ(heard("GET", "/wallet/me/summary").size(), summaries + 1);
  EXPECT_TRUE(h->shows("Página 2 de 3"));
  EXPECT_EQ(w->tab(), 1);
}
