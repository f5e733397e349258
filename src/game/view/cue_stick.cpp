/*
 * Places a cue model behind the cue ball and moves it through aiming and the stroke. aim stores
 * the wanted lift and pull, process eases the current values toward them, and apply_pose turns
 * those into the node's rotation, the holder's slide and the shadow. strike hands the frames over
 * to stroke_step, and _striking keeps aim and the easing out until the cue hides. The models sit
 * in a small cache of plain pointers, while the scene tree owns them, so a model's parent must be
 * kept right as it moves between the holder and the place where prepare draws it.
 */
#include "game/view/cue_stick.h"

#include <algorithm>
#include <cmath>

#include "game/effects/pocket_effect.h"
#include "game/finish.h"
#include "game/table_geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"

namespace brelvano {
namespace {

constexpr float R = TableGeometry::BALL_RADIUS;
constexpr float SCALE = TableGeometry::SCALE;

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }
float cross(bx::vec2 a, bx::vec2 b) { return a.x * b.y - a.y * b.x; }

bool same(const ItemDesign& a, const ItemDesign& b) { return a == b; }

}  // namespace

CueStick::CueStick() : bx::Node3D("cue") {
  _holder = make<bx::Node3D>("holder");
  _holder->set_scale(bx::vec3(THICK, 1.0f, THICK));
  auto strip = bx::Material::glow(bx::Color(0, 0, 0, 0.5f), PocketEffect::halo({0.0f, 0.5f, 1.0f}, {1.0f, 0.6f, 0.0f}));
  _shadow = make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::plane(bx::vec2(1, 1))), strip);
  _shadow->set_name("shadow");
  _shadow->set_cast_shadow(false);
  _shadow->set_visible(false);
  // paint builds its model under _holder, so the holder has to exist by now.
  paint(ItemDesign{});
  set_visible(false);
  set_process(true);
}

CueStick::~CueStick() = default;

// ---- models ----

void CueStick::take_back(Model* m) {
  if (m->parent() == _holder) {
    m->set_transform(bx::mat4(1.0f));
    return;
  }
  // prepare parks a model under the cue's own parent; ownership travels through this pointer back
  // to the holder.
  std::unique_ptr<bx::Node> owned = m->parent() ? m->parent()->remove_child(m) : nullptr;
  if (!owned) return;
  owned->set_name("cue_model");
  m->set_transform(bx::mat4(1.0f));
  _holder->add_child(std::move(owned));
}

CueStick::Model* CueStick::model_for(const ItemDesign& design) {
  for (Model* m : _cache)
    if (same(m->design, design)) return m;
  auto* built = _holder->make<Model>(design);
  built->set_visible(false);
  _cache.push_back(built);
  if (_cache.size() > CACHE) {
    // The oldest model goes, unless it is the one shown. The list holds four here, so neither
    // index 0 nor 1 is the model just built.
    const std::size_t out = _cache[0] == _shown ? 1 : 0;
    Model* gone = _cache[out];
    _cache.erase(_cache.begin() + static_cast<std::ptrdiff_t>(out));
    if (gone->parent()) gone->parent()->remove_child(gone);  // freed here
  }
  return built;
}

void CueStick::paint(const ItemDesign& design) {
  if (_shown && same(_shown->design, design)) return;
  if (_shown) _shown->set_visible(false);
  Model* m = model_for(design);
  // The model may still be parked by prepare, tiny and under another parent; this restores its
  // place and scale before it is shown.
  take_back(m);
  m->set_visible(true);
  _shown = m;
}

// The design is taken by value because the coroutine can outlive the caller's argument.
bx::Task<> CueStick::prepare(ItemDesign design) {
  for (Model* m : _cache)
    if (same(m->design, design)) co_return;
  Model* m = model_for(design);
  if (!inside_tree() || !parent()) co_return;
  // Drawn tiny over the table's centre under the view itself, so it is drawn while the cue is
  // hidden, until its programs are ready.
  std::unique_ptr<bx::Node> owned = _holder->remove_child(m);
  parent()->add_child(std::move(owned));
  m->set_transform(bx::mat4(1.0f));
  m->set_position(bx::vec3(0, 0.5f, 0));
  m->set_scale(bx::vec3(0.001f));
  m->set_visible(true);
  // Over the next frames the cache may drop the model or the cue itself may go, so both are held
  // weakly.
  bx::Weak<Model> kept(m);
  bx::Weak<CueStick> self(this);
  for (int i = 0; i < 3; ++i) co_await bx::next_frame();
  // If paint has shown the model meanwhile, hiding it now would make the cue vanish.
  if (!kept || !self || kept.get() == _shown) co_return;
  kept->set_visible(false);
  take_back(kept.get());
}

// ---- posing ----

float CueStick::lift_for(bx::vec2 from, bx::vec2 dir, float height, const BallSpots& balls) {
  const bx::vec2 back = -dir;
  // Works in slopes: each obstacle asks for a rise per unit of distance, the largest wins, and it
  // becomes degrees at the end.
  float rise = std::tan(glm::radians(ELEVATION));
  struct Step {
    float offset, top;
  };
  static constexpr Step STEPS[] = {{0.0f, 0.044f}, {0.047f, 0.053f}, {0.19f, 0.055f}};
  const float half[2] = {TableGeometry::HALF_WIDTH, TableGeometry::HALF_HEIGHT};
  for (int axis = 0; axis < 2; ++axis) {
    const int other = 1 - axis;
    const float b = back[axis];
    if (std::abs(b) < 0.001f) continue;
    // Distance back along the cue to this rail: with half 0.5, from 0.3 and b 0.5 it is 0.4; with
    // b -0.5 it is 1.6.
    const float nose = (half[axis] - from[axis] * sign(b)) / std::abs(b);
    if (nose <= 0) continue;
    // The cue's line leaves past the end of this rail, so the rail is not in its way.
    if (std::abs(from[other] + back[other] * nose) > half[other] + 0.05f) continue;
    // At height 0.03, nose 0.1 and a square crossing, the first step asks for (0.044 + 0.0135 -
    // 0.03) / 0.1 = 0.275, about 15.4 degrees. The floor of 0.012 keeps the divisor from nearing
    // zero.
    for (const Step& s : STEPS)
      rise = std::max(rise, (s.top + CLEARANCE - height) / std::max(nose + s.offset / std::abs(b), 0.012f));
  }
  for (const BallSpot& ball : balls) {
    if (ball.number == 0 || ball.pocketed) continue;
    const bx::vec2 to = ball.pos - from;
    const float along = glm::dot(to, back);
    const float aside = std::abs(cross(to, back));
    if (along > R * 0.5f && along < Model::LENGTH && aside < R + CLEARANCE) {
      // Height of the cue's axis when it just clears the ball: 2 R + CLEARANCE straight over the
      // top, less as the cue passes to the side.
      const float over = R + std::sqrt((R + CLEARANCE) * (R + CLEARANCE) - aside * aside);
      rise = std::max(rise, (over - height) / std::max(along - 0.008f, 0.02f));
    }
  }
  return std::clamp(glm::degrees(std::atan(rise)), ELEVATION, STEEPEST);
}

void CueStick::aim(bx::vec2 cue_ball, bx::vec2 dir, float power01, bx::vec2 effect, const BallSpots& balls) {
  if (_striking) return;
  if (visible() && _posed && cue_ball == _last_ball && dir == _last_dir && power01 == _last_power &&
      effect == _last_effect)
    return;
  // A pose that cannot be shown (no direction, or not a number) keeps the last one.
  const float length = glm::length(dir);
  // Written as a negation so that a NaN length is refused too; one bad term spoils the whole sum.
  if (!(length > 1e-6f) || !std::isfinite(cue_ball.x + cue_ball.y + power01 + effect.x + effect.y)) return;
  _posed = true;
  _last_ball = cue_ball;
  _last_dir = dir;
  _last_power = power01;
  _last_effect = effect;
  _dir = dir / length;
  _want_pull = std::clamp(power01, 0.0f, 1.0f);
  const float height = R * (1.0f + 0.5f * effect.y);
  // Sideways from the aim: for direction (1, 0), an effect.x of 1 moves the contact 0.55 R toward
  // -y.
  const bx::vec2 contact = cue_ball + bx::vec2(_dir.y, -_dir.x) * effect.x * R * 0.55f;
  set_position(TableGeometry::to_world(contact, height));
  _want_lift = lift_for(contact, _dir, height, balls);
  // A cue that was hidden takes its lift at once, not easing from an old pose. It must be visible
  // before apply_pose, or place_shadow would hide the strip.
  if (!visible()) {
    set_visible(true);
    _lift = _want_lift;
    _pull = 0.3f;
  }
  apply_pose();
}

void CueStick::apply_pose() {
  // Points from tip to butt; table y runs along world -z. The vector has unit length, so adding
  // tan(lift) upward gives exactly the lift angle.
  const bx::vec3 flat = -bx::vec3(_dir.x, 0, -_dir.y);
  const bx::vec3 axis = glm::normalize(flat + bx::vec3(0, std::tan(glm::radians(_lift)), 0));
  const bx::vec3 side = glm::normalize(glm::cross(axis, bx::vec3(0, 1, 0)));
  const bx::vec3 third = glm::normalize(glm::cross(side, axis));
  set_rotation(glm::normalize(glm::quat_cast(bx::mat3(side, axis, third))));
  set_slide((R + GAP + PULL * _pull) * SCALE);
  // Comes last because the strip is worked out from the rotation and slide just set.
  place_shadow();
}

void CueStick::set_slide(float world) { _holder->set_position(bx::vec3(0, world, 0)); }

float CueStick::slide() const { return _holder->position().y; }

bx::vec2 CueStick::shown_aim() const {
  const bx::vec3 up = rotation() * bx::vec3(0, 1, 0);
  // Undoes apply_pose: the flat part of the axis is the reversed aim, shortened by the lift.
  const bx::vec2 flat(-up.x, up.z);
  const float length = glm::length(flat);
  return length > 1e-6f ? flat / length : bx::vec2(1, 0);
}

void CueStick::place_shadow() {
  if (Finish::level != 0 || !visible() || _striking) {
    _shadow->set_visible(false);
    return;
  }
  const bx::vec2 at = TableGeometry::from_world(position());
  const float half[2] = {TableGeometry::HALF_WIDTH, TableGeometry::HALF_HEIGHT};
  float length = Model::LENGTH;
  for (int axis = 0; axis < 2; ++axis) {
    const float d = _dir[axis];
    // Cuts the strip at the cushion line behind the cue: aiming along +x from x = 0.3 with a half
    // width of 1 leaves 1.3.
    if (std::abs(d) > 0.001f) length = std::min(length, (half[axis] + at[axis] * sign(d)) / std::abs(d));
  }
  const float reach = slide() * std::cos(glm::radians(_lift));
  const float world_length = std::max(length * SCALE - reach, 0.01f);
  const bx::vec3 flat = -bx::vec3(_dir.x, 0, -_dir.y);
  const bx::vec3 across = glm::cross(bx::vec3(0, 1, 0), flat);
  const bx::vec3 start = bx::vec3(position().x, 0.025f, position().z) + flat * reach;
  bx::mat4 world(1.0f);
  world[0] = bx::vec4(across * 0.34f, 0);
  world[1] = bx::vec4(0, 1, 0, 0);
  world[2] = bx::vec4(flat * world_length, 0);
  world[3] = bx::vec4(start + flat * (world_length * 0.5f), 1);
  // In world coordinates: it lies along the floor whatever the cue's turn.
  _shadow->set_transform(glm::inverse(global_transform()) * world);
  _shadow->set_visible(true);
}

// ---- every frame ----

void CueStick::strike(Stroke stroke) {
  if (!visible()) return;
  _stroke = std::move(stroke);
  _stroke_from = _stroke.ball_pos ? _stroke.ball_pos() : bx::vec2(0);
  _stroke_slide = slide();
  _stroke_time = 0;
  _shadow->set_visible(false);
  _striking = true;
}

void CueStick::stroke_step(double dt) {
  const bool started = !_stroke.started || _stroke.started();
  if (!started) {
    const double progress = _stroke.countdown ? _stroke.countdown() : 1.0;
    // The tip reaches the ball at 85% of the buffer. The cubic starts slowly: halfway through that
    // time it has covered one eighth of the way.
    const float t = static_cast<float>(std::clamp(progress / 0.85, 0.0, 1.0));
    set_slide(_stroke_slide + (R * SCALE - _stroke_slide) * t * t * t);
    return;
  }
  _stroke_time += dt;
  if (_stroke_time <= FOLLOW) {
    const bool gone = _stroke.ball_pocketed && _stroke.ball_pocketed();
    const float travel =
        gone ? 1.0f : std::max(glm::dot((_stroke.ball_pos ? _stroke.ball_pos() : _stroke_from) - _stroke_from, _dir), 0.0f);
    const float t = static_cast<float>(_stroke_time / FOLLOW);
    const float reach = (0.015f + 0.075f * _want_pull) * (1.0f - (1.0f - t) * (1.0f - t));
    // The tip follows through no further than the ball has moved, less 0.003, so it does not push
    // into the ball.
    set_slide((R - std::min(reach, std::max(travel - 0.003f, 0.0f))) * SCALE);
  } else if (_stroke_time <= FOLLOW + RETREAT) {
    const float goal = (R + 0.1f) * SCALE;
    const float step = 7.0f * static_cast<float>(dt);
    const float now = slide();
    set_slide(now + std::clamp(goal - now, -step, step));
  } else {
    _striking = false;
    // Lets go of the callbacks and whatever they captured.
    _stroke = {};
    set_visible(false);
    _shadow->set_visible(false);
  }
}

void CueStick::process(double dt) {
  if (!visible()) {
    // Hiding the cue in mid-stroke cancels the stroke; otherwise aim would stay blocked.
    if (_striking) {
      _striking = false;
      _stroke = {};
    }
    _shadow->set_visible(false);
    return;
  }
  if (_striking) {
    stroke_step(dt);
    return;
  }
  // The strip belongs to the lowest level only; follow a change of level.
  if (_posed && (Finish::level == 0) != _shadow->visible()) place_shadow();
  bool moved = false;
  if (std::abs(_want_lift - _lift) > 0.01f) {
    // Rises three times as fast as it sinks. The exponential makes the easing independent of the
    // frame rate: at dt 1/60 a rise covers about 39% of what is left.
    const double rate = _want_lift > _lift ? 30.0 : 10.0;
    _lift += (_want_lift - _lift) * static_cast<float>(1.0 - std::exp(-rate * dt));
    moved = true;
  }
  if (std::abs(_want_pull - _pull) > 0.0005f) {
    _pull += (_want_pull - _pull) * static_cast<float>(1.0 - std::exp(-24.0 * dt));
    moved = true;
  }
  if (moved) apply_pose();
}

}  // namespace brelvano
