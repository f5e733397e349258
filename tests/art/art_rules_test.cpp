/*
 * Checks the art rules by running painters into a plain canvas and comparing the recorded
 * vertices, with no pixels read back. Counts tell whether something was drawn, positions tell
 * whether two drawings match, and alpha tells what a dim factor reached. Time enters in two ways:
 * some painters take it as an argument, while portraits take it from the clock that a stepped loop
 * drives. The remaining tests ask plain functions for angles, lengths, colours and sizes, and ask
 * portraits whether they need redrawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/loop.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/picture_cache.h"
#include "support/interface_test.h"
#include "ui/art/frame_art.h"
#include "ui/art/level_badge.h"
#include "ui/art/portrait.h"
#include "ui/ui.h"

using brelvano::FrameArt;
using brelvano::LevelBadge;
using brelvano::Portrait;
using brelvano::Ui;
using bx::Color;
using bx::vec2;
using json = nlohmann::json;

namespace {
// Used for angles in radians. The canvas has y growing downwards, so -PI/2 points up and a growing
// angle turns clockwise.
constexpr double PI = 3.14159265358979323846;

// What one call of a painter recorded, as vertices relative to its centre.
std::vector<bx::CanvasVertex> recorded(const std::function<void(bx::Canvas&)>& paint) {
  // A fresh canvas for each call keeps earlier drawings out of the count, so an empty result means
  // that the painter drew nothing.
  bx::Canvas canvas;
  canvas.begin({1000, 1000});
  paint(canvas);
  return canvas.vertices();
}

// The remainder folds the difference into -PI to PI, so angles a whole turn apart count as equal:
// -PI/2 against 3*PI/2 gives 0 rather than 2*PI.
double angle_gap(double a, double b) { return std::abs(std::remainder(a - b, 2 * PI)); }
}  // namespace

TEST(FrameArtRules, MovesOnlyForAnimatedAvatarsOrFrames) {
  // Ids and frames are json because values of any type must be accepted. The number 27 is not the
  // id "avatar_27", "ORBIT" shows that keys are matched by case, and an object with an array
  // simply counts as still.
  const struct {
    json id, frame;
    bool moves;
  } cases[] = {
      {"avatar_27", "", true},      {nullptr, "orbit", true},     {"avatar_01", "steel", false},
      {"avatar_01", "", false},     {"avatar_33", nullptr, true}, {"avatar_01", "eclipse", true},
      {27, "", false},              {"avatar_01", "ORBIT", false}, {json::object(), json::array(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id.dump() + " " + c.frame.dump());
    EXPECT_EQ(FrameArt::moves(c.id, c.frame), c.moves);
  }
}

TEST(FrameArtRules, PaintAnswersTrueExactlyForTheAnimatedKeys) {
  for (auto key : FrameArt::FRAMES) {
    SCOPED_TRACE(std::string(key));
    // Starts at the opposite of the expected answer, so the check below can pass only if the
    // painter ran and replied. The second loop starts from true for the same reason.
    bool answered = false;
    EXPECT_FALSE(recorded([&](bx::Canvas& c) { answered = FrameArt::paint_at(c, {500, 500}, 40, key, 7.7); }).empty());
    EXPECT_TRUE(answered);
  }
  // "steel" is a real frame, but a static one, and this painter leaves it to its caller by
  // answering false with nothing drawn. "orbit " with its trailing space shows that a key must
  // match whole.
  for (const char* key : {"steel", "", "bronze", "orbit "}) {
    SCOPED_TRACE(key);
    bool answered = true;
    EXPECT_TRUE(recorded([&](bx::Canvas& c) { answered = FrameArt::paint(c, {500, 500}, 40, key); }).empty());
    EXPECT_FALSE(answered);
  }
  // An avatar without an overlay records nothing, while the ids in FACES must record something.
  EXPECT_TRUE(recorded([](bx::Canvas& c) { FrameArt::face_at(c, {500, 500}, 40, "avatar_01", 3); }).empty());
  for (auto id : FrameArt::FACES)
    EXPECT_FALSE(recorded([&](bx::Canvas& c) { FrameArt::face_at(c, {500, 500}, 40, id, 3); }).empty()) << id;
}

TEST(FrameArtRules, PaintersDependOnlyOnCentreRadiusAndTime) {
  // Two portraits drawn at the same moment match once moved onto each other, whenever made.
  for (auto key : FrameArt::FRAMES) {
    SCOPED_TRACE(std::string(key));
    const auto a = recorded([&](bx::Canvas& c) { FrameArt::paint_at(c, {200, 200}, 30, key, 42.25); });
    const auto b = recorded([&](bx::Canvas& c) { FrameArt::paint_at(c, {600, 300}, 30, key, 42.25); });
    // Stops here on a mismatch, since the loop indexes both lists by the length of the first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      // The centres differ by 600 - 200 = 400 across and 300 - 200 = 100 down. The tolerance
      // allows for float rounding at different coordinates.
      EXPECT_NEAR(a[i].pos.x + 400, b[i].pos.x, 0.01f);
      EXPECT_NEAR(a[i].pos.y + 100, b[i].pos.y, 0.01f);
    }
  }
}

TEST(FrameArtRules, TheClockIsTheLoopsWrappedAtAnHour) {
  bx::Loop loop;
  // 3599.5 s is still inside the hour. One more second makes 3600.5, which the art clock must show
  // as 0.5.
  loop.step(3599.5);
  EXPECT_NEAR(FrameArt::clock(), 3599.5, 1e-9);
  loop.step(1.0);
  EXPECT_NEAR(FrameArt::clock(), 0.5, 1e-6);
  // Across the wrap every animation jumps but the clockwork hand, which points up at both.
  EXPECT_NEAR(angle_gap(FrameArt::clockwork_hand(3599.99), FrameArt::clockwork_hand(0.0)), 0, 1e-9);
  EXPECT_NEAR(angle_gap(FrameArt::clockwork_hand(0.0), -PI / 2), 0, 1e-9);
  const auto before = recorded([](bx::Canvas& c) { FrameArt::paint_at(c, {0, 0}, 30, "orbit", 3599.99); });
  const auto after = recorded([](bx::Canvas& c) { FrameArt::paint_at(c, {0, 0}, 30, "orbit", 0.0); });
  ASSERT_EQ(before.size(), after.size());
  // Guards the statement about the wrap: the last orbit vertex must move by more than one unit, so
  // the jump is real and the hand's continuity is a property of the hand alone.
  EXPECT_GT(std::abs(before.back().pos.x - after.back().pos.x) + std::abs(before.back().pos.y - after.back().pos.y), 1);
}

TEST(FrameArtRules, TwoOrbitPortraitsMadeApartShowTheSameAngles) {
  bx::Loop loop;
  // The first portrait is made at 3 s and the second at 8 s, and both are drawn at 8 s. If a
  // portrait counted time from its own creation, the first would be 5 s ahead and the comet heads
  // would differ.
  loop.step(3.0);
  auto* root = loop.root().make<bx::GuiRoot>();
  auto* first = root->make<Portrait>("avatar_01", "orbit", 100);
  first->set_rect({{0, 0}, {100, 100}});
  loop.step(5.0);
  auto* second = root->make<Portrait>("avatar_02", "orbit", 100);
  second->set_rect({{300, 0}, {100, 100}});
  const auto a = recorded([&](bx::Canvas& c) { first->draw(c); });
  const auto b = recorded([&](bx::Canvas& c) { second->draw(c); });
  // The frame is the tail of what each drew: compare the comet heads, last of all.
  ASSERT_EQ(a.size(), b.size());
  // No offset of 300 is added for the second portrait, because draw records in the portrait's own
  // coordinates and not in those of the root.
  EXPECT_NEAR(a.back().pos.x, b.back().pos.x, 0.01f);
  EXPECT_NEAR(a.back().pos.y, b.back().pos.y, 0.01f);
}

TEST(FrameArtRules, ClockworkHandTicksInTheFirstEighthOfEachSecond) {
  // Straight right (second 15) from 14.125 s until 15 s.
  for (double t : {14.125, 14.5, 14.99}) EXPECT_NEAR(angle_gap(FrameArt::clockwork_hand(t), 0), 0, 1e-9) << t;
  // During the first eighth it swings by one step.
  const double step = 2 * PI / 60;
  // One step is 6 degrees. 0.0625 s is half of the 0.125 s swing, so the hand has covered half a
  // step.
  EXPECT_NEAR(FrameArt::clockwork_hand(15.0625) - FrameArt::clockwork_hand(15.0), step / 2, 1e-9);
  // At 14.9 s the hand already rests on mark 15, and at 15.125 s it has arrived on mark 16. The
  // plain difference is used instead of angle_gap so that the direction counts too.
  EXPECT_NEAR(FrameArt::clockwork_hand(15.125) - FrameArt::clockwork_hand(14.9), step, 1e-9);
}

TEST(FrameArtRules, PlasmaKeepsOneShapePerTwelfthOfASecond) {
  for (int n : {0, 1, 7, 500}) {
    SCOPED_TRACE(n);
    // The margin of a microsecond keeps the times off the borders, where rounding of n / 12.0
    // could fall on either side. For n = 7 the shape holds from about 0.5833 s to 0.6667 s.
    const double start = n / 12.0 + 1e-6, late = (n + 1) / 12.0 - 1e-6, next = (n + 1) / 12.0 + 1e-6;
    int changed = 0;
    for (int k = 0; k < 48; ++k) {
      EXPECT_EQ(FrameArt::plasma_jitter(k, 1, start), FrameArt::plasma_jitter(k, 1, late));
      changed += FrameArt::plasma_jitter(k, 1, start) != FrameArt::plasma_jitter(k, 1, next);
    }
    // More than 40 of the 48 values must differ in the next twelfth. A few may coincide without
    // failing the test.
    EXPECT_GT(changed, 40);
  }
}

TEST(FrameArtRules, GraffitiDripsGrowToTheirLengthAndStartAgain) {
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // The drip is sampled every 0.01 s, and a length below the previous one is taken as a restart.
    // That works only while a drip does not shrink in any other way.
    double longest = 0, previous = FrameArt::graffiti_drip(i, 0);
    int restarts = 0;
    for (double t = 0.01; t < 20; t += 0.01) {
      const double d = FrameArt::graffiti_drip(i, t);
      EXPECT_GE(d, 0);
      EXPECT_LT(d, 0.17);
      if (d < previous) {
        ++restarts;
        EXPECT_LT(d, 0.01);  // back to the start, not part way
      }
      longest = std::max(longest, d);
      previous = d;
    }
    // Together with the bound of 0.17 above, this shows that the drip nearly reaches its full
    // length instead of stopping short.
    EXPECT_GT(longest, 0.165);
    EXPECT_GE(restarts, 2);
  }
}

struct PortraitRules : test::InterfaceTest {};

TEST_F(PortraitRules, RedrawsByItselfOnlyWhileSomethingMoves) {
  const struct {
    json id;
    std::string frame;
    bool redraws;
  } cases[] = {
      {"avatar_01", "", false},   {"avatar_01", "bronze", false}, {"avatar_01", "steel", false},
      {"avatar_01", "orbit", true}, {"avatar_27", "", true},       {nullptr, "plasma", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id.dump() + " " + c.frame);
    Portrait p(c.id, c.frame);
    EXPECT_EQ(p.processing(), c.redraws);
  }
  // One portrait is reused for several people: the moving frame starts redrawing, a still avatar
  // in a still frame must stop it, and an animated avatar must start it again although the frame
  // stays "laurel".
  Portrait p("avatar_01", "wings");
  EXPECT_TRUE(p.processing());
  p.show_person("avatar_02", "laurel");
  EXPECT_FALSE(p.processing());
  p.show_person("avatar_31", "laurel");
  EXPECT_TRUE(p.processing());
}

TEST(PortraitTexture, UnknownIdsShareTheFallbackWithoutASecondRead) {
  const auto fallback = Portrait::texture("avatar_01");
  ASSERT_TRUE(fallback);
  // Covers a missing name, a path that climbs out of the folder, a hyphen in place of the
  // underscore, null and a number. All must yield the same texture object as "avatar_01".
  for (const json& id : {json("no_such_face"), json("../icons/back"), json("avatar-02"), json(nullptr), json(7)}) {
    SCOPED_TRACE(id.dump());
    EXPECT_EQ(Portrait::texture(id), fallback);
    // Counted after the first lookup, so whatever that one stored is included and only a second
    // load of the same id could change the number.
    const auto loaded = bx::PictureCache::count();
    EXPECT_EQ(Portrait::texture(id), fallback);
    EXPECT_EQ(bx::PictureCache::count(), loaded);
  }
  const auto own = Portrait::texture("avatar_02");
  ASSERT_TRUE(own);
  EXPECT_NE(own, fallback);
  EXPECT_EQ(Portrait::texture("avatar_02"), own);
  // The overlay of an animated avatar is drawn over whatever picture shows beneath it.
  const auto with = recorded([&](bx::Canvas& c) { Portrait::paint(c, {500, 500}, 40, fallback.get(), "", 1, "avatar_27"); });
  // Same picture and centre without the animated id, so the extra vertices in the other drawing
  // come from the overlay.
  const auto without = recorded([&](bx::Canvas& c) { Portrait::paint(c, {500, 500}, 40, fallback.get(), ""); });
  EXPECT_GT(with.size(), without.size());
}

TEST(PortraitPaint, DimFadesWellPictureAndPlainRingButNotFramesOrOverlays) {
  const auto pic = Portrait::texture("avatar_01");
  // Largest alpha among vertices from up to but not including to. A maximum suits both checks, as
  // soft edges may hold lower values.
  auto max_alpha = [](const std::vector<bx::CanvasVertex>& v, size_t from, size_t to) {
    float a = 0;
    for (size_t i = from; i < to; ++i) a = std::max(a, v[i].color.a);
    return a;
  };
  const auto well_only = recorded([](bx::Canvas& c) { Portrait::paint(c, {500, 500}, 40, nullptr, "royal", 0.45f); });
  const auto royal_alone = recorded([](bx::Canvas& c) { Portrait::paint(c, {500, 500}, 40, nullptr, "royal", 1.0f); });
  // Dimming changes colours and not geometry, so the dimmed and full drawings have equally many
  // vertices.
  ASSERT_EQ(well_only.size(), royal_alone.size());
  const auto dimmed = recorded([&](bx::Canvas& c) { Portrait::paint(c, {500, 500}, 40, pic.get(), "royal", 0.45f, "avatar_31"); });
  const auto plain_face = recorded([&](bx::Canvas& c) { Portrait::paint(c, {500, 500}, 40, pic.get(), "royal", 0.45f, "avatar_01"); });
  // No overlay at dim 0.45: the same drawing as for an avatar without one.
  ASSERT_EQ(dimmed.size(), plain_face.size());
  const auto well = recorded([](bx::Canvas& c) { c.disc({500, 500}, 41, Ui::WELL); });
  // With no picture, a portrait is its well plus its frame. Subtracting the vertices of an equal
  // disc, of radius 41 for a portrait of 40, leaves the size of the frame.
  const size_t frame_size = royal_alone.size() - well.size();
  // The frame is drawn last, so it fills the final frame_size vertices and everything before them
  // is well and picture. Changing the paint order would make this split meaningless.
  const size_t picture_end = dimmed.size() - frame_size;
  EXPECT_NEAR(max_alpha(dimmed, 0, picture_end), 0.45f, 1e-4);           // well and picture
  EXPECT_NEAR(max_alpha(dimmed, picture_end, dimmed.size()), 1.0f, 1e-4);  // the royal frame
  // Without a frame, the plain ring is dimmed too.
  const auto plain = recorded([&](bx::Canvas& c) { Portrait::paint(c, {500, 500}, 40, pic.get(), "", 0.45f, "avatar_31"); });
  EXPECT_NEAR(max_alpha(plain, 0, plain.size()), 0.45f, 1e-4);
}

TEST(LevelBadgeRules, MetalByDecadeAndNumberSize) {
  // The tens digit picks the metal, so 9 and 10 differ while 10 and 19 agree. From 50 upwards the
  // last metal stays, and zero or negative levels take the first.
  const struct {
    int level;
    std::uint32_t rgb;
  } metals[] = {{1, 0x8fa3c4}, {9, 0x8fa3c4}, {10, 0x3ddc97}, {19, 0x3ddc97}, {20, 0x3b9bff},
                {35, 0xa868ff}, {49, 0xffb938}, {50, 0xff4d6d}, {73, 0xff4d6d}, {0, 0x8fa3c4}, {-5, 0x8fa3c4}};
  for (const auto& m : metals) EXPECT_EQ(LevelBadge::metal(m.level), Color::rgb8(m.rgb)) << m.level;
  // Two digits keep the full size. Three digits shrink it to 0.8, as in 27 * 0.8 = 21.6, and
  // fractions are dropped rather than rounded, so 27.9 gives 27.
  EXPECT_EQ(LevelBadge::font_size(27, 99), 27);
  EXPECT_EQ(LevelBadge::font_size(27, 100), 21);  // floor(21.6)
  EXPECT_EQ(LevelBadge::font_size(27.9f, 5), 27);
}
