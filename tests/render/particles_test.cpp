/*
 * Checks how ParticleEmitter spawns, moves, ages and draws its particles. The first three tests
 * hang an emitter in the loop's tree and let loop.step() move time on; the last builds its own
 * tree and calls advance() by hand before each render. Settings are in place before restart() or
 * set_emitting() begins emission, and the expected counts and speeds follow from them.
 */
#include <gtest/gtest.h>

#include "platform/base/loop.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/viewport.h"
#include "render_fixture.h"

using namespace bx;

namespace {

class Particles : public test::RenderTest {};

// A one-shot burst as the pocket bursts use it: nearly all at once, upward, under gravity.
ParticleEmitter* burst(Node& parent, int n) {
  auto* e = parent.make<ParticleEmitter>();
  e->amount = n;
  e->one_shot = true;
  e->explosiveness = 0.92f;
  e->lifetime = 0.75f;
  e->emission_radius = 0.35f;
  e->spread = 48;
  e->speed_min = 2.3f;
  e->speed_max = 5.2f;
  e->gravity = {0, -11, 0};
  return e;
}

TEST_F(Particles, BurstSpawnsAllThenEachDiesAtItsLifetime) {
  auto* e = burst(loop.root(), 46);
  e->restart();
  // The emission window is 8 % of the lifetime: 0.06 s.
  loop.step(0.03);
  EXPECT_GT(e->alive(), 0);
  EXPECT_LT(e->alive(), 46);
  loop.step(0.04);
  EXPECT_EQ(e->emitted(), 46);
  EXPECT_EQ(e->alive(), 46);
  // A one-shot emitter switches itself off once its whole amount is out.
  EXPECT_FALSE(e->emitting());
  // The first leave at 0.75 s, the last 0.06 s later; none comes back.
  loop.step(0.75 - 0.07 + 0.001);
  EXPECT_LT(e->alive(), 46);
  EXPECT_GT(e->alive(), 0);
  loop.step(0.07);
  EXPECT_EQ(e->alive(), 0);
  loop.step(1.0);
  EXPECT_EQ(e->emitted(), 46);
}

TEST_F(Particles, LaunchWithinTheConeAndGravityPullsThemDown) {
  auto* e = burst(loop.root(), 30);
  e->explosiveness = 1.0f;
  e->restart();
  // With explosiveness 1 the emission window has no length, so a step of zero spawns all 30 while
  // their velocities are still the launch values, untouched by gravity.
  loop.step(0.0);
  ASSERT_EQ(e->alive(), 30);
  float cos48 = std::cos(glm::radians(48.0f));
  for (const auto& p : e->particles()) {
    float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.3f - 1e-4f);
    EXPECT_LE(speed, 5.2f + 1e-4f);
    // Spread is the angle from straight up to the cone's edge: cos 48° is about 0.669, so a
    // particle at speed 4 climbs at about 2.68 or more.
    EXPECT_GE(p.velocity.y / speed, cos48 - 1e-4f);
    EXPECT_LE(glm::length(p.position), 0.35f + 1e-4f);
  }
  std::vector<float> vy;
  for (const auto& p : e->particles()) vy.push_back(p.velocity.y);
  loop.step(0.5);
  // Gravity takes 11 × 0.5 = 5.5 off each upward speed. Matching by index needs every particle
  // still alive, and 0.5 s is short of the 0.75 s lifetime.
  for (size_t i = 0; i < vy.size(); ++i) EXPECT_NEAR(e->particles()[i].velocity.y, vy[i] - 5.5f, 1e-3f);
}

TEST_F(Particles, ContinuousEmissionKeepsAmountAliveAndWorldParticlesStayBehind) {
  auto* e = loop.root().make<ParticleEmitter>();
  e->amount = 10;
  e->lifetime = 1.0f;
  e->gravity = vec3(0);
  e->speed_min = e->speed_max = 0;
  e->local_coords = false;
  e->set_emitting(true);
  for (int i = 0; i < 30; ++i) loop.step(0.1);
  // Ten per 1 s lifetime is a birth every 0.1 s, about 30 in 3 s; the bounds leave room for one
  // falling just past a step.
  EXPECT_GE(e->alive(), 9);
  EXPECT_LE(e->alive(), 10);
  EXPECT_GE(e->emitted(), 29);
  // Moving the emitter leaves the emitted ones where they were.
  e->set_position({5, 0, 0});
  loop.step(0.01);
  int left_behind = 0;
  for (const auto& p : e->particles()) left_behind += p.position.x < 1.0f;
  EXPECT_GE(left_behind, 8);
}

TEST_F(Particles, SizeAndColourFollowTheirLifeAndTheyDrawInOneCall) {
  Node3D root;
  auto* e = root.make<ParticleEmitter>();
  e->amount = 20;
  e->one_shot = true;
  e->explosiveness = 1;
  e->lifetime = 1;
  e->speed_min = e->speed_max = 0;
  e->gravity = vec3(0);
  e->emission_radius = 0.2f;
  e->color.stops = {{0.0f, Color::hex("ff0000")}, {1.0f, Color::hex("00ff0000")}};
  EXPECT_EQ(e->color.at(0.5f), Color::hex("ff0000").lerp(Color::hex("00ff0000"), 0.5f));
  // The trailing true makes the ramp hold each stop's colour until the next one instead of
  // blending.
  ParticleEmitter::Ramp stepped{{{0.0f, Color::hex("ff0000")}, {0.4f, Color::hex("00ff00")}, {0.75f, Color::hex("ffffff")}}, true};
  EXPECT_EQ(stepped.at(0.39f), Color::hex("ff0000"));
  EXPECT_EQ(stepped.at(0.5f), Color::hex("00ff00"));
  EXPECT_EQ(stepped.at(0.9f), Color::hex("ffffff"));
  e->restart();
  e->advance(0.0f);
  auto* cam = root.make<Camera>();
  cam->set_position({0, 0, 3});
  Viewport vp({64, 64});
  vp.set_scene(&root);
  vp.environment().background_color = Color(0, 0, 0, 1);
  vp.render(0);
  EXPECT_EQ(vp.stats().draw_calls, 2);  // the instanced particles and the picture
  // Two triangles for each of the 20 particles.
  EXPECT_EQ(vp.stats().primitives, 40);
  EXPECT_GT(vp.read_pixels().pixel(32, 32).r, 0.8f);
  // Late in life they are small and nearly transparent.
  e->advance(0.95f);
  vp.render(0);
  EXPECT_LT(vp.read_pixels().pixel(32, 32).r, 0.2f);
}

}  // namespace
