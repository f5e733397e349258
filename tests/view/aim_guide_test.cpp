// The aim guide's casting geometry and what it draws for each kind of contact.
#include "game/view/aim_guide.h"

#include <cmath>

#include "game/table_geometry.h"
#include "view_fixture.h"

using brelvano::AimGuide;
using brelvano::BallSpots;
using brelvano::TableGeometry;
using viewtest::ViewTest;

namespace {

constexpr float R = TableGeometry::BALL_RADIUS;
// HX and HY bound the ball's centre, not its edge: a ball whose centre is at x = HX already
// touches the cushion.
constexpr float HX = TableGeometry::HALF_WIDTH - R;
constexpr float HY = TableGeometry::HALF_HEIGHT - R;
const bx::Color CREAM{1.0f, 0.97f, 0.88f, 0.9f};
const bx::Color WRONG = bx::Color::rgb8(0xff6b57);

bx::vec2 unit(float x, float y) { return glm::normalize(bx::vec2(x, y)); }

// An empty mesh passes as well, so this says something only beside a check that lines or rings
// were drawn.
bool finite_mesh(const AimGuide& g) {
  for (const bx::vec3& p : g.data().positions)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  return true;
}

void expect_near(bx::vec2 a, bx::vec2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(AimGuideCastTest, MeetsTheFirstCushionOrBall) {
  // A cushion hit has ball -1 and a unit normal pointing back into the table. A ball hit carries
  // the ball's number and a zero normal, and a miss has ball -1, a zero normal and an infinite
  // distance.
  struct Case {
    const char* name;
    bx::vec2 from, dir;
    BallSpots balls;
    float distance;
    int ball;
    bx::vec2 normal;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Distances run from centre to centre at the moment of contact. For the nearer of two balls,
  // ball 9 lies 0.4 ahead and 0.01 off the line, so contact comes sqrt((2R)^2 - 0.01^2) before
  // 0.4; the 0.0001 is that 0.01 squared.
  const Case cases[] = {
      {"along +x only the x cushion", {0, 0}, {1, 0}, {}, HX, -1, {-1, 0}},
      {"along -y", {0.3f, 0.1f}, {0, -1}, {}, HY + 0.1f, -1, {0, 1}},
      {"touching the cushion it is aimed at", {HX, 0.2f}, {1, 0}, {}, 0, -1, {-1, 0}},
      {"a ball straight ahead", {0, 0}, {1, 0}, {{3, {0.5f, 0}, false}}, 0.5f - 2 * R, 3, {0, 0}},
      {"exactly two radii off the line is missed", {0, 0}, {1, 0}, {{3, {0.5f, 2 * R}, false}}, HX, -1, {-1, 0}},
      {"a ball behind is never met", {0, 0}, {1, 0}, {{3, {-0.5f, 0}, false}}, HX, -1, {-1, 0}},
      {"a ball touching in front is met at 0", {0, 0}, {1, 0}, {{3, {2 * R, 0}, false}}, 0, 3, {0, 0}},
      {"overlapping in front is still met at 0", {0, 0}, {1, 0}, {{3, {1.5f * R, 0}, false}}, 0, 3, {0, 0}},
      {"the nearer of two balls", {0, 0}, {1, 0}, {{4, {0.8f, 0}, false}, {9, {0.4f, 0.01f}, false}},
       0.4f - std::sqrt(4 * R * R - 0.0001f), 9, {0, 0}},
      {"the cue ball and pocketed balls are skipped", {0, 0}, {1, 0},
       {{0, {0.3f, 0}, false}, {5, {0.5f, 0}, true}}, HX, -1, {-1, 0}},
      {"outside the cushions going away meets nothing", {HX + 0.1f, 0}, {1, 0}, {}, inf, -1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AimGuide::Hit hit = AimGuide::cast(c.from, c.dir, c.balls);
    // Infinity needs its own branch: inf - inf is NaN, which EXPECT_NEAR rejects, and the zero
    // component of dir times infinity would make the expected point NaN too.
    if (std::isinf(c.distance)) {
      EXPECT_TRUE(std::isinf(hit.distance));
    } else {
      EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
      expect_near(hit.point, c.from + c.dir * c.distance);
    }
    EXPECT_EQ(hit.ball, c.ball);
    expect_near(hit.normal, c.normal);
  }
}

TEST(AimGuideCastTest, ACornerTieGoesToTheXCushion) {
  const float s = std::sqrt(0.5f);
  const bx::vec2 from(HX - 0.25f, HY - 0.25f);
  // Equality is exact on purpose: if rounding made one cushion a hair nearer, the cast would have
  // no tie to settle. Both ways are about 0.25 / 0.7071 = 0.354 long.
  ASSERT_EQ((HX - from.x) / s, (HY - from.y) / s) << "the fixture must be an exact tie";
  const AimGuide::Hit hit = AimGuide::cast(from, {s, s}, BallSpots{});
  expect_near(hit.normal, {-1, 0});
  expect_near(hit.point, {HX, HY});
}

TEST(AimGuideCastTest, EqualDistancesKeepTheLowerBallNumber) {
  // The centres are mirrored about the aim line, 0.01 to either side at the same x, so both
  // contacts fall at the same distance.
  const BallSpots balls = {{2, {0.5f, 0.01f}, false}, {7, {0.5f, -0.01f}, false}};
  EXPECT_EQ(AimGuide::cast({0, 0}, {1, 0}, balls).ball, 2);
}

TEST(AimGuideCastTest, MouthsOfSideAndCornerPockets) {
  struct Case {
    bx::vec2 p;
    bool in;
  };
  // Each pair straddles a mouth's edge by 0.001. The side mouth reaches 0.09 from (0, 0.61), so
  // 0.089 is in and 0.091 is out; the corner mouth reaches 0.1 from (1.155, 0.595).
  const Case cases[] = {
      {{0.0f, 0.61f - 0.089f}, true},  {{0.0f, 0.61f - 0.091f}, false}, {{1.155f - 0.099f, 0.595f}, true},
      {{1.155f - 0.101f, 0.595f}, false}, {{0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(AimGuide::in_mouth(c.p), c.in);
  }
}

TEST_F(ViewTest, GuideFitsItsSofteningToThePictureHeight) {
  AimGuide g;
  // Between its limits the width grows with the height, at 0.85 per 720 pixels: 1080 gives 0.85 *
  // 1.5 = 1.275. A height of 300 would give 0.35 and is raised to 0.8; 2600 would give 3.07 and is
  // held at 3.
  for (auto [px, hw] : {std::pair{720.0f, 0.85f}, {300.0f, 0.8f}, {2600.0f, 3.0f}, {4000.0f, 3.0f}, {1080.0f, 1.275f}}) {
    g.fit(px);
    EXPECT_NEAR(g.half_width(), hw, 1e-5f) << px;
    // The material keeps its own copy of the width, which has to follow each fit.
    EXPECT_NEAR(std::get<float>(*g.material()->get("half_width")), hw, 1e-5f);
  }
}

TEST_F(ViewTest, GuideToALegalBallShowsBothDirections) {
  AimGuide g;
  // A cut: the object ball sits above the line.
  const BallSpots balls = {{0, {-0.5f, 0}, false}, {3, {0.0f, 0.03f}, false}};
  g.draw({-0.5f, 0}, {1, 0}, balls, {});
  const AimGuide::Hit hit = AimGuide::cast({-0.5f, 0}, {1, 0}, balls);
  ASSERT_EQ(hit.ball, 3);
  ASSERT_EQ(g.rings().size(), 1u);
  expect_near(g.rings()[0].centre, hit.point);
  EXPECT_EQ(g.rings()[0].color, CREAM);
  ASSERT_EQ(g.lines().size(), 3u) << "path, object ball, deflection";
  expect_near(g.lines()[0].a, {-0.5f + 1.1f * R, 0});
  // The ring is centred on the cue ball's place at contact, so the path stops one radius short, at
  // the ring's edge.
  expect_near(g.lines()[0].b, hit.point - bx::vec2(R, 0));
  // The object ball leaves along the line of centres. As the aim is (1, 0), n.x is the dot product
  // of the two, the cosine of the cut angle, and a fuller hit draws a longer line.
  const bx::vec2 n = glm::normalize(bx::vec2(0.0f, 0.03f) - hit.point);
  const float cut = n.x;
  expect_near(g.lines()[1].a, bx::vec2(0, 0.03f) + n * 1.05f * R);
  expect_near(g.lines()[1].b, bx::vec2(0, 0.03f) + n * (R + 0.06f + 0.26f * cut));
  EXPECT_FLOAT_EQ(g.lines()[1].to.a, 0.15f);
  // Taking away the part of the aim along n leaves the cue ball's sideways direction. Its length
  // is the sine of the cut angle, so a thinner hit draws a longer deflection, up to 0.2.
  const bx::vec2 tangent = bx::vec2(1, 0) - n * n.x;
  expect_near(g.lines()[2].b - g.lines()[2].a, glm::normalize(tangent) * 0.2f * glm::length(tangent));
  EXPECT_TRUE(finite_mesh(g));
  // Path quad, ring (40 fill triangles and 40 band quads), two lines.
  EXPECT_EQ(g.data().vertex_count(), 6u + 40u * 9u + 12u);
}

TEST_F(ViewTest, GuideStraightOnDrawsNoDeflection) {
  AimGuide g;
  const BallSpots balls = {{5, {0.4f, 0.1f}, false}};
  // Aim and line of centres coincide, so the tangent has no length and no third line is drawn. The
  // cosine is 1, which gives the object line its longest reach, 0.06 + 0.26 = 0.32 beyond the
  // ball's edge.
  g.draw({-0.4f, 0.1f}, {1, 0}, balls, {});
  ASSERT_EQ(g.lines().size(), 2u);
  expect_near(g.lines()[1].a, {0.4f + 1.05f * R, 0.1f});
  expect_near(g.lines()[1].b, {0.4f + R + 0.32f, 0.1f});
}

TEST_F(ViewTest, GuideCrossesOutABallThatMayNotBeHitFirst) {
  AimGuide g;
  const BallSpots balls = {{9, {0.4f, 0}, false}, {2, {0.8f, 0}, false}};
  // Ball 9 is met first and is not in the list. Ball 2 is, but standing behind 9 does not make the
  // shot legal.
  g.draw({0, 0}, {1, 0}, balls, {1, 2, 3});
  ASSERT_EQ(g.rings().size(), 1u);
  EXPECT_EQ(g.rings()[0].color, WRONG);
  ASSERT_EQ(g.lines().size(), 3u) << "path and the two strokes of the cross";
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(g.lines()[i].from, WRONG);
    // Each stroke is the diagonal of a square with sides of 1.2R, which makes it about 1.7R long.
    EXPECT_NEAR(glm::length(g.lines()[i].b - g.lines()[i].a), 2 * 0.6f * R * std::sqrt(2.0f), 1e-5f);
  }
  // An empty list lets any ball be first.
  g.draw({0, 0}, {1, 0}, balls, {});
  EXPECT_EQ(g.rings()[0].color, CREAM);
  g.draw({0, 0}, {1, 0}, balls, {9});
  EXPECT_EQ(g.rings()[0].color, CREAM);
}

TEST_F(ViewTest, GuideBanksOnceOffTheCushion) {
  AimGuide g;
  struct Case {
    const char* name;
    bx::vec2 from, dir;
    BallSpots balls;
    float end;  // the bank's length from the ghost point
  };
  // Ghost point on the +y cushion line at x = 0.3, banked toward -y.
  const bx::vec2 ghost(0.3f, HY);
  const bx::vec2 from = ghost - unit(1, 1) * 0.3f;
  // Bouncing off the y cushion turns only the y part of the direction round.
  const bx::vec2 bank = unit(1, -1);
  // The bank ends one radius before the next contact. A ball centred 0.3 + 2R on is met at 0.3, so
  // the line ends at 0.3 - R. One centred 2.5R on is met at 0.5R, which would put the end behind
  // the start, so the end is held at R. That ball is also 2.5R off the incoming path, too far to
  // be met before the cushion.
  const Case cases[] = {
      {"a ball 0.3 on", from, unit(1, 1), {{4, ghost + bank * (0.3f + 2 * R), false}}, 0.3f - R},
      {"open table: at most 0.62", from, unit(1, 1), {}, 0.62f},
      {"a ball right there: no length", from, unit(1, 1), {{4, ghost + bank * (2.5f * R), false}}, R},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.draw(c.from, c.dir, c.balls, {});
    ASSERT_EQ(g.rings().size(), 1u);
    expect_near(g.rings()[0].centre, ghost);
    ASSERT_EQ(g.lines().size(), 2u);
    const AimGuide::Line& b = g.lines()[1];
    expect_near(b.a, ghost + bank * R);
    expect_near(b.b, ghost + bank * c.end);
    EXPECT_FLOAT_EQ(b.from.a, 0.62f);
    EXPECT_FLOAT_EQ(b.to.a, 0.0f);
    EXPECT_TRUE(finite_mesh(g)) << "a line of no length is a quad of no area";
  }
}

TEST_F(ViewTest, GuideDrawsNoBankIntoAPocketOrPathFromACushion) {
  AimGuide g;
  // Aimed at the corner pocket: the ghost point lies in its mouth.
  g.draw({0, 0}, unit(HX, HY), BallSpots{}, {});
  // The ring still marks where the ball arrives; only the bank is dropped.
  EXPECT_EQ(g.rings().size(), 1u);
  EXPECT_EQ(g.lines().size(), 1u) << "the path alone";
  // Touching the cushion it is aimed at: no path, the ring on the ball, the bank from there.
  g.draw({0.5f, HY}, unit(0.3f, 1), BallSpots{}, {});
  ASSERT_EQ(g.rings().size(), 1u);
  expect_near(g.rings()[0].centre, {0.5f, HY});
  // With a contact distance of 0 the path would end behind its own start. It is left out, so the
  // bank moves up to index 0.
  ASSERT_EQ(g.lines().size(), 1u);
  expect_near(g.lines()[0].a, bx::vec2(0.5f, HY) + unit(0.3f, -1) * R);
}

TEST_F(ViewTest, GuideDrawsNothingWhenNothingIsAhead) {
  AimGuide g;
  g.draw({0, 0}, {1, 0}, BallSpots{}, {});
  // Something must be on show first, or the empty checks below could not tell that a draw with no
  // contact removes the old picture.
  EXPECT_FALSE(g.data().empty());
  g.draw({HX + 0.2f, 0}, {1, 0}, BallSpots{}, {});
  EXPECT_TRUE(g.data().empty());
  EXPECT_TRUE(g.lines().empty());
  g.draw({0, 0}, {NAN, 0}, BallSpots{}, {});
  EXPECT_TRUE(g.data().empty());
  g.draw({0, 0}, {1, 0}, BallSpots{}, {});
  g.clear();
  EXPECT_TRUE(g.data().empty());
}

TEST_F(ViewTest, GuideLiesInThePlaneOfTheBallCentres) {
  AimGuide g;
  g.draw({-0.3f, 0.2f}, unit(1, -0.4f), BallSpots{{6, {0.3f, 0.0f}, false}}, {});
  ASSERT_FALSE(g.data().empty());
  // The height is in world units, hence the SCALE, and equals that of a ball's centre above the
  // cloth.
  for (const bx::vec3& p : g.data().positions) EXPECT_FLOAT_EQ(p.y, R * TableGeometry::SCALE);
  EXPECT_TRUE(g.material()->two_sided());
  EXPECT_FALSE(g.cast_shadow());
}
