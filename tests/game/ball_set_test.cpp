// The ball set: the rack, placing and sinking, skins, quality changes and the effect pairs.
#include "game/balls/ball_set.h"

#include <gtest/gtest.h>

#include "balls_fixture.h"
#include "game/effects/ball_fx.h"
#include "game/effects/pocket_effect.h"
#include "game/table_geometry.h"

using brelvano::BallPosition;
using brelvano::BallSet;
using brelvano::Finish;
using brelvano::TableGeometry;
using bx::vec2;
using bx::vec3;

namespace {

constexpr float R = TableGeometry::BALL_RADIUS;
// GLM's constructor takes w first, so this is the identity, meaning no rotation.
const bx::quat ID(1, 0, 0, 0);

class Balls : public gametest::BallsTest {
 protected:
  // A missing value, or one that is neither a float nor a bool, comes back as NAN. NAN equals
  // nothing, so the float comparisons in the tests fail on it instead of passing by accident.
  static float value(const BallSet::Ball& b, const std::string& name) {
    const bx::ShaderValue* v = b.material->get(name);
    if (!v) return NAN;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* i = std::get_if<bool>(v)) return *i ? 1.0f : 0.0f;
    return NAN;
  }
  // How many bursts are playing in the current effect's pair.
  int playing() const {
    // Runs over the pairs of all keys the set holds, so a burst still playing for an earlier key
    // is counted as well.
    int n = 0;
    for (const auto& [key, pair] : set->pocket_effects())
      for (auto* p : pair) n += p->playing() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(Balls, ANewSetShowsTheRack) {
  struct Case {
    int ball;
    vec2 at;
  };
  const float row1 = 0.56f + 1.74f * R;
  // Rows are 1.74 R apart and neighbours in a row 2.01 R. Touching balls would need about 1.732 R
  // and 2 R, so the rack stands with hairline gaps. Balls 6 and 15 are the two back corners, two
  // spacings either side of the axis in the fifth row.
  const Case cases[] = {
      {1, {0.56f, 0.0f}},
      {9, {row1, -(2.01f / 2) * R}},
      {2, {row1, (2.01f / 2) * R}},
      {8, {0.56f + 2 * 1.74f * R, 0.0f}},
      {6, {0.56f + 4 * 1.74f * R, -2 * 2.01f * R}},
      {15, {0.56f + 4 * 1.74f * R, 2 * 2.01f * R}},
      {0, {-0.56f, 0.06f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ball);
    const BallSet::Ball& b = set->ball(c.ball);
    EXPECT_NEAR(b.pos.x, c.at.x, 1e-6f);
    EXPECT_NEAR(b.pos.y, c.at.y, 1e-6f);
    EXPECT_FALSE(b.pocketed);
    EXPECT_TRUE(b.node->visible());
    // A ball in play has its centre one radius above the cloth, hence R as the height.
    const vec3 w = TableGeometry::to_world(c.at, R);
    EXPECT_NEAR(glm::distance(b.node->position(), w), 0.0f, 1e-5f);
  }
  EXPECT_EQ(set->ball(1).node->rotation(), ID);
  EXPECT_EQ(set->ball(0).node->rotation(), ID);
  EXPECT_NE(set->ball(2).node->rotation(), ID);  // varied faces
}

TEST_F(Balls, ASunkBallSlidesIntoTheNearestPocket) {
  struct Case {
    const char* name;
    vec2 at;
    int pocket;
    vec2 inside;
  };
  const vec2 corner = TableGeometry::POCKETS[2];
  const vec2 toward = glm::normalize(vec2(-1, -1));
  // The furthest a ball's centre may be from the pocket's centre while the ball still fits in the
  // hole, with 5% of its radius to spare.
  const float reach = TableGeometry::CORNER_HOLE - 1.05f * R;
  // A ball already within reach of the pocket's centre stays where it is, as at (0, 0.6), 0.01
  // from the centre at y = 0.61. One further out is pulled in along the line to the centre until
  // it is at the reach. The table's middle is a tie, which pocket 0 must win.
  const Case cases[] = {
      {"on a pocket's centre", TableGeometry::POCKETS[4], 4, TableGeometry::POCKETS[4]},
      {"0.2 from a corner", corner + toward * 0.2f, 2, corner + toward * reach},
      {"halfway between two pockets", vec2(0.0f, 0.0f), 0, vec2(0.0f, 0.61f - (TableGeometry::SIDE_HOLE - 1.05f * R))},
      {"close to a side pocket", vec2(0.0f, 0.6f), 0, vec2(0.0f, 0.6f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the ball back into play first, since placing a ball that is already pocketed does not
    // start a new sink.
    set->place(5, c.at, ID, false);
    set->place(5, c.at, ID, true);
    const BallSet::Ball& b = set->ball(5);
    ASSERT_TRUE(b.sinking);
    const vec3 expected = TableGeometry::to_world(c.inside, 0.4f * R);
    EXPECT_NEAR(glm::distance(b.sink.inside, expected), 0.0f, 1e-4f);
    const vec2 centre = TableGeometry::POCKETS[static_cast<std::size_t>(c.pocket)];
    // The slide ends below the table, halfway between the inside point and the pocket's centre.
    EXPECT_NEAR(glm::distance(b.sink.bottom, TableGeometry::to_world((c.inside + centre) * 0.5f, -0.15f)), 0.0f, 1e-4f);
    step(0.35);
    EXPECT_FALSE(b.sinking);
    EXPECT_FALSE(b.node->visible());
    // The sink's end point can still be read after the slide is over, and the hidden node rests
    // there.
    EXPECT_NEAR(glm::distance(b.node->position(), b.sink.bottom), 0.0f, 1e-4f);
  }
}

TEST_F(Balls, PlacingAPocketedBallAgainNeitherSinksNorBurstsTwice) {
  set->place(3, vec2(1.0f, 0.5f), ID, true);
  const int index = set->burst_index();
  EXPECT_EQ(playing(), 1);
  step(0.1);
  const double t = set->ball(3).sink.t;
  // A different position is given on purpose: the repeat must not restart the running slide, so
  // both its clock and the burst index stay as they were.
  set->place(3, vec2(0.2f, 0.1f), ID, true);
  EXPECT_EQ(set->burst_index(), index);
  EXPECT_DOUBLE_EQ(set->ball(3).sink.t, t);
  // Two pottings in a row play on the two bursts of the pair.
  set->place(4, vec2(-1.0f, -0.5f), ID, true);
  EXPECT_NE(set->burst_index(), index);
  // The first burst is only 0.1 s old and still playing. Had the second potting reused it, the
  // count would be 1.
  EXPECT_EQ(playing(), 2);
}

TEST_F(Balls, ShowingASinkingBallStopsTheSinkForGood) {
  set->place(7, vec2(1.1f, 0.55f), ID, true);
  step(0.05);
  // Placing the ball in play has to clear both flags at once, or a later step would go on with the
  // slide and hide the ball.
  set->place(7, vec2(0.1f, 0.2f), ID, false);
  EXPECT_FALSE(set->ball(7).sinking);
  EXPECT_FALSE(set->ball(7).pocketed);
  step(0.5);  // the stopped slide neither moves nor hides it later
  EXPECT_TRUE(set->ball(7).node->visible());
  EXPECT_NEAR(glm::distance(set->ball(7).node->position(), TableGeometry::to_world(vec2(0.1f, 0.2f), R)), 0.0f, 1e-5f);
}

TEST_F(Balls, ApplyHidesPocketedBallsWithoutABurst) {
  const int index = set->burst_index();
  // Unlike place(), apply() sets a state without playing it out: a ball in play goes straight to
  // hidden, with no slide and no burst.
  set->apply({BallPosition{6, 0, 0, true, {}}});
  EXPECT_TRUE(set->ball(6).pocketed);
  EXPECT_FALSE(set->ball(6).node->visible());
  EXPECT_EQ(set->burst_index(), index);
  EXPECT_EQ(playing(), 0);

  // A sinking ball finishes its slide, then hides by itself.
  set->place(2, vec2(1.1f, 0.55f), ID, true);
  step(0.05);
  set->apply({BallPosition{2, 0, 0, true, {}}});
  EXPECT_TRUE(set->ball(2).node->visible());
  // Together with the 0.05 above this makes 0.35 s, the same time that completes a sink in the
  // pocket test.
  step(0.3);
  EXPECT_FALSE(set->ball(2).node->visible());

  // Listed balls come back with their rotation; others stay as they are.
  const vec2 eleven = set->ball(11).pos;
  set->apply({BallPosition{6, 0.3f, -0.2f, false, {0, 1, 0, 0}}});
  EXPECT_TRUE(set->ball(6).node->visible());
  EXPECT_EQ(set->ball(6).pos, vec2(0.3f, -0.2f));
  // The second of the four listed numbers, 1, arrives as -1 on the node's z, so a listed rotation
  // is converted to world axes and not copied as it is.
  EXPECT_NEAR(set->ball(6).node->rotation().z, -1.0f, 1e-6f);
  EXPECT_EQ(set->ball(11).pos, eleven);
}

TEST_F(Balls, SkinsSetTheBallProgramsValues) {
  // An unknown skin is accepted and gives the plain look, whose values follow.
  set->paint("no_such_skin");
  EXPECT_FLOAT_EQ(value(set->ball(3), "roughness"), 0.09f);
  EXPECT_FLOAT_EQ(value(set->ball(3), "coat"), 1.0f);
  EXPECT_FLOAT_EQ(value(set->ball(3), "use_detail"), 0.0f);

  set->paint("trophy");
  const BallSet::Ball& cue = set->ball(0);
  const BallSet::Ball& nine = set->ball(9);
  EXPECT_FLOAT_EQ(value(nine, "metallic"), 0.7f);
  EXPECT_FLOAT_EQ(value(cue, "metallic"), 0.35f);  // halved for the cue ball
  EXPECT_FLOAT_EQ(value(nine, "amount"), 1.0f);
  EXPECT_FLOAT_EQ(value(cue, "amount"), 0.45f);
  EXPECT_FLOAT_EQ(value(nine, "shade"), 0.9f);
  EXPECT_FLOAT_EQ(value(nine, "rough_detail"), 0.3f);
  // The trophy faces and the trophy motif, both drawn at build time.
  EXPECT_NE(nine.material->get("base"), nullptr);
  EXPECT_NE(nine.material->get("detail"), nullptr);
  EXPECT_EQ(nine.sheen, nullptr);

  // Sheen looks get a second pass; a plain look takes it away again.
  set->paint("opal");
  ASSERT_NE(set->ball(4).sheen, nullptr);
  set->paint("");
  EXPECT_EQ(set->ball(4).sheen, nullptr);
}

TEST_F(Balls, SurroundingsReachEveryBallAndOutliveRepainting) {
  // Set before the repaint, because the point is that painting a new skin keeps values which did
  // not come from a skin.
  set->surround({{"lamp", bx::Color::rgb8(0xffeedd)}, {"on_table", 1.0f}});
  set->paint("marble");
  for (const auto& [n, b] : set->balls()) {
    SCOPED_TRACE(n);
    ASSERT_NE(b.material->get("lamp"), nullptr);
    EXPECT_EQ(std::get<bx::Color>(*b.material->get("lamp")), bx::Color::rgb8(0xffeedd));
  }
}

TEST_F(Balls, AQualityChangeKeepsPoseAndSkinAndRemakesEffects) {
  set->set_pocket_effect("comet");
  set->paint("gold");
  set->place(5, vec2(0.2f, 0.3f), glm::angleAxis(0.7f, vec3(0, 1, 0)), false);
  set->place(6, vec2(1.0f, 0.5f), ID, true);
  // Long enough for ball 6 to finish sinking, so the quality change meets one ball at rest in play
  // and one already hidden.
  step(0.5);
  ASSERT_EQ(set->pocket_effects().count("comet"), 1u);
  brelvano::BallFx* fx = set->fx();
  ASSERT_NE(fx, nullptr);
  const bx::quat turned = set->ball(5).node->rotation();

  // The level must be set before refine(), which rebuilds the balls for the level in force.
  Finish::set_level(0);
  set->refine();
  EXPECT_EQ(set->ball(5).node->mesh(), BallSet::sphere(0));
  EXPECT_EQ(set->ball(5).node->lods().size(), BallSet::distant_spheres(0).size());
  EXPECT_EQ(set->ball(5).pos, vec2(0.2f, 0.3f));
  EXPECT_EQ(set->ball(5).node->rotation(), turned);
  EXPECT_TRUE(set->ball(6).pocketed);
  EXPECT_FALSE(set->ball(6).node->visible());
  EXPECT_EQ(set->skin(), "gold");
  ASSERT_NE(set->ball(5).sheen, nullptr);
  EXPECT_EQ(set->ball(5).sheen->lods().size(), BallSet::distant_spheres(0).size());
  // The burst pairs are dropped and made again only when needed, while the in-shot effects are
  // present again straight away.
  EXPECT_TRUE(set->pocket_effects().empty());
  EXPECT_NE(set->fx(), nullptr);
  EXPECT_FLOAT_EQ(std::get<bx::Color>(*set->shadows()->material_override()->get("albedo")).a, 0.95f);

  set->place(7, vec2(-1.1f, 0.55f), ID, true);  // the next sinking makes the pair again
  EXPECT_EQ(set->pocket_effects().count("comet"), 1u);
}

// Every level's distant spheres are coarser than its own, each serving a wider ball than the
// one before, so a ball grows finer as it comes closer and ends on the level's sphere.
TEST_F(Balls, DistantSpheresStepUpToTheLevelsOwn) {
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const auto& lods = BallSet::distant_spheres(level);
    ASSERT_FALSE(lods.empty());
    // Both running values start at 0, so the first entry must have a positive width and at least
    // one triangle, and later ones must exceed the entry before.
    std::uint32_t triangles = 0;
    float pixels = 0;
    for (const auto& lod : lods) {
      EXPECT_GT(lod.max_pixels, pixels);
      EXPECT_GT(lod.mesh->triangle_count(), triangles);
      // Equal radii keep a ball's size unchanged when one sphere is swapped for another.
      EXPECT_EQ(lod.mesh->bounds().radius(), BallSet::sphere(level)->bounds().radius());
      pixels = lod.max_pixels;
      triangles = lod.mesh->triangle_count();
    }
    // After the loop `triangles` holds the count of the finest distant sphere, which must still be
    // below the level's own.
    EXPECT_LT(triangles, BallSet::sphere(level)->triangle_count());
  }
}

TEST_F(Balls, EffectPairsAreMadeOnlyInsideTheTree) {
  auto loose = std::make_unique<BallSet>();
  loose->set_pocket_effect("gold_sparks");
  EXPECT_TRUE(loose->pocket_effects().empty());
  loose->place(3, vec2(1.0f, 0.5f), ID, true);  // still sinks, without a burst
  EXPECT_TRUE(loose->ball(3).sinking);
  EXPECT_TRUE(loose->pocket_effects().empty());
  // Ownership moves into the tree and `loose` is empty from here on. Entering the tree makes the
  // pair for the key chosen earlier, without another call to set_pocket_effect.
  auto* inside = loop.root().add(std::move(loose));
  EXPECT_EQ(inside->pocket_effects().count("gold_sparks"), 1u);

  // The house effect bursts; a key without in-shot parts has no in-shot effects.
  set->set_pocket_effect("");
  set->place(3, vec2(1.0f, 0.5f), ID, true);
  EXPECT_EQ(playing(), 1);
  set->set_pocket_effect("frost");
  EXPECT_EQ(set->fx(), nullptr);
  // With no in-shot effects fx() is null, and a hit must simply pass without using it.
  set->hit(brelvano::HitKind::STRIKE, vec2(0), 3.0f);  // nothing to pass it to
  set->set_pocket_effect("thunder");
  EXPECT_NE(set->fx(), nullptr);
  // Earlier keys' pairs stay until the next quality change.
  EXPECT_EQ(set->pocket_effects().size(), 3u);
}

TEST_F(Balls, ContactShadowsFollowTheBallsAndVanishWithThem) {
  auto* shadows = set->shadows();
  // One instance per ball, indexed by ball number, which the lines below rely on.
  ASSERT_EQ(shadows->instance_count(), 16);
  const vec2 p(0.4f, -0.3f);
  set->place(10, p, ID, false);
  // The shadow lies 0.002 above the cloth and is shifted by an amount that grows with the distance
  // from the table's middle. For (0.4, -0.3) the shift is 0.02 in x and 0.018 in z.
  const vec3 expected = TableGeometry::to_world(p, 0.002f) + vec3(0.05f * p.x, 0, -0.06f * p.y);
  EXPECT_NEAR(glm::distance(vec3(shadows->instance_transform(10)[3]), expected), 0.0f, 1e-5f);
  EXPECT_NEAR(shadows->instance_transform(10)[0][0], 1.0f, 1e-6f);
  set->place(10, p, ID, true);
  // A shadow is hidden by shrinking it to almost nothing, read here from the matrix's x scale. The
  // instance stays, so the other indices keep matching their balls.
  EXPECT_LT(shadows->instance_transform(10)[0][0], 0.001f);
  set->heap();
  // After heap() no shadow is left, not even for ball 8, which stays visible itself.
  for (int n = 0; n < 16; ++n) EXPECT_LT(shadows->instance_transform(n)[0][0], 0.001f) << n;
  EXPECT_TRUE(set->ball(8).node->visible());
  EXPECT_FALSE(set->ball(2).node->visible());
}
