/*
 * Drives the coins screen through an app harness whose clock the test steps, against a test server
 * that records what it hears and can be scripted to hang, fail or answer slowly. Each test signs
 * in, switches real money on, and sets pesos where it converts them, before it opens the screen
 * and waits for it to load. Actions go in by pressing visible texts. Results are read from three
 * sides: the texts and toasts shown, the screen's own state such as the watched purchase or held
 * quote, and the requests the server heard. Because client and server run at their own pace, most
 * checks after a press wait for a condition instead of reading at once.
 */
#include "ui/wallet/coins_screen.h"

#include <gtest/gtest.h>

#include "platform/gui/button.h"
#include "platform/gui/text_field.h"
#include "ui/shell/modal.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tabs.h"
#include "ui/wallet/payment_link.h"
#include "wallet_fixture.h"

using brelvano::CoinsScreen;
using nlohmann::json;
using wallettest::PICTURES;
using wallettest::WalletTest;

namespace {

// Matches the whole text exactly, against every toast listed at that moment. A toast left from an
// earlier step therefore satisfies it at once, which matters when a test expects the same message
// twice.
bool toasted(test::AppHarness& h, const std::string& text) {
  return h.step_until(
      [&] {
        for (const auto& t : h.toasts())
          if (t == text) return true;
        return false;
      },
      "the toast \"" + text + "\"");
}

}  // namespace

// Follows one purchase from the package list to the balance, with the test playing the part of the
// browser.
TEST_F(WalletTest, APackagePaidOnItsPageBringsItsCoins) {
  auto h = signed_in("coins_buy");
  real_money(*h, true);
  auto* coins = open<CoinsScreen>(*h, 0);
  ASSERT_TRUE(loaded(*h));
  h->shot("coins_packages", PICTURES);
  // Taken before the purchase so that the final check is on the difference of 2750, whatever
  // balance the account starts with.
  const std::int64_t before = h->session().coins();

  ASSERT_TRUE(h->press("$24.900 COP"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Comprar Bolsa mediana"); }, "the confirmation"));
  EXPECT_TRUE(h->shows("Recibes"));
  EXPECT_TRUE(h->shows("2.750 monedas"));
  h->wait(0.3);
  h->shot("coins_confirm", PICTURES);
  ASSERT_TRUE(h->press("Ir a pagar"));
  // The harness collects the addresses handed to the browser in `opened`, so its size tells how
  // many times a page was opened.
  ASSERT_TRUE(h->step_until([&] { return h->opened.size() == 1; }, "the payment page handed to the browser"));
  EXPECT_TRUE(toasted(*h, "Termina el pago en tu navegador. Aquí verás la confirmación."));
  const auto bodies = heard("POST", "/coins/purchase");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["packageId"], 2);
  // The dot in "$24.900" separates thousands: the request carries the plain integer 24900. Price
  // and coins go along as the player saw them in the confirmation.
  EXPECT_EQ(bodies[0]["expectedPrice"], 24900);
  EXPECT_EQ(bodies[0]["expectedCoins"], 2750);
  EXPECT_EQ(bodies[0]["requestId"].get<std::string>().size(), 32u);
  // The id of the purchase being polled, 0 when there is none. It is kept here because the path of
  // the polls is built from it after the watch has ended.
  const std::int64_t watched = coins->watching();
  EXPECT_GT(watched, 0);
  ASSERT_TRUE(h->step_until([&] { return h->shows("Pendiente") && h->shows("Pagar"); }, "the pending purchase listed"));

  // A second "Pagar" on the watched purchase opens the page again but starts no second watch.
  ASSERT_TRUE(h->press("Pagar"));
  ASSERT_TRUE(h->step_until([&] { return h->opened.size() == 2; }, "the page opened again"));
  EXPECT_EQ(coins->watching(), watched);

  // The player pays on the page; the next poll sees it.
  const std::string path = page_path(h->opened[0]);
  ASSERT_FALSE(path.empty()) << h->opened[0];
  // Requesting the page's path from the server stands for the player paying. The client isn't
  // told; it has to find out by polling.
  ASSERT_EQ(server->request("GET", path), 200);
  ASSERT_TRUE(toasted(*h, "Llegaron tus 2.750 monedas."));
  EXPECT_EQ(coins->watching(), 0);
  ASSERT_TRUE(h->step_until([&] { return h->session().coins() == before + 2750; }, "the coins in the balance"));
  // Both conditions are needed: the new state must appear and the button to pay must go, so a list
  // still half way through its refresh doesn't pass.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Aprobada") && !h->shows("Pagar"); }, "the list settled"));
  h->shot("coins_paid", PICTURES);
  const auto polls = heard("GET", "/coins/purchases/" + std::to_string(watched));
  // Counts every poll since the purchase, so a second loop started by the second "Pagar" would
  // show up here as extra requests.
  EXPECT_LE(polls.size(), 3u) << "one loop, every 4 s";
}

// Four attempts at the same package: the first gets no answer, the second a 502, and the last two
// reach the server's ordinary answer. The request id must survive the first two failures and
// change after the third attempt succeeds.
TEST_F(WalletTest, APurchaseWhoseAnswerWasLostIsAskedAgainWithTheSameId) {
  auto h = signed_in("coins_ids");
  real_money(*h, true);
  open<CoinsScreen>(*h, 0);
  ASSERT_TRUE(loaded(*h));
  // Shortened after the screen has loaded, so that the hanging answer is given up in two seconds.
  h->api().set_timeout(2.0);
  server->control("script", {{"answers",
                              {{{"path", "/coins/purchase"}, {"hang", true}},
                               {{"path", "/coins/purchase"}, {"status", 502}, {"body", {{"message", "x"}}}}}}});
  for (int attempt = 0; attempt < 4; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(h->step_until([&] { return h->shows("$9.900 COP") && !h->app().has_modal() && !h->shows("Cargando…"); },
                              "the package"));
    ASSERT_TRUE(h->press("$9.900 COP"));
    ASSERT_TRUE(h->step_until([&] { return h->shows("Ir a pagar"); }, "the confirmation"));
    ASSERT_TRUE(h->press("Ir a pagar"));
    // Waiting for the server to hear the request comes before the wait on busy(): a screen that
    // hasn't sent yet could also read as not busy, and the attempt would end too early.
    ASSERT_TRUE(h->step_until([&] { return heard("POST", "/coins/purchase").size() == size_t(attempt + 1); }, "sent"));
    ASSERT_TRUE(h->step_until([&] { return !h->app().top()->busy(); }, "the answer (or the time-out)", 400));
  }
  const auto bodies = heard("POST", "/coins/purchase");
  ASSERT_EQ(bodies.size(), 4u);
  EXPECT_EQ(bodies[1]["requestId"], bodies[0]["requestId"]) << "no answer keeps the id";
  EXPECT_EQ(bodies[2]["requestId"], bodies[0]["requestId"]) << "a server failure keeps it";
  EXPECT_NE(bodies[3]["requestId"], bodies[0]["requestId"]) << "the purchase that went through settled it";
  EXPECT_EQ(h->opened.size(), 2u) << "the third and fourth attempts opened their pages";
}

TEST_F(WalletTest, TheQuoteWaitsForAPauseAndDropsAStaleAnswer) {
  auto h = signed_in("coins_quote");
  real_money(*h, true);
  // Fixes the balance that the later sums rest on: 50000 - 20000 leaves the $30.000 shown, and
  // 60000 is more than the player has.
  set_pesos(*h, 50000);
  auto* coins = open<CoinsScreen>(*h, 1);
  ASSERT_TRUE(loaded(*h));
  EXPECT_EQ(coins->tabs()->index(), 1);
  EXPECT_TRUE(h->shows("$1.000 COP = 100 monedas"));
  EXPECT_TRUE(h->shows("Desde $20.000 recibes 10 % más."));
  for (const char* quick : {"$1.000", "$5.000", "$10.000", "$20.000", "Todo"}) EXPECT_TRUE(h->shows(quick)) << quick;
  h->shot("coins_convert", PICTURES);
  // The other tab is built from the offer held: only the list is asked again.
  EXPECT_EQ(heard("GET", "/coins").size(), 1u);
  ASSERT_TRUE(h->press("Comprar monedas virtuales"));
  EXPECT_TRUE(h->shows("$9.900 COP"));
  ASSERT_TRUE(loaded(*h));
  // heard() counts this exact path, so the request to /coins/purchases made by the tab change
  // doesn't add to it.
  EXPECT_EQ(heard("GET", "/coins").size(), 1u);
  EXPECT_EQ(heard("GET", "/coins/purchases").size(), 1u) << "the list of the tab now shown";
  ASSERT_TRUE(h->press("Convertir dinero en monedas"));
  ASSERT_TRUE(loaded(*h));

  // Three keystrokes closer together than the pause ask one quote, for the last text.
  brelvano::Field* field = coins->amount_field();
  ASSERT_TRUE(field);
  for (const char* text : {"1", "15", "150"}) {
    field->input()->set_text(text);
    // The signal is emitted by hand after set_text so that the screen reacts as it would to
    // typing.
    field->input()->text_changed.emit(field->input()->text());
    h->wait(0.1);
  }
  h->wait(1.0);
  // The client's own count and the server's are both checked, so a request that was started but
  // never arrived would be noticed too.
  EXPECT_EQ(coins->quotes_asked(), 1);
  auto quotes = heard("GET", "/coins/quote");
  ASSERT_EQ(quotes.size(), 1u);
  // The quote's amount is compared as text here, while the POST of a conversion carries it as a
  // number.
  EXPECT_EQ(quotes[0]["amount"], "150");
  ASSERT_TRUE(h->step_until([&] { return field->failing(); }, "the server's refusal under the field"));
  EXPECT_EQ(field->error(), "El valor debe estar entre $1.000 y $200.000.");

  // A slow answer for 15000 arrives after the field reads 20000: only 20000's counts.
  server->control("script", {{"path", "/coins/quote"}, {"delay", 1500}});
  field->input()->set_text("15000");
  field->input()->text_changed.emit(field->input()->text());
  // Gives the request for 15000 time to leave before the quick button changes the field; otherwise
  // there would be no stale answer to drop.
  h->wait(0.6);
  ASSERT_TRUE(h->press("$20.000"));
  ASSERT_TRUE(h->step_until([&] { return coins->quote().has_value(); }, "the quote"));
  EXPECT_EQ(coins->quote()->amount, 20000);
  // At 10 pesos a coin, 20000 gives 2000 coins, and the 10 % bonus from $20.000 up adds 200.
  EXPECT_TRUE(h->shows("Recibes 2.200 monedas"));
  // Outlasts the delayed answer. Checked straight away, the amount would be right merely because
  // the late answer hadn't come yet.
  h->wait(2.0);
  EXPECT_EQ(coins->quote()->amount, 20000) << "the stale answer was dropped";
  EXPECT_TRUE(h->shows("Te quedan $30.000 y pasas a tener 7.200 monedas."));

  // More than the player has: no request, the balance under the field.
  const size_t asked = heard("GET", "/coins/quote").size();
  field->input()->set_text("60000");
  field->input()->text_changed.emit(field->input()->text());
  ASSERT_TRUE(h->step_until([&] { return field->failing(); }, "the balance error"));
  EXPECT_EQ(field->error(), "Tienes $50.000 disponibles.");
  EXPECT_EQ(heard("GET", "/coins/quote").size(), asked);
  // The quote for 20000 held until now must go as well, or the form could still convert an amount
  // it no longer shows.
  EXPECT_FALSE(coins->quote().has_value());
}

TEST_F(WalletTest, AConversionSendsTheHeldQuoteAndRefreshesTheBalances) {
  auto h = signed_in("coins_convert");
  real_money(*h, true);
  set_pesos(*h, 50000);
  open<CoinsScreen>(*h, 1);
  ASSERT_TRUE(loaded(*h));
  ASSERT_TRUE(h->press("$20.000"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Recibes 2.200 monedas"); }, "the quote"));
  ASSERT_TRUE(h->press("Convertir"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Salen de tu billetera"); }, "the confirmation"));
  h->wait(0.3);
  h->shot("coins_convert_confirm", PICTURES);
  // The dialog's own "Convertir" is drawn on top.
  ASSERT_TRUE(h->press("Convertir"));
  ASSERT_TRUE(toasted(*h, "Listo: recibiste 2.200 monedas."));
  const auto bodies = heard("POST", "/coins/convert");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["amount"], 20000);
  // The coins come from the quote the player confirmed, which lets the server compare them with
  // its own sum.
  EXPECT_EQ(bodies[0]["expectedCoins"], 2200);
  EXPECT_EQ(bodies[0]["requestId"].get<std::string>().size(), 32u);
  ASSERT_TRUE(h->step_until([&] { return h->session().pesos() == 30000; }, "the pesos taken"));
  // Read without a further wait, so the coins must have been updated no later than the pesos.
  EXPECT_EQ(h->session().coins(), 7200);
  ASSERT_TRUE(h->step_until([&] { return h->shows("$20.000 a 2.200 monedas") && !h->shows("Cargando…"); },
                            "the conversion listed"));
  h->shot("coins_converted", PICTURES);
}

TEST_F(WalletTest, AConversionWhoseAnswerWasLostIsSentAgainWithTheSameId) {
  auto h = signed_in("coins_convert_ids");
  real_money(*h, true);
  set_pesos(*h, 50000);
  auto* coins = open<CoinsScreen>(*h, 1);
  ASSERT_TRUE(loaded(*h));
  h->api().set_timeout(2.0);
  server->control("script", {{"answers",
                              {{{"path", "/coins/convert"}, {"hang", true}},
                               {{"path", "/coins/convert"}, {"status", 502}, {"body", {{"message", "x"}}}}}}});
  for (int attempt = 0; attempt < 4; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal() && !coins->busy() && !h->shows("Cargando…"); },
                              "the form"));
    // The first try, and the one after the conversion went through (the form is empty again).
    if (!coins->quote()) {
      // Pressed on attempts 0 and 3. On 1 and 2 the quote outlives the failure, and the retry goes
      // out from the form as it stands.
      ASSERT_TRUE(h->press("$20.000"));
    }
    ASSERT_TRUE(h->step_until([&] { return coins->quote().has_value(); }, "the quote"));
    ASSERT_TRUE(h->press("Convertir"));
    ASSERT_TRUE(h->step_until([&] { return h->shows("Salen de tu billetera"); }, "the confirmation"));
    ASSERT_TRUE(h->press("Convertir"));
    ASSERT_TRUE(h->step_until([&] { return heard("POST", "/coins/convert").size() == size_t(attempt + 1); }, "sent"));
    ASSERT_TRUE(h->step_until([&] { return !coins->busy(); }, "the answer (or the time-out)", 400));
  }
  const auto bodies = heard("POST", "/coins/convert");
  ASSERT_EQ(bodies.size(), 4u);
  // The four bodies agree in amount and coins, so the request id alone tells a retry from a new
  // conversion.
  for (const json& b : bodies) {
    EXPECT_EQ(b["amount"], 20000);
    EXPECT_EQ(b["expectedCoins"], 2200);
  }
  EXPECT_EQ(bodies[1]["requestId"], bodies[0]["requestId"]) << "no answer keeps the id";
  EXPECT_EQ(bodies[2]["requestId"], bodies[0]["requestId"]) << "a server failure keeps it";
  EXPECT_NE(bodies[3]["requestId"], bodies[0]["requestId"]) << "the conversion that went through settled it";
  // 50000 - 2 × 20000 = 10000: the hung attempt and the 502 took nothing.
  ASSERT_TRUE(h->step_until([&] { return h->session().pesos() == 10000; }, "two conversions taken"));
}

namespace {

// Moves the stepped clock on by `seconds` at once (the poll's timer fires), then steps frames
// until the server has heard `polls` polls of the purchase. On a loaded machine the previous
// answer may still have been on its way, its next wait not yet begun: the clock is moved on
// again. That adds time, never polls, which the client counts itself.
bool jump_to_poll(test::AppHarness& h, double seconds, const std::string& path, size_t polls) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    h.skip(seconds);
    for (int i = 0; i < 60; ++i) {
      // The count is the total for the path since the test began, so callers pass a running
      // number: 1, 2, 3 and so on, not the polls expected from this jump.
      if (WalletTest::heard("GET", path).size() >= polls) {
        // The server hears a poll before the client has its answer; these frames let the client
        // take it in and begin its next wait.
        h.frames(4);
        return true;
      }
      h.frames(1);
    }
  }
  // Reached after four jumps of 60 frames each. One caller expects this result, as proof that
  // polling has stopped.
  return false;
}

}  // namespace

// Ninety polls four seconds apart make 360 seconds, which the test covers by jumping the clock
// instead of stepping through it.
TEST_F(WalletTest, APendingPurchaseIsPolledNinetyTimesThenDroppedSilently) {
  auto h = signed_in("coins_poll");
  real_money(*h, true);
  auto* coins = open<CoinsScreen>(*h, 0);
  ASSERT_TRUE(loaded(*h));
  ASSERT_TRUE(h->press("$9.900 COP"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ir a pagar"); }, "the confirmation"));
  ASSERT_TRUE(h->press("Ir a pagar"));
  ASSERT_TRUE(h->step_until([&] { return coins->watching() > 0; }, "the watch"));
  // Built while the watch is on, since watching() falls back to 0 when it ends.
  const std::string path = "/coins/purchases/" + std::to_string(coins->watching());
  h->frames(5);
  const size_t toasts = h->toasts().size();
  for (size_t poll = 1; poll <= static_cast<size_t>(CoinsScreen::POLLS); ++poll)
    ASSERT_TRUE(jump_to_poll(*h, CoinsScreen::POLL_EVERY, path, poll)) << "poll " << poll;
  h->frames(3);
  EXPECT_EQ(coins->watching(), 0) << "six minutes without an answer end the watch";
  EXPECT_FALSE(jump_to_poll(*h, CoinsScreen::POLL_EVERY, path, CoinsScreen::POLLS + 1)) << "and nothing asks again";
  // At most as many, not equally many: older toasts may have gone in the meantime.
  EXPECT_LE(h->toasts().size(), toasts) << "without a message";

  // "Pagar" opens the page again and starts a new watch, which sees the provider's refusal.
  ASSERT_TRUE(h->press("Pagar"));
  ASSERT_TRUE(h->step_until([&] { return coins->watching() > 0; }, "a new watch"));
  server->control("script", {{"path", path}, {"status", 200}, {"body", {{"id", 1}, {"status", "FAILED"}, {"total", 1000}}}});
  // The new watch is on the same purchase and path, so its first poll is number 91 in the server's
  // count.
  ASSERT_TRUE(jump_to_poll(*h, CoinsScreen::POLL_EVERY, path, CoinsScreen::POLLS + 1));
  ASSERT_TRUE(toasted(*h, "La compra quedó en estado: no se abrió."));
  EXPECT_EQ(coins->watching(), 0);
}

TEST_F(WalletTest, APaymentAddressThatIsNotSafeIsNeverOpened) {
  auto h = signed_in("coins_refused");
  real_money(*h, true);
  auto* coins = open<CoinsScreen>(*h, 0);
  ASSERT_TRUE(loaded(*h));
  // One address with a script scheme and one with plain http, each inside an otherwise good
  // answer, so the address alone causes the refusal.
  for (const char* url : {"javascript:alert(1)", "http://pagos.example.com/checkout"}) {
    SCOPED_TRACE(url);
    server->control("script", {{"path", "/coins/purchase"}, {"status", 200},
                               {"body", {{"id", 77}, {"status", "PENDING"}, {"total", 1000}, {"paymentUrl", url}}}});
    ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal() && !coins->busy(); }, "ready"));
    ASSERT_TRUE(h->press("$9.900 COP"));
    ASSERT_TRUE(h->step_until([&] { return h->shows("Ir a pagar"); }, "the confirmation"));
    ASSERT_TRUE(h->press("Ir a pagar"));
    ASSERT_TRUE(toasted(*h, brelvano::PaymentLink::REFUSED));
    EXPECT_TRUE(h->opened.empty());
    // Refusing the address also means no watch: the player has no page on which to pay.
    EXPECT_EQ(coins->watching(), 0);
    // Both addresses give the same message, so time passes between them; a toast still listed from
    // the first would satisfy toasted() for the second.
    h->wait(3.0);
  }
  // Without an address yet: the player is told to come back.
  server->control("script", {{"path", "/coins/purchase"}, {"status", 200},
                             {"body", {{"id", 78}, {"status", "PENDING"}, {"total", 1000}, {"paymentUrl", nullptr}}}});
  // A null address is told apart from a refused one: the message differs, and again nothing is
  // opened.
  ASSERT_TRUE(h->press("$9.900 COP"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ir a pagar"); }, "the confirmation"));
  ASSERT_TRUE(h->press("Ir a pagar"));
  ASSERT_TRUE(toasted(*h, "El enlace de pago todavía no está listo. Toca Actualizar en un momento."));
  EXPECT_TRUE(h->opened.empty());
}
