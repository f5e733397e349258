// The cue stick's lift over rails and balls, its pose, its model cache and its stroke.
#include "game/view/cue_stick.h"

#include <cmath>

#include "game/balls/ball_set.h"
#include "game/balls/shot_playback.h"
#include "game/finish.h"
#include "game/table_geometry.h"
#include "platform/render/mesh_node.h"
#include "view_fixture.h"

using brelvano::BallSpots;
using brelvano::CueStick;
using brelvano::ItemDesign;
using brelvano::TableGeometry;
using viewtest::ViewTest;

namespace {

constexpr float R = TableGeometry::BALL_RADIUS;
constexpr float HX = TableGeometry::HALF_WIDTH - R;
constexpr float SCALE = TableGeometry::SCALE;

float degrees_of(float rise) { return glm::degrees(std::atan(rise)); }

ItemDesign design(const char* model) {
  ItemDesign d;
  d.model = model;
  return d;
}

// A playback's start buffer and a cue ball, stepped by hand.
struct FakeShot {
  double progress = 0;
  bx::vec2 ball{-0.5f, 0};
  bool pocketed = false;
  CueStick::Stroke stroke() {
    return {[this] { return progress >= 1.0; }, [this] { return progress; }, [this] { return ball; },
            [this] { return pocketed; }};
  }
};

}  // namespace

TEST(CueStickLiftTest, ClearsRailsAndBallsBehindTheCueBall) {
  struct Case {
    const char* name;
    bx::vec2 from, dir;
    BallSpots balls;
    float degrees;
  };
  const Case cases[] = {
      {"open table in the middle", {0, 0}, {1, 0}, {}, 6.0f},
      // The cushion's top is the highest step: (0.044 + 0.0135 - R) over a nose 0.031 away.
      {"touching the cushion behind", {-HX, 0}, {1, 0}, {}, degrees_of((0.044f + 0.0135f - R) / 0.031f)},
      {"along x the y rails do not count", {0, 0.5f}, {1, 0}, {}, 6.0f},
      {"an object ball touching behind", {0, 0}, {1, 0}, {{3, {-2 * R, 0}, false}},
       degrees_of((R + R + 0.0135f - R) / (2 * R - 0.008f))},
      {"a ball tight behind: 58 at most", {0, 0}, {1, 0}, {{3, {-0.6f * R, 0}, false}}, 58.0f},
      {"a ball off the line", {0, 0}, {1, 0}, {{3, {-0.2f, R + 0.0136f}, false}}, 6.0f},
      {"a ball past the butt", {0, 0}, {1, 0}, {{3, {-1.39f, 0}, false}}, 6.0f},
      {"a ball in front", {0, 0}, {1, 0}, {{3, {0.1f, 0}, false}}, 6.0f},
      {"the cue ball and pocketed balls", {0, 0}, {1, 0}, {{0, {-0.1f, 0}, false}, {4, {-0.1f, 0}, true}}, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CueStick::lift_for(c.from, c.dir, R, c.balls), c.degrees, 0.01f);
  }
}

TEST(CueStickLiftTest, SkipsARailTheCueLeavesOverTheOtherRail) {
  // Aimed back toward a corner, the y rail's crossing lies past the x rail's line: only the x
  // rail counts. Raising the y rail's reach would change nothing.
  const bx::vec2 from(1.0f, 0.55f);
  const bx::vec2 dir = -glm::normalize(bx::vec2(1, 0.05f));
  const float nose = 0.12f / std::abs(dir.x);
  EXPECT_NEAR(CueStick::lift_for(from, dir, R, {}), degrees_of((0.044f + 0.0135f - R) / nose), 0.05f);
}

TEST_F(ViewTest, AimPosesTheCueBehindTheBallWithItsSpin) {
  auto* cue = loop.root().make<CueStick>();
  EXPECT_FALSE(cue->visible());
  struct Case {
    bx::vec2 effect;
    bx::vec2 contact;
    float height;
  };
  const bx::vec2 ball(-0.4f, 0.1f);
  const Case cases[] = {
      {{0, 0}, ball, R},
      {{1, 0}, ball + bx::vec2(0, -0.55f * R), R},  // aimed +x, the shooter's right is -y
      {{0, -1}, ball, 0.5f * R},
      {{-1, 1}, ball + bx::vec2(0, 0.55f * R), 1.5f * R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect.x << ", " << c.effect.y);
    cue->aim(ball, {1, 0}, 0.5f, c.effect);
    EXPECT_TRUE(cue->visible());
    const bx::vec3 expected = TableGeometry::to_world(c.contact, c.height);
    EXPECT_NEAR(glm::distance(cue->position(), expected), 0.0f, 1e-4f);
  }
  // The axis reads back as the aim; the tip stands GAP + PULL x pull from the surface.
  const bx::vec2 dir = glm::normalize(bx::vec2(-0.3f, 0.8f));
  cue->aim(ball, dir, 0.0f);
  EXPECT_NEAR(glm::distance(cue->shown_aim(), dir), 0.0f, 1e-5f);
  frames(120);
  EXPECT_NEAR(cue->slide(), (R + CueStick::GAP) * SCALE, 2e-3f);  // easing stops 0.0005 short
  const bx::vec3 axis = cue->rotation() * bx::vec3(0, 1, 0);
  EXPECT_NEAR(glm::degrees(std::asin(axis.y)), cue->lift(), 1e-3f);
}

TEST_F(ViewTest, LiftRisesQuicklyAndSettlesSlowly) {
  auto* cue = loop.root().make<CueStick>();
  // Posing the same cue ball, aim, power and spin again is a no-op whatever the balls, so
  // the cue ball moves by a hair between poses.
  const bx::vec2 a(0, 0), b(1e-5f, 0);
  const BallSpots behind{{3, {-2 * R, 0}, false}};
  cue->aim(a, {1, 0}, 0.0f);
  EXPECT_FLOAT_EQ(cue->lift(), 6.0f);
  EXPECT_FLOAT_EQ(cue->pull(), 0.3f) << "first shown at 0.3";
  cue->aim(a, {1, 0}, 0.0f, {0, 0}, behind);
  EXPECT_FLOAT_EQ(cue->wanted_lift(), 6.0f) << "an unchanged pose is not looked at again";
  cue->aim(b, {1, 0}, 0.0f, {0, 0}, behind);
  const float high = cue->wanted_lift();
  EXPECT_GT(high, 30.0f);
  frames(6);  // 0.1 s
  const float rose = (cue->lift() - 6.0f) / (high - 6.0f);
  frames(120);
  cue->aim(a, {1, 0}, 0.0f);
  const float from = cue->lift();
  frames(6);
  const float fell = (from - cue->lift()) / (from - 6.0f);
  EXPECT_NEAR(rose, 1.0f - std::exp(-3.0f), 0.02f);
  EXPECT_NEAR(fell, 1.0f - std::exp(-1.0f), 0.02f);
  frames(240);
  EXPECT_NEAR(cue->lift(), 6.0f, 0.01f);
  EXPECT_NEAR(cue->pull(), 0.0f, 0.0005f);
}

TEST_F(ViewTest, CueCacheKeepsThreeModelsAndNeverDropsTheShownOne) {
  auto* cue = loop.root().make<CueStick>();
  ASSERT_EQ(cue->cache().size(), 1u);
  auto* house = cue->model();
  cue->paint(ItemDesign{});
  EXPECT_EQ(cue->model(), house) << "an equal record changes nothing";

  cue->paint(design("a"));
  cue->paint(design("b"));
  EXPECT_EQ(cue->cache().size(), 3u);
  cue->paint(design("c"));  // the oldest, not shown, goes
  ASSERT_EQ(cue->cache().size(), 3u);
  EXPECT_EQ(cue->cache()[0]->design, design("a"));
  auto* b = cue->cache()[1];
  cue->paint(design("a"));  // shown is now the first
  cue->paint(design("d"));  // so the second goes
  ASSERT_EQ(cue->cache().size(), 3u);
  EXPECT_EQ(cue->cache()[0]->design, design("a"));
  EXPECT_EQ(cue->cache()[1]->design, design("c"));
  EXPECT_EQ(cue->cache()[2]->design, design("d"));
  for (auto* m : cue->cache()) EXPECT_NE(m, b);
  // Only the shown model is visible, under the holder.
  int shown = 0;
  for (auto* m : cue->cache()) {
    shown += m->visible();
    EXPECT_EQ(m->parent(), cue->holder());
  }
  EXPECT_EQ(shown, 1);
  // Records compare whole: another key makes another model.
  ItemDesign extra = design("d");
  extra.shaft = "#ffffff";
  cue->paint(extra);
  EXPECT_NE(cue->model()->design, design("d"));
}

TEST_F(ViewTest, PrepareBuildsAheadAndShowsTheModelTinyForThreeFrames) {
  auto* holder = loop.root().make<bx::Node3D>();
  // Out of the tree it only builds and caches.
  CueStick loose;
  bx::spawn(&loose, loose.prepare(design("x")));
  EXPECT_EQ(loose.cache().size(), 2u);
  EXPECT_EQ(loose.cache()[1]->parent(), loose.holder());

  auto* cue = holder->make<CueStick>();
  bx::spawn(cue, cue->prepare(design("x")));
  ASSERT_EQ(cue->cache().size(), 2u);
  auto* model = cue->cache()[1];
  EXPECT_EQ(model->parent(), holder) << "drawn under the cue's parent";
  EXPECT_TRUE(model->visible());
  EXPECT_FLOAT_EQ(model->scale().x, 0.001f);
  EXPECT_EQ(model->position(), bx::vec3(0, 0.5f, 0));
  frames(2);
  EXPECT_EQ(model->parent(), holder);
  frames(2);
  EXPECT_EQ(model->parent(), cue->holder());
  EXPECT_FALSE(model->visible());
  EXPECT_EQ(model->scale(), bx::vec3(1));
  // Prepared again: nothing to do; painted: shown at once from the cache.
  bx::spawn(cue, cue->prepare(design("x")));
  EXPECT_EQ(cue->cache().size(), 2u);
  cue->paint(design("x"));
  EXPECT_EQ(cue->model(), model);
  EXPECT_TRUE(model->visible());
}

TEST_F(ViewTest, StrokeFollowsTheStartBufferThenHides) {
  auto* cue = loop.root().make<CueStick>();
  FakeShot shot;
  cue->strike(shot.stroke());
  EXPECT_FALSE(cue->striking()) << "a hidden cue does not strike";

  const float pull = 1.0f;
  cue->aim(shot.ball, {1, 0}, pull);
  frames(120);
  const float start = cue->slide();
  EXPECT_NEAR(start, (R + CueStick::GAP + CueStick::PULL) * SCALE, 1e-3f);
  cue->strike(shot.stroke());
  EXPECT_TRUE(cue->striking());
  cue->aim({0.3f, 0.3f}, {0, 1}, 0.2f);
  EXPECT_NEAR(glm::distance(cue->shown_aim(), bx::vec2(1, 0)), 0.0f, 1e-5f) << "aim is ignored while striking";

  // Forward over the buffer: cubic, reaching the ball at 85 %.
  for (double p : {0.0, 0.425, 0.85, 0.95}) {
    shot.progress = p;
    frames(1);
    const float t = static_cast<float>(std::min(p / 0.85, 1.0));
    EXPECT_NEAR(cue->slide(), start + (R * SCALE - start) * t * t * t, 1e-4f) << p;
  }
  // Started: the tip pushes through but never into the moving ball.
  shot.progress = 1.0;
  for (int i = 0; i < 4; ++i) {
    shot.ball.x += 0.002f;
    frames(1);
    const float travel = shot.ball.x + 0.5f;
    EXPECT_GE(cue->slide(), (R - std::max(travel - 0.003f, 0.0f)) * SCALE - 1e-4f);
  }
  // A ball that shoots away lets the tip reach its full push (fifth frame: t = 5/6).
  shot.ball.x += 1.0f;
  frames(1);
  const float push = (0.015f + 0.075f * pull) * (1.0f - 1.0f / 36.0f);
  EXPECT_NEAR(cue->slide(), (R - push) * SCALE, 1e-3f);
  // Then it retreats at 7 units a second and hides 0.36 s after the clock reached 0.
  frames(2);
  const float before = cue->slide();
  frames(2);
  EXPECT_NEAR(cue->slide() - before, 7.0f * 2 / 60, 1e-3f);
  frames(12);  // 0.35 s
  EXPECT_TRUE(cue->visible());
  frames(1);
  EXPECT_FALSE(cue->visible());
  EXPECT_FALSE(cue->striking());
  // The next aim shows it again at a 0.3 pull.
  cue->aim(shot.ball, {1, 0}, 0.8f);
  EXPECT_TRUE(cue->visible());
  EXPECT_FLOAT_EQ(cue->pull(), 0.3f);
}

TEST_F(ViewTest, HidingTheCueDropsItsStroke) {
  auto* cue = loop.root().make<CueStick>();
  FakeShot shot;
  cue->aim(shot.ball, {1, 0}, 0.5f);
  cue->strike(shot.stroke());
  cue->set_visible(false);
  frames(1);
  EXPECT_FALSE(cue->striking());
  // A pocketed ball counts as gone far: the push is not held back.
  cue->aim(shot.ball, {1, 0}, 0.0f);
  frames(60);
  cue->strike(shot.stroke());
  shot.progress = 1.0;
  shot.pocketed = true;
  frames(5);
  EXPECT_NEAR(cue->slide(), (R - 0.015f * (1.0f - 1.0f / 36.0f)) * SCALE, 1e-3f);
}

TEST_F(ViewTest, ShadowStripLiesOnTheClothOnlyAtTheLowestLevel) {
  auto* cue = loop.root().make<CueStick>();
  brelvano::Finish::set_level(2);
  cue->aim({0.5f, 0}, {1, 0}, 0.0f);
  EXPECT_FALSE(cue->shadow()->visible());
  brelvano::Finish::set_level(0);
  frames(1);
  ASSERT_TRUE(cue->shadow()->visible());
  const bx::mat4 world = cue->shadow()->global_transform();
  EXPECT_NEAR(world[3].y, 0.025f, 1e-4f);
  EXPECT_NEAR(glm::length(bx::vec3(world[0])), 0.34f, 1e-4f);
  // Open table: the cue's whole length less the tip's reach; it lies behind the ball.
  const float reach = cue->slide() * std::cos(glm::radians(cue->lift()));
  EXPECT_NEAR(glm::length(bx::vec3(world[2])), CueStick::Model::LENGTH * SCALE - reach, 1e-3f);
  EXPECT_LT(world[3].x, 5.0f) << "behind the ball";
  // Near the cushion behind, it stops at the cushion's nose line.
  cue->aim({-0.9f, 0}, {1, 0}, 0.0f);
  frames(60);
  const bx::mat4 near = cue->shadow()->global_transform();
  const float tip = cue->slide() * std::cos(glm::radians(cue->lift()));
  EXPECT_NEAR(glm::length(bx::vec3(near[2])), (TableGeometry::HALF_WIDTH - 0.9f) * SCALE - tip, 1e-3f);
  // Striking hides it.
  FakeShot shot;
  cue->strike(shot.stroke());
  EXPECT_FALSE(cue->shadow()->visible());
}

TEST_F(ViewTest, StrokeRunsOnAShotPlaybackAndItsCueBall) {
  auto* set = loop.root().make<brelvano::BallSet>();
  auto* cue = loop.root().make<CueStick>();
  const auto& ball = set->ball(0);
  cue->aim(ball.pos, {1, 0}, 0.5f);
  frames(60);
  const float start = cue->slide();
  brelvano::ShotPlayback playback;
  playback.start(7, set, 1000.0);
  cue->strike(playback, ball);
  ASSERT_TRUE(cue->striking());
  // Half way through the start buffer the tip has come a fifth of the way ((0.5 / 0.85)^3).
  playback.advance(0.075);
  frames(1);
  const float t = static_cast<float>(playback.countdown() / 0.85);
  EXPECT_NEAR(cue->slide(), start + (R * SCALE - start) * t * t * t, 1e-4f);
  // A playback that goes away ends the buffer: the stroke runs on and the cue hides.
  {
    brelvano::ShotPlayback gone;
    gone.start(8, set, 1000.0);
    cue->set_visible(false);
    frames(1);
    cue->aim(ball.pos, {1, 0}, 0.5f);
    cue->strike(gone, ball);
  }
  frames(30);
  EXPECT_FALSE(cue->visible());
}
