/*
 * Checks the studio that pictures a store item: its camera, lights, quality settings, mounting of
 * each kind, framing and transparent output. Tests that need a picture make the stage under the
 * loop's root, mount an item, aim the camera with pose or look, switch rendering on, step frames
 * and then read the pixels. Tests that only read geometry or settings keep the stage as a local
 * and step no frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/balls/ball_set.h"
#include "game/cues/cue_model.h"
#include "game/stage/item_stage.h"
#include "game/stage/trophy.h"
#include "game/table_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_node.h"
#include "platform/render/viewport.h"
#include "stage_fixture.h"
#include "support/save_png.h"

using brelvano::ItemDesign;
using brelvano::ItemStage;

namespace {

// One kind with the exposure its mount must set and the arguments for look. The cue's row leaves
// angle, distance and target at zero because pose frames it instead.
struct StageCase {
  std::string kind;
  std::string model;
  float exposure;
  bx::vec2 angle;
  float distance;
  bx::vec3 target;
};

}  // namespace

class ItemStageTest : public stagetest::StageTest {};

TEST_F(ItemStageTest, IsBuiltAsAStudioThatDrawsNothingUntilSwitchedOn) {
  auto* stage = loop.root().make<ItemStage>();
  EXPECT_FLOAT_EQ(stage->camera()->fov(), 26.0f);
  EXPECT_FLOAT_EQ(stage->camera()->near_plane(), 0.05f);
  EXPECT_FLOAT_EQ(stage->camera()->far_plane(), 200.0f);
  const bx::Environment& env = stage->viewport().environment();
  EXPECT_EQ(env.sky_size, 128);
  EXPECT_FLOAT_EQ(env.ambient_energy, 2.4f);
  EXPECT_FLOAT_EQ(env.exposure, 1.25f);
  EXPECT_TRUE(stage->viewport().transparent_background());
  EXPECT_EQ(stage->viewport().msaa(), 4);
  // The key light comes from above, in front and from the left; the rim from behind on the right.
  const bx::vec3 key = stage->key_light()->direction();
  EXPECT_LT(key.y, 0);
  EXPECT_GT(key.x, 0);
  EXPECT_LT(key.z, 0);
  const bx::vec3 rim = stage->rim_light()->direction();
  EXPECT_LT(rim.x, 0);
  EXPECT_GT(rim.z, 0);
  // Rendering starts switched off, so these three frames must leave the count at 0; the two after
  // the switch add one render each.
  frames(3);
  EXPECT_EQ(stage->renders(), 0u);
  stage->set_rendering(true);
  frames(2);
  EXPECT_EQ(stage->renders(), 2u);
}

TEST_F(ItemStageTest, QualityLevelAtConstructionSetsSamplesAndScale) {
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    // The level has to be set before the stage is constructed, since that is when it is read.
    brelvano::Finish::set_level(level);
    ItemStage stage;
    EXPECT_EQ(stage.viewport().msaa(), level == 0 ? 0 : level == 1 ? 2 : 4);
    EXPECT_FLOAT_EQ(stage.viewport().render_scale(), level == 0 ? 0.75f : 1.0f);
    // Raising the level afterwards must not reach the existing stage: one built at level 0 keeps
    // its 0 samples.
    brelvano::Finish::set_level(2);
    EXPECT_EQ(stage.viewport().msaa(), level == 0 ? 0 : level == 1 ? 2 : 4);
  }
}

TEST_F(ItemStageTest, MountsEachKindAndDrawsItOnATransparentPicture) {
  const StageCase cases[] = {
      {"CUE", "dragon_fury", 1.15f, {0, 0}, 0, {}},
      {"TABLE", "", 1.15f, {-0.5f, 0.45f}, 40, {0, -1, 0}},
      {"BALLS", "", 0.8f, {-0.5f, 0.45f}, 4.6f, {0, 0.1f, 0}},
      {"EFFECT", "flames", 1.15f, {-0.5f, 0.45f}, 6.4f, {0, 0.1f, 0}},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* stage = loop.root().make<ItemStage>();
    stage->mount(c.kind, ItemDesign{.model = c.model});
    EXPECT_FLOAT_EQ(stage->viewport().environment().exposure, c.exposure);
    EXPECT_GT(stage->pivot()->child_count(), 0);
    if (c.kind == "CUE") stage->pose("CUE");
    else stage->look(c.angle, c.distance, c.target);
    stage->set_rendering(true);
    // 21 frames of 1/60 s put the effect's clock at 0.35 s; the still kinds need just enough
    // frames to be drawn.
    frames(c.kind == "EFFECT" ? 21 : 2);  // the effect at the height of its burst
    const bx::Image img = stage->read_pixels();
    ASSERT_EQ(img.width(), 560);
    // The effect's felt disc fills its picture; everything else stands on nothing.
    if (c.kind != "EFFECT") { EXPECT_EQ(img.rgba8(0, 0) & 0xff, 0u) << "the corner is transparent"; }
    EXPECT_GT(stagetest::coverage(img), 0.03);
    std::string name = c.kind;
    for (char& ch : name) ch = static_cast<char>(std::tolower(ch));
    test::save_png(stagetest::on_well(img), "stage_" + name);
    // The free is deferred, so a frame is stepped to be rid of this stage before the next case
    // builds its own.
    stage->queue_free();
    frames(1);
  }
}

TEST_F(ItemStageTest, MountFreesWhatHungOnThePivotAtOnceAndAnOtherKindLeavesItEmpty) {
  auto* stage = loop.root().make<ItemStage>();
  stage->mount("CUE", {});
  ASSERT_EQ(stage->pivot()->child_count(), 1);
  // The weak reference turns false once the node is destroyed. No frame runs between the second
  // mount and the check, so a deferred free would be caught here.
  bx::Weak<bx::Node> cue = stage->pivot()->child(0);
  stage->mount("AVATAR", {});
  EXPECT_FALSE(cue) << "freed at once, not at the frame's end";
  EXPECT_EQ(stage->pivot()->child_count(), 0);
  // An unhandled kind still moves the exposure from the 1.25 of construction to the 1.15 shared by
  // the kinds other than BALLS.
  EXPECT_FLOAT_EQ(stage->viewport().environment().exposure, 1.15f);
}

TEST_F(ItemStageTest, CueHangsByItsMiddleAndTableIsRaisedToItsCloth) {
  ItemStage stage;
  stage.mount("CUE", ItemDesign{.model = "no_such_cue"});
  auto* cue = dynamic_cast<brelvano::CueModel*>(stage.pivot()->child(0));
  ASSERT_TRUE(cue);
  // An unknown model falls back to the house cue instead of leaving the pivot empty.
  EXPECT_EQ(cue->model(), "house");
  // Lowering the model by half its scaled length brings its middle onto the pivot, so turning the
  // pivot swings both ends equally.
  EXPECT_NEAR(cue->position().y, -brelvano::CueModel::LENGTH * brelvano::CueModel::S / 2, 1e-3);
  stage.mount("TABLE", ItemDesign{.model = "not_a_table"});
  ASSERT_EQ(stage.pivot()->child_count(), 2);
  // Table and balls are separate children, so both need the same lift or the balls would leave the
  // cloth.
  for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(dynamic_cast<bx::Node3D*>(stage.pivot()->child(i))->position().y, 3.6f);
  EXPECT_TRUE(dynamic_cast<brelvano::TableMesh*>(stage.pivot()->child(0)));
  EXPECT_TRUE(dynamic_cast<brelvano::BallSet*>(stage.pivot()->child(1)));
}

TEST_F(ItemStageTest, CuePoseLaysTheButtNearTheViewerAtTheLowerLeft) {
  ItemStage stage;
  stage.mount("CUE", {});
  stage.pose("CUE");
  // The pivot's +y runs toward the butt. After the pose it points left (-x), down (-y) and toward
  // the viewer (+z).
  const bx::vec3 up = stage.pivot()->rotation() * bx::vec3(0, 1, 0);
  EXPECT_NEAR(glm::length(up - glm::normalize(bx::vec3(-0.66f, -0.3f, 0.69f))), 0, 1e-4);
  // The direction of +y alone leaves the spin about the cue open; a level x axis settles it.
  const bx::vec3 x = stage.pivot()->rotation() * bx::vec3(1, 0, 0);
  EXPECT_NEAR(x.y, 0, 1e-4) << "the cue's side axis stays level";
  const bx::ivec2 size{560, 300};
  // Projected y grows downward and z grows with depth, so the butt's larger y means lower in the
  // picture and its smaller z means nearer.
  const bx::vec3 butt = stage.camera()->project(up * 6.93f, size);
  const bx::vec3 tip = stage.camera()->project(-up * 6.93f, size);
  EXPECT_LT(butt.x, tip.x);
  EXPECT_GT(butt.y, tip.y);
  EXPECT_LT(butt.z, tip.z) << "the butt is nearer";
  // Other kinds leave pivot and camera alone.
  const bx::vec3 before = stage.camera()->position();
  stage.pose("TABLE");
  EXPECT_EQ(stage.camera()->position(), before);
}

TEST_F(ItemStageTest, LookPlacesTheCameraOnASphereAboutTheTarget) {
  ItemStage stage;
  stage.look({0, 0}, 7);
  EXPECT_NEAR(glm::length(stage.camera()->position() - bx::vec3(0, 0, 7)), 0, 1e-5);
  stage.look({1.2f, 0.3f}, 5, {1, 2, 3});
  const bx::vec3 p = stage.camera()->position();
  EXPECT_NEAR(glm::distance(p, bx::vec3(1, 2, 3)), 5, 1e-4);
  // The second angle is the pitch in radians: 5 * sin(0.3) is about 1.48 above the target's height
  // of 2.
  EXPECT_NEAR(p.y - 2, 5 * std::sin(0.3f), 1e-4);
  const bx::vec3 ahead = stage.camera()->rotation() * bx::vec3(0, 0, -1);
  EXPECT_NEAR(glm::length(ahead - glm::normalize(bx::vec3(1, 2, 3) - p)), 0, 1e-4);
}

TEST_F(ItemStageTest, TrophyStandsOnItsFootAndIsLitAtTheStudiosFirstExposure) {
  auto* stage = loop.root().make<ItemStage>();
  // The trophy goes straight onto the pivot without mount, which is why the exposure stays at the
  // 1.25 of construction.
  auto* trophy = stage->pivot()->make<brelvano::Trophy>();
  trophy->set_position({0, -1.3f, 0});
  EXPECT_EQ(trophy->child_count(), 5);  // cup, two handles, foot, star
  stage->look({0, 0.16f}, 7);
  EXPECT_FLOAT_EQ(stage->viewport().environment().exposure, 1.25f);
  stage->set_rendering(true);
  frames(2);
  const bx::Image img = stage->read_pixels();
  EXPECT_GT(stagetest::coverage(img), 0.05);
  EXPECT_EQ(img.rgba8(0, 0) & 0xff, 0u);
  test::save_png(stagetest::on_well(img), "stage_trophy");
}
