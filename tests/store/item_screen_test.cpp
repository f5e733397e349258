/*
 * Checks the item page and the inventory by running the app against a test server and reading what
 * the screen shows. A test signs in, may give the player items through the server, opens a page
 * over a sorted list of one kind, and then presses labels and keys or steps the page directly.
 * Presses and server answers take effect over later frames, so most checks follow a wait or a
 * step_until. The inventory tests extend the item tests' fixture and share one static filter,
 * which is reset before each of them.
 */
#include "ui/store/item_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "game/view/table_view.h"
#include "platform/gui/button.h"
#include "platform/os/input_event.h"
#include "platform/gui/label.h"
#include "support/signed_in_suite.h"
#include "ui/art/item_viewer.h"
#include "ui/art/profile_card.h"
#include "ui/shell/app.h"
#include "ui/store/inventory_screen.h"
#include "ui/store/item_card.h"
#include "ui/store/store_screen.h"
#include "ui/widgets/tabs.h"

using brelvano::InventoryScreen;
using brelvano::ItemCard;
using brelvano::ItemScreen;
using brelvano::ItemViewer;
using brelvano::StoreItem;
using brelvano::StoreScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* PICTURES = "store";

struct ItemScreenTest : test::SignedInSuite {
  // Makes the demo player own (and maybe wear) these items, and waits for the client to know.
  static void own(AppHarness& h, const std::vector<int>& ids, bool equip) {
    server->control("store", {{"userId", h.session().id()}, {"own", ids}, {"equip", equip}});
    // The control call changes the server alone; this refresh brings the new ownership to the
    // client. It is spawned, not awaited, hence the step_until that follows.
    bx::spawn(h.session().refresh_store());
    ASSERT_TRUE(h.step_until(
        [&] {
          // The last id speaks for the whole list, so ids must not be empty. With {101, 103} and
          // equip false, the wait ends once 103 is owned; with equip true it must be worn as well.
          for (const StoreItem& i : h.session().store().items)
            if (i.id == ids.back()) return i.owned && (!equip || i.equipped);
          return false;
        },
        "the store record"));
  }
  static std::vector<StoreItem> of_kind(AppHarness& h, std::string_view kind) {
    std::vector<StoreItem> out;
    for (const StoreItem& i : h.session().store().items)
      if (i.kind == kind) out.push_back(i);
    return StoreScreen::sorted(out);
  }
  static int place_of(const std::vector<StoreItem>& items, std::int64_t id) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].id == id) return static_cast<int>(i);
    return 0;
  }
  static ItemScreen* open(AppHarness& h, std::vector<StoreItem> items, int at) {
    // The app takes over the screen here. The pointer returned below is borrowed and must not be
    // used after back() has left the page.
    h.app().push(std::make_unique<ItemScreen>(std::move(items), at));
    h.wait(0.6);
    return h.top_as<ItemScreen>();
  }
};

TEST_F(ItemScreenTest, ACueTurnsOnItsStandMovesToCloseUpsAndComparesWithTheWornOne) {
  auto h = signed_in("item_cue", STORE);
  // Wearing the very cue that is opened sets up the special case of comparing: the worn item
  // cannot stand beside itself, so the house cue has to.
  own(*h, {102}, true);
  const auto cues = of_kind(*h, "CUE");
  ItemScreen* s = open(*h, cues, place_of(cues, 102));
  ASSERT_TRUE(s);
  EXPECT_TRUE(h->shows("Taco")) << "the kind's name titles the page";
  for (const char* t : {"Completo", "Contera", "Empuñadura", "Punta", "Comparar", "Anterior", "Siguiente",
                        "Poco común, moderno", "Vara y culata de fibra de carbono con tirantes azules en X",
                        "Es solo apariencia: no cambia la fuerza, la puntería ni las reglas.", "Dejar de usar"})
    EXPECT_TRUE(h->shows(t)) << t;
  EXPECT_NE(h->screen_text().find("En uso, desde el "), std::string::npos);
  ItemViewer* v = s->viewer();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->item_kind(), "CUE");
  // No input comes between the two readings, so a changed roll has to come from the viewer's own
  // motion.
  const float roll = v->roll();
  h->wait(0.5);
  EXPECT_NE(v->roll(), roll) << "the cue rolls by itself";
  ASSERT_TRUE(h->press("Punta"));
  h->wait(0.7);
  EXPECT_NEAR(v->distance(), 4.5f, 1e-3);
  h->shot("item_cue", PICTURES);

  ASSERT_TRUE(h->press("Comparar"));
  h->wait(0.5);
  auto viewers = all_of<ItemViewer>(h->top());
  ASSERT_EQ(viewers.size(), 2u);
  EXPECT_EQ(viewers[0]->twin(), viewers[1]);
  EXPECT_TRUE(h->shows("Taco de la casa")) << "the worn cue is this one: the house cue stands beside it";
  EXPECT_TRUE(h->shows("Ver solo este"));
  h->shot("item_cue_compare", PICTURES);

  // Cue 102 is worn, so its own page compared it with the house cue. One step on, the page shows
  // Neon Strike, which is not worn, and the second stand changes to Carbon X, the worn cue.
  s->step(1);
  h->wait(0.5);
  viewers = all_of<ItemViewer>(h->top());
  ASSERT_EQ(viewers.size(), 2u) << "comparing lasts through the list";
  EXPECT_TRUE(h->shows("Neon Strike"));
  EXPECT_TRUE(h->shows("Carbon X")) << "the second stand shows the worn cue";
  ASSERT_TRUE(h->press("Ver solo este"));
  h->wait(0.3);
  EXPECT_EQ(all_of<ItemViewer>(h->top()).size(), 1u);
}

TEST_F(ItemScreenTest, MovingWrapsAtBothEndsAndAListOfOneHasNoArrows) {
  auto h = signed_in("item_wrap", STORE);
  const auto balls = of_kind(*h, "BALLS");
  // Starting at 0, the step() calls go to the last index, back to 0 and on to 1, so both ends are
  // crossed before the keys are tried.
  ItemScreen* s = open(*h, balls, 0);
  ASSERT_TRUE(s);
  s->step(-1);
  EXPECT_EQ(s->index(), static_cast<int>(balls.size()) - 1);
  EXPECT_EQ(s->item().id, balls.back().id);
  s->step(1);
  EXPECT_EQ(s->index(), 0);
  ItemViewer* v = s->viewer();
  s->step(1);
  h->wait(0.2);
  EXPECT_EQ(s->viewer(), v) << "the next item of a kind goes onto the same stand";
  EXPECT_TRUE(h->shows(balls[1].name));

  // The arrow keys step too, unless a dialog is open.
  h->key(bx::Key::LEFT, true);
  h->key(bx::Key::LEFT, false);
  h->frames(2);
  EXPECT_EQ(s->index(), 0);
  h->key(bx::Key::LEFT, true);
  h->key(bx::Key::LEFT, false);
  h->frames(2);
  EXPECT_EQ(s->index(), static_cast<int>(balls.size()) - 1);
  ASSERT_TRUE(h->press("Comprar"));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the payment dialog"));
  // If the key got past the dialog, the page would wrap from the last index to 0; an unchanged
  // index shows that the dialog held it back.
  h->key(bx::Key::RIGHT, true);
  h->key(bx::Key::RIGHT, false);
  h->frames(2);
  EXPECT_EQ(s->index(), static_cast<int>(balls.size()) - 1);
  h->back();
  h->wait(0.3);

  h->back();
  ItemScreen* one = open(*h, {balls[0]}, 0);
  ASSERT_TRUE(one);
  EXPECT_FALSE(h->shows("Anterior"));
  EXPECT_FALSE(h->shows("Siguiente"));
  // In a list of one a step wraps from 0 to 0, so the index alone proves little and the name on
  // screen is checked as well.
  h->key(bx::Key::RIGHT, true);
  h->key(bx::Key::RIGHT, false);
  h->frames(2);
  EXPECT_EQ(one->index(), 0);
  EXPECT_TRUE(h->shows(balls[0].name));
}

TEST_F(ItemScreenTest, ATableComparesWithTheWornTableAndTheHouseOnesShowTheirOwnLines) {
  auto h = signed_in("item_table", STORE);
  const auto tables = of_kind(*h, "TABLE");
  ItemScreen* s = open(*h, tables, place_of(tables, 203));
  ASSERT_TRUE(s);
  EXPECT_TRUE(h->shows("Se usa en tus partidas y la ves tú; las medidas y los rebotes son los de siempre."));
  EXPECT_TRUE(h->shows("Precio"));
  EXPECT_TRUE(h->shows("Comprar"));
  ASSERT_TRUE(h->press("Comparar"));
  h->wait(0.8);
  EXPECT_TRUE(h->shows("Mesa Club Clásico")) << "the starter table is worn";
  h->shot("item_table", PICTURES);

  const auto house_table = *InventoryScreen::house("TABLE", h->session().store());
  EXPECT_EQ(ItemScreen::detail(house_table), "");
  const auto house_effect = *InventoryScreen::house("EFFECT", h->session().store());
  EXPECT_EQ(ItemScreen::detail(house_effect), "Los dos jugadores lo ven cuando embocas y al ganar la partida.");
  EXPECT_EQ(ItemScreen::detail(*InventoryScreen::house("CUE", h->session().store())), "Arce claro, empuñadura de lino");
  EXPECT_EQ(ItemScreen::worn_or_house(house_effect).name, "Destello de la casa");
  // Just the kind is filled in, which is enough for the lookup. No frame is worn in this session,
  // so the general house name comes back, unlike the effect's own name above.
  StoreItem frame;
  frame.kind = "FRAME";
  EXPECT_EQ(ItemScreen::worn_or_house(frame).name, "De la casa");
}

TEST_F(ItemScreenTest, FramesAndAvatarsShowOnThePlayersOwnCard) {
  auto h = signed_in("item_frame", STORE);
  const auto frames = of_kind(*h, "FRAME");
  ItemScreen* s = open(*h, frames, place_of(frames, 603));
  ASSERT_TRUE(s);
  // Frames and avatars are previewed on a profile card in place of a viewer, so there is no stand
  // to compare on and Comparar is absent.
  EXPECT_EQ(all_of<brelvano::ProfileCard>(h->top()).size(), 1u);
  EXPECT_TRUE(all_of<ItemViewer>(h->top()).empty());
  EXPECT_FALSE(h->shows("Comparar"));
  EXPECT_TRUE(h->shows("Marco de perfil"));
  h->wait(0.5);
  h->shot("item_frame", PICTURES);
  h->back();
  const auto avatars = of_kind(*h, "AVATAR");
  ASSERT_TRUE(open(*h, avatars, 0));
  EXPECT_EQ(all_of<brelvano::ProfileCard>(h->top()).size(), 1u);
  h->wait(0.5);
  h->shot("item_avatar", PICTURES);
}

TEST_F(ItemScreenTest, ARoomShowsOnTheSharedTableBesideThePanelAndLeavingPutsTheWornRoomBack) {
  auto h = signed_in("item_room", STORE);
  const auto rooms = of_kind(*h, "ROOM");
  ItemScreen* s = open(*h, rooms, place_of(rooms, 803));
  ASSERT_TRUE(s);
  // A room gets no stand: the page shows the app's shared table and reports in covered_right how
  // much of the view its side panel takes.
  EXPECT_TRUE(s->shows_table);
  EXPECT_EQ(s->covered_right, ItemScreen::SIDE);
  EXPECT_EQ(h->app().table().room_id(), "neon_arena");
  EXPECT_TRUE(h->app().table().menu_mode());
  h->wait(1.0);
  h->shot("item_room", PICTURES);
  h->back();
  // The preview changed the shared table but equipped nothing, so the worn room is still
  // royal_club. The table may get it back some frames after back(), hence the wait.
  ASSERT_TRUE(h->step_until([&] { return h->app().table().room_id() == "royal_club"; }, "the worn room back"));
}

TEST_F(ItemScreenTest, BuyingHereOffersToWearItAndWearingItReadsInUse) {
  auto h = signed_in("item_buy", STORE);
  const auto effects = of_kind(*h, "EFFECT");
  ItemScreen* s = open(*h, effects, place_of(effects, 401));
  ASSERT_TRUE(s);
  ASSERT_TRUE(h->press("Comprar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Comprar con monedas"); }, "the payment dialog"));
  ASSERT_TRUE(h->press("Comprar con monedas"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Seguir viendo"); }, "the celebration"));
  ASSERT_TRUE(h->press("Seguir viendo"));
  // Both conditions matter: with the dialog gone, an Equipar on screen belongs to the page, not to
  // the celebration.
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal() && h->shows("Equipar"); }, "the item, bought"));
  h->wait(0.3);
  EXPECT_TRUE(h->shows("En tu inventario, desde el " + ItemCard::day(s->item().acquired_at)));
  ASSERT_TRUE(h->press("Equipar"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Dejar de usar"); }, "the item worn"));
  EXPECT_NE(h->screen_text().find("En uso"), std::string::npos);
}

struct InventoryTest : ItemScreenTest {
  void SetUp() override {
    ItemScreenTest::SetUp();
    // The filter is static and outlives both screens and tests. Left at 2 by one test, it would
    // open the next one's inventory on the missing items.
    InventoryScreen::filter = 0;
  }
  static InventoryScreen* open_inventory(AppHarness& h, std::string_view kind = "CUE") {
    h.app().push(std::make_unique<InventoryScreen>(kind));
    h.wait(1.0);
    return h.top_as<InventoryScreen>();
  }
  static std::vector<std::string> shelf(AppHarness& h) {
    std::vector<std::string> out;
    for (ItemCard* c : all_of<ItemCard>(h.top())) out.push_back(c->item.name);
    return out;
  }
};

TEST_F(InventoryTest, CuesShowTheHouseCueTheOwnedAndTheMissingAndEquippingPutsOneFirst) {
  auto h = signed_in("inventory_cues", STORE);
  // Nothing is equipped, so the house cue stays in use and leads the shelf. It is left out of the
  // count: seven names are listed, yet the player has 2 of 6.
  own(*h, {101, 103}, false);
  ASSERT_TRUE(open_inventory(*h));
  EXPECT_TRUE(h->shows("Tienes 2 de 6"));
  // Missing ones by coin price, the pesos-only one counting as 0.
  EXPECT_EQ(shelf(*h), (std::vector<std::string>{"Taco de la casa", "Classic Wood", "Neon Strike", "Championship",
                                                 "Carbon X", "Royal Gold", "Dragon Fury"}));
  auto* in_use = dynamic_cast<bx::Button*>(h->find("En uso"));
  ASSERT_TRUE(in_use);
  EXPECT_TRUE(in_use->disabled());
  EXPECT_TRUE(h->shows("EN USO"));
  EXPECT_TRUE(h->shows("Competencia. Bloqueado: cómpralo para usarlo"));
  h->shot("inventory_cues", PICTURES);

  ItemCard* neon = nullptr;
  for (ItemCard* c : all_of<ItemCard>(h->top()))
    if (c->item.name == "Neon Strike") neon = c;
  ASSERT_TRUE(neon);
  // Other cards may offer Equipar too, so the test clicks the button found inside this card
  // instead of pressing by text.
  for (bx::Button* b : all_of<bx::Button>(neon))
    if (b->text() == "Equipar") h->click_at(b->global_rect().center());
  ASSERT_TRUE(h->step_until([&] { return h->session().worn("CUE").name == "Neon Strike"; }, "the cue worn"));
  h->wait(0.6);
  const auto now = shelf(*h);
  ASSERT_GE(now.size(), 2u);
  EXPECT_EQ(now[0], "Neon Strike");
  EXPECT_EQ(now[1], "Taco de la casa");
  h->wait(0.5);
  h->shot("inventory_cue_worn", PICTURES);
}

TEST_F(InventoryTest, TheFilterIsSharedAndEmptyShelvesSayWhyAndLeadToTheStore) {
  auto h = signed_in("inventory_filter", STORE);
  own(*h, {702, 703, 704, 705, 706}, false);  // every background: the starter one and these
  ASSERT_TRUE(open_inventory(*h, "BACKGROUND"));
  ASSERT_TRUE(h->press("Por conseguir"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ya tienes toda esta colección."); }, "the full collection"));
  // The choice sits in the static, not in the screen, which is why leaving and opening another
  // kind keeps it.
  EXPECT_EQ(InventoryScreen::filter, 2);
  h->back();
  ASSERT_TRUE(open_inventory(*h, "AVATAR"));
  auto tabs = all_of<brelvano::Tabs>(h->top());
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[1]->index(), 2) << "the next inventory opens on the same filter";
  ASSERT_TRUE(h->press("Adquiridos"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Todavía no tienes avatares en tu colección."); }, "the empty avatars"));
  h->wait(0.4);
  h->shot("inventory_empty", PICTURES);
  ASSERT_TRUE(h->press("Ver en la tienda"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<StoreScreen>(); }, "the store"));
  EXPECT_EQ(h->top_as<StoreScreen>()->tab(), 4);
}

}  // namespace
