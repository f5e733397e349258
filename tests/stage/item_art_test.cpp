/*
 * Checks where ItemArt gets the picture of a store item: a prerendered file for catalogue designs,
 * a snapshot taken at run time for custom cues, and painting or a shader for frames and
 * backgrounds. Custom cues ask at the end of the frame, wait in a queue shared by all pictures,
 * are photographed on one temporary stage at a time and then find their shot in a shared cache.
 * The work only advances as frames run, so the tests step the loop and watch the queue, the cache
 * and the shot counter. Because that state outlives a single picture, the fixture empties it
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cues/cue_model.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/picture.h"
#include "platform/gui/shader_rect.h"
#include "stage_fixture.h"
#include "ui/art/frame_art.h"
#include "ui/art/item_art.h"

using brelvano::CueModel;
using brelvano::ItemArt;
using brelvano::ItemDesign;
using brelvano::StoreItem;

namespace {

// With the defaults this is a plain item with an empty design, which for a cue means the house
// one.
StoreItem item(std::string kind, ItemDesign design = {}, std::string rarity = "COMMON") {
  StoreItem i;
  i.kind = std::move(kind);
  i.design = std::move(design);
  i.rarity = std::move(rarity);
  return i;
}

// Makes a cue design that differs for each n by the red byte of its shaft: 3 gives 30, so
// "#1e2040". The buffer holds the hash, six digits and the terminator, so n must stay from 0 to
// 25; 26 gives 260, a third digit, and the text would be cut.
ItemDesign custom(int n) {
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x2040", n * 10);
  return {.model = "royal_gold", .shaft = colour};
}

}  // namespace

class ItemArtTest : public stagetest::StageTest {
 protected:
  // The base goes first because it prepares the loop the root is made in. Forgetting here keeps
  // shots cached by an earlier test from answering this one's requests.
  void SetUp() override {
    StageTest::SetUp();
    ItemArt::forget();
    root = loop.root().make<bx::GuiRoot>();
    root->set_window_size({1280, 720});
  }
  // The frame limit keeps a queue that never drains from hanging the run. The cache is emptied
  // before the base tears the stage down.
  void TearDown() override {
    // Whatever is still queued is served before the next test.
    for (int i = 0; i < 2000 && ItemArt::developing(); ++i) frames(1);
    ItemArt::forget();
    StageTest::TearDown();
  }
  // The root owns the picture; the returned pointer is borrowed and good only until the node is
  // freed.
  ItemArt* art(StoreItem i) {
    auto* a = root->add(std::make_unique<ItemArt>(std::move(i)));
    a->set_rect({{0, 0}, {240, 170}});
    return a;
  }
  // Tests the condition before each frame and once more after the last, so a result that arrives
  // with the final frame still counts. It returns false on running out, leaving the caller to
  // assert.
  bool frames_until(const std::function<bool()>& done, int most = 600) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Borrowed from the loop's tree and made anew in SetUp.
  bx::GuiRoot* root = nullptr;
};

TEST_F(ItemArtTest, KindsNameEveryKindForTabsTitlesAndIcons) {
  ASSERT_EQ(ItemArt::KINDS.size(), 8u);
  const auto* frame = ItemArt::kind_names("FRAME");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->plural, "Marcos");
  EXPECT_EQ(frame->singular, "Marco de perfil");
  EXPECT_EQ(frame->icon, "crown");
  EXPECT_EQ(ItemArt::kind_names("BALLS")->singular, "Bolas");
  EXPECT_EQ(ItemArt::kind_names("ROOM")->icon, "play");
  // An unknown kind gives null, so a caller has to check before reading the names.
  EXPECT_EQ(ItemArt::kind_names("HAT"), nullptr);
}

TEST_F(ItemArtTest, CatalogueDesignsAreThoseTheirPrerenderedPictureIsTrueTo) {
  // The entry supplies the colours for the repeated case, so the test keeps holding if the
  // catalogue's colours change.
  const brelvano::CueEntry& gold = CueModel::of("royal_gold");
  struct Case {
    const char* what;
    ItemDesign design;
    bool catalog;
  };
  // A design may use the prerendered file only when its model is known and every part it names has
  // that model's own colour. Colours are compared as colours, not as text, hence the case without
  // the hash.
  const std::vector<Case> cases = {
      {"empty: the house cue", {}, true},
      {"a model alone", {.model = "royal_gold"}, true},
      {"its own colours repeated",
       {.model = "royal_gold", .shaft = std::string(gold.shaft), .ring = std::string(gold.ring),
        .butt = std::string(gold.butt), .wrap = std::string(gold.wrap), .cap = std::string(gold.cap)},
       true},
      {"the same colour without the hash", {.model = "royal_gold", .butt = std::string(gold.butt.substr(1))}, true},
      {"one part of its own", {.model = "royal_gold", .ring = "#00ff00"}, false},
      {"a model outside the catalogue", {.model = "moon_cue"}, false},
      {"colours without a model", {.shaft = "#d9ab6c"}, false},
      {"a text that is not a colour reads black", {.model = "royal_gold", .cap = "gold!"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ItemArt::_is_catalog(c.design), c.catalog);
  }
}

TEST_F(ItemArtTest, RenderPathsAreBuiltOnlyFromPlainKeys) {
  EXPECT_EQ(ItemArt::render_path("CUE", ""), "assets/renders/cue_house.webp");
  EXPECT_EQ(ItemArt::render_path("BALLS", "neon_glow"), "assets/renders/balls_neon_glow.webp");
  // A key with anything but plain characters never reaches the path, which keeps slashes and dots
  // from leading out of the folder. Each kind has its own fallback: the classic club table, the
  // royal club room, or the house picture for cues and effects.
  EXPECT_EQ(ItemArt::render_path("TABLE", "../../etc/passwd"), "assets/renders/table_classic_club.webp");
  EXPECT_EQ(ItemArt::render_path("ROOM", "Royal"), "assets/renders/room_royal_club.webp");
  EXPECT_EQ(ItemArt::render_path("EFFECT", "a b"), "assets/renders/effect_house.webp");
  EXPECT_EQ(ItemArt::render_path("CUE", "x/y"), "assets/renders/cue_house.webp");
}

TEST_F(ItemArtTest, GlowTakesTheRaritysColour) {
  EXPECT_EQ(art(item("CUE", {}, "LEGENDARY"))->glow(), bx::Color::rgb8(0xffb938));
  // An unknown rarity still gets a colour.
  EXPECT_EQ(art(item("CUE", {}, "NONSENSE"))->glow(), bx::Color::rgb8(0x9fb0cc));
}

TEST_F(ItemArtTest, CustomCuesAreServedOneByOneAndDuplicatesShareTheirSnapshot) {
  std::vector<ItemArt*> arts;
  // Twenty different designs and then one repeat, so 21 pictures need only 20 shots.
  for (int i = 0; i < 20; ++i) arts.push_back(art(item("CUE", custom(i))));
  arts.push_back(art(item("CUE", custom(3))));  // the same design again
  for (ItemArt* a : arts) {
    EXPECT_TRUE(a->photographed());
    EXPECT_FALSE(a->picture()) << "plate and glow first";
  }
  EXPECT_EQ(ItemArt::queued(), 0u) << "asked for at the end of the frame";
  frames(1);
  // The repeat has joined the request for design 3; a queue keyed by picture would hold 21.
  EXPECT_EQ(ItemArt::queued(), 20u);
  EXPECT_TRUE(ItemArt::developing());
  const std::uint64_t before = ItemArt::shots_taken();
  // One stage at a time.
  int most_stages = 0;
  ASSERT_TRUE(frames_until([&] {
    // A finished stage can still be among the children while it waits to be freed, so those are
    // left out of the count. The limit allows 12 frames for each of the 20 shots.
    int stages = 0;
    for (const auto& n : loop.root().children())
      stages += n->name() == "snapshot_stage" && !n->queued_for_free();
    most_stages = std::max(most_stages, stages);
    return ItemArt::queued() == 0 && !ItemArt::developing();
  }, 20 * 12));
  EXPECT_EQ(most_stages, 1);
  EXPECT_EQ(ItemArt::shots_taken() - before, 20u);
  // The shot can be ready before a waiting picture next looks at the cache, so this waits again.
  // The pointers are then compared: sharing means the same picture, not an equal copy.
  ASSERT_TRUE(frames_until([&] { return arts.back()->picture() != nullptr; }));
  EXPECT_EQ(arts.back()->picture(), arts[3]->picture());
  EXPECT_EQ(arts[0]->picture()->width(), 560);
}

TEST_F(ItemArtTest, ForgetEmptiesTheCacheSoTheNextPictureIsTakenAgain) {
  auto* first = art(item("CUE", custom(1)));
  ASSERT_TRUE(frames_until([&] { return first->picture() != nullptr; }));
  EXPECT_EQ(ItemArt::cached(), 1u);
  // A picture of a cached design takes it at once.
  auto* again = art(item("CUE", custom(1)));
  // No frame has run since it was made, so the picture came straight from the cache.
  EXPECT_EQ(again->picture(), first->picture());
  ItemArt::forget();
  EXPECT_EQ(ItemArt::cached(), 0u);
  const std::uint64_t before = ItemArt::shots_taken();
  auto* later = art(item("CUE", custom(1)));
  EXPECT_FALSE(later->picture());
  ASSERT_TRUE(frames_until([&] { return later->picture() != nullptr; }));
  EXPECT_EQ(ItemArt::shots_taken() - before, 1u);
}

TEST_F(ItemArtTest, APictureWaitingWhenItsShotIsForgottenAsksAgainAndStillGetsOne) {
  auto* a = art(item("CUE", custom(7)));
  const std::string key = ItemArt::design_key(custom(7));
  // Stops in the short gap where the shot exists but the waiting picture has not yet seen it; the
  // next assertion confirms the gap was hit. Forgetting at that moment takes the shot away, and
  // the picture must ask again instead of waiting forever.
  ASSERT_TRUE(frames_until([&] { return ItemArt::has_shot(key); }));
  ASSERT_FALSE(a->picture()) << "it looks only every 0.1 s";
  ItemArt::forget();
  ASSERT_TRUE(frames_until([&] { return a->picture() != nullptr; }, 120));
}

TEST_F(ItemArtTest, APictureFreedWhileWaitingStopsButItsShotIsStillMadeForTheNext) {
  auto* a = art(item("CUE", custom(9)));
  // One frame lets the request enter the queue before the picture that made it is freed.
  frames(1);
  a->queue_free();
  const std::string key = ItemArt::design_key(custom(9));
  ASSERT_TRUE(frames_until([&] { return ItemArt::has_shot(key); }));
  auto* b = art(item("CUE", custom(9)));
  EXPECT_TRUE(b->picture());
}

TEST_F(ItemArtTest, ASnapshotThatCouldNotBeReadStoresAnEmptyPictureSoItsWaitersEnd) {
  auto* a = art(item("CUE", custom(13)));
  const std::string key = ItemArt::design_key(custom(13));
  // One frame queues the request and the next gives the developer time to put up its stage.
  frames(2);
  bx::Node* stage = nullptr;
  for (const auto& n : loop.root().children())
    if (n->name() == "snapshot_stage") stage = n.get();
  ASSERT_TRUE(stage) << "the developer is at work";
  stage->queue_free();  // gone before its picture is read
  // Read before the failing shot ends, because a failed attempt counts as a shot too.
  const std::uint64_t before = ItemArt::shots_taken();
  // has_shot must turn true although there is no image: the empty entry is what tells waiting
  // pictures to stop and keeps the design from being queued again.
  ASSERT_TRUE(frames_until([&] { return ItemArt::has_shot(key) && !ItemArt::developing(); }));
  frames(30);  // past the waiter's next look at the cache
  EXPECT_FALSE(a->picture()) << "plate and glow alone";
  EXPECT_EQ(ItemArt::shots_taken() - before, 1u) << "not asked for again";
  EXPECT_EQ(ItemArt::queued(), 0u);
  // A second picture of the design takes the empty entry without a queue.
  auto* b = art(item("CUE", custom(13)));
  frames(2);
  EXPECT_FALSE(b->picture());
  EXPECT_EQ(ItemArt::queued(), 0u);
}

TEST_F(ItemArtTest, APictureOutOfTheTreeAtTheEndOfItsFrameAsksForNothing) {
  // Alive but never added to the root, so the request due at the end of the frame must be dropped.
  auto loose = std::make_unique<ItemArt>(item("CUE", custom(11)));
  frames(2);
  EXPECT_EQ(ItemArt::queued(), 0u);
  EXPECT_FALSE(ItemArt::developing());
}

TEST_F(ItemArtTest, PaintedAndBackdropKindsLoadNothing) {
  auto* frame = art(item("FRAME", {.model = std::string(brelvano::FrameArt::FRAMES[0])}));
  EXPECT_FALSE(frame->picture());
  EXPECT_TRUE(frame->animated());
  auto* still = art(item("AVATAR", {.model = "avatar_01"}));
  EXPECT_FALSE(still->animated());
  auto* back = art(item("BACKGROUND", {.model = "nebula"}));
  // Stops the test before child(0) is read if the backdrop was not added.
  ASSERT_EQ(back->child_count(), 1);
  EXPECT_TRUE(dynamic_cast<bx::ShaderRect*>(back->child(0)));
  EXPECT_FALSE(back->picture());
}
