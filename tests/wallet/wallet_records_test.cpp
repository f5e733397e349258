#include "ui/wallet/wallet_records.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ui/wallet/coins_screen.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/wallet/payment_link.h"
#include "ui/wallet/wallet_screen.h"
#include "ui/wallet/withdraw_screen.h"

using brelvano::CoinsScreen;
using brelvano::DepositScreen;
using brelvano::PaymentLink;
using brelvano::PayoutOptions;
using brelvano::PayoutRequest;
using brelvano::WalletMovement;
using brelvano::WalletScreen;
using brelvano::WalletSummary;
using brelvano::WithdrawScreen;
using nlohmann::json;

TEST(WalletRecords, AMovementCountsOnlyTheChangeOfTheFreePart) {
  struct Case {
    const char* json;
    std::int64_t change;
  };
  const Case cases[] = {
      // Reserved for a game: the balance stays, the free part goes down.
      {R"({"balanceBefore": 1000, "balanceAfter": 1000, "lockedBefore": 0, "lockedAfter": 200})", -200},
      // A win released with the reserve: +500 free.
      {R"({"balanceBefore": 500, "balanceAfter": 800, "lockedBefore": 200, "lockedAfter": 0})", 500},
      {R"({"balanceBefore": 300, "balanceAfter": 500, "lockedBefore": 0, "lockedAfter": 200})", 0},
      // Reals are cut toward zero after the sum, both ways.
      {R"({"balanceBefore": 0.4, "balanceAfter": 10.9, "lockedBefore": 0, "lockedAfter": 0})", 10},
      {R"({"balanceBefore": 10.9, "balanceAfter": 0.4, "lockedBefore": 0, "lockedAfter": 0})", -10},
      // Past 32 bits, and fields missing or mistyped count as 0.
      {R"({"balanceBefore": 0, "balanceAfter": 5000000000})", 5000000000},
      {R"({"balanceBefore": "100", "balanceAfter": 40})", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(WalletMovement::from(json::parse(c.json)).change(), c.change);
  }
}

TEST(WalletRecords, MovementTitlesComeFromTheTableOrAreTheCodeItself) {
  EXPECT_EQ(WalletScreen::title_of("GAME_ENTRY"), "Entrada a mesa");
  EXPECT_EQ(WalletScreen::title_of("MODE_ADJUSTMENT"), "Cambio de modo");
  EXPECT_EQ(WalletScreen::title_of("Bono_Raro 7"), "Bono_Raro 7");
  EXPECT_EQ(WalletScreen::title_of(""), "");
  const auto m = WalletMovement::from(json::parse(R"({"type": "X", "description": null})"));
  EXPECT_EQ(m.description, "");
}

TEST(WalletRecords, TheSummaryKeepsDefaultsForWhatIsMissing) {
  const auto s = WalletSummary::from(json::parse(R"({
    "coins": {"demo": true, "available": 7000000000, "locked": 20},
    "balance": {"disponible": 1500, "retenido": "300", "pendiente": 0, "retirable": 1500},
    "breakdown": {"coins": {"bought": 1}, "cop": {"spent": 9}},
    "realMoney": {"deposits": 1}})"));
  EXPECT_TRUE(s.coins.demo);
  EXPECT_EQ(s.coins.available, 7000000000);
  EXPECT_EQ(s.balance.retenido, 300);
  EXPECT_EQ(s.balance.en_conciliacion, 0) << "absent counts as 0";
  EXPECT_EQ(s.coin_breakdown.bought, 1);
  EXPECT_EQ(s.cop_breakdown.spent, 9);
  EXPECT_FALSE(s.deposits) << "only a JSON true opens money operations";
  EXPECT_EQ(WalletSummary::from(json::array()), WalletSummary{});
}

TEST(PaymentLinkTest, OnlyHttpsOrTheGameServersOwnOriginIsOpened) {
  const std::string server = "http://127.0.0.1:8787";
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://pagos.example.com/checkout?ref=1", true},
      {"HTTPS://Pagos.Example.com/x", true},
      {"http://127.0.0.1:8787/pay/abc", true},
      {"http://127.0.0.1:8787", true},
      {"javascript:alert(1)", false},
      {"JavaScript://127.0.0.1:8787/%0aalert(1)", false},
      {"http://pagos.example.com/checkout", false},
      {"http://127.0.0.1:8788/pay/abc", false},
      {"http://127.0.0.1:8787@evil.example/pay", false},
      {"https://pagos.example.com@evil.example/", false},
      {"https://pagos.example.com/a b", false},
      {"https://pagos.example.com/\n--flag", false},
      {"file:///etc/passwd", false},
      {"/pay/abc", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(PaymentLink::allowed(c.url, server), c.allowed);
  }
  EXPECT_FALSE(PaymentLink::allowed("http://127.0.0.1:8787/pay", "")) << "no server, no plain http";
  // Plain http on the server's own origin only while that server is on this machine.
  EXPECT_TRUE(PaymentLink::allowed("http://localhost:8787/pay", "http://LOCALHOST:8787"));
  EXPECT_TRUE(PaymentLink::allowed("http://[::1]:8787/pay", "http://[::1]:8787/api"));
  EXPECT_FALSE(PaymentLink::allowed("http://juego.example.com/pay", "http://juego.example.com"));
  EXPECT_FALSE(PaymentLink::allowed("http://127.0.0.1.example.com/pay", "http://127.0.0.1.example.com"));
}

TEST(PayoutRequestTest, TheKeyFollowsEveryFieldAndTheBodyWritesIntegers) {
  const PayoutRequest a{.banco = "7", .tipo_cuenta = "AHORROS", .num_cuenta = "1234567890", .valor = 30000,
                        .comision = 1500};
  PayoutRequest same = a;
  EXPECT_EQ(a.key(), same.key());
  EXPECT_TRUE(std::regex_match(a.key(), std::regex("payout:[0-9a-f]{64}")));
  EXPECT_EQ(a.key().find("1234567890"), std::string::npos) << "the account number is not held in the key";
  for (auto change : std::vector<void (*)(PayoutRequest&)>{
           [](PayoutRequest& r) { r.valor += 1; }, [](PayoutRequest& r) { r.comision = 0; },
           [](PayoutRequest& r) { r.banco = "51"; }, [](PayoutRequest& r) { r.num_cuenta += "1"; },
           [](PayoutRequest& r) { r.tipo_cuenta = "CORRIENTE"; }}) {
    PayoutRequest other = a;
    change(other);
    EXPECT_NE(other.key(), a.key());
  }
  // A field that holds what looks like the next one does not make two requests one.
  const PayoutRequest run_on{.banco = "7\ntipoCuenta=AHORROS", .tipo_cuenta = "CORRIENTE",
                             .num_cuenta = "1234567890", .valor = 30000, .comision = 1500};
  const PayoutRequest split{.banco = "7", .tipo_cuenta = "AHORROS\ntipoCuenta=CORRIENTE", .num_cuenta = "1234567890",
                            .valor = 30000, .comision = 1500};
  EXPECT_NE(run_on.key(), split.key());
  EXPECT_EQ(a.body("f00").dump(),
            R"({"banco":"7","comision":1500,"numCuenta":"1234567890","solicitud":"f00","tipoCuenta":"AHORROS","valor":30000})");
  const PayoutRequest breb{.tipo_cuenta = "BREB", .num_cuenta = "@ana", .valor = 20000};
  EXPECT_FALSE(breb.body("x").contains("banco"));
}

TEST(PayoutOptionsTest, MissingMethodsMeanABankAccount) {
  EXPECT_EQ(PayoutOptions::from(json::parse(R"({"methods": []})")).methods, std::vector<std::string>{"BANK"});
  EXPECT_EQ(PayoutOptions::from(json::object()).methods, std::vector<std::string>{"BANK"});
  const auto o = PayoutOptions::from(json::parse(R"({"methods": ["BREB", 3, "BANK"], "fee": {"amount": 1500},
    "missing": null, "accountTypes": [{"label": "Ahorros", "value": "AHORROS"}, "x"]})"));
  EXPECT_EQ(o.methods, (std::vector<std::string>{"BREB", "BANK"}));
  EXPECT_EQ(o.fee, 1500);
  EXPECT_EQ(o.missing, "");
  EXPECT_EQ(o.account_types.size(), 1u);
}

TEST(WithdrawRules, KeysAndAmountsAreCheckedBeforeAnythingIsSent) {
  EXPECT_EQ(WithdrawScreen::breb_key("ab"), std::nullopt);
  EXPECT_EQ(WithdrawScreen::breb_key("ab c"), std::nullopt);
  EXPECT_EQ(WithdrawScreen::breb_key("ab\ncd"), std::nullopt) << "a pasted line break is a blank too";
  EXPECT_EQ(WithdrawScreen::breb_key("\r\n@ana\n"), "@ana");
  EXPECT_EQ(WithdrawScreen::breb_key("   "), std::nullopt);
  EXPECT_EQ(WithdrawScreen::breb_key("  @ana  "), "@ana");
  EXPECT_EQ(WithdrawScreen::breb_key("ñañ"), "ñañ") << "three characters, not three bytes";

  PayoutOptions o;
  o.min = 20000;
  o.max = 2000000;
  o.fee = 1500;
  struct Case {
    std::int64_t amount, pesos;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {20000, 100000, ""},
      {2000000, 5000000, ""},
      {19999, 100000, WithdrawScreen::OUT_OF_LIMITS},
      {2000001, 5000000, WithdrawScreen::OUT_OF_LIMITS},
      {0, 100000, WithdrawScreen::OUT_OF_LIMITS},
      // The amount alone fits; with the fee it does not.
      {99000, 100000, "Necesitas $100.500 con la comisión y tienes $100.000."},
      {98500, 100000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(WithdrawScreen::amount_problem(c.amount, o, c.pesos), c.problem);
  }
}

TEST(TopUpRules, OnlyWholeDigitsWithinTheLimitsPass) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> amount;
  };
  const Case cases[] = {
      {"5000", 5000}, {"2000000", 2000000}, {"+7000", 7000}, {"4999", std::nullopt}, {"2000001", std::nullopt},
      {"10.000", std::nullopt}, {"diez", std::nullopt}, {"", std::nullopt}, {"-5000", std::nullopt},
      {"5 000", std::nullopt}, {"+", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DepositScreen::amount_of(c.text, 5000, 2000000), c.amount);
  }
  // Suggested amounts sent as reals keep only their whole part; anything else in the list is skipped.
  const auto m = brelvano::TopUpMethods::from(json::parse(R"({"suggested": [10000.0, 25000, "x", null], "methods": []})"));
  EXPECT_EQ(m.suggested, (std::vector<std::int64_t>{10000, 25000}));
  EXPECT_FALSE(m.has_methods);
  EXPECT_EQ(DepositScreen::state_of("PROCESSING").first, "En proceso");
  EXPECT_EQ(DepositScreen::state_of("RARO").first, "RARO");
}

TEST(CoinsRules, QuickAmountsStopBelowTheTopAndEndWithAllOrMaximum) {
  using Quick = std::vector<std::pair<std::string, std::int64_t>>;
  struct Case {
    std::int64_t pesos, min, max;
    Quick quick;
  };
  const std::vector<Case> cases = {
      {15000, 1000, 200000, {{"$1.000", 1000}, {"$5.000", 5000}, {"$10.000", 10000}, {"Todo", 15000}}},
      {90000, 1000, 20000, {{"$1.000", 1000}, {"$5.000", 5000}, {"$10.000", 10000}, {"Máximo", 20000}}},
      {20000, 1000, 20000, {{"$1.000", 1000}, {"$5.000", 5000}, {"$10.000", 10000}, {"Todo", 20000}}},
      {500, 1000, 20000, {}},
      {0, 1000, 20000, {}},
      {6000, 5000, 20000, {{"$5.000", 5000}, {"Todo", 6000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pesos);
    EXPECT_EQ(CoinsScreen::quick_amounts(c.pesos, c.min, c.max), c.quick);
  }
  EXPECT_EQ(CoinsScreen::state_of("FAILED").first, "No se abrió");
  EXPECT_EQ(CoinsScreen::state_of("RECHAZADA").first, "Rechazada");
  EXPECT_EQ(CoinsScreen::state_of("OTRO").first, "OTRO");
  EXPECT_NE(CoinsScreen::purchase_key(1), CoinsScreen::convert_key(1));
}
