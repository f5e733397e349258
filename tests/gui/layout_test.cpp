/*
 * Checks how minimum sizes, size flags, anchors and a parent's rectangle become each control's own
 * rectangle, in units and relative to the parent. Minimum sizes add up from the children to their
 * containers, and rectangles are then handed down from the containers to the children. Most tests
 * build a tree, call layout and compare numbers; those that change the tree afterwards call layout
 * again before reading. The last two tests cover transforms and inherited colour, which they read
 * without a layout pass.
 */
#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/box.h"
#include "platform/gui/center_box.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/style_box_flat.h"
#include "platform/text/font_face.h"

using namespace bx;
using guitest::Gui;

namespace {
// A plain control without content, so its minimum is just what is passed in. By default it fills
// its slot on both axes but does not expand; the stretch ratio comes into play when an expand flag
// is given.
Control* block(Control* parent, vec2 min, unsigned h = SIZE_FILL, unsigned v = SIZE_FILL, float stretch = 1) {
  auto* c = parent->make<Control>();
  c->set_min_size(min);
  c->set_h_flags(h);
  c->set_v_flags(v);
  c->set_stretch(stretch);
  return c;
}
}  // namespace

TEST(InterfaceUnits, AtLeast1280By720WithTheLongerSideExpanded) {
  struct Case {
    ivec2 px;
    // The smaller of width / 1280 and height / 720, and the units are pixels divided by it. For
    // 2560 x 1080 that is the smaller of 2 and 1.5; for 720 x 1280 it is 0.5625, which gives 1280
    // units across and about 2276 down.
    float scale;
    vec2 units;
  } cases[] = {
      {{1280, 720}, 1, {1280, 720}},
      {{1920, 1080}, 1.5f, {1280, 720}},
      {{2560, 1080}, 1.5f, {2560 / 1.5f, 720}},      // wide: more units across
      {{720, 1280}, 0.5625f, {1280, 1280 / 0.5625f}},  // portrait phone
      {{640, 360}, 0.5f, {1280, 720}},
  };
  for (auto& c : cases) {
    Loop loop;
    auto* root = loop.root().make<GuiRoot>();
    root->set_window_size(c.px);
    EXPECT_FLOAT_EQ(root->ui_scale(), c.scale) << c.px.x << "x" << c.px.y;
    EXPECT_NEAR(root->size().x, c.units.x, 0.01f);
    EXPECT_NEAR(root->size().y, c.units.y, 0.01f);
    // The slack allows for float rounding in the division.
    EXPECT_GE(root->size().x, 1279.99f);
    EXPECT_GE(root->size().y, 719.99f);
  }
}

TEST_F(Gui, RowPlacesChildrenWithTheGap) {
  auto* row = add<Box>(false, 10);
  row->set_rect({{0, 0}, {500, 40}});
  auto* a = block(row, {50, 10});
  auto* b = block(row, {70, 20}, SIZE_FILL, SIZE_SHRINK_CENTER);
  auto* c = block(row, {30, 0}, SIZE_FILL, SIZE_SHRINK_END);
  layout();
  // Widths stay at their minimums as nothing expands, so x runs 0, 50 + 10 = 60, 60 + 70 + 10 =
  // 140. Across the row of 40, a fills, b is centred at (40 - 20) / 2 = 10, and c, with no height,
  // sits at the end.
  EXPECT_EQ(a->rect(), (Rect2{{0, 0}, {50, 40}}));
  EXPECT_EQ(b->rect(), (Rect2{{60, 10}, {70, 20}}));
  EXPECT_EQ(c->rect(), (Rect2{{140, 40}, {30, 0}}));
  EXPECT_EQ(row->combined_min_size(), vec2(50 + 70 + 30 + 20, 20));
  // A hidden child takes no room and no gap.
  b->hide();
  layout();
  // The first child's 50 plus a single gap of 10.
  EXPECT_EQ(c->position().x, 60);
}

TEST_F(Gui, ExpandSharesTheRoomByStretchRatio) {
  // The fixed block takes 60 of the 600, which leaves 540 to share. At 1:2 that is 180 and 360. At
  // 1:3 the first would get 135, less than its minimum of 300, so it keeps 300 and the other gets
  // the remaining 240.
  struct Case {
    const char* what;
    float min_a, ratio_a, ratio_b;
    float want_a, want_b;
  } cases[] = {
      {"ratios 1:2", 0, 1, 2, 180, 360},
      {"equal", 0, 1, 1, 270, 270},
      {"minimum beats its share", 300, 1, 3, 300, 240},
  };
  for (auto& k : cases) {
    root->clear_children();
    auto* row = add<Box>(false, 0);
    row->set_rect({{0, 0}, {600, 30}});
    auto* a = block(row, {k.min_a, 0}, SIZE_EXPAND_FILL, SIZE_FILL, k.ratio_a);
    auto* b = block(row, {0, 0}, SIZE_EXPAND_FILL, SIZE_FILL, k.ratio_b);
    auto* fixed = block(row, {60, 0});
    layout();
    EXPECT_FLOAT_EQ(a->size().x, k.want_a) << k.what;
    EXPECT_FLOAT_EQ(b->size().x, k.want_b) << k.what;
    EXPECT_FLOAT_EQ(fixed->size().x, 60) << k.what;
    // The row has no gap, so the fixed block starts exactly where the other two end.
    EXPECT_FLOAT_EQ(fixed->position().x, k.want_a + k.want_b) << k.what;
  }
}

TEST_F(Gui, ColumnAlignsWhenNothingExpands) {
  auto* col = add<Box>(true, 5);
  col->set_rect({{0, 0}, {100, 300}});
  col->set_align(Box::Align::CENTER);
  auto* a = block(col, {10, 40}, SIZE_SHRINK_CENTER);
  auto* b = block(col, {10, 50}, SIZE_SHRINK_END);
  layout();
  // 95 units of content centred in 300.
  EXPECT_EQ(a->rect(), (Rect2{{45, 102}, {10, 40}}));
  // The exact start would be (300 - 95) / 2 = 102.5, and the expected one is the whole 102; b
  // follows at 102 + 40 + 5 = 147. Across the column, b's end flag puts it at 100 - 10 = 90.
  EXPECT_EQ(b->rect(), (Rect2{{90, 147}, {10, 50}}));
}

TEST_F(Gui, MarginsPanelsAndMinimumsNest) {
  // Left, top, right, bottom: the panel starts at (10, 20) and is 1280 - 40 = 1240 wide and 720 -
  // 60 = 660 high.
  auto* margin = add<MarginBox>(vec4(10, 20, 30, 40));
  margin->set_preset(Preset::FULL_RECT);
  auto* panel = margin->make<PanelBox>();
  // The 12 is the inset on each side of the panel's content, so the column loses 24 both ways.
  auto style = std::make_shared<StyleBoxFlat>(Color(0, 0, 1), 8, 12);
  panel->set_style_override("panel", style);
  auto* col = panel->make<Box>(true, 8);
  auto* head = block(col, {200, 30});
  auto* body = block(col, {0, 100}, SIZE_FILL, SIZE_EXPAND_FILL);
  layout();
  EXPECT_EQ(margin->rect(), (Rect2{{0, 0}, {1280, 720}}));
  EXPECT_EQ(panel->rect(), (Rect2{{10, 20}, {1240, 660}}));
  EXPECT_EQ(col->rect(), (Rect2{{12, 12}, {1216, 636}}));
  EXPECT_EQ(head->rect(), (Rect2{{0, 0}, {1216, 30}}));
  // Below the head and the gap, 30 + 8 = 38, the expanding body gets the rest: 636 - 38 = 598.
  EXPECT_EQ(body->rect(), (Rect2{{0, 38}, {1216, 598}}));
  EXPECT_EQ(margin->combined_min_size(), vec2(200 + 24 + 40, 138 + 24 + 60));
  // A container is never laid out below its minimum, whatever it is given.
  margin->set_preset(Preset::TOP_LEFT);
  // Asks for 50 by 50, while the content needs 264 by 222.
  margin->set_offsets(0, 0, 50, 50);
  layout();
  EXPECT_EQ(margin->size(), margin->combined_min_size());
}

TEST_F(Gui, CenterAndGrid) {
  auto* center = add<CenterBox>();
  center->set_rect({{0, 0}, {400, 200}});
  auto* inner = block(center, {100, 50});
  // Two columns, 4 units between columns and 6 between rows. A column is as wide as its widest
  // cell and a row as high as its highest, so the minimums are 50 and 80 across, 20 and 40 down.
  auto* grid = add<GridBox>(2, 4, 6);
  grid->set_rect({{0, 0}, {300, 200}});
  Control* cells[4] = {block(grid, {50, 20}), block(grid, {80, 10}, SIZE_EXPAND_FILL), block(grid, {30, 40}),
                       block(grid, {10, 10})};
  layout();
  EXPECT_EQ(inner->rect(), (Rect2{{150, 75}, {100, 50}}));
  EXPECT_EQ(grid->combined_min_size(), vec2(50 + 4 + 80, 20 + 6 + 40));
  EXPECT_EQ(cells[0]->rect(), (Rect2{{0, 0}, {50, 20}}));
  EXPECT_EQ(cells[1]->rect(), (Rect2{{54, 0}, {246, 20}}));  // the expanding column takes the rest
  EXPECT_EQ(cells[2]->rect(), (Rect2{{0, 26}, {50, 40}}));
  // One expanding cell widens its whole column: this cell has no expand flag but still gets 300 -
  // 54 = 246.
  EXPECT_EQ(cells[3]->rect(), (Rect2{{54, 26}, {246, 40}}));
}

TEST_F(Gui, AnchorsFollowTheParent) {
  auto* box = add<ColorRect>(Color(1, 0, 0));
  box->set_min_size({200, 100});
  box->set_preset(Preset::CENTER);
  auto* corner = add<ColorRect>();
  corner->set_min_size({40, 30});
  corner->set_preset(Preset::BOTTOM_RIGHT, 14);
  auto* wide = add<ColorRect>();
  wide->set_min_size({0, 50});
  wide->set_preset(Preset::TOP_WIDE);
  layout();
  EXPECT_EQ(box->rect(), (Rect2{{540, 310}, {200, 100}}));
  // The margin of 14 is added to the size: 40 + 14 = 54 from the right edge and 30 + 14 = 44 from
  // the bottom.
  EXPECT_EQ(corner->rect(), (Rect2{{1280 - 54, 720 - 44}, {40, 30}}));
  EXPECT_EQ(wide->rect(), (Rect2{{0, 0}, {1280, 50}}));
  root->set_window_size({2560, 1080});  // 1706.67 x 720 units
  layout();
  EXPECT_NEAR(box->rect().center().x, root->size().x / 2, 0.01f);
  EXPECT_NEAR(corner->rect().right(), root->size().x - 14, 0.01f);
  EXPECT_NEAR(wide->size().x, root->size().x, 0.01f);
  // Centred controls grow to both sides when their content grows.
  box->set_min_size({300, 100});
  layout();
  EXPECT_NEAR(box->rect().center().x, root->size().x / 2, 0.01f);
  EXPECT_EQ(box->size().x, 300);
}

TEST_F(Gui, WrappedLabelTakesTheHeightOfItsLines) {
  auto* col = add<Box>(true, 0);
  col->set_rect({{0, 0}, {300, 10}});
  const std::string text =
      "Tu sesión terminó. Entra de nuevo para seguir jugando la partida rápida con tus amigos del club.";
  auto* para = col->make<Label>(text, 20);
  // Height now depends on width: the lines can be broken only once the column's 300 is known, and
  // the column then has to place what follows by the new height. Its own height of 10 does not
  // limit the label.
  para->set_wrap(true);
  auto* after = block(col, {10, 10});
  layout();
  auto font = para->theme_font();
  ASSERT_GT(para->lines().size(), 2u);
  for (auto& l : para->lines()) EXPECT_LE(l.width, 300.01f) << l.text;
  float lh = font->line_height(20);
  EXPECT_FLOAT_EQ(para->size().y, lh * para->lines().size());
  EXPECT_FLOAT_EQ(after->position().y, para->size().y) << "the column saw the new height";
  // Without wrapping the same label wants its whole width on one line.
  auto* line = add<Label>("¡Partida rápida!", 20);
  auto* bigger = add<Label>("¡Partida rápida!", 28);
  layout();
  EXPECT_GT(bigger->combined_min_size().x, line->combined_min_size().x);
  EXPECT_GT(bigger->combined_min_size().y, line->combined_min_size().y);
}

TEST_F(Gui, EllipsisLabelCutsToItsWidth) {
  auto* l = add<Label>("Campeonato nacional de bola ocho", 20);
  l->set_ellipsis(true);
  l->set_rect({{0, 0}, {120, 30}});
  layout();
  ASSERT_EQ(l->lines().size(), 1u);
  EXPECT_LE(l->lines()[0].width, 120.01f);
  // The ellipsis character is three bytes in UTF-8, hence the 3. A text shorter than that would
  // make substr throw.
  EXPECT_EQ(l->lines()[0].text.substr(l->lines()[0].text.size() - 3), "…");
  // A label that can be cut asks for no width of its own, so it never forces its container wider.
  EXPECT_EQ(l->combined_min_size().x, 0);
}

TEST_F(Gui, TransformsAboutThePivot) {
  auto* c = add<ColorRect>();
  c->set_rect({{100, 100}, {200, 100}});
  c->set_pivot({100, 50});
  c->set_scale({2, 2});
  // The pivot is at (200, 150) on screen and stays put. Doubling the distances from it puts the
  // left edge at 200 - 200 = 0 and the top at 150 - 100 = 50.
  Rect2 g = c->global_rect();
  EXPECT_NEAR(g.pos.x, 0, 1e-3f);
  EXPECT_NEAR(g.pos.y, 50, 1e-3f);
  EXPECT_NEAR(g.size.x, 400, 1e-3f);
  // Back to 1 so that the rotation is measured alone.
  c->set_scale({1, 1});
  c->set_rotation(PI / 2);
  vec2 p = c->to_global({200, 50});  // the right-middle point turns to the bottom
  EXPECT_NEAR(p.x, 200, 1e-3f);
  // The point lies 100 to the right of the pivot. With y pointing down, a quarter turn moves it
  // 100 below: 150 + 100 = 250.
  EXPECT_NEAR(p.y, 250, 1e-3f);
  EXPECT_NEAR(glm::length(c->to_local(p) - vec2(200, 50)), 0, 1e-3f);
}

TEST_F(Gui, ModulateIsInherited) {
  auto* a = add<Control>();
  a->set_modulate(Color(1, 0.5f, 1, 0.5f));
  auto* b = a->make<Control>();
  b->set_alpha(0.5f);
  Color m = b->inherited_modulate();
  EXPECT_FLOAT_EQ(m.g, 0.5f);
  // Parent and child multiply: 0.5 * 0.5 = 0.25. The child sets only its alpha, so green stays at
  // the parent's 0.5.
  EXPECT_FLOAT_EQ(m.a, 0.25f);
}
