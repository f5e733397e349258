/*
 * Checks the prerendered item pictures against the game's own catalogues. One list, built from the
 * cue, table, ball, effect and room tables, drives both the file check and the contact sheet, so a
 * model added to a catalogue without a picture fails here. Between them, a test covers what
 * ItemArt chooses when a model has no picture. The sheet is saved as an image for a person to look
 * at and makes no judgement of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/balls/ball_set.h"
#include "game/cues/cue_model.h"
#include "game/effects/pocket_effect.h"
#include "game/rooms.h"
#include "game/table_designs.h"
#include "platform/base/resources.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/shader_rect.h"
#include "platform/render/image.h"
#include "stage_fixture.h"
#include "support/save_png.h"
#include "ui/art/item_art.h"
#include "ui/ui.h"

using brelvano::ItemArt;
using brelvano::StoreItem;

namespace {

// An empty model stands for the house cue.
struct Render {
  std::string kind;
  std::string model;
};

// Every picture the build draws: each catalogue model of the five kinds, the house ones.
std::vector<Render> catalogue() {
  std::vector<Render> all;
  // The house cue is listed with an empty model because that is how a store item asks for it;
  // render_path turns it back into cue_house.webp.
  for (const auto& e : brelvano::CueModel::ALL) all.push_back({"CUE", std::string(e.key) == "house" ? "" : std::string(e.key)});
  for (const auto& [id, e] : brelvano::TableDesigns::ALL()) all.push_back({"TABLE", id});
  for (const auto& [key, s] : brelvano::BallSet::SKINS()) all.push_back({"BALLS", key});
  for (const auto& [key, e] : brelvano::PocketEffect::ALL()) all.push_back({"EFFECT", key});
  for (const auto& r : brelvano::Room::ALL) all.push_back({"ROOM", r.key});
  return all;
}

// Sets only the model and no colours, so a cue stays a catalogue design and is not photographed.
StoreItem item(const Render& r, std::string rarity = "COMMON") {
  StoreItem i;
  i.kind = r.kind;
  i.design.model = r.model;
  i.rarity = std::move(rarity);
  return i;
}

}  // namespace

class ItemRendersTest : public stagetest::StageTest {};

TEST_F(ItemRendersTest, EveryCatalogueItemHasItsPictureAndCatalogueCuesShowIt) {
  for (const Render& r : catalogue()) {
    const std::string path = ItemArt::render_path(r.kind, r.model);
    SCOPED_TRACE(path);
    // Asserted, since the size and pixel checks below read through the result.
    const auto img = bx::Image::load(bx::resource_path(path));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 560);
    EXPECT_EQ(img->height(), 300);
    // The low byte of the packed pixel is its alpha. A clear top left corner shows that these
    // kinds were drawn without a background; effects and rooms are not held to that.
    if (r.kind == "CUE" || r.kind == "TABLE" || r.kind == "BALLS") {
      EXPECT_EQ(img->rgba8(0, 0) & 0xff, 0u) << "stands on nothing";
    }
    // Never added to a tree and no frame is run: the path and the picture must be settled by the
    // constructor.
    ItemArt art(item(r));
    EXPECT_FALSE(art.photographed());
    EXPECT_EQ(art.source(), path);
    EXPECT_TRUE(art.picture());
  }
  EXPECT_TRUE(bx::Image::load(bx::resource_path("assets/renders/cup_champion.webp")));
}

TEST_F(ItemRendersTest, MissingPicturesFallBackToTheHouseTableAndRoomOrToThePlateAlone) {
  // Tables and rooms always show something, so an unknown model takes a standard picture. An
  // unknown effect has none to borrow and ends with an empty source, leaving the plate.
  ItemArt table(item({"TABLE", "moon_base"}));
  EXPECT_EQ(table.source(), "assets/renders/table_classic_club.webp");
  ItemArt room(item({"ROOM", "no_such_room"}));
  EXPECT_EQ(room.source(), "assets/renders/room_royal_club.webp");
  ItemArt effect(item({"EFFECT", "no_such_effect"}));
  EXPECT_EQ(effect.source(), "");
  EXPECT_FALSE(effect.picture());
  ItemArt house(item({"CUE", ""}));
  EXPECT_EQ(house.source(), "assets/renders/cue_house.webp");
  ItemArt gold(item({"CUE", "royal_gold"}));
  EXPECT_EQ(gold.source(), "assets/renders/cue_royal_gold.webp");
}

TEST_F(ItemRendersTest, ContactSheetOfEveryPicture) {
  const std::vector<Render> all = catalogue();
  // A hidden window wider than 1280 is not drawn one to one: the sheet keeps to that width.
  constexpr int COLS = 7, width = 1280;
  // Seven columns with a gap on both sides of each: (1280 - 8) / 7 - 8 leaves a cell about 173.7
  // wide.
  constexpr float GAP = 8, W = (width - GAP) / COLS - GAP, H = 100, CAPTION = 16;
  // Rounds up, counting one more cell for the cup: 13 items make 14 cells and 2 rows, 14 items
  // need a third.
  const int rows = static_cast<int>((all.size() + 1 + COLS - 1) / COLS);  // and the champion's cup
  // Each row takes 100 + 16 + 8 = 124, plus one gap at the top, so 2 rows give 256.
  const int height = static_cast<int>(rows * (H + CAPTION + GAP) + GAP);
  auto window = test::open_hidden_window(width, height);
  ASSERT_TRUE(window);
  auto* root = loop.root().make<bx::GuiRoot>();
  root->set_window_size({static_cast<float>(width), static_cast<float>(height)});
  root->set_theme(brelvano::Ui::theme());
  root->add(brelvano::Ui::backdrop(0))->set_preset(bx::Preset::FULL_RECT);
  static const char* RARITIES[] = {"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "MYTHIC"};
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Column from the remainder, row from the whole division: item 9 falls in column 2 of row 1,
    // with its top at 8 + 124 = 132.
    const bx::vec2 at(GAP + static_cast<float>(i % COLS) * (W + GAP),
                      GAP + static_cast<float>(i / COLS) * (H + CAPTION + GAP));
    // Rarities in turn, so the sheet shows every plate too.
    auto* a = root->add(std::make_unique<ItemArt>(item(all[i], RARITIES[i % 6]), H));
    a->set_rect({at, {W, H}});
    // Drops the 15 characters of "assets/renders/", so the caption is the bare file name.
    auto* l = root->add(brelvano::Ui::label(ItemArt::render_path(all[i].kind, all[i].model).substr(15), 11,
                                            brelvano::Ui::MUTED));
    l->set_rect({at + bx::vec2(0, H), {W, CAPTION}});
  }
  // The cup takes the cell right after the last item, the extra one counted in the rows.
  const bx::vec2 at(GAP + static_cast<float>(all.size() % COLS) * (W + GAP),
                    GAP + static_cast<float>(all.size() / COLS) * (H + CAPTION + GAP));
  root->add(std::make_unique<bx::PictureRect>(std::string(ItemArt::CUP)))->set_rect({at, {W, H}});
  root->add(brelvano::Ui::label("cup_champion.webp", 11, brelvano::Ui::MUTED))
      ->set_rect({at + bx::vec2(0, H), {W, CAPTION}});
  // The order matters: a step for the nodes, then layout for their places, then clear and draw,
  // and only then are the pixels read.
  loop.step(1.0 / 60);
  root->layout();
  bx::CanvasRenderer::clear(0, 0, 0, 1);
  root->render(0);
  test::save_png(bx::CanvasRenderer::read_pixels({width, height}), {width, height}, "stage_contact_sheet");
  // Frees the nodes, root among them, while the window they were drawn in still exists; it closes
  // when the test returns.
  loop.root().clear_children();
}
