/*
 * Checks buying and using store items, from the buttons to the requests the server receives, and
 * the ids that tie a retried purchase to its first try. A small screen holds the price tags and
 * one button for an item; Comprar opens the payment dialog, and the end of a purchase runs a
 * callback that counts and rebuilds the screen. The tests wait on that count, on the session or on
 * the text shown, then read the bodies posted to the server. Balances and mode are set on the
 * server first and must be refreshed into the session before a screen is opened on them.
 */
#include "ui/store/shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/request_ids.h"
#include "core/session.h"
#include "net/api.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/shell/screen.h"
#include "ui/ui.h"
#include "ui/wallet/coins_screen.h"
#include "ui/wallet/deposit_screen.h"

using brelvano::Shop;
using brelvano::StoreItem;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = test::SignedInSuite::EMAIL;
constexpr std::int64_t CARBON_X = 102;  // a 900-coin cue of the stand-in's catalogue

TEST(RequestIdsTest, IdsAre32LowerHexDigitsAndNeverRepeat) {
  const std::regex hex("[0-9a-f]{32}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = brelvano::RequestIds::make_id();
    ASSERT_TRUE(std::regex_match(id, hex)) << id;
    // The set drops repeats, so 200 ids in and 200 left means no two were equal. regex_match needs
    // the whole string to fit, which pins the length at 32 as well.
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u) << "ids come from the secure source, not a seeded engine";

  brelvano::RequestIds ids;
  EXPECT_NE(ids.request("store:1:COINS"), ids.request("store:1:COP")) << "each key has an id of its own";
}

TEST(RequestIdsTest, OnlyADefiniteAnswerDropsTheId) {
  struct Case {
    int status;
    bool kept;
  };
  const std::vector<Case> cases = {{0, true},   {500, true},  {503, true},  {408, true}, {409, true},
                                   {425, true}, {200, false}, {201, false}, {400, false}, {402, false},
                                   {404, false}, {499, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // A fresh object per case, so an id kept by one status cannot leak into the next. Kept means
    // that asking again for the same key gives the same id: 0, 408, 409, 425, 500 and 503 leave
    // the outcome open, while 499 counts as a final answer.
    brelvano::RequestIds ids;
    const std::string first = ids.request("k");
    ids.settle("k", c.status);
    EXPECT_EQ(ids.request("k") == first, c.kept);
  }
}

// A screen with one item's buy and use buttons, the way a card shows them.
class ShelfStub : public brelvano::Screen {
 public:
  explicit ShelfStub(StoreItem item) : Screen("shelf_stub"), _item(std::move(item)) {
    _box = layout("Prueba")->add(brelvano::Ui::column(12));
    rebuild();
  }
  void rebuild() {
    // The item is a copy, so it is read again from the session first; its owned flag then decides
    // between the use button and the buy button. If the id is gone from the store, the old copy
    // stays.
    for (const auto& i : brelvano::Session::current().store().items)
      if (i.id == _item.id) _item = i;
    brelvano::Ui::clear(_box);
    _box->add(Shop::price_tags(_item, 24, true));
    _box->add(_item.owned ? Shop::use_button(*this, _item, [this] { ++done; rebuild(); })
                             : Shop::buy_button(*this, _item, [this] { ++done; rebuild(); }));
  }
  // Counts finished attempts, not successes: a failed purchase raises it too, which lets a test
  // wait for the end whatever the outcome.
  int done = 0;

 private:
  StoreItem _item;
  bx::Box* _box = nullptr;
};

struct ShopTest : test::SignedInSuite {
  static std::unique_ptr<AppHarness> signed_in(const std::string& profile) {
    return SignedInSuite::signed_in(profile, STORE);
  }
  static StoreItem item(AppHarness& h, std::int64_t id) {
    for (const auto& i : h.session().store().items)
      if (i.id == id) return i;
    // ASSERT cannot be used in a function that returns a value, so a missing id is recorded as a
    // failure and an empty item goes back to the caller.
    ADD_FAILURE() << "no item " << id;
    return {};
  }
  static ShelfStub* open(AppHarness& h, std::int64_t id) {
    h.app().push(std::make_unique<ShelfStub>(item(h, id)));
    h.wait(0.3);
    return h.top_as<ShelfStub>();
  }
  static std::vector<json> posts(const std::string& path) { return bodies("POST", path); }
};

TEST_F(ShopTest, BuyingInCoinsCelebratesAndEquipsTheCue) {
  auto h = signed_in("shop_buy");
  ShelfStub* stub = open(*h, CARBON_X);
  ASSERT_TRUE(stub);
  ASSERT_TRUE(h->press("Comprar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Comprar Carbon X"); }, "the payment dialog"));
  EXPECT_TRUE(h->shows("Monedas DEMO"));
  EXPECT_FALSE(h->shows("Dinero real")) << "demo pays in coins only";
  EXPECT_TRUE(h->shows("Te quedan"));
  EXPECT_TRUE(h->shows("Monedas DEMO: son gratis y no tienen valor en dinero."));
  h->wait(0.4);
  h->shot("store_payment_demo");
  ASSERT_TRUE(h->press("Comprar con monedas"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("¡Es tuyo!"); }, "the celebration"));
  EXPECT_TRUE(h->shows("Taco, poco común"));
  h->wait(0.4);
  h->shot("store_celebration");
  ASSERT_TRUE(h->step_until([&] { return stub->done == 1; }, "the view rebuilt after the reload"));
  EXPECT_TRUE(item(*h, CARBON_X).owned);
  EXPECT_EQ(h->session().coins(), 5000 - 900);

  const auto bought = posts("/store/purchase");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]["itemId"], CARBON_X);
  EXPECT_EQ(bought[0]["currency"], "COINS");
  EXPECT_EQ(bought[0]["expectedPrice"], 900);

  ASSERT_TRUE(h->press("Equipar"));
  ASSERT_TRUE(h->step_until([&] { return h->session().worn("CUE").id == CARBON_X; }, "the cue worn"));
  ASSERT_TRUE(h->step_until([&] { return !h->toasts().empty(); }, "the toast"));
  EXPECT_EQ(h->toasts().back(), "Carbon X, en uso.");
  const auto worn = posts("/store/equip");
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn[0], json({{"itemId", CARBON_X}, {"kind", "CUE"}}));

  // Now worn: the use button takes it off, back to the house cue.
  ASSERT_TRUE(h->step_until([&] { return h->shows("Dejar de usar"); }, "the use button"));
  ASSERT_TRUE(h->press("Dejar de usar"));
  // worn() answers with a default item when nothing of the kind is equipped, so equality with one
  // means the house cue.
  ASSERT_TRUE(h->step_until([&] { return h->session().worn("CUE") == StoreItem{}; }, "the house cue"));
  // With a null itemId, the kind is all that tells the server what to take off.
  EXPECT_EQ(posts("/store/equip").back(), json({{"itemId", nullptr}, {"kind", "CUE"}}));
  ASSERT_TRUE(h->step_until([&] { return h->toasts().back() == "Vuelves a lo de la casa."; }, "the house toast"));
}

TEST_F(ShopTest, ALostOrFailedPurchaseKeepsItsRequestIdAndADefiniteOneGetsANewOne) {
  auto h = signed_in("shop_ids");
  ShelfStub* stub = open(*h, CARBON_X);
  ASSERT_TRUE(stub);
  // Cuts short the wait for the answer that hangs, so that attempt can end within the loop's step
  // limit.
  h->api().set_timeout(2.0);
  // Answers are used in order, one per purchase: five scripted ones for six attempts, so the sixth
  // gets the server's normal handling. The scripted 200 does not change ownership, which is why
  // the buy button is still there for it.
  server->control("script", {{"answers",
                              {{{"path", "/store/purchase"}, {"hang", true}},
                               {{"path", "/store/purchase"}, {"status", 500}, {"body", {{"message", "x"}}}},
                               {{"path", "/store/purchase"}, {"status", 409}, {"body", {{"message", "Espera."}}}},
                               {{"path", "/store/purchase"}, {"status", 400}, {"body", {{"message", "No."}}}},
                               {{"path", "/store/purchase"}, {"status", 200}, {"body", {{"ok", true}}}}}}});
  const std::vector<std::string> toasts = {"Sin conexión con el servidor. Revisa tu internet e inténtalo de nuevo.",
                                           "", "Espera.", "No."};
  for (int attempt = 0; attempt < 6; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(h->step_until([&] { return h->shows("Comprar") && !h->app().has_modal(); }, "the buy button"));
    ASSERT_TRUE(h->press("Comprar"));
    ASSERT_TRUE(h->step_until([&] { return h->shows("Comprar con monedas"); }, "the payment dialog"));
    ASSERT_TRUE(h->press("Comprar con monedas"));
    ASSERT_TRUE(h->step_until([&] { return stub->done == attempt + 1; }, "the purchase's end", 1800));
    if (attempt < 4 && !toasts[attempt].empty()) { EXPECT_EQ(h->toasts().back(), toasts[attempt]); }
    if (attempt == 4) {  // the scripted success celebrates without buying anything
      ASSERT_TRUE(h->step_until([&] { return h->shows("Seguir viendo"); }, "the celebration"));
      ASSERT_TRUE(h->press("Seguir viendo"));
      h->wait(0.5);  // gone before the next press
    }
  }
  const auto bought = posts("/store/purchase");
  ASSERT_EQ(bought.size(), 6u);
  // Call the first id A: the hang, the 500 and the 409 keep it, so the first four posts carry A.
  // The 400 answers the fourth and drops it, the fifth post carries a new id B, and the 200 drops
  // that, so the sixth has a third id.
  std::vector<std::string> ids;
  for (const auto& b : bought) ids.push_back(b["requestId"]);
  EXPECT_EQ(ids[1], ids[0]) << "no answer keeps the id";
  EXPECT_EQ(ids[2], ids[0]) << "a server failure keeps it";
  EXPECT_EQ(ids[3], ids[0]) << "a conflict does not prove it did not happen";
  EXPECT_NE(ids[4], ids[0]) << "a definite refusal settles it";
  EXPECT_NE(ids[5], ids[4]) << "so does a success";
  EXPECT_TRUE(item(*h, CARBON_X).owned) << "the last attempt went through";
}

TEST_F(ShopTest, PaymentPanelsFollowModePesosAndBalances) {
  struct Case {
    const char* name;
    bool production;
    bool cop_enabled;
    std::int64_t coins, pesos, item;
    std::vector<std::string> shown, hidden;
  };
  // 104: 3.500 coins or $19.900; 106: pesos only.
  const std::vector<Case> cases = {
      {"demo_short", false, false, 100, 0, 104, {"Ganar monedas gratis", "Te faltan"}, {"Dinero real"}},
      {"production_no_cop", true, false, 5000, 50000, 104,
       {"Dinero real", "El pago con dinero real no está disponible por ahora.", "Comprar con monedas virtuales"},
       {"Comprar con dinero real"}},
      {"production_cop", true, true, 100, 50000, 104,
       {"Comprar con dinero real", "Convertir mi dinero", "Comprar un paquete"}, {"Ganar monedas gratis"}},
      {"production_pesos_short", true, true, 5000, 100, 106,
       {"Recargar mi saldo", "Este artículo no se vende con este medio de pago."}, {}},
  };
  // Item 104 at 3.500 coins against a balance of 100 is 3.400 short, so the first case offers free
  // coins. In the third, 50.000 pesos cover $19.900, so real money can pay while the coin side
  // offers to convert or buy a package. In the last, 5.000 coins do not help, as 106 has no coin
  // price.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->control("reset");
    auto h = signed_in(std::string("shop_panels_") + c.name);
    server->control("wallet", {{"email", EMAIL}, {"coins", c.coins}, {"disponible", c.pesos}});
    server->control("store", {{"copEnabled", c.cop_enabled}});
    if (c.production) server->control("mode", {{"mode", "PRODUCTION"}, {"realMoney", true}, {"label", "Producción"}});
    bx::spawn(h->session().refresh_mode());
    bx::spawn(h->session().refresh_wallet());
    bx::spawn(h->session().refresh_store());
    // The three refreshes are spawned together and may end in any order, so the wait needs the
    // mode, the coins and the pesos switch to match at once.
    ASSERT_TRUE(h->step_until([&] { return h->session().demo() == !c.production && h->session().coins() == c.coins &&
                                           h->session().store().cop_enabled == c.cop_enabled; },
                              "the mode, wallet and store", 1800));
    // The change of mode is announced; its toast is gone before the dialog's picture.
    ASSERT_TRUE(h->step_until([&] { return h->toasts().empty(); }, "the toast gone", 1800));
    ASSERT_TRUE(open(*h, c.item));
    ASSERT_TRUE(h->press("Comprar"));
    ASSERT_TRUE(h->step_until([&] { return h->shows("Volver") && h->app().has_modal(); }, "the payment dialog"));
    h->wait(0.3);
    for (const auto& t : c.shown) EXPECT_TRUE(h->shows(t)) << t;
    for (const auto& t : c.hidden) EXPECT_FALSE(h->shows(t)) << t;
    h->shot(std::string("store_payment_") + c.name);
    h->back();
    h->wait(0.3);
    EXPECT_FALSE(h->app().has_modal()) << "back closes it";
    EXPECT_TRUE(h->top_is<ShelfStub>()) << "with no route taken";
    EXPECT_TRUE(posts("/store/purchase").empty());
  }
}

TEST_F(ShopTest, EquippingAnAvatarReloadsTheUserRecordAndOtherKindsDoNot) {
  auto h = signed_in("shop_avatar");
  server->control("store", {{"userId", h->session().id()}, {"own", {501, 601}}});
  bx::spawn(h->session().refresh_store());
  ASSERT_TRUE(h->step_until([&] { return item(*h, 501).owned && item(*h, 601).owned; }, "the owned items"));
  // The count covers the server's whole log, earlier reads included, so the test compares two
  // counts. The outcome of the match is added as 1 or 0.
  const auto user_reads = [] {
    int n = 0;
    const json all = server->control("requests");
    for (const auto& r : all["requests"]) n += r["method"] == "GET" && r["path"] == "/users/me";
    return n;
  };
  struct Case {
    std::int64_t id;
    const char* toast;
    bool reloads;
  };
  for (const Case& c : {Case{601, "Acero, en uso.", false}, Case{501, "Hacker de lentes, en uso.", true}}) {
    SCOPED_TRACE(c.id);
    ShelfStub* stub = open(*h, c.id);
    ASSERT_TRUE(stub);
    // Taken after the screen is open and before the press, so that the reads caused by equipping
    // make up the difference: 0 for frame 601, 1 for avatar 501.
    const int before = user_reads();
    ASSERT_TRUE(h->press("Equipar"));
    ASSERT_TRUE(h->step_until([&] { return stub->done == 1; }, "the equip's end"));
    EXPECT_EQ(h->toasts().back(), c.toast);
    EXPECT_EQ(user_reads() - before, c.reloads ? 1 : 0);
    h->back();
    h->wait(0.3);
  }
  // The avatar shown in portraits lives in the user record, not in the store record, which is why
  // that kind needs the extra read.
  EXPECT_EQ(h->session().user().avatar, "avatar_28") << "portraits show the worn avatar";
}

TEST_F(ShopTest, PesosOnlyItemsCannotBeBoughtInDemoAndShortRoutesOpenTheirScreens) {
  auto h = signed_in("shop_routes");
  ASSERT_TRUE(open(*h, 106));
  auto* only = dynamic_cast<bx::Button*>(h->find("Solo en pesos"));
  ASSERT_TRUE(only);
  EXPECT_TRUE(only->disabled());
  EXPECT_EQ(only->tooltip(), "En modo DEMO no hay compras con dinero real");

  // 10 coins against a price of 900 leaves the coin panel short, which makes it offer the route to
  // free coins.
  server->control("wallet", {{"email", EMAIL}, {"coins", 10}});
  bx::spawn(h->session().refresh_wallet());
  ASSERT_TRUE(h->step_until([&] { return h->session().coins() == 10; }, "the short wallet", 1800));
  ASSERT_TRUE(open(*h, CARBON_X));
  ASSERT_TRUE(h->press("Comprar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ganar monedas gratis"); }, "the short coins panel"));
  ASSERT_TRUE(h->press("Ganar monedas gratis"));
  EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::RewardsScreen>(); }, "the rewards screen"));
}

}  // namespace
