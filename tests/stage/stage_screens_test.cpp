/*
 * Photographs the victory shows, the item viewers and the item art inside the running app, for
 * judging by eye. Each test lays a shaded full-screen layer over the lobby, adds what it wants to
 * show, lets time pass and saves a shot. Few things are asserted: that a show is still alive when
 * pictured and that the art has finished developing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/session.h"
#include "net/realtime.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/gui_root.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
#include "support/stand_in.h"
#include "ui/art/item_art.h"
#include "ui/art/item_viewer.h"
#include "ui/art/victory_show.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

using brelvano::ItemArt;
using brelvano::ItemViewer;
using brelvano::StoreItem;
using brelvano::Ui;
using brelvano::VictoryShow;

namespace {

constexpr const char* PICTURES = "stage";  // build/test-output/stage/

StoreItem item(std::string kind, std::string model, std::string rarity = "COMMON") {
  StoreItem i;
  i.kind = std::move(kind);
  i.design.model = std::move(model);
  i.rarity = std::move(rarity);
  return i;
}

}  // namespace

// Every test gets its own signed-in app in `h`. TearDown forgets the item art, which is tracked
// across all ItemArt widgets, before it lets the app go.
struct StageScreensTest : test::SignedInSuite {
  void SetUp() override {
    SignedInSuite::SetUp();
    h = signed_in("stage");
    h->wait(0.3);
  }
  void TearDown() override {
    ItemArt::forget();
    h.reset();
  }
  // A full-screen layer over everything, on a dark shade.
  bx::Control* layer(float shade) {
    auto l = std::make_unique<bx::Control>("stage_layer");
    l->set_preset(bx::Preset::FULL_RECT);
    // The GUI owns the layer from here on; the plain pointer is good until the layer is freed.
    auto* raw = h->app().gui().add(std::move(l));
    auto dark = std::make_unique<bx::ColorRect>(bx::Color::rgb8(0x03040a).with_alpha(shade));
    dark->set_preset(bx::Preset::FULL_RECT);
    // The shade is the first child, so whatever a test adds later is drawn over it.
    raw->add(std::move(dark));
    return raw;
  }
  std::unique_ptr<test::AppHarness> h;
};

TEST_F(StageScreensTest, EachVictoryShowMidwayOverTheTable) {
  for (const auto& show : VictoryShow::ALL) {
    SCOPED_TRACE(show.key);
    bx::Control* over = layer(0.76f);
    auto* s = over->add(std::make_unique<VictoryShow>(std::string(show.key)));
    // A show removes itself at its end, so a plain pointer could not tell whether it is still
    // there after the wait.
    bx::Weak<VictoryShow> alive(s);
    h->wait(show.key == "fireworks" ? 2.9 : 2.4);
    ASSERT_TRUE(alive);
    h->shot("victory_" + std::string(show.key), PICTURES);
    // Freeing the layer takes its show along; the extra frame clears it before the next one is
    // pictured.
    over->queue_free();
    h->frames(1);
  }
}

TEST_F(StageScreensTest, ViewerOfEachKindAndThePlatesOfEveryRarity) {
  bx::Control* over = layer(1.0f);
  struct Place {
    StoreItem item;
    bx::Rect2 at;
  };
  // Two columns and two rows of 580 x 300: the right column starts at 660 and ends at 1240.
  const Place places[] = {{item("CUE", "dragon_fury", "EPIC"), {{40, 40}, {580, 300}}},
                          {item("TABLE", "royal_gold", "LEGENDARY"), {{660, 40}, {580, 300}}},
                          {item("BALLS", "galaxy", "RARE"), {{40, 380}, {580, 300}}},
                          {item("EFFECT", "flames", "MYTHIC"), {{660, 380}, {580, 300}}}};
  for (const Place& p : places) {
    auto* v = over->add(std::make_unique<ItemViewer>());
    v->set_rect(p.at);
    v->show_item(p.item);
  }
  h->wait(1.85);  // the effect's second burst at its height
  h->shot("viewer_kinds", PICTURES);
  over->queue_free();
  h->frames(1);

  // Every rarity's plate, and the kinds drawn in code beside the pictures.
  bx::Control* sheet = layer(1.0f);
  static const char* RARITIES[] = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "MYTHIC"};
  const StoreItem kinds[] = {item("CUE", "royal_gold"), item("TABLE", "neon_arena"), item("AVATAR", "avatar_05"),
                             item("FRAME", "blaze"),     item("BACKGROUND", "aurora"), item("ROOM", "rooftop")};
  // Rows are rarities and columns are kinds. The last cell starts at 1055, 595 and ends at 1250,
  // 700.
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 6; ++c) {
      StoreItem it = kinds[c];
      it.rarity = RARITIES[r];
      if (c == 0 && r % 2 == 1) it.design.ring = "#2ee6a8";  // a cue in colours of its own
      auto* a = sheet->add(std::make_unique<ItemArt>(it, 100));
      a->set_rect({{30.0f + c * 205.0f, 20.0f + r * 115.0f}, {195, 105}});
    }
  }
  // An empty queue is not enough, because the picture taken from it last may still be developing.
  ASSERT_TRUE(h->step_until([] { return ItemArt::queued() == 0 && !ItemArt::developing(); }, "the custom cues"));
  h->wait(0.3);
  h->shot("item_art_rarities", PICTURES);
}
