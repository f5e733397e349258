/*
 * Records shapes into a Canvas and checks the batches and vertices it holds, with no pixels read
 * back. The canvas tests call begin first, and a later begin starts the recording afresh. Order
 * matters to the counts: a change of picture, clip or mask state opens a new run, while shapes
 * that fit the current one are added to it. The last test lets a tree of controls do the drawing,
 * into the root's own canvas.
 */
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture.h"
#include "platform/gui/style_box_flat.h"
#include "platform/text/font_face.h"

using namespace bx;
using guitest::Gui;

TEST(Canvas, FlatShapesAndTextOfOneFaceShareADrawCall) {
  auto font = FontFace::load_or_fallback("/nonexistent");  // the system face is enough here
  ASSERT_NE(font, nullptr);
  Canvas cv;
  cv.begin({1280, 720});
  StyleBoxFlat box(Color(0.2f, 0.3f, 0.5f), 8, 10, Color(1, 1, 1), 2);
  for (int i = 0; i < 50; ++i) {
    cv.style(box, {{0, float(i * 10)}, {100, 10}});
    cv.text(*font, 20, {4, float(i * 10 + 8)}, "Sí, señor", Color(1, 1, 1));
    cv.disc({50, 50}, 10, Color(1, 0, 0));
    cv.line({0, 0}, {10, 10}, Color(0, 1, 0), 2);
  }
  EXPECT_EQ(cv.draw_calls(), 1u);
  // A picture breaks the run; colour-only shapes then join the picture's run.
  Picture a(4, 4), b(4, 4);
  // The rect needs no picture of its own, so it leaves this run open and the second use of a costs
  // nothing: one run for the flat shapes, one for a, then a third for b.
  cv.picture(a, {{0, 0}, {10, 10}});
  cv.rect({{0, 0}, {5, 5}}, Color(1, 1, 1));
  cv.picture(a, {{20, 0}, {10, 10}});
  EXPECT_EQ(cv.draw_calls(), 2u);
  cv.picture(b, {{40, 0}, {10, 10}});
  EXPECT_EQ(cv.draw_calls(), 3u);
}

TEST(Canvas, ClipsAndMasksMakeTheirOwnRuns) {
  Canvas cv;
  cv.begin({640, 360});
  mat3 half(1);
  half[0][0] = half[1][1] = 0.5f;
  cv.set_transform(half);
  cv.rect({{0, 0}, {100, 100}}, Color(1, 1, 1));
  // The clip goes through the transform in force: at half scale {10, 20} with size {100, 50}
  // becomes {5, 10} with size {50, 25}.
  cv.push_clip({{10, 20}, {100, 50}});
  cv.rect({{0, 0}, {100, 100}}, Color(1, 1, 1));
  ASSERT_EQ(cv.draw_calls(), 2u);
  EXPECT_TRUE(cv.batches()[1].clipped);
  EXPECT_EQ(cv.batches()[1].clip_pos, ivec2(5, 10));  // in device pixels
  EXPECT_EQ(cv.batches()[1].clip_size, ivec2(50, 25));
  // In device pixels this spans 0 to 10 by 0 to 15. Cut with the outer 5 to 55 by 10 to 35, it
  // leaves 5 to 10 by 10 to 15, hence the 5 by 5 size.
  cv.push_clip({{0, 0}, {20, 30}});  // nested clips intersect
  cv.rect({{0, 0}, {1, 1}}, Color(1, 1, 1));
  EXPECT_EQ(cv.batches().back().clip_pos, ivec2(5, 10));
  EXPECT_EQ(cv.batches().back().clip_size, ivec2(5, 5));
  cv.pop_clip();
  cv.pop_clip();

  cv.begin_mask();
  cv.disc({50, 50}, 40, Color(1, 1, 1));
  cv.end_mask();
  cv.rect({{0, 0}, {100, 100}}, Color(1, 0, 0));
  cv.pop_mask();
  cv.rect({{0, 0}, {100, 100}}, Color(0, 0, 1));
  // Batches 0 to 2 are the plain rect and the two clipped ones; 3 to 6 are the mask's shape, the
  // masked rect, the shape again on pop_mask, and the rect after it.
  std::vector<StencilOp> ops;
  for (auto& b : cv.batches()) ops.push_back(b.stencil);
  std::vector<StencilOp> want = {StencilOp::OFF,  StencilOp::OFF,        StencilOp::OFF, StencilOp::WRITE_UP,
                                 StencilOp::TEST, StencilOp::WRITE_DOWN, StencilOp::OFF};
  EXPECT_EQ(ops, want);
  EXPECT_EQ(cv.batches()[5].count, cv.batches()[3].count) << "the mask's shape is taken out again";
}

TEST(Canvas, HairlinesStayVisibleAndPolygonsKeepTheirColours) {
  Canvas cv;
  cv.begin({100, 100});
  cv.line({0, 0}, {50, 0}, Color(1, 1, 1), 0.25f);
  ASSERT_FALSE(cv.vertices().empty());
  float max_a = 0;
  for (auto& v : cv.vertices()) max_a = std::max(max_a, v.color.a);
  EXPECT_NEAR(max_a, 0.25f, 1e-4f) << "a quarter-pixel line fades instead of vanishing";
  cv.begin({100, 100});
  vec2 pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  Color cols[4] = {Color(1, 0, 0), Color(1, 0, 0), Color(0, 0, 1), Color(0, 0, 1)};
  cv.polygon(pts, cols);
  // Four corners make two triangles of three vertices each, with none shared. The third vertex is
  // corner 2, the first blue one.
  EXPECT_EQ(cv.vertices().size(), 6u);
  EXPECT_EQ(cv.vertices()[2].color, vec4(0, 0, 1, 1));
  // A quarter pie stays inside its quarter.
  cv.begin({100, 100});
  cv.pie({50, 50}, 40, 0, PI / 2, 12, Color(1, 1, 1), false);
  for (auto& v : cv.vertices()) {
    EXPECT_GE(v.pos.x, 50 - 1e-3f);
    EXPECT_GE(v.pos.y, 50 - 1e-3f);
    EXPECT_LE(glm::length(v.pos - vec2(50, 50)), 40 + 1e-3f);
  }
}

TEST_F(Gui, AScreenOfControlsDrawsInAFewCalls) {
  auto* col = add<Box>(true, 4);
  col->set_preset(Preset::FULL_RECT);
  auto style = std::make_shared<StyleBoxFlat>(Color(0.1f, 0.1f, 0.2f), 6, 6);
  int controls = 0;
  for (int i = 0; i < 40; ++i) {
    auto* p = col->make<PanelBox>();
    p->set_style_override("panel", style);
    p->make<Label>("Mesa " + std::to_string(i) + " · 1.200 monedas", 16);
    controls += 2;
  }
  root->draw_tree(const_cast<Canvas&>(root->canvas()));
  // The bound stays at 2 for all 80 controls, so panels and labels must share runs across rows.
  EXPECT_LE(root->last_draw_calls(), 2u) << "for " << controls << " controls";
  // Hidden and fully transparent controls draw nothing.
  col->hide();
  root->draw_tree(const_cast<Canvas&>(root->canvas()));
  EXPECT_EQ(root->canvas().vertices().size(), 0u);
}
