#include <gtest/gtest.h>

#include <cmath>

#include "ui/plate.h"

using brelvano::Plate;
using bx::Color;
using bx::Rect2;
using bx::vec2;

namespace {
void expect_point(vec2 got, vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}
const Rect2 RECT{{10, 20}, {200, 100}};
}  // namespace

TEST(PlateOutline, RoundedCornersClockwiseFromTopLeft) {
  Plate p;  // radius 10, no cut
  auto pts = p.outline(RECT);
  ASSERT_EQ(pts.size(), 24u);
  // Each corner runs from its arriving edge to its leaving edge.
  expect_point(pts[0], {10, 30}, "top-left starts on the left edge");
  expect_point(pts[5], {20, 20}, "top-left ends on the top edge");
  expect_point(pts[6], {200, 20}, "top-right starts on the top edge");
  expect_point(pts[11], {210, 30}, "top-right ends on the right edge");
  expect_point(pts[12], {210, 110}, "bottom-right starts on the right edge");
  expect_point(pts[17], {200, 120}, "bottom-right ends on the bottom edge");
  expect_point(pts[18], {20, 120}, "bottom-left starts on the bottom edge");
  expect_point(pts[23], {10, 110}, "bottom-left ends on the left edge");
  // The in-between points lie on the arc (18 degrees apart) around the corner's centre.
  for (int i = 0; i < 6; ++i) {
    const float a = bx::PI / 2 * i / 5;
    expect_point(pts[6 + i], vec2{200, 30} + 10.0f * vec2{std::sin(a), -std::cos(a)}, "top-right arc");
  }
}

TEST(PlateOutline, CutCornersAndGrowth) {
  Plate p;
  p.cut = 14;
  auto pts = p.outline(RECT);
  ASSERT_EQ(pts.size(), 16u);
  expect_point(pts[0], {10, 34}, "chamfer on the arriving left edge");
  expect_point(pts[1], {24, 20}, "chamfer on the leaving top edge");
  expect_point(pts[8], {210, 106}, "bottom-right chamfer on the right edge");
  expect_point(pts[9], {196, 120}, "bottom-right chamfer on the bottom edge");
  expect_point(pts[2], {200, 20}, "the top-right stays rounded");

  // Grown for the glow: the chamfer grows by 0.4 g, the radius by g, and the point
  // count stays the same so body and glow pair up.
  auto ring = p.outline(RECT, 5);
  ASSERT_EQ(ring.size(), pts.size());
  expect_point(ring[0], {5, 15 + 16}, "grown chamfer");
  expect_point(ring[2], {215 - 15, 15}, "grown radius");
}

TEST(PlateOutline, OversizedCornersMeetAtTheMiddleOfTheShortSides) {
  Plate p;
  p.radius = 500;
  auto pts = p.outline(RECT);  // 200 x 100: "most" is 50
  expect_point(pts[0], {10, 70}, "left middle");
  expect_point(pts[5], {60, 20}, "top-left arc ends 50 in");
  expect_point(pts[11], {210, 70}, "right middle");
  expect_point(pts[23], {10, 70}, "closes on the left middle");
  for (const auto& q : pts) EXPECT_TRUE(q.y >= 20 - 1e-4 && q.y <= 120 + 1e-4);

  p.radius = 0;
  p.cut = 300;
  auto cut = p.outline(RECT);
  expect_point(cut[0], {10, 70}, "chamfer limited to half the short side");
  expect_point(cut[1], {60, 20}, "chamfer limited on the top edge");
}

TEST(PlateOutline, SkewLeansAroundTheVerticalCentre) {
  Plate p;
  p.skew = 0.2f;
  auto straight = Plate().outline(RECT);
  auto leaned = p.outline(RECT);
  auto leaned_ring = p.outline(RECT, 6);
  auto straight_ring = Plate().outline(RECT, 6);
  const float ym = 70;  // centre of the ungrown rectangle, used for the ring as well
  for (size_t i = 0; i < straight.size(); ++i) {
    EXPECT_NEAR(leaned[i].x, straight[i].x - (straight[i].y - ym) * 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(leaned[i].y, straight[i].y);
    EXPECT_NEAR(leaned_ring[i].x, straight_ring[i].x - (straight_ring[i].y - ym) * 0.2f, 1e-4);
  }
  // The top leans right, the bottom left.
  EXPECT_GT(leaned[6].x, straight[6].x);
  EXPECT_LT(leaned[18].x, straight[18].x);
}

TEST(PlatePaint, LayersAndColours) {
  auto p = Plate::make(Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1), 12, 12);
  p->with({{"glow", Color(0, 1, 0, 0.5f)}, {"glow_size", 8.0f}, {"gloss", 0.2f}, {"width", 2.0f}});
  auto paint = p->paint(RECT);
  ASSERT_EQ(paint.fill_points.size(), 16u);
  // Fill runs top to bottom by each point's height.
  EXPECT_EQ(paint.fill_colors[1], Color(1, 0, 0, 1));       // on the top edge
  EXPECT_EQ(paint.fill_colors[9], Color(0, 0, 1, 1));       // on the bottom edge
  EXPECT_NEAR(paint.fill_colors[0].r, 1 - 0.12f, 1e-5);     // 12 px down a 100 px plate
  // Outline in the edge colours at the given width; bottom edge is the edge darkened.
  EXPECT_EQ(paint.line_width, 2.0f);
  EXPECT_EQ(paint.line_colors[1], Color(1, 1, 1, 1));
  EXPECT_NEAR(paint.line_colors[9].r, 0.55f, 1e-5);
  EXPECT_NEAR(paint.line_colors[9].a, 0.8f, 1e-5);
  // Glow: two triangles per neighbouring pair, opaque-ish at the body, clear outside.
  ASSERT_EQ(paint.glow_points.size(), 16u * 6);
  EXPECT_EQ(paint.glow_colors[0], Color(0, 1, 0, 0.5f));
  EXPECT_EQ(paint.glow_colors[1], Color(0, 1, 0, 0));
  EXPECT_EQ(paint.glow_points[1], p->outline(RECT, 8)[0]);
  // Gloss: 35 % of its strength at the top, full at the 46 % line, nothing below it.
  const float hm = 20 + 46;
  float lowest = 0;
  for (size_t i = 0; i < paint.gloss_points.size(); ++i) {
    const vec2 q = paint.gloss_points[i];
    EXPECT_LE(q.y, hm + 1e-4);
    EXPECT_NEAR(paint.gloss_colors[i].a, 0.2f * (0.35f + 0.65f * (q.y - 20) / 46), 1e-5);
    lowest = std::max(lowest, q.y);
  }
  EXPECT_FLOAT_EQ(lowest, hm);
  EXPECT_NEAR(paint.gloss_colors[1].a, 0.07f, 1e-5);
}

TEST(PlatePaint, SeamsAndEmptyCases) {
  // No edge of its own: a 1 px seam in the fill's colours.
  auto seam = Plate::make(Color(0.2f, 0.3f, 0.4f, 1), Color(0.1f, 0.1f, 0.1f, 1))->paint(RECT);
  EXPECT_EQ(seam.line_width, 1.0f);
  EXPECT_EQ(seam.line_colors, seam.fill_colors);
  EXPECT_TRUE(seam.glow_points.empty());
  EXPECT_TRUE(seam.gloss_points.empty());

  // A transparent fill without an edge draws nothing at all.
  EXPECT_TRUE(Plate::make(Color(0, 0, 0, 0), Color(0, 0, 0, 0))->paint(RECT).empty());

  // A focus ring: transparent fill, outline only.
  auto ring = Plate::make(Color(0, 0, 0, 0), Color(0, 0, 0, 0), Color(1, 1, 1, 1))->paint(RECT);
  EXPECT_TRUE(ring.fill_points.empty());
  EXPECT_FALSE(ring.line_points.empty());

  // Too small to draw.
  Plate solid;
  EXPECT_TRUE(solid.paint(Rect2{{0, 0}, {100, 1}}).empty());
  EXPECT_TRUE(solid.paint(Rect2{{0, 0}, {1.5f, 100}}).empty());
  EXPECT_FALSE(solid.paint(Rect2{{0, 0}, {2, 2}}).empty());
}

TEST(PlateMake, MakeAndWith) {
  auto p = Plate::make(Color(1, 1, 1, 1), Color(0, 0, 0, 1), Color(0.5f, 0.5f, 0.5f, 0.5f), 9, 4);
  EXPECT_EQ(p->margins(), bx::vec4(9));
  EXPECT_EQ(p->cut, 4);
  EXPECT_NEAR(p->edge_bottom.r, 0.5f * 0.55f, 1e-6);
  EXPECT_NEAR(p->edge_bottom.a, 0.4f, 1e-6);
  Plate& same = p->with({{"radius", 24.0f}, {"margin_left", 12.0f}, {"margin_right", 20.0f},
                         {"top", 3.0f} /* wrong type: ignored */});
  EXPECT_EQ(&same, p.get());
  EXPECT_EQ(p->radius, 24);
  EXPECT_EQ(p->margins(), bx::vec4(12, 9, 20, 9));
  EXPECT_EQ(p->top, Color(1, 1, 1, 1));
}
