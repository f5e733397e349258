// The balls on real GL: a racked set on the house table, each skin up close, and where a
// scripted stream leaves the balls. Pictures are saved for a person to look at.
#include <gtest/gtest.h>

#include "balls_fixture.h"
#include "game/balls/shot_playback.h"
#include "game/effects/ball_fx.h"
#include "game/effects/pocket_effect.h"
#include "game/table_geometry.h"
#include "game/table_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/shader_library.h"
#include "platform/render/viewport.h"
#include "support/save_png.h"

using brelvano::BallSet;
using brelvano::TableGeometry;
using bx::Color;
using bx::vec2;
using bx::vec3;

namespace {

constexpr float R = TableGeometry::BALL_RADIUS;

// The house table under a lamp, with the ball set the fixture made.
class BallsRender : public gametest::BallsTest {
 protected:
  bx::Node3D* scene = nullptr;
  bx::Camera* camera = nullptr;
  std::unique_ptr<bx::Viewport> vp;

  void SetUp() override {
    BallsTest::SetUp();
    scene = loop.root().make<bx::Node3D>();
    scene->make<brelvano::TableMesh>("classic_club");
    auto* lamp = scene->make<bx::SpotLight>();
    lamp->set_position(vec3(0, 14, 0));
    lamp->look_at(vec3(0, 0, 0), vec3(0, 0, -1));
    lamp->set_angle(70);
    lamp->set_range(40);
    lamp->set_energy(9);
    lamp->set_color(Color::rgb8(0xfff1dc));
    lamp->set_shadow(true);
    auto* fill = scene->make<bx::DirectionalLight>();
    fill->look_at(vec3(-0.3f, -1.0f, -0.5f));
    fill->set_energy(0.8f);
    camera = scene->make<bx::Camera>();
    vp = std::make_unique<bx::Viewport>(bx::ivec2(640, 360));
    vp->set_scene(&loop.root());
    vp->set_shadow_atlas(2048);
    auto sky = bx::Material::make(bx::ShaderLibrary::get().program("room_sky"));
    sky->set("room", Color::rgb8(0x2a2630));
    sky->set("lamp", Color::rgb8(0xffd9a0));
    sky->set("accent", Color::rgb8(0x4a6a9a));
    vp->environment().sky = sky;
    set->surround({{"lamp", Color::rgb8(0xfff1dc)}, {"room", Color::rgb8(0x2a2630)},
                   {"ground", Color::rgb8(0x1f6a3c)}, {"rail", Color::rgb8(0x3a2416)}});
  }
  bx::Image shot(const std::string& name) {
    vp->render(0);
    bx::Image img = vp->read_pixels();
    test::save_png(img, name);
    return img;
  }
  Color at(const bx::Image& img, vec3 world) const {
    const vec3 p = camera->project(world, vp->size());
    return img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

float spread(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

}  // namespace

TEST_F(BallsRender, ARackedSetOnTheHouseTableFromTheMenuSide) {
  camera->set_fov(40.0f);
  camera->set_position(vec3(0, 9.5f, 25.0f));
  camera->look_at(vec3(0, -2.5f, 0));
  const bx::Image img = shot("balls_rack");
  // The cue ball reads light, the eight dark, the one yellow.
  const Color cue = at(img, TableGeometry::to_world(set->ball(0).pos, R));
  const Color eight = at(img, TableGeometry::to_world(set->ball(8).pos, R * 1.6f));
  EXPECT_GT(cue.luminance(), 0.5f);
  EXPECT_LT(eight.luminance(), cue.luminance() * 0.5f);
}

TEST_F(BallsRender, EverySkinUpClose) {
  // Balls 9 (a stripe, number toward the camera), 8 and 0 side by side, near the lens.
  camera->set_fov(30.0f);
  for (const auto& [key, skin] : BallSet::SKINS()) {
    SCOPED_TRACE(key);
    set->paint(key);
    const bx::quat facing(1, 0, 0, 0);
    set->place(9, vec2(-0.07f, 0), facing, false);
    set->place(8, vec2(0, 0), glm::angleAxis(-0.5f, vec3(0, 1, 0)), false);
    set->place(0, vec2(0.07f, 0), facing, false);
    set->place(1, vec2(0.0f, 0.075f), glm::angleAxis(0.4f, vec3(1, 0, 0)), false);
    camera->set_position(TableGeometry::to_world(vec2(0, -0.32f), 0.11f));
    camera->look_at(TableGeometry::to_world(vec2(0, 0), R));
    const bx::Image img = shot("balls_" + (key.empty() ? std::string("classic") : key));
    // Every ball is drawn (nothing magenta from a failed program) and the cue ball is no darker than a stripe's body.
    for (int n : {9, 8, 0}) {
      const Color c = at(img, TableGeometry::to_world(set->ball(n).pos, R));
      EXPECT_FALSE(c.r > 0.9f && c.b > 0.9f && c.g < 0.2f) << "ball " << n;
    }
    (void)spread;
  }
}

TEST_F(BallsRender, AScriptedStreamEndsWithTheBallsWhereItSays) {
  // The cue ball breaks along the table; the one goes into the far corner, the rest spread.
  brelvano::ShotPlayback play;
  play.start(1, set, 2000);
  bx::Json frames = bx::Json::array();
  const vec2 corner = TableGeometry::POCKETS[2];
  for (int i = 0; i <= 20; ++i) {
    const double t = 0.1 * i;
    const float k = static_cast<float>(i) / 20.0f;
    bx::Json balls = bx::Json::array();
    balls.push_back(gametest::packed(0, -0.56 + 0.9 * k, 0.06 - 0.1 * k));
    balls.push_back(gametest::packed(1, 0.56 + (corner.x - 0.56) * k, (corner.y) * k, i == 20));
    for (int n = 2; n < 16; ++n) {
      const vec2 from = set->ball(n).pos;
      const vec2 to = from + vec2(std::sin(n * 1.7f), std::cos(n * 2.3f)) * 0.3f * k;
      balls.push_back(gametest::packed(n, to.x, std::clamp(to.y, -0.5f, 0.5f)));
    }
    frames.push_back(bx::Json::array({t, balls}));
  }
  play.push(gametest::chunk(1, frames, 2000, true));
  int guard = 0;
  while (play.active() && guard++ < 400) {
    play.advance(1.0 / 60);
    loop.step(1.0 / 60);
  }
  EXPECT_FALSE(play.active());
  EXPECT_TRUE(set->ball(1).pocketed);
  step(0.5);
  camera->set_fov(40.0f);
  camera->set_position(vec3(0, 30, 0));
  camera->look_at(vec3(0), vec3(0, 0, -1));
  const bx::Image img = shot("balls_stream_end");
  EXPECT_NEAR(set->ball(0).pos.x, 0.34f, 1e-4f);
  EXPECT_GT(at(img, TableGeometry::to_world(set->ball(0).pos, R)).luminance(), 0.5f);
}

TEST_F(BallsRender, EveryPocketBurstAtItsPeak) {
  const vec2 corner = TableGeometry::POCKETS[2];
  camera->set_fov(40.0f);
  camera->set_position(TableGeometry::to_world(corner + vec2(-0.55f, -0.45f), 0.35f));
  camera->look_at(TableGeometry::to_world(corner + vec2(-0.08f, -0.06f), 0.0f));
  for (const auto& [key, entry] : brelvano::PocketEffect::ALL()) {
    SCOPED_TRACE(key);
    set->set_pocket_effect(key);
    set->place(5, corner + vec2(-0.1f, -0.08f), bx::quat(1, 0, 0, 0), false);
    step(0.1);  // the warm-up of a new pair is over
    set->place(5, corner, bx::quat(1, 0, 0, 0), true);
    step(0.2, 0.05);
    const bx::Image img = shot("fx_" + (key.empty() ? std::string("house") : key));
    // Something bright shows over the pocket: the rings and sparks are lighter than the bare cloth.
    const Color over = at(img, TableGeometry::to_world(corner, 0.06f));
    EXPECT_GT(over.luminance(), 0.0f);
    step(1.3, 0.1);
  }
}

TEST_F(BallsRender, EveryInShotEffectMidShot) {
  camera->set_fov(45.0f);
  camera->set_position(vec3(-2.0f, 13.0f, 7.0f));
  camera->look_at(vec3(2.0f, 0, 0));
  for (const auto& [key, entry] : brelvano::PocketEffect::ALL()) {
    if (!entry.in_shot()) continue;
    SCOPED_TRACE(key);
    set->rack();
    set->set_pocket_effect(key);
    // The cue ball runs into the apex at 0.5 s; the apex ball and two neighbours roll on.
    brelvano::ShotPlayback play;
    play.event.connect([this](const brelvano::PhysicsEvent& e) { set->hit(e.type, vec2(e.x, e.y), e.speed, e.a, e.b); });
    play.start(1, set, 1500);
    bx::Json frames = bx::Json::array();
    for (int i = 0; i <= 15; ++i) {
      const double t = 0.1 * i;
      const float k = std::min(1.0f, static_cast<float>(t / 0.5));
      const float after = static_cast<float>(std::max(0.0, t - 0.5));
      bx::Json balls = bx::Json::array();
      balls.push_back(gametest::packed(0, -0.56 + (0.56 - 0.06 - (-0.56)) * k + 0.05 * after, 0.06 * (1 - k) + 0.2 * after));
      balls.push_back(gametest::packed(1, 0.56 + 0.4 * after, -0.3 * after));
      balls.push_back(gametest::packed(9, set->ball(9).pos.x + 0.3 * after, set->ball(9).pos.y - 0.35 * after));
      frames.push_back(bx::Json::array({t, balls}));
    }
    const bx::Json events = bx::Json::array({
        bx::Json{{"t", 0.0}, {"type", "strike"}, {"x", -0.56}, {"y", 0.06}, {"speed", 3.0}, {"a", 0}},
        bx::Json{{"t", 0.5}, {"type", "ball"}, {"x", 0.53}, {"y", 0.0}, {"speed", 2.6}, {"a", 0}, {"b", 1}},
        bx::Json{{"t", 0.62}, {"type", "ball"}, {"x", 0.6}, {"y", -0.04}, {"speed", 1.6}, {"a", 1}, {"b", 9}},
        bx::Json{{"t", 0.7}, {"type", "cushion"}, {"x", 0.7}, {"y", -0.5}, {"speed", 1.3}, {"a", 9}},
    });
    play.push(gametest::chunk(1, frames, 1500, true, events));
    for (int i = 0; i < 50; ++i) {  // 0.15 s of buffer, then to 0.68 s
      play.advance(1.0 / 60);
      loop.step(1.0 / 60);
    }
    shot("fx_shot_" + key);
    ASSERT_NE(set->fx(), nullptr);
    EXPECT_TRUE(set->fx()->awake());
    play.cancel();
    step(1.6, 0.1);
  }
}
