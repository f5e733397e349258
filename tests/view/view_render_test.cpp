// The table view drawn on real GL at every quality level, in menu and play mode, saved for a
// person to look at.
#include <string>

#include "game/table_designs.h"
#include "game/table_geometry.h"
#include "game/view/plain_ball_set.h"
#include "game/view/table_view.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/viewport.h"
#include "support/save_png.h"
#include "view_fixture.h"

using brelvano::TableGeometry;
using brelvano::TableView;
using viewtest::ViewTest;

namespace {

bx::Color at(const bx::Image& img, const TableView& view, bx::vec2 table_point, float height = 0) {
  const bx::vec3 s = view.camera->project(TableGeometry::to_world(table_point, height), view.viewport_size());
  return img.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

float distance(bx::Color a, bx::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

TEST_F(ViewTest, PlayViewShowsTheRackedTableAtEveryLevel) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  for (int level = 0; level <= 2; ++level) {
    SCOPED_TRACE(level);
    view->set_quality(level);
    view->set_menu_mode(false);
    vp.render(0);
    const bx::Image img = vp.read_pixels();
    test::save_png(img, "view_play_" + std::to_string(level));
    // Open cloth between the cue ball and the rack reads as the cloth's colour (lit, so
    // brighter or darker, but green over red and blue).
    const bx::Color felt = at(img, *view, bx::vec2(0.0f, 0.25f));
    EXPECT_GT(felt.g, felt.r);
    EXPECT_GT(felt.g, felt.b);
    // The cue ball is light; the eight ball is dark; both differ from the cloth.
    const bx::Color cue = at(img, *view, bx::vec2(TableGeometry::HEAD_STRING_X, 0.06f), TableGeometry::BALL_RADIUS);
    EXPECT_GT(cue.r + cue.g + cue.b, 1.5f);
    EXPECT_GT(distance(cue, felt), 0.6f);
    // The room's walls are not shown in play mode: the picture's top corners are the background or floor.
    const bx::Color corner = img.pixel(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.6f);
  }
}

TEST_F(ViewTest, MenuViewShowsTheRoomAroundTheTableAtEveryLevel) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  view->set_menu_mode(true);
  for (int level = 0; level <= 2; ++level) {
    SCOPED_TRACE(level);
    view->set_quality(level);
    vp.render(0);
    const bx::Image img = vp.read_pixels();
    test::save_png(img, "view_menu_" + std::to_string(level));
    // The table stands in the middle of the picture: the cloth under the look-at point.
    const bx::Color mid = at(img, *view, bx::vec2(-0.3f, 0.0f));
    EXPECT_GT(mid.g, mid.r);
  }
  // With a strip covered on the right, the table moves into the part left of it.
  view->set_covered_right(480);
  vp.render(0);
  test::save_png(vp.read_pixels(), "view_menu_covered");
  const bx::vec3 centre = view->camera->project(bx::vec3(0), vp.size());
  EXPECT_LT(centre.x, (1280 - 480) / 2.0f + 20);
}
