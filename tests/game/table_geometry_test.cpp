#include "game/table_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using brelvano::TableGeometry;
using bx::vec2;
using bx::vec3;

namespace {
struct BallRecord {
  vec2 pos;
  bool pocketed = false;
};
constexpr float R = TableGeometry::BALL_RADIUS;

void expect_quat(bx::quat q, float x, float y, float z, float w) {
  EXPECT_NEAR(q.x, x, 1e-6f);
  EXPECT_NEAR(q.y, y, 1e-6f);
  EXPECT_NEAR(q.z, z, 1e-6f);
  EXPECT_NEAR(q.w, w, 1e-6f);
}
}  // namespace

TEST(TableGeometry, TablePointsMapToWorldAndBack) {
  const vec3 w = TableGeometry::to_world(vec2(1.0f, 0.5f), 0.031f);
  EXPECT_NEAR(w.x, 10.0f, 1e-5f);
  EXPECT_NEAR(w.y, 0.31f, 1e-5f);
  EXPECT_NEAR(w.z, -5.0f, 1e-5f);
  const vec2 back = TableGeometry::from_world(w);
  EXPECT_NEAR(back.x, 1.0f, 1e-6f);
  EXPECT_NEAR(back.y, 0.5f, 1e-6f);
  // Table +y is world -z, toward the back wall.
  EXPECT_LT(TableGeometry::to_world(vec2(0, 1)).z, 0.0f);
}

TEST(TableGeometry, SixPocketsOutsideThePlayingArea) {
  ASSERT_EQ(TableGeometry::POCKETS.size(), 6u);
  EXPECT_FLOAT_EQ(TableGeometry::hole_radius(0), 0.056f);
  EXPECT_FLOAT_EQ(TableGeometry::hole_radius(1), 0.056f);
  for (int i = 2; i < 6; ++i) EXPECT_FLOAT_EQ(TableGeometry::hole_radius(i), 0.073f);
  EXPECT_EQ(TableGeometry::POCKETS[0], vec2(0.0f, 0.61f));
  EXPECT_EQ(TableGeometry::POCKETS[1], vec2(0.0f, -0.61f));
  EXPECT_EQ(TableGeometry::POCKETS[3], vec2(-1.155f, 0.595f));
  for (const vec2& p : TableGeometry::POCKETS)
    EXPECT_TRUE(std::abs(p.x) > TableGeometry::HALF_WIDTH || std::abs(p.y) > TableGeometry::HALF_HEIGHT);
}

TEST(TableGeometry, RotationFromTheServer) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<double> q;
    bx::quat want;  // w, x, y, z
  };
  const bx::quat id(1, 0, 0, 0);
  const Case cases[] = {
      {{}, id},
      {{0, 0, 0}, id},
      {{0, 0, 0, 0}, id},
      {{0, 0, 0, 2}, id},
      {{0.1, 0.1, 0.1, 0.1}, id},  // squared length 0.04: too short to trust
      {{nan, 0, 0, 1}, id},
      {{0, inf, 0, 1}, id},
      {{1e200, 1e200, 1e200, 1e200}, id},  // overflows to infinity when squared
      // A half turn about table y is a half turn about world -z.
      {{0, 1, 0, 0}, bx::quat(0, 0, 0, -1)},
      // A quarter turn about the server's up axis is a quarter turn about world y.
      {{0, 0, std::sqrt(0.5), std::sqrt(0.5)}, bx::quat(std::sqrt(0.5f), 0, std::sqrt(0.5f), 0)},
      {{3, 0, 0, 0, 9}, bx::quat(0, 1, 0, 0)},  // extra numbers are ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.q));
    bx::quat q = TableGeometry::rotation(c.q);
    expect_quat(q, c.want.x, c.want.y, c.want.z, c.want.w);
  }
}

TEST(TableGeometry, RotationMovesAxesLikePoints) {
  // Turning the server's x axis a quarter about its z (up) gives its y axis; in the world
  // that is table y, world -z.
  const double h = std::sqrt(0.5);
  const bx::quat q = TableGeometry::rotation({0, 0, h, h});
  const vec3 x_world = TableGeometry::to_world(vec2(1, 0)) / TableGeometry::SCALE;
  const vec3 y_world = TableGeometry::to_world(vec2(0, 1)) / TableGeometry::SCALE;
  const vec3 turned = q * x_world;
  EXPECT_NEAR(glm::distance(turned, y_world), 0.0f, 1e-6f);
}

TEST(TableGeometry, CanPlaceAtTheCushionLimits) {
  const std::map<int, BallRecord> none;
  const float lx = TableGeometry::HALF_WIDTH - R, ly = TableGeometry::HALF_HEIGHT - R;
  struct Case {
    vec2 p;
    bool behind;
    bool ok;
  };
  const Case cases[] = {
      {{lx, 0}, false, true},
      {{-lx, 0}, false, true},
      {{std::nextafter(lx, 2.0f), 0}, false, false},
      {{0, ly}, false, true},
      {{0, -std::nextafter(ly, 2.0f)}, false, false},
      {{TableGeometry::HEAD_STRING_X, 0}, true, true},
      {{std::nextafter(TableGeometry::HEAD_STRING_X, 0.0f), 0}, true, false},
      {{0.5f, 0}, true, false},
      {{0.5f, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << " behind " << c.behind);
    EXPECT_EQ(TableGeometry::can_place(c.p, none, c.behind), c.ok);
  }
}

TEST(TableGeometry, CanPlaceNearOtherBalls) {
  const vec2 p(0.2f, 0.1f);
  const float touch = 2.02f * R;
  auto with = [&](std::map<int, BallRecord> balls) { return TableGeometry::can_place(p, balls, false); };
  // At exactly the limit, a ball does not block; any nearer it does.
  const std::map<int, BallRecord> at_limit{{5, {vec2(touch, 0)}}};
  EXPECT_TRUE(TableGeometry::can_place(vec2(0, 0), at_limit, false));
  EXPECT_FALSE(with({{5, {p + vec2(touch * 0.999f, 0)}}}));
  EXPECT_FALSE(with({{3, {p + vec2(0, 0.01f)}}, {9, {vec2(1, 0.4f)}}}));
  // The cue ball's own record and pocketed balls never block.
  EXPECT_TRUE(with({{0, {p}}}));
  EXPECT_TRUE(with({{8, {p, true}}}));
  // Pointer-valued maps read the same records.
  BallRecord near{p};
  std::map<int, BallRecord*> ptrs{{4, &near}};
  EXPECT_FALSE(TableGeometry::can_place(p, ptrs, false));
}

TEST(TableGeometry, ClampKeepsInsidePointsAndReachesTheLimits) {
  const float lx = TableGeometry::HALF_WIDTH - R - 0.001f, ly = TableGeometry::HALF_HEIGHT - R - 0.001f;
  const std::map<int, BallRecord> none;
  EXPECT_EQ(TableGeometry::clamp_to_table(vec2(0.3f, -0.2f), false), vec2(0.3f, -0.2f));
  EXPECT_EQ(TableGeometry::clamp_to_table(vec2(5, 5), false), vec2(lx, ly));
  EXPECT_EQ(TableGeometry::clamp_to_table(vec2(-5, -5), true), vec2(-lx, -ly));
  const vec2 head = TableGeometry::clamp_to_table(vec2(0.9f, 0.0f), true);
  EXPECT_FLOAT_EQ(head.x, TableGeometry::HEAD_STRING_X - 0.0005f);
  // Whatever the input, a clamped point passes the cushion and head-string tests.
  for (vec2 p : {vec2(9, 9), vec2(-9, 0.3f), vec2(-0.56f, 2), vec2(0, 0)})
    for (bool behind : {false, true})
      EXPECT_TRUE(TableGeometry::can_place(TableGeometry::clamp_to_table(p, behind), none, behind));
  // Other balls are not considered: the point does not move away from one.
  const vec2 p(0.1f, 0.1f);
  EXPECT_EQ(TableGeometry::clamp_to_table(p, false), p);
}
