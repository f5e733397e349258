/*
 * Checks the victory shows on two levels: the painting rules and the widget that plays them. The
 * rules call VictoryShow::paint on a bare canvas and compare vertices, which works because a frame
 * depends just on the show's key, the size, the time and the quality level. The widget test steps
 * a clock instead and watches time pass, pause and run out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/finish.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "support/interface_test.h"
#include "ui/art/victory_art.h"
#include "ui/art/victory_show.h"

using brelvano::VictoryArt;
using brelvano::VictoryShow;

namespace {

// Paints one frame and returns its vertices by value, since the canvas ends with the call. Every
// call starts from a fresh canvas, so no state carries over between frames.
std::vector<bx::CanvasVertex> frame_of(std::string_view key, double t, bx::vec2 size = {1280, 720}, int level = 2) {
  bx::Canvas canvas;
  canvas.begin(size);
  VictoryShow::paint(canvas, key, size, t, level);
  return canvas.vertices();
}

// Exact comparison in drawing order. Positions and colours count, so a fade alone makes two frames
// differ.
bool same(const std::vector<bx::CanvasVertex>& a, const std::vector<bx::CanvasVertex>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].pos != b[i].pos || a[i].color != b[i].color) return false;
  return true;
}

}  // namespace

TEST(VictoryShowRules, CatalogueNamesEightShows) {
  ASSERT_EQ(VictoryShow::ALL.size(), 8u);
  EXPECT_TRUE(VictoryShow::has("lightning"));
  EXPECT_EQ(VictoryShow::ALL[6].name, "Tormenta");
  EXPECT_FALSE(VictoryShow::has(""));
  EXPECT_FALSE(VictoryShow::has("confetti"));
}

TEST(VictoryShowRules, CountsFollowTheQualityLevel) {
  struct Row {
    int full, level1, level0;
  };
  // Level 0 keeps about two thirds of what level 1 draws: 40 becomes 27, 60 becomes 40.
  for (const Row& r : {Row{VictoryShow::COINS, 40, 27}, Row{VictoryShow::SPARKS, 19, 13},
                       Row{VictoryShow::CONFETTI, 60, 40}, Row{VictoryShow::PETALS, 52, 35},
                       Row{VictoryShow::BOLT_SPARKS, 9, 6}, Row{VictoryShow::EMBERS, 34, 23}}) {
    SCOPED_TRACE(r.full);
    EXPECT_EQ(VictoryShow::count(r.full, 2), r.full);
    EXPECT_EQ(VictoryShow::count(r.full, 1), r.level1);
    EXPECT_EQ(VictoryShow::count(r.full, 0), r.level0);
  }
  // Fewer elements really are drawn.
  EXPECT_LT(frame_of("coin_rain", 4.0, {1280, 720}, 0).size(), frame_of("coin_rain", 4.0, {1280, 720}, 2).size());
}

TEST(VictoryShowRules, EverythingIsAtFullStrengthUntilFiveAndATenthThenFadesOut) {
  EXPECT_FLOAT_EQ(VictoryShow::fade_at(0), 1);
  EXPECT_FLOAT_EQ(VictoryShow::fade_at(5.1), 1);
  // The fade runs over 0.9 s, so at 5.55 it has (6 - 5.55) / 0.9 = 0.5 left.
  EXPECT_NEAR(VictoryShow::fade_at(5.55), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(VictoryShow::fade_at(6.0), 0);
  for (const auto& show : VictoryShow::ALL) {
    SCOPED_TRACE(show.key);
    // At the end no vertices are emitted at all, rather than fully transparent ones.
    EXPECT_TRUE(frame_of(show.key, 6.0).empty());
  }
}

TEST(VictoryShowRules, SizesStopShrinkingAndGrowingAtTheirBounds) {
  // 720 is the size drawn at scale 1. At 200 the lower bound already holds, and 1200 and 1500
  // share the upper one.
  EXPECT_FLOAT_EQ(VictoryShow::k_for(200), 0.36f);
  EXPECT_FLOAT_EQ(VictoryShow::k_for(720), 1.0f);
  EXPECT_FLOAT_EQ(VictoryShow::k_for(1200), 1.4f);
  EXPECT_FLOAT_EQ(VictoryShow::k_for(1500), 1.4f);
}

TEST(VictoryShowRules, TwoPlaysDrawTheSameFramesAtTheSameTimes) {
  for (const auto& show : VictoryShow::ALL) {
    SCOPED_TRACE(show.key);
    // The last time lies inside the fade, so the fading frames have to repeat as well.
    for (double t : {0.4, 1.7, 3.3, 5.4}) {
      const auto a = frame_of(show.key, t);
      EXPECT_FALSE(a.empty());
      EXPECT_TRUE(same(a, frame_of(show.key, t)));
    }
    // Guards against a show that repeats perfectly because it stands still.
    EXPECT_FALSE(same(frame_of(show.key, 2.0), frame_of(show.key, 2.1))) << "it moves";
  }
  EXPECT_DOUBLE_EQ(VictoryArt::_seed(3, 1), VictoryArt::_seed(3, 1));
  for (int i = 0; i < 200; ++i) {
    const double v = VictoryArt::_seed(i, i % 7);
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
}

TEST(VictoryShowRules, TheNinthRocketBurstsAtFourAndAHalfAndItsSparksGoOutBeforeSix) {
  // Before 4.51 s the ninth rocket is a streak; just after, its sparks are out as well.
  const std::size_t rising = frame_of("fireworks", 4.505).size();
  const std::size_t burst = frame_of("fireworks", 4.515).size();
  EXPECT_GT(burst, rising + 26 * 6);
  EXPECT_FALSE(frame_of("fireworks", 5.855).empty());
  // At 5.865 the fade is still (6 - 5.865) / 0.9 = 0.15, so the empty frame comes from the sparks'
  // own lifetime.
  EXPECT_TRUE(frame_of("fireworks", 5.865).empty()) << "nothing left while the fade is still above 0";
}

struct VictoryShowTest : test::InterfaceTest {};

TEST_F(VictoryShowTest, PlaysWhileShownResumesWhereItStoppedAndIsGoneAfterSixSeconds) {
  root->set_window_size({1280, 720});
  auto* show = add(std::make_unique<VictoryShow>("petals"));
  bx::Weak<VictoryShow> alive(show);
  EXPECT_EQ(show->mouse_filter(), bx::MouseFilter::IGNORE);
  frames(60);
  EXPECT_NEAR(show->time(), 1.0, 1e-6);
  show->hide();
  // Hidden time does not count: after these 120 frames the show still stands at 1.0 s.
  frames(120);
  EXPECT_NEAR(show->time(), 1.0, 1e-6);
  show->show();
  // 60 + 290 shown frames are about 5.83 s, so the show is still there; 12 more make 6.03 s and it
  // has freed itself.
  frames(290);
  ASSERT_TRUE(alive);
  frames(12);
  EXPECT_FALSE(alive);
}
