// The table view's camera values, dressing, framing, picking, markers and quality settings.
#include "game/view/table_view.h"

#include <cmath>
#include <limits>

#include "game/rooms.h"
#include "game/table_geometry.h"
#include "game/table_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_node.h"
#include "platform/render/viewport.h"
#include "view_fixture.h"

using brelvano::CameraView;
using brelvano::TableGeometry;
using brelvano::TableView;
using viewtest::ViewTest;

namespace {

// The eight corner points the play camera fits, projected, as a rectangle.
struct Box {
  bx::vec2 lo, hi;
  bx::vec2 size() const { return hi - lo; }
  bx::vec2 centre() const { return (lo + hi) * 0.5f; }
};
// Four corners at two heights make the eight points: a 1.31 by 0.75 outline at height 0.052 and a
// slightly smaller one at -0.1. Which of them is outermost on the screen depends on yaw and tilt,
// so all are projected.
Box projected_table(const TableView& view) {
  // The box starts inside out, so the first projected point replaces both corners.
  Box b{bx::vec2(1e9f), bx::vec2(-1e9f)};
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (auto [p, h] : {std::pair{bx::vec2(1.31f * sx, 0.75f * sy), 0.052f}, {bx::vec2(1.29f * sx, 0.74f * sy), -0.1f}}) {
        const bx::vec3 s = view.camera->project(TableGeometry::to_world(p, h), view.viewport_size());
        b.lo = glm::min(b.lo, bx::vec2(s));
        b.hi = glm::max(b.hi, bx::vec2(s));
      }
  return b;
}

bool finite(bx::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST(CameraViewTest, TakesCameraKeysWrappingTheYawAndClampingTheRest) {
  struct Case {
    const char* key;
    double value;
    // A pointer to member lets one table of cases read a different field in each row.
    float CameraView::*member;
    float expected;
  };
  // Yaw wraps into -180 up to but not including 180: 190 - 360 = -170, 725 - 720 = 5, and 180
  // itself becomes -180. Tilt is held to 36..90, zoom to 0.75..1.5, and height goes no lower than
  // -1. A NaN is not taken, so the tilt keeps its default of 58.
  const Case cases[] = {
      {"cam_yaw", 190, &CameraView::cam_yaw, -170},   {"cam_yaw", 180, &CameraView::cam_yaw, -180},
      {"cam_yaw", -190, &CameraView::cam_yaw, 170},   {"cam_yaw", 725, &CameraView::cam_yaw, 5},
      {"cam_tilt", 20, &CameraView::cam_tilt, 36},    {"cam_tilt", 95, &CameraView::cam_tilt, 90},
      {"cam_zoom", 3, &CameraView::cam_zoom, 1.5f},   {"cam_zoom", 0.1, &CameraView::cam_zoom, 0.75f},
      {"cam_height", -4, &CameraView::cam_height, -1}, {"cam_tilt", NAN, &CameraView::cam_tilt, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    // A new view for each case keeps one case's value from leaking into the next.
    CameraView v;
    v.take({{c.key, c.value}});
    EXPECT_NEAR(v.*(c.member), c.expected, 1e-4f);
  }
  CameraView v;
  // Keys that are not camera values are passed over and leave the view equal to a default one.
  v.take({{"cam_sense", 3.0}, {"fov", 90.0}});
  EXPECT_EQ(v, CameraView{});
}

TEST_F(ViewTest, LookFromSetsTheWantedValuesAndAlwaysTellsListeners) {
  auto* view = loop.root().make<TableView>();
  int told = 0;
  view->view_changed.connect([&] { ++told; });
  view->look_from({{"cam_yaw", 190.0}, {"cam_tilt", 20.0}});
  EXPECT_FLOAT_EQ(view->view().cam_yaw, -170.0f);
  EXPECT_FLOAT_EQ(view->view().cam_tilt, 36.0f);
  EXPECT_FLOAT_EQ(view->shown().cam_yaw, 0.0f);  // eases there
  // An unknown key changes no value, yet listeners are told, so the count reaches 2.
  view->look_from({{"unknown", 1.0}});
  EXPECT_EQ(told, 2);
  // Passing true skips the easing: the shown values equal the wanted ones before a frame has run.
  view->look_from({{"cam_zoom", 1.2}}, true);
  EXPECT_EQ(view->shown(), view->view());
  EXPECT_EQ(told, 3);
}

TEST_F(ViewTest, EasingTurnsTheShortWayRoundAndSettlesExactly) {
  auto* view = loop.root().make<TableView>();
  view->look_from({{"cam_yaw", 170.0}}, true);
  // From 170 to -170 is 20 degrees across the 180 seam but 340 back through 0, so on the short way
  // the absolute yaw never drops below 170.
  view->look_from({{"cam_yaw", -170.0}});
  float least = 180;
  // The loop ends on exact equality, so the easing has to land on the wanted value rather than
  // creep towards it. The 120 frames only keep a failure from looping for ever.
  for (int i = 0; i < 120 && view->shown() != view->view(); ++i) {
    frames(1);
    least = std::min(least, std::abs(view->shown().cam_yaw));
  }
  EXPECT_EQ(view->shown(), view->view());
  EXPECT_GE(least, 170.0f - 1e-3f) << "passed back through 0";
  // 16 per second: after 0.1 s about 80 % of the gap is gone.
  view->look_from({{"cam_tilt", 90.0}});
  frames(6);
  // Six frames are 0.1 s, so the exponent is 16 * 0.1 = 1.6 and the tilt should be near 58 + 32 *
  // 0.798 = 83.5.
  EXPECT_NEAR(view->shown().cam_tilt, 58.0f + 32.0f * (1.0f - std::exp(-1.6f)), 0.2f);
}

TEST_F(ViewTest, DressRebuildsOnlyWhatChanged) {
  auto* view = loop.root().make<TableView>();
  EXPECT_EQ(view->table_id(), "classic_club");
  EXPECT_EQ(view->room_id(), "royal_club");
  int dressed = 0;
  view->dressed.connect([&] { ++dressed; });
  auto* table = view->table();
  auto* room = view->room();
  view->dress("classic_club", "");
  view->dress("no_such_design", "");
  // Neither the design already shown nor an unknown one may rebuild anything. The pointer checks
  // show that the same table and room objects are still in place.
  EXPECT_EQ(dressed, 0);
  EXPECT_EQ(view->table(), table);
  EXPECT_EQ(view->room(), room);

  view->dress("luxury_palace");  // another design in the same room
  EXPECT_EQ(dressed, 1);
  EXPECT_EQ(view->room(), room);
  EXPECT_EQ(view->table()->design(), "luxury_palace");

  dressed = 0;
  view->dress("royal_gold");  // its own room is another
  // The signal comes once for each part rebuilt, so a new table together with a new room counts 2.
  // Listeners can therefore be called twice for one dress.
  EXPECT_EQ(dressed, 2);
  EXPECT_EQ(view->room_id(), "luxury_lounge");

  dressed = 0;
  view->dress("royal_gold", "rooftop");
  // The table's design is unchanged, so only the room is rebuilt.
  EXPECT_EQ(dressed, 1);
  EXPECT_EQ(view->room()->id, "rooftop");
  // The room's light look reached the lights and the environment.
  const auto& look = brelvano::Room::of("rooftop");
  EXPECT_EQ(view->environment().background_color, look.back);
  EXPECT_EQ(view->environment().fog_color, look.back);
  EXPECT_FLOAT_EQ(view->spot_light()->energy(), look.energy);
  EXPECT_EQ(view->fill_light()->color(), look.fill);
  EXPECT_FALSE(view->room()->far->visible());  // play mode
}

TEST_F(ViewTest, PlayCameraFitsTheTableIntoTheFreeArea) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  struct Case {
    float yaw, tilt;
  };
  // The angles include both tilt limits, 36 and 90, and turned tables, where the outline on the
  // screen is no longer symmetric.
  for (Case c : {Case{0, 58}, Case{35, 58}, Case{-120, 80}, Case{0, 36}, Case{90, 90}}) {
    SCOPED_TRACE(std::to_string(c.yaw) + " " + std::to_string(c.tilt));
    view->look_from({{"cam_yaw", c.yaw}, {"cam_tilt", c.tilt}}, true);
    const Box b = projected_table(*view);
    // The default insets leave 1070 x 610 with its top-left corner at (100, 92).
    const bx::vec2 free_size(1070, 610), free_centre(100 + 535, 92 + 305);
    // Only the tighter direction has to fill its side of the area; the other may have room to
    // spare. Hence the larger ratio must be 1, while each size is separately held within its
    // limit.
    const float fill = std::max(b.size().x / free_size.x, b.size().y / free_size.y);
    EXPECT_NEAR(fill, 1.0f, 0.01f);
    EXPECT_LE(b.size().x, free_size.x * 1.01f);
    EXPECT_LE(b.size().y, free_size.y * 1.01f);
    EXPECT_NEAR(b.centre().x, free_centre.x, 3.0f);
    EXPECT_NEAR(b.centre().y, free_centre.y, 3.0f);
  }
}

TEST_F(ViewTest, ZoomMovesAlongTheCentreRayAndHeightLifts) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  // With no keys the view stays at its defaults, and true places the camera there at once, which
  // makes it the base for the moves below.
  view->look_from({}, true);
  const bx::vec3 base = view->camera->position();
  const bx::Camera::Ray ray = view->camera->ray(bx::vec2(100 + 535, 92 + 305), {1280, 720});
  // Solves origin.y + t * direction.y = 0 for t, the distance from the camera down the ray to
  // height 0.
  const float to_ground = -ray.origin.y / ray.direction.y;
  struct Case {
    double zoom, height;
    float along, lift;
  };
  // The camera covers 1 - 1/zoom of the way to the ground: 1.5 gives 1/3 forward, 0.75 gives 1/3
  // back. Height is uneven, adding 2.4 at 1 but taking off 3.6 at -1.
  for (Case c : {Case{1.5, 0, 1.0f / 3, 0}, Case{0.75, 0, -1.0f / 3, 0}, Case{1.5, 1, 1.0f / 3, 2.4f},
                 Case{1, -1, 0, -3.6f}}) {
    SCOPED_TRACE(std::to_string(c.zoom) + " " + std::to_string(c.height));
    // Both keys are set in every case because the view keeps whatever a call does not mention.
    view->look_from({{"cam_zoom", c.zoom}, {"cam_height", c.height}}, true);
    const bx::vec3 moved = view->camera->position() - base;
    const bx::vec3 expected = ray.direction * to_ground * c.along + bx::vec3(0, c.lift, 0);
    EXPECT_NEAR(glm::distance(moved, expected), 0.0f, 0.01f);
  }
}

TEST_F(ViewTest, CameraKeepsItsPoseWhenNoAreaIsLeft) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  const bx::vec3 before = view->camera->position();
  // The insets are left, top, right, bottom. The first two sets overlap, 1400 of 1280 across and
  // 800 of 720 down; the third adds up to exactly 1280, a width of zero.
  for (TableView::Insets in : {TableView::Insets{700, 0, 700, 0}, TableView::Insets{0, 400, 0, 400},
                               TableView::Insets{640, 92, 640, 18}}) {
    view->set_insets(in);
    EXPECT_TRUE(finite(view->camera->position()));
    EXPECT_EQ(view->camera->position(), before);
  }
  // The insets still in force are far wider than 8 pixels, so here too no area is left, and even a
  // new yaw must not move the camera.
  bx::Viewport tiny({8, 600});
  view->set_viewport(&tiny);
  view->look_from({{"cam_yaw", 40.0}}, true);
  EXPECT_EQ(view->camera->position(), before);
}

TEST_F(ViewTest, PickFindsTheTablePointUnderTheScreenPoint) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  view->look_from({{"cam_yaw", 30.0}, {"cam_tilt", 50.0}}, true);
  for (bx::vec2 p : {bx::vec2(0, 0), bx::vec2(0.8f, -0.3f), bx::vec2(-1.0f, 0.5f)}) {
    // Points are projected at the height of a ball's centre, the plane pick works in. At a slanted
    // tilt, a point taken on the cloth would come back shifted.
    const bx::vec3 s = view->camera->project(TableGeometry::to_world(p, TableGeometry::BALL_RADIUS), {1280, 720});
    const bx::vec2 back = view->pick(bx::vec2(s));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  // Far above the picture the ray points up, over the horizon.
  view->look_from({{"cam_tilt", 36.0}}, true);
  const bx::vec2 sky = view->pick(bx::vec2(640, -3000));
  // A miss is reported as infinity in both coordinates, so callers have to test for it before
  // using the point.
  EXPECT_TRUE(std::isinf(sky.x) && std::isinf(sky.y));
}

TEST_F(ViewTest, MenuCameraDriftsAndShiftsForTheCoveredStrip) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  view->set_menu_mode(true);
  EXPECT_TRUE(view->room()->far->visible());
  EXPECT_FLOAT_EQ(view->camera->fov(), TableView::MENU_FOV);
  const bx::vec3 start = view->camera->position();
  EXPECT_NEAR(start.z, 30.0f, 1e-3f);
  EXPECT_NEAR(start.y, 9.6f, 1e-3f);
  frames(120);
  EXPECT_NE(view->camera->position(), start);
  // The look-at point sits in the middle of what the covered strip leaves.
  view->set_covered_right(400);
  // With 400 of 1280 pixels covered, 880 remain and their middle is at x = 440. The drifting
  // camera accounts for the wide tolerance of 8 pixels.
  const bx::vec3 s = view->camera->project(bx::vec3(0, 3.1f, 0), {1280, 720});
  EXPECT_NEAR(s.x, (1280 - 400) / 2.0f, 8.0f);
  // Setting the mode restarts the drift; play mode hides the far scenery.
  view->set_menu_mode(false);
  EXPECT_DOUBLE_EQ(view->running_time(), 0.0);
  EXPECT_FALSE(view->room()->far->visible());
  // The sideways shift for the covered strip belongs to the menu and must not stay on in play,
  // where the insets place the table.
  EXPECT_EQ(view->camera->offset(), bx::vec2(0));
}

TEST_F(ViewTest, QualityLevelsSetTheRenderSettings) {
  bx::Viewport vp({1280, 720});
  auto* view = loop.root().make<TableView>();
  view->set_viewport(&vp);
  struct Case {
    int level;
    bool menu, mobile, shared;
    int msaa, atlas, bits;
    bool shadow, glow, dof;
    float scale;
  };
  // Shadow maps take 32 bits at level 2, or at level 1 when shared is set. On mobile, level 1
  // glows only in the menu. Depth of field needs all three: level 2, the menu and no mobile.
  const Case cases[] = {
      {0, false, false, false, 0, 0, 0, false, false, false, 0.75f},
      {1, false, false, false, 2, 2048, 16, true, true, false, 1.0f},
      {1, false, false, true, 2, 2048, 32, true, true, false, 1.0f},
      {1, false, true, false, 2, 2048, 16, true, false, false, 1.0f},
      {1, true, true, false, 2, 2048, 16, true, true, false, 1.0f},
      {2, false, false, false, 4, 2048, 32, true, true, false, 1.0f},
      {2, true, false, false, 4, 2048, 32, true, true, true, 1.0f},
      {2, true, true, false, 4, 2048, 32, true, true, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " menu " << c.menu << " mobile " << c.mobile
                                    << " shared " << c.shared);
    // The flags and the mode are set before set_quality, since the settings depend on all of them
    // and not on the level alone.
    brelvano::Finish::mobile = c.mobile;
    brelvano::Finish::shared = c.shared;
    view->set_menu_mode(c.menu);
    view->set_quality(c.level);
    EXPECT_EQ(brelvano::Finish::level, c.level);
    EXPECT_EQ(vp.msaa(), c.msaa);
    EXPECT_EQ(vp.depth_prepass(), c.level == 0);
    EXPECT_EQ(vp.shadow_atlas_size(), c.atlas);
    // At level 0 there is no atlas, so its bit depth means nothing and is not compared.
    if (c.atlas) {
      EXPECT_EQ(vp.shadow_atlas_bits(), c.bits);
    }
    EXPECT_EQ(view->spot_light()->shadow(), c.shadow);
    EXPECT_FLOAT_EQ(view->spot_light()->specular(), c.shadow ? 0.04f : 0.0f);
    EXPECT_EQ(vp.environment().glow, c.glow);
    EXPECT_EQ(view->camera->dof().far_enabled, c.dof);
    // On mobile the scale follows from the picture's height as well as the level, so the scale
    // column does not apply.
    if (!c.mobile) {
      EXPECT_FLOAT_EQ(vp.render_scale(), c.scale);
    }
  }
}

TEST_F(ViewTest, PhonesRenderAFixedNumberOfLinesPerLevel) {
  brelvano::Finish::mobile = true;
  struct Case {
    int height, level;
    float scale;
  };
  // The scale is the level's line count over the height, at most 1. Level 1 gives 960 / 2400 =
  // 0.4, level 0 gives 648 / 1080 = 0.6 and level 2 gives 1080 / 1440 = 0.75. A 720-line screen at
  // level 2 stays at 1 and is not scaled up.
  for (Case c : {Case{2400, 1, 0.4f}, Case{1080, 0, 0.6f}, Case{1080, 2, 1.0f}, Case{720, 2, 1.0f},
                 Case{1440, 2, 0.75f}}) {
    SCOPED_TRACE(std::to_string(c.height) + " at " + std::to_string(c.level));
    bx::Viewport vp({c.height * 2, c.height});
    auto* view = loop.root().make<TableView>();
    view->set_viewport(&vp);
    view->set_quality(c.level);
    EXPECT_NEAR(vp.render_scale(), c.scale, 1e-4f);
    // The viewport ends with each pass, so the view must let go of it first; clearing the root
    // then removes the view before the next one is made.
    view->set_viewport(nullptr);
    loop.root().clear_children();
  }
}

TEST_F(ViewTest, PocketRingsShowAndPulseOnlyWithRingZero) {
  auto* view = loop.root().make<TableView>();
  struct Case {
    bool on;
    int chosen;
    std::array<bool, 6> shown;
    bool pulses;
  };
  // A choice of -1 shows all six rings, any other number just that one.
  const Case cases[] = {
      {true, -1, {true, true, true, true, true, true}, true},
      {true, 3, {false, false, false, true, false, false}, false},
      {true, 0, {true, false, false, false, false, false}, true},
      {false, -1, {false, false, false, false, false, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    view->show_pocket_choice(c.on, c.chosen);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(view->pocket_ring(i)->visible(), c.shown[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(view->pocket_ring(i)->scale(), bx::vec3(1)) << "reset on every call";
    }
    frames(7);
    // Ring 3 stands for all of them. With ring 0 chosen it is hidden and still changes scale,
    // while chosen itself it is shown and keeps still.
    const bx::vec3 s = view->pocket_ring(3)->scale();
    EXPECT_EQ(s.x != 1.0f, c.pulses);
    EXPECT_FLOAT_EQ(s.y, 1.0f);
    // The pulse widens a ring evenly in its own plane and leaves its thickness alone.
    EXPECT_FLOAT_EQ(s.x, s.z);
  }
}

TEST_F(ViewTest, SpotRingShowsAtThePointInItsColourAndWarmsUp) {
  auto* view = loop.root().make<TableView>();
  auto* ring = view->spot_ring();
  view->show_spot(true, bx::vec2(0.3f, -0.2f), false);
  EXPECT_TRUE(ring->visible());
  // The ring lies 0.004 above the cloth in table units, at the given point.
  EXPECT_EQ(ring->position(), TableGeometry::to_world(bx::vec2(0.3f, -0.2f), 0.004f));
  EXPECT_EQ(std::get<bx::Color>(*ring->material_override()->get("albedo")), bx::Color::rgb8(0xff5a47));
  view->show_spot(true, bx::vec2(0), true);
  EXPECT_EQ(std::get<bx::Color>(*ring->material_override()->get("albedo")), bx::Color::rgb8(0xffb62e));
  view->show_spot(false);
  EXPECT_FALSE(ring->visible());

  bx::spawn(view, view->warm_up());
  EXPECT_TRUE(ring->visible());
  // The ring really is visible during the warm-up, but at a thousandth of its size. Both the scale
  // and the hidden state have to be put back afterwards.
  EXPECT_FLOAT_EQ(ring->scale().x, 0.001f);
  frames(2);
  EXPECT_TRUE(ring->visible());
  frames(2);
  EXPECT_FALSE(ring->visible()) << "back to what show_spot asked for";
  EXPECT_EQ(ring->scale(), bx::vec3(1));

  // A caller that goes away mid-way still leaves the ring as asked.
  {
    // The warm-up runs on behalf of this node and ends with it after one frame, before its normal
    // finish. The tiny scale must be undone even then, or the spot asked for here would stay too
    // small to see.
    auto owner = std::make_unique<bx::Node>();
    view->show_spot(true, bx::vec2(0));
    bx::spawn(owner.get(), view->warm_up());
    frames(1);
  }
  frames(1);
  EXPECT_TRUE(ring->visible());
  EXPECT_EQ(ring->scale(), bx::vec3(1));
}
