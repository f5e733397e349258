/*
 * Plays a short scripted shot in a loop on a private ball set. process() derives every moving
 * position from the elapsed time, while _stage makes sure that each event is sent once per loop.
 * The STRIKE must come first, because the in-shot effects ignore collisions until they are woken.
 */
#include "game/effects/effect_demo.h"

#include <algorithm>
#include <cmath>

#include "game/balls/ball_set.h"
#include "game/effects/effect_stage.h"
#include "game/table_geometry.h"

namespace brelvano {

namespace {
using G = TableGeometry;
struct Bystander {
  int n;
  bx::vec2 at;
};
constexpr Bystander CROWD[] = {{2, {0.2f, 0.52f}}, {11, {-0.24f, 0.52f}}, {6, {0.06f, 0.29f}}};
}  // namespace

EffectDemo::EffectDemo(std::string_view model) : bx::Node3D("EffectDemo") {
  set_scale(0.5f);
  auto* frame = make<bx::Node3D>("table");
  // Shifts the table so that ORIGIN lies at this node's own origin, which keeps the scene centred
  // when it is scaled.
  frame->set_position(-G::to_world(ORIGIN));
  _set = frame->make<BallSet>();
  _set->set_pocket_effect(model);
  // All sixteen balls start off the table; process() places the five that take part.
  std::vector<BallPosition> off;
  for (int n = 0; n < 16; ++n) off.push_back({n, 0, 0, true, {}});
  _set->apply(off);
  auto* pocket = frame->make<bx::Node3D>("pocket");
  pocket->set_position(G::to_world(G::POCKETS[0]));
  EffectStage::dress(*pocket, 6.0f);
}

bx::quat EffectDemo::base_pose(int n) {
  // Yaw, then pitch, then roll: Ry * Rx * Rz.
  const float yaw = bx::PI / 2 + 0.3f * static_cast<float>(n);
  return glm::angleAxis(yaw, bx::vec3(0, 1, 0)) * glm::angleAxis(-0.7f, bx::vec3(1, 0, 0)) *
         glm::angleAxis(0.1f, bx::vec3(0, 0, 1));
}

bx::quat EffectDemo::rolled(int n, bx::vec2 w) {
  const float len = glm::length(w);
  // A tiny displacement has no usable direction to normalise.
  if (len < 0.001f) return base_pose(n);
  const bx::vec3 axis = glm::normalize(bx::vec3(-w.y, 0, -w.x));
  // Rolling without slipping: the angle is distance over radius. It is measured from the start of
  // the path, so no error builds up over frames.
  return glm::angleAxis(-len / G::BALL_RADIUS, axis) * base_pose(n);
}

void EffectDemo::process(double dt) {
  _time += dt;
  const bx::vec2 pocket = G::POCKETS[0];
  if (_stage == 0) {
    _set->hit(HitKind::STRIKE, START, 3.0f);
    for (const Bystander& b : CROWD) _set->place(b.n, b.at, rolled(b.n, bx::vec2(1, 0)), false);
    _stage = 1;
  }
  if (_time < 0.35) {
    const bx::vec2 cue = START + (TOUCH - START) * static_cast<float>(_time / 0.35);
    _set->place(0, cue, rolled(0, cue - START), false);
    _set->place(3, TARGET, base_pose(3), false);
  } else {
    // The stage tests are made in order, so one long frame can still send the collision and the
    // pocketing one after the other.
    if (_stage == 1) {
      _set->hit(HitKind::BALL, (TOUCH + TARGET) * 0.5f, 3.0f, 0, 3);
      _stage = 2;
    }
    const double r = std::clamp((_time - 0.35) / 0.8, 0.0, 1.0);
    // Slows to a stop: halfway through the 0.8 s the cue ball has covered 87.5% of the way.
    const bx::vec2 cue = TOUCH + (REST - TOUCH) * static_cast<float>(1.0 - std::pow(1.0 - r, 3.0));
    _set->place(0, cue, rolled(0, cue - TOUCH), false);
    // Ball 3 takes 0.16 s for three quarters of the way, then drops in.
    const double g = (_time - 0.35) / 0.16;
    if (g < 1) {
      const bx::vec2 three = TARGET + (pocket - TARGET) * (0.75f * static_cast<float>(g));
      _set->place(3, three, rolled(3, three - TARGET), false);
    } else if (_stage == 2) {
      _set->hit(HitKind::POCKET, pocket, 2.0f, 3);
      _set->place(3, pocket, base_pose(3), true);
      _stage = 3;
    }
  }
  if (_time > LOOP) {
    _time = 0;
    _stage = 0;
  }
}

}  // namespace brelvano
