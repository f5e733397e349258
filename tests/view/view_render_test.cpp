// The table view drawn on real GL at every quality level, in menu and play mode, saved for a
// person to look at.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "game/rooms.h"
#include "game/table_designs.h"
#include "game/table_geometry.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "game/balls/ball_set.h"
#include "game/view/sharp_sign.h"
#include "game/view/table_view.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/text_label.h"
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
  // Aimed at the rack's apex a little off centre, with the cue drawn back.
  const bx::vec2 cue_ball(TableGeometry::HEAD_STRING_X, 0.06f);
  const bx::vec2 dir = glm::normalize(bx::vec2(0.56f, 0.02f) - cue_ball);
  // The three levels side by side, level 0 on the left, so what a level changes can be seen.
  bx::Image levels(3 * 1280, 720);
  for (int level = 0; level <= 2; ++level) {
    SCOPED_TRACE(level);
    view->set_quality(level);
    view->set_menu_mode(false);
    view->guide->draw(cue_ball, dir, view->balls->balls(), {});
    view->cue->aim(cue_ball, dir, 0.6f, bx::vec2(0), view->balls->balls());
    frames(60);
    vp.render(0);
    const bx::Image img = vp.read_pixels();
    test::save_png(img, "view_play_" + std::to_string(level));
    for (int y = 0; y < img.height(); ++y)
      std::copy_n(img.data() + static_cast<std::size_t>(y) * img.width() * 4, static_cast<std::size_t>(img.width()) * 4,
                  levels.data() + (static_cast<std::size_t>(y) * levels.width() + static_cast<std::size_t>(level) * 1280) * 4);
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
  test::save_png(levels, "view_levels");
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

TEST_F(ViewTest, SharpSignRedrawsTheLogoWordsOnlyWhileDepthOfFieldIsOn) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  view->set_quality(2);
  view->set_menu_mode(false);
  bx::Canvas canvas;
  EXPECT_FALSE(view->sign->visible());
  view->sign->record(canvas, vp.size());
  EXPECT_TRUE(canvas.vertices().empty());

  view->set_menu_mode(true);
  ASSERT_TRUE(view->sign->visible());
  view->sign->record(canvas, vp.size());
  ASSERT_FALSE(canvas.vertices().empty());
  // The words are centred where their labels stand: the middle of everything drawn lies
  // between the two projected centres.
  bx::vec2 lo(1e9f), hi(-1e9f);
  for (const auto& v : canvas.vertices()) {
    lo = glm::min(lo, v.pos);
    hi = glm::max(hi, v.pos);
  }
  const auto parts = view->sign_parts();
  ASSERT_EQ(parts.size(), 2u);
  const bx::vec3 a = view->camera->project(parts[0]->global_position(), vp.size());
  const bx::vec3 b = view->camera->project(parts[1]->global_position(), vp.size());
  EXPECT_NEAR((lo.y + hi.y) / 2, (a.y + b.y) / 2, 6.0f);
  EXPECT_LT(lo.x, a.x);
  EXPECT_GT(hi.x, b.x);
  // Drawn over the blurred picture, the words come out sharp: more contrast across them.
  vp.render(0);
  const bx::Image blurred = vp.read_pixels();
  vp.target().bind();
  view->sign->render(vp.size());
  const bx::Image sharp = vp.read_pixels();
  test::save_png(sharp, "view_menu_sign");
  auto contrast = [&](const bx::Image& img) {
    float sum = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x + 1 < static_cast<int>(hi.x); ++x)
        sum += std::abs(img.pixel(x + 1, y).r - img.pixel(x, y).r);
    return sum;
  };
  EXPECT_GT(contrast(sharp), contrast(blurred) * 1.5f);
  view->set_quality(1);
  EXPECT_FALSE(view->sign->visible());
}

TEST_F(ViewTest, MarkersShowOnThePocketsAndUnderTheHand) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  view->set_quality(2);
  view->look_from({{"cam_yaw", 20.0}, {"cam_tilt", 70.0}}, true);
  view->show_pocket_choice(true);
  const bx::vec2 hand(-0.7f, -0.3f);
  view->show_spot(true, hand, false);
  vp.render(0);
  const bx::Image img = vp.read_pixels();
  test::save_png(img, "view_play_markers");
  // Each ring's rim reads amber; the hand ring, red.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const float rim = TableGeometry::hole_radius(i) + 0.018f;
    const bx::vec2 p = TableGeometry::POCKETS[static_cast<std::size_t>(i)];
    const bx::vec2 toward = glm::normalize(-p);  // the rim's side facing the table
    const bx::Color c = at(img, *view, p + toward * rim, 0.056f);
    EXPECT_GT(c.r, 0.8f);
    EXPECT_GT(c.r, c.b + 0.4f);
  }
  const bx::Color red = at(img, *view, hand + bx::vec2(0.0485f, 0), 0.004f);
  EXPECT_GT(red.r, red.g + 0.3f);
}

namespace {

// Pixels whose colour differs by more than one step in any channel.
int differing_pixels(const bx::Image& a, const bx::Image& b) {
  int n = 0;
  const std::size_t bytes = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height()) * 4;
  for (std::size_t i = 0; i < bytes; i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.data()[i + c]) - int(b.data()[i + c])) > 1) {
        ++n;
        break;
      }
  return n;
}

// The view's picture drawn with the cloth hiding the floor, and without.
std::pair<bx::Image, bx::Image> with_and_without_occluder(bx::Viewport& vp) {
  const auto box = vp.occluder();
  vp.render(0);
  bx::Image with = vp.read_pixels();
  vp.set_occluder(std::nullopt);
  vp.render(0);
  bx::Image without = vp.read_pixels();
  vp.set_occluder(box);
  return {std::move(with), std::move(without)};
}

}  // namespace

TEST_F(ViewTest, TheClothLeavesTheFloorUndrawnBehindItWithoutChangingAPixel) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  ASSERT_TRUE(vp.occluder().has_value());
  // Every design in play mode, from the default camera and from low and turned.
  view->set_quality(1);
  view->set_menu_mode(false);
  for (const auto& [id, design] : brelvano::TableDesigns::ALL()) {
    SCOPED_TRACE(id);
    view->dress(id, "royal_club");
    for (const double tilt : {58.0, 36.0}) {
      SCOPED_TRACE(tilt);
      view->look_from({{"cam_tilt", tilt}, {"cam_yaw", tilt == 36.0 ? 35.0 : 0.0}, {"cam_height", -1.0}}, true);
      const auto [with, without] = with_and_without_occluder(vp);
      EXPECT_EQ(differing_pixels(with, without), 0);
    }
  }
  // Every room in menu mode at the top level (glow and depth of field on).
  view->set_quality(2);
  view->set_menu_mode(true);
  for (const brelvano::RoomEntry& room : brelvano::Room::ALL) {
    SCOPED_TRACE(room.key);
    view->dress("classic_club", room.key);
    const auto [with, without] = with_and_without_occluder(vp);
    EXPECT_EQ(differing_pixels(with, without), 0);
  }
}
