#include "ui/store/store_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/option_list.h"
#include "support/signed_in_suite.h"
#include "game/view/table_view.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/store/inventory_screen.h"
#include "ui/store/item_card.h"
#include "ui/store/item_kinds.h"
#include "ui/store/item_screen.h"
#include "ui/widgets/tabs.h"

using brelvano::InventoryScreen;
using brelvano::ItemCard;
using brelvano::StoreItem;
using brelvano::StoreScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* PICTURES = "store";  // build/test-output/store/

// Sets just what sorting and filtering read; price, ownership and the equipped flag keep
// StoreItem's defaults, so a test that depends on them sets them itself.
StoreItem made(std::int64_t id, std::string rarity, std::string kind = "CUE") {
  StoreItem i;
  i.id = id;
  i.kind = std::move(kind);
  i.name = "Item " + std::to_string(id);
  i.rarity = std::move(rarity);
  return i;
}

// SHINY is no known rarity, so id 5 comes before even COMMON 4. Ids break ties: RARE gives 2, 3
// and LEGENDARY 1, 9, although the input holds both pairs the other way round.
TEST(StoreOrderTest, ShelvesSortByRarityThenIdWithUnknownRaritiesFirst) {
  const std::vector<StoreItem> items = {made(7, "MYTHIC"), made(3, "RARE"),   made(9, "LEGENDARY"),
                                        made(2, "RARE"),   made(5, "SHINY"),  made(4, "COMMON"),
                                        made(1, "LEGENDARY")};
  std::vector<std::int64_t> ids;
  for (const StoreItem& i : StoreScreen::sorted(items)) ids.push_back(*i.id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 4, 2, 3, 1, 9, 7}));
}

// Pins the fallbacks along with the tables: an empty or unknown category reads as the house label,
// and the unknown rarity GOLDEN gets exactly COMMON's grade.
TEST(StoreOrderTest, CategoriesAndGradesFollowTheirTables) {
  EXPECT_EQ(StoreScreen::category_label("LUXURY"), "Lujo");
  EXPECT_EQ(StoreScreen::category_label(""), "De la casa");
  EXPECT_EQ(StoreScreen::category_label("NEON"), "De la casa");
  struct Case {
    const char* rarity;
    float edge_alpha, width, glow_alpha, glow, sheen;
  };
  // The glow's size and alpha are separate values: COMMON has size 4 but alpha 0, so the size
  // alone does not tell whether a glow is visible.
  const std::vector<Case> cases = {{"COMMON", 0.55f, 1.5f, 0.0f, 4, 0},      {"EPIC", 0.82f, 2.1f, 0.21f, 10, 0},
                                   {"LEGENDARY", 0.91f, 2.3f, 0.28f, 12, 7}, {"MYTHIC", 1.0f, 2.5f, 0.35f, 14, 5},
                                   {"GOLDEN", 0.55f, 1.5f, 0.0f, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rarity);
    const ItemCard::Grade g = ItemCard::grade(c.rarity);
    EXPECT_NEAR(g.edge.a, c.edge_alpha, 1e-4);
    EXPECT_NEAR(g.edge_width, c.width, 1e-4);
    EXPECT_NEAR(g.glow.a, c.glow_alpha, 1e-4);
    EXPECT_NEAR(g.glow_size, c.glow, 1e-4);
    EXPECT_EQ(g.sheen, c.sheen);
  }
}

// The last argument of list picks the filter: 0 gives owned and missing items, 1 the owned ones, 2
// the missing ones. The house item comes with the owned, so filter 2 leaves it out.
TEST(InventoryListTest, OwnedFirstWithTheHouseItemAndTheWornOneLeadingThenMissingByPrice) {
  brelvano::StoreCatalog store;
  auto cue = [](std::int64_t id, std::optional<std::int64_t> coins, bool owned, bool worn) {
    StoreItem i = made(id, "RARE");
    i.price_coins = coins;
    i.owned = owned;
    i.equipped = worn;
    return i;
  };
  // Ids 1 and 4 are owned; 3, 5 and 2 are missing with no price, 50 and 300, the order expected of
  // them below, so an item without a coin price precedes the priced ones. Item 9 is a table and
  // must not reach the cue list or its counts.
  store.items = {cue(1, 900, true, false), cue(2, 300, false, false), cue(3, std::nullopt, false, false),
                 cue(4, 100, true, false), cue(5, 50, false, false),  made(9, "RARE", "TABLE")};
  // The house item has no id, so it goes by its name here; dereferencing its id as the sorting
  // test does would be undefined.
  auto names = [](const std::vector<StoreItem>& items) {
    std::vector<std::string> out;
    for (const StoreItem& i : items) out.push_back(i.id ? std::to_string(*i.id) : i.name);
    return out;
  };
  auto all = InventoryScreen::list(store, "CUE", 0);
  EXPECT_EQ(all.owned, 2);
  EXPECT_EQ(all.total, 5) << "the house cue counts in neither";
  EXPECT_EQ(names(all.items), (std::vector<std::string>{"Taco de la casa", "1", "4", "3", "5", "2"}));
  EXPECT_TRUE(all.items[0].equipped) << "the house cue is worn while no store cue is";
  EXPECT_FALSE(all.items[0].id.has_value());
  EXPECT_EQ(all.items[0].description, "Viene con el juego.");

  // Index 3 is the cue with id 4. Once it is worn it moves ahead of the house cue, which drops to
  // second place and is no longer marked as worn.
  store.items[3].equipped = true;
  EXPECT_EQ(names(InventoryScreen::list(store, "CUE", 1).items), (std::vector<std::string>{"4", "Taco de la casa", "1"}));
  EXPECT_FALSE(InventoryScreen::list(store, "CUE", 1).items[1].equipped);
  EXPECT_EQ(names(InventoryScreen::list(store, "CUE", 2).items), (std::vector<std::string>{"3", "5", "2"}));
  // The catalog above holds no avatar at all, so the list can be empty only if no house item is
  // added for this kind.
  EXPECT_TRUE(InventoryScreen::list(store, "AVATAR", 0).items.empty()) << "avatars have no house item";
}

struct StoreScreenTest : test::SignedInSuite {
  static std::vector<ItemCard*> cards(AppHarness& h) { return all_of<ItemCard>(h.top()); }
  static std::vector<std::string> names(AppHarness& h) {
    std::vector<std::string> out;
    for (ItemCard* c : cards(h)) out.push_back(c->item.name);
    return out;
  }
  // Picks an entry of the category list as a player's choice would.
  static void choose(AppHarness& h, int entry) {
    // A failed ASSERT leaves this helper alone and not the test that called it, so callers still
    // check the effect of the choice themselves.
    auto lists = all_of<bx::OptionList>(h.top());
    ASSERT_EQ(lists.size(), 1u);
    lists[0]->select(entry);
    // The signal is emitted by hand, with the same index, so that the screen's handler runs as
    // part of the choice.
    lists[0]->item_selected.emit(entry);
    h.wait(0.4);
  }
  // Returns null when the screen on top is not a StoreScreen, which is why callers assert the
  // pointer first. The wait accepts either cards or the empty notice, so kinds with nothing on
  // sale can be opened too.
  static StoreScreen* open_store(AppHarness& h, std::string_view kind = "CUE") {
    h.app().push(std::make_unique<StoreScreen>(kind));
    EXPECT_TRUE(h.step_until([&] { return !cards(h).empty() || h.shows("Ahora no hay artículos de este tipo a la venta."); },
                             "the shelf"));
    // 0.8 s is 48 frames on the stepped clock, run before the test reads or photographs the shelf.
    h.wait(0.8);
    return h.top_as<StoreScreen>();
  }
};

TEST_F(StoreScreenTest, EveryKindTabShowsItsShelfInRarityOrder) {
  auto h = signed_in("store_tabs", STORE);
  StoreScreen* s = open_store(*h);
  ASSERT_TRUE(s);
  EXPECT_TRUE(h->shows("Modo DEMO: compras con monedas gratuitas. Aquí no se usa dinero real."));
  EXPECT_EQ(names(*h), (std::vector<std::string>{"Classic Wood", "Carbon X", "Neon Strike", "Royal Gold", "Dragon Fury",
                                                 "Championship"}));
  // A tab's number is its kind's index in ITEM_KINDS, so reordering that table moves the tabs and
  // also the index the avatar test expects.
  for (std::size_t t = 0; t < brelvano::ITEM_KINDS.size(); ++t) {
    const auto& kind = brelvano::ITEM_KINDS[t];
    SCOPED_TRACE(std::string(kind.key));
    ASSERT_TRUE(h->press(kind.plural));
    // Both halves are needed: the tab number alone could hold while the new shelf has no cards
    // yet.
    ASSERT_TRUE(h->step_until([&] { return s->tab() == static_cast<int>(t) && !cards(*h).empty(); }, "the tab's cards"));
    h->wait(0.8);
    // Each rank is compared with the one before it: equal rarities pass, a drop fails. -2 is the
    // floor the first card is held to.
    int last = -2;
    for (ItemCard* c : cards(*h)) {
      EXPECT_EQ(c->item.kind, kind.key);
      EXPECT_GE(StoreScreen::rank(c->item.rarity), last);
      last = StoreScreen::rank(c->item.rarity);
    }
    h->shot("store_" + brelvano::lowered(std::string(kind.key)), PICTURES);
  }
}

TEST_F(StoreScreenTest, TheStoreOpensOnTheKindItWasGiven) {
  auto h = signed_in("store_avatar", STORE);
  StoreScreen* s = open_store(*h, "AVATAR");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->tab(), 4);
  for (ItemCard* c : cards(*h)) EXPECT_EQ(c->item.kind, "AVATAR");
}

TEST_F(StoreScreenTest, AChosenCategoryStaysAcrossTabsAndShowsANoticeWhereNothingHasIt) {
  auto h = signed_in("store_category", STORE);
  StoreScreen* s = open_store(*h);
  ASSERT_TRUE(s);
  // Cues have, in order: Clásico, Exclusivo, Competencia, Lujo, Moderno, Futurista.
  choose(*h, 5);
  ASSERT_TRUE(h->step_until([&] { return s->category() == "MODERN"; }, "the category chosen"));
  h->wait(0.5);
  EXPECT_EQ(names(*h), (std::vector<std::string>{"Carbon X"}));
  ASSERT_TRUE(h->press("Mesas"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("No hay artículos de esta categoría aquí."); }, "the notice"));
  EXPECT_TRUE(h->shows("Moderno")) << "still offered and selected";
  EXPECT_TRUE(cards(*h).empty());
  h->shot("store_category_notice", PICTURES);
  auto lists = all_of<bx::OptionList>(h->top());
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0]->item_count(), 7) << "every category of the tables and the chosen one";
  // The choice keeps its index on the tables' list as well, though no table belongs to it.
  EXPECT_EQ(lists[0]->selected(), 5);
  choose(*h, 0);
  ASSERT_TRUE(h->step_until([&] { return cards(*h).size() == 6; }, "every table"));
}

TEST_F(StoreScreenTest, AShelfOfFourFillsItsLastRowWithEmptyCells) {
  auto h = signed_in("store_shelf", STORE);
  StoreScreen* s = open_store(*h);
  ASSERT_TRUE(s);
  // Copies the first four items, so the long description set next stays out of the session's
  // catalog. The session must hold at least four.
  std::vector<StoreItem> items(h->session().store().items.begin(), h->session().store().items.begin() + 4);
  // Three unbroken 40-letter words and a short one, 126 characters in all, to overrun two lines
  // and make the card taller if the text were not limited.
  items[0].description = std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z') + " fin";
  auto grid = StoreScreen::shelf(*s, items, [] {}, false);
  EXPECT_EQ(grid->columns(), 3);
  // Four cards in three columns need two rows, 2 x 3 = 6 cells: four cards and two fillers, which
  // the ItemCard search below does not count.
  EXPECT_EQ(grid->child_count(), 6);
  // The grid is never added to the screen; `grid` owns the cards, so these pointers last only as
  // long as it does.
  const auto shelf = all_of<ItemCard>(grid.get());
  ASSERT_EQ(shelf.size(), 4u);
  EXPECT_EQ(shelf[0]->combined_min_size().y, shelf[1]->combined_min_size().y) << "a long text keeps to two lines";
}

TEST_F(StoreScreenTest, AKindWithNothingOnSaleShowsOnlyItsNotice) {
  auto h = signed_in("store_empty", STORE);
  // The store answers without any background.
  json store = {{"copEnabled", false}, {"items", json::array()}};
  for (const StoreItem& i : h->session().store().items)
    if (i.kind != "BACKGROUND") store["items"].push_back({{"id", *i.id}, {"kind", i.kind}, {"name", i.name}, {"rarity", i.rarity}});
  // The held catalog and the server's answer must both lack backgrounds, or a reload while the
  // screen opens could bring them back. The copy is finished before this call replaces the items
  // it was read from.
  h->session().set_store(store);
  server->control("script", {{"path", "/store"}, {"method", "GET"}, {"status", 200}, {"body", store}, {"times", 5}});
  StoreScreen* s = open_store(*h, "BACKGROUND");
  ASSERT_TRUE(s);
  EXPECT_TRUE(h->shows("Ahora no hay artículos de este tipo a la venta."));
  EXPECT_FALSE(h->shows("Todas las categorías")) << "no filter bar";
}

TEST_F(StoreScreenTest, BuyingFromACardCelebratesAndEquippingShowsItOnTheTable) {
  auto h = signed_in("store_buy", STORE);
  StoreScreen* s = open_store(*h, "TABLE");
  ASSERT_TRUE(s);
  // "Torneo Pro", 1.200 coins: the second card.
  ItemCard* card = nullptr;
  for (ItemCard* c : cards(*h))
    if (c->item.name == "Torneo Pro") card = c;
  ASSERT_TRUE(card);
  // Searches inside this one card, since a press by text takes the topmost match on the whole
  // screen and could buy another card's item.
  auto buys = all_of<bx::Button>(card);
  bx::Button* buy = nullptr;
  for (bx::Button* b : buys)
    if (b->text() == "Comprar") buy = b;
  ASSERT_TRUE(buy);
  // Unlike press, click_at does no layout first; the rectangle is current because the frames
  // stepped in open_store each ended with one.
  h->click_at(buy->global_rect().center());
  ASSERT_TRUE(h->step_until([&] { return h->shows("Comprar Torneo Pro"); }, "the payment dialog"));
  ASSERT_TRUE(h->press("Comprar con monedas"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("¡Es tuyo!"); }, "the celebration"));
  h->wait(0.5);
  h->shot("store_celebration_table", PICTURES);
  ASSERT_TRUE(h->press("Equipar"));
  ASSERT_TRUE(h->step_until([&] { return h->session().worn("TABLE").name == "Torneo Pro"; }, "the table worn"));
  // The worn item can change in the session before the dialog has gone, so the two are awaited
  // separately.
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal(); }, "the dialog closed"));
  h->wait(0.8);
  // The shelf rebuilt: the card now wears the tag, and home shows the table.
  bool tagged = false;
  // Collects the cards again, because `card` may point into the shelf that was replaced.
  for (ItemCard* c : cards(*h))
    if (c->item.name == "Torneo Pro") tagged = c->item.equipped;
  EXPECT_TRUE(tagged);
  EXPECT_TRUE(h->shows("EN USO"));
  h->shot("store_after_equip", PICTURES);
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home"));
  EXPECT_EQ(h->app().table().table_id(), "tournament_pro");
}

TEST_F(StoreScreenTest, MyPurchasesListsWhatWasPaidAndPagesLongLists) {
  auto h = signed_in("store_purchases", STORE);
  StoreScreen* s = open_store(*h);
  ASSERT_TRUE(s);
  ASSERT_TRUE(h->press("Mis compras"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Todavía no has comprado nada."); }, "the empty list"));
  EXPECT_FALSE(h->shows("Siguiente")) << "one page has no pager";

  // One row for each way of paying: real money with a refund, demo coins and virtual coins. The
  // last row leaves out `demo` and `refundedAt` altogether, and must still read as virtual coins.
  const json page = {{"page", 1}, {"pages", 3},
                     {"items", {{{"itemName", "Neon Strike"}, {"createdAt", "2026-03-05T15:04:00Z"}, {"currency", "COP"},
                                 {"price", 9900}, {"refundedAt", "2026-03-06T10:00:00Z"}},
                                {{"itemName", "Carbon X"}, {"createdAt", "2026-03-04T10:00:00Z"}, {"demo", true},
                                 {"currency", "COINS"}, {"price", 900}, {"refundedAt", nullptr}},
                                {{"itemName", "Vintage"}, {"createdAt", "2026-03-03T10:00:00Z"},
                                 {"currency", "COINS"}, {"price", 200}}}}};
  // Two answers in the order they are used: the good page for the next press of Mis compras, then
  // the failure for Siguiente.
  server->control("script", {{"path", "/store/purchases"}, {"status", 200}, {"body", page}});
  server->control("script", {{"path", "/store/purchases"}, {"status", 500}, {"body", {{"message", "x"}}}});
  ASSERT_TRUE(h->press("Mis compras"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Neon Strike"); }, "the scripted page"));
  h->wait(0.6);
  const std::string text = h->screen_text();
  // Matching starts at the comma, so whatever the line shows before it is not pinned here.
  EXPECT_NE(text.find(", pagado con dinero real. Reembolsado"), std::string::npos) << text;
  EXPECT_NE(text.find(", pagado con monedas DEMO"), std::string::npos);
  EXPECT_NE(text.find(", pagado con monedas virtuales"), std::string::npos);
  auto* refunded = dynamic_cast<bx::Label*>(h->find("-$9.900 COP"));
  ASSERT_TRUE(refunded);
  EXPECT_EQ(refunded->color(), brelvano::Ui::CORAL);
  EXPECT_TRUE(h->shows("Página 1 de 3"));
  auto* back = dynamic_cast<bx::Button*>(h->find("Anterior"));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->disabled());
  h->shot("store_purchases", PICTURES);

  ASSERT_TRUE(h->press("Siguiente"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Reintentar"); }, "the failed page"));
  // The page number moves on to 2 even though its load failed.
  EXPECT_EQ(s->page(), 2);
  EXPECT_FALSE(h->shows("Página 1 de 3")) << "the pager stays empty";
  const auto asked = bodies("GET", "/store/purchases");
  ASSERT_GE(asked.size(), 1u);
}

TEST_F(StoreScreenTest, AFirstLoadThatFailsOffersARetryAndTheInventoryLoadsTheSameWay) {
  auto h = signed_in("store_first_load", STORE);
  // Empties the held catalog, so the screen has nothing to show until the server answers.
  h->session().set_store(json::object());
  ASSERT_TRUE(h->session().store().items.empty());
  server->control("script", {{"path", "/store"}, {"method", "GET"}, {"status", 503}, {"body", {{"message", "x"}}}});
  // Pushed directly, because open_store waits for cards or the empty notice and would report a
  // failure when the load fails.
  h->app().push(std::make_unique<StoreScreen>());
  ASSERT_TRUE(h->step_until([&] { return h->shows("Reintentar"); }, "the failed load"));
  EXPECT_TRUE(cards(*h).empty());
  ASSERT_TRUE(h->press("Reintentar"));
  ASSERT_TRUE(h->step_until([&] { return cards(*h).size() == 6; }, "the cues"));
  EXPECT_FALSE(h->session().store().items.empty()) << "the answer is held";

  h->back();
  // Emptied again, since the retry filled the catalog and the inventory would otherwise have no
  // need to load it.
  h->session().set_store(json::object());
  h->app().push(std::make_unique<InventoryScreen>("TABLE"));
  // Six tables, the count the category test also expects, plus the house table make seven.
  ASSERT_TRUE(h->step_until([&] { return cards(*h).size() == 7; }, "the tables and the house table"));
}

}  // namespace
