/*
 * Turns the events of a shot into moving pictures on the cloth. hit() is the way in: a STRIKE
 * wakes the node, and later events either take a stamp from a fixed pool or add bolts. process()
 * then ages the stamps, samples ball positions into trails, drops expired bolts and has redraw()
 * rebuild one mesh from what is left. The shared _idle timer ties these together: movement and
 * hits set it to zero, and once it passes SLEEP the node stops following balls until the next
 * STRIKE.
 */
#include "game/effects/ball_fx.h"

#include <algorithm>
#include <cmath>

#include "game/effects/pocket_effect.h"
#include "game/finish.h"
#include "game/table_geometry.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/primitives.h"

namespace brelvano {

namespace {

using G = TableGeometry;
using Hit = EffectEntry::Hit;
using Trail = EffectEntry::Trail;
constexpr float R = G::BALL_RADIUS;
// Cap of 54 points for each ball's trail; follow() drops the oldest beyond it.
constexpr std::size_t MAX_POINTS = 3 * BallFx::STEPS;
// One strike() adds at most six bolts, so this keeps the last three full strikes.
constexpr std::size_t MAX_BOLTS = 18;
constexpr double EMBERS_IDLE = 0.15;

// The two lists are read as pairs, position and alpha, so they must keep the same length.
const std::vector<float> DOT_AT = {0.0f, 0.18f, 0.45f, 1.0f};
const std::vector<float> DOT_ALPHA = {1.0f, 0.9f, 0.3f, 0.0f};

struct Reaction {
  Hit hit;
  bool balls_only;
  // Speed must be above this; a hit exactly at the threshold draws nothing.
  float threshold;
  float base, per_speed, lo, hi;  // reach = clamp(base + per_speed * speed, lo, hi)
  double time;
};
// With WAVE, speed 3 gives 0 + 0.5 * 3 = 1.5, while speed 1.2 gives 0.6 and is raised to 0.9.
// Times must stay above zero because pose_stamp() divides by them.
constexpr Reaction REACTIONS[] = {
    {Hit::WAVE, false, 1.1f, 0.0f, 0.5f, 0.9f, 2.6f, 0.45},  {Hit::GRID, false, 0.25f, 0.55f, 0.3f, 0.6f, 1.7f, 0.6},
    {Hit::BURST, true, 0.5f, 0.8f, 0.5f, 0.9f, 2.6f, 0.4},   {Hit::PUFF, false, 0.35f, 0.6f, 0.4f, 0.7f, 2.0f, 0.9},
    {Hit::BUBBLES, false, 0.35f, 0.6f, 0.3f, 0.7f, 1.6f, 0.8}, {Hit::SPLAT, false, 0.3f, 0.5f, 0.3f, 0.6f, 1.5f, 1.5},
};

// NONE and BOLT have no row and give null, which the constructor also uses to decide that no stamp
// pool is needed.
const Reaction* reaction_of(Hit h) {
  for (const Reaction& r : REACTIONS)
    if (r.hit == h) return &r;
  return nullptr;
}

// The final return just satisfies the compiler for NONE and BOLT; the constructor asks for a
// picture after reaction_of() has found a row.
Picture picture_of(Hit h) {
  switch (h) {
    case Hit::WAVE: return Picture::WAVE;
    case Hit::GRID: return Picture::GRID;
    case Hit::BURST: return Picture::BURST;
    case Hit::PUFF: return Picture::PUFF;
    case Hit::SPLAT: return Picture::SPLAT;
    case Hit::BUBBLES: return Picture::BUBBLES;
    case Hit::NONE:
    case Hit::BOLT: break;
  }
  return Picture::WAVE;
}

// Fast start, slow end: t = 0.5 already gives 0.875.
double cubic_out(double t) { return 1.0 - std::pow(1.0 - t, 3.0); }

// Returns zero for coinciding points, since dividing by their length would put NaN into the mesh.
bx::vec2 unit_or_zero(bx::vec2 v) {
  const float l = glm::length(v);
  return l > 1e-9f ? v / l : bx::vec2(0);
}

// Quads of four corners, each a table point at a height with a colour.
struct Corner {
  bx::vec2 p;
  float h;
  bx::Color c;
};
using Quad = std::array<Corner, 4>;

}  // namespace

// Entry 0 is for the cue ball. ink_of() repeats entries 1 to 8, so ball 9 shares the colour of
// ball 1.
const std::array<bx::Color, 9> BallFx::INK = {
    bx::Color::rgb8(0x22c4ff), bx::Color::rgb8(0xffb400), bx::Color::rgb8(0x1a5cff),
    bx::Color::rgb8(0xff2010), bx::Color::rgb8(0x8030ff), bx::Color::rgb8(0xff6a00),
    bx::Color::rgb8(0x00d060), bx::Color::rgb8(0xe01040), bx::Color::rgb8(0x8090b0)};

bool BallFx::needed(std::string_view model) { return PocketEffect::of(model).in_shot(); }

// Keeps a pointer to the caller's ball map, which must outlive this node. The entry lives in the
// static catalogue, so that pointer stays valid.
BallFx::BallFx(std::string_view model, const BallSet::BallMap& balls)
    : bx::Node3D("BallFx"), _entry(&PocketEffect::of(model)), _balls(&balls) {
  const EffectEntry& e = *_entry;
  _mesh = make<bx::ImmediateMeshNode>(PocketEffect::_glow(bx::Color(1, 1, 1, 1)));
  _mesh->set_name("strokes");
  _mesh->set_cast_shadow(false);
  if (reaction_of(e.hit)) {
    // One plane serves the stamps of every instance, but each stamp gets its own material because
    // pose_stamp() fades them separately.
    static const std::shared_ptr<bx::Mesh> plane = bx::Mesh::make(bx::Primitives::plane(bx::vec2(2.0f)));
    for (int i = 0; i < POOL; ++i) {
      Stamp s;
      s.material = PocketEffect::_glow(e.primary, _picture(picture_of(e.hit)));
      s.node = make<bx::MeshNode>(plane, s.material);
      s.node->set_name("stamp");
      s.node->set_cast_shadow(false);
      s.node->set_visible(false);
      _stamps.push_back(s);
    }
  }
  if (e.trail == Trail::EMBERS) {
    auto* p = make<bx::ParticleEmitter>(bx::Mesh::make(bx::Primitives::quad(bx::vec2(0.2f))),
                                        PocketEffect::_glow(bx::Color(1, 1, 1, 1), PocketEffect::halo(DOT_AT, DOT_ALPHA)));
    p->set_name("embers");
    p->amount = Finish::level <= 0 ? 18 : Finish::level == 1 ? 30 : 44;
    p->lifetime = 0.7f;
    p->local_coords = false;
    p->emission_radius = 0.2f;
    p->direction = bx::vec3(0, 1, 0);
    p->spread = 60.0f;
    p->speed_min = 0.3f;
    p->speed_max = 1.3f;
    p->gravity = bx::vec3(0, 0.5f, 0);
    p->scale_min = 0.4f;
    p->scale_max = 1.0f;
    p->scale_end = 0.0f;
    p->color.stops = {{0.0f, e.primary}, {1.0f, e.secondary.with_alpha(0.0f)}};
    // Stays off until process() sees the cue ball move.
    p->set_emitting(false);
    _embers = p;
  }
}

BallFx::~BallFx() = default;

void BallFx::hit(HitKind kind, bx::vec2 at, float speed, int a, int b) {
  if (kind == HitKind::STRIKE) {
    wake();
    return;
  }
  // Events that arrive before a STRIKE, or after the node has fallen asleep, are dropped.
  if (!_awake) return;
  const bool any = kind == HitKind::BALL || kind == HitKind::CUSHION || kind == HitKind::POCKET;
  if (!any) return;
  const EffectEntry& e = *_entry;
  // Bolts have no row in REACTIONS, so they must be handled before the lookup below, which would
  // reject them.
  if (e.hit == Hit::BOLT) {
    if (kind == HitKind::BALL && speed > 0.4f) strike(at, a, b);
    return;
  }
  const Reaction* r = reaction_of(e.hit);
  if (!r || (r->balls_only && kind != HitKind::BALL) || !(speed > r->threshold)) return;
  stamp(at, std::clamp(r->base + r->per_speed * speed, r->lo, r->hi), r->time);
}

// Old trails are cleared so that the new shot is not joined to points of the last one. Running
// stamps are left to finish.
void BallFx::wake() {
  for (auto& t : _trails) t.clear();
  _idle = 0;
  _awake = true;
  if (_embers) {
    auto it = _balls->find(0);
    if (it != _balls->end()) _embers->set_position(G::to_world(it->second.pos, 0.5f * R));
  }
  set_process(true);
}

void BallFx::process(double dt) {
  for (Stamp& s : _stamps) {
    if (!s.running) continue;
    s.age += dt;
    pose_stamp(s);
  }
  // Stamps can outlast the awake phase: a SPLAT runs 1.5 s but sleep comes after 1.4 s idle.
  // Processing therefore continues until the last stamp has ended.
  if (!_awake) {
    if (std::none_of(_stamps.begin(), _stamps.end(), [](const Stamp& s) { return s.running; })) set_process(false);
    return;
  }
  _clock += dt;
  _idle += dt;
  const EffectEntry& e = *_entry;
  // EMBERS draws no ribbon, yet its trail is still recorded because follow() is what detects that
  // the cue ball moved.
  if (e.trail == Trail::CUE || e.trail == Trail::EMBERS) follow(0);
  if (e.trail == Trail::ALL)
    for (int n = 0; n < 16; ++n) follow(n);
  if (_embers) {
    auto it = _balls->find(0);
    if (it != _balls->end()) {
      _embers->set_position(G::to_world(it->second.pos, 0.5f * R));
      if (it->second.pocketed || _idle > EMBERS_IDLE)
        _embers->set_emitting(false);
      else if (_idle == 0)
        _embers->set_emitting(true);
    }
  }
  // Removing bolts before redraw() keeps their fade above zero.
  std::erase_if(_bolts, [this](const Bolt& b) { return _clock - b.born >= BOLT; });
  redraw();
  // Checked after redraw(). The catalogue's trails last at most 1 s and bolts 0.3 s, so by now the
  // mesh has been emptied and nothing stays frozen on the cloth.
  if (_idle > SLEEP) {
    _awake = false;
    if (_embers) _embers->set_emitting(false);
  }
}

void BallFx::follow(int n) {
  auto it = _balls->find(n);
  if (it == _balls->end()) return;
  const BallSet::Ball& ball = it->second;
  auto& trail = _trails[static_cast<std::size_t>(n)];
  // A ball put somewhere else (re-spotted, racked) starts a new trail, not a streak.
  if (!trail.empty() && glm::distance(trail.back().at, ball.pos) > JUMP) trail.clear();
  // The minimum step keeps a resting ball from piling up points. A pocketed ball adds none, but
  // its old points still age out below.
  if (!ball.pocketed && (trail.empty() || glm::distance(trail.back().at, ball.pos) > 0.004f)) {
    // A resting ball gets a new first point whenever its trail has expired. That must not count as
    // movement, or the node would stay awake.
    if (!trail.empty()) _idle = 0;
    trail.push_back({ball.pos, _clock});
  }
  const double life = _entry->trail_life;
  // Points are in time order, so counting stops at the first one that is young enough and within
  // the cap.
  std::size_t drop = 0;
  while (drop < trail.size() && (_clock - trail[drop].time > life || trail.size() - drop > MAX_POINTS)) ++drop;
  trail.erase(trail.begin(), trail.begin() + static_cast<std::ptrdiff_t>(drop));
}

void BallFx::stamp(bx::vec2 at, float reach, double time) {
  if (_stamps.empty()) return;
  Stamp& s = _stamps[static_cast<std::size_t>(_next)];
  // Slots are taken in a circle, so a seventh stamp replaces the oldest even if it is still
  // running.
  _next = (_next + 1) % POOL;
  _idle = 0;
  // Slightly below the ribbons, which redraw() lifts to 0.004.
  s.node->set_position(G::to_world(at, 0.003f));
  s.node->set_visible(true);
  const EffectEntry& e = *_entry;
  bx::Color colour = e.primary;
  if (!e.inks.empty()) {
    colour = e.inks[std::uniform_int_distribution<std::size_t>(0, e.inks.size() - 1)(_rng)];
  }
  s.color = colour;
  if (e.hit != Hit::WAVE && e.hit != Hit::GRID)
    s.node->set_rotation(glm::angleAxis(rand(0.0f, bx::TAU), bx::vec3(0, 1, 0)));
  // A reused slot starts over: its old animation stops here.
  s.running = true;
  s.age = 0;
  s.time = time;
  s.reach = reach;
  // Posed at age zero right away, so a reused slot does not show its old size and alpha.
  pose_stamp(s);
  set_process(true);
}

// SPLAT grows to full reach in 0.12 s, holds its alpha for half its time, then fades. The others
// grow and fade together: a 0.45 s WAVE of reach 1.5 has scale 0.25 + 1.25 * 0.875 = 1.34 and
// alpha 0.4 at 0.225 s.
void BallFx::pose_stamp(Stamp& s) {
  const double t = s.age;
  float scale, alpha;
  if (_entry->hit == Hit::SPLAT) {
    scale = 0.3f + (s.reach - 0.3f) * static_cast<float>(std::min(1.0, t / 0.12));
    const double half = 0.5 * s.time;
    alpha = t <= half ? 0.9f : static_cast<float>(0.9 * std::max(0.0, 1.0 - (t - half) / (s.time - half)));
  } else {
    const double k = std::min(1.0, t / s.time);
    scale = 0.25f + (s.reach - 0.25f) * static_cast<float>(cubic_out(k));
    alpha = static_cast<float>(0.8 * (1.0 - k));
  }
  s.node->set_scale(scale);
  s.material->set("albedo", s.color.with_alpha(alpha));
  if (t >= s.time) {
    s.running = false;
    s.node->set_visible(false);
  }
}

// Links the collision to the three nearest balls within 0.75, leaving out the colliding pair and
// pocketed balls. Three short random sparks are added even when no ball is near.
void BallFx::strike(bx::vec2 at, int a, int b) {
  struct Target {
    float d;
    bx::vec2 p;
  };
  std::vector<Target> targets;
  for (const auto& [n, ball] : *_balls) {
    if (n == a || n == b || ball.pocketed) continue;
    const float d = glm::distance(ball.pos, at);
    if (d < 0.75f) targets.push_back({d, ball.pos});
  }
  std::sort(targets.begin(), targets.end(), [](const Target& x, const Target& y) { return x.d < y.d; });
  for (std::size_t i = 0; i < std::min<std::size_t>(3, targets.size()); ++i)
    _bolts.push_back({at, targets[i].p, _clock, _entry->primary});
  for (int i = 0; i < 3; ++i) {
    const float angle = rand(0.0f, bx::TAU);
    const float len = rand(0.1f, 0.2f);
    _bolts.push_back({at, at + bx::vec2(std::cos(angle), std::sin(angle)) * len, _clock, _entry->secondary});
  }
  // New bolts go to the back, so the oldest are at the front.
  if (_bolts.size() > MAX_BOLTS)
    _bolts.erase(_bolts.begin(), _bolts.begin() + static_cast<std::ptrdiff_t>(_bolts.size() - MAX_BOLTS));
  _idle = 0;
}

void BallFx::redraw() {
  const EffectEntry& e = *_entry;
  std::vector<Quad> quads;
  constexpr float LIFT = 0.004f;
  // 1 for a point laid now, falling to 0 at the end of trail_life.
  auto fresh = [&](double time) {
    return static_cast<float>(std::clamp(1.0 - (_clock - time) / e.trail_life, 0.0, 1.0));
  };
  if (e.trail != Trail::NONE && e.trail != Trail::EMBERS) {
    for (int n = 0; n < 16; ++n) {
      const auto& trail = _trails[static_cast<std::size_t>(n)];
      if (trail.size() < 2) continue;
      const bx::Color head = e.trail == Trail::ALL ? ink_of(n) : e.primary;
      const bx::Color tail = e.secondary;
      const float w = e.trail_wide * R;
      // Uses the neighbours on both sides for smooth bends, and one side at the ends. If a ball
      // reverses and the neighbours coincide, the result is zero and the strip narrows to a point
      // there.
      auto direction = [&](std::size_t i) {
        const bx::vec2 next = trail[std::min(i + 1, trail.size() - 1)].at;
        const bx::vec2 prev = trail[i == 0 ? 0 : i - 1].at;
        return unit_or_zero(next - prev);
      };
      if (e.twin) {
        for (const auto& [offset, colour] : {std::pair{-w, head}, std::pair{w, tail}}) {
          std::array<Corner, 2> prev{};
          for (std::size_t i = 0; i < trail.size(); ++i) {
            const float t = fresh(trail[i].time);
            const bx::vec2 d = direction(i);
            const bx::vec2 s(d.y, -d.x);
            const bx::vec2 c = trail[i].at + offset * s;
            const bx::vec2 thin = 0.1f * R * s;
            const bx::Color col = colour.with_alpha(t);
            const std::array<Corner, 2> row = {Corner{c + thin, LIFT, col}, Corner{c - thin, LIFT, col}};
            // Corners run around the outline; swapping the last two would cross the quad.
            if (i > 0) quads.push_back({prev[0], prev[1], row[1], row[0]});
            prev = row;
          }
        }
        continue;
      }
      // Three corners per point: an opaque centre between transparent edges gives the ribbon soft
      // sides.
      std::array<Corner, 3> prev{};
      for (std::size_t i = 0; i < trail.size(); ++i) {
        const float t = fresh(trail[i].time);
        const bx::vec2 d = direction(i);
        const bx::vec2 s = bx::vec2(d.y, -d.x) * w * t;
        // Squaring t brings in the tail colour early: at t = 0.5 just a quarter of the head colour
        // is left.
        bx::Color centre = e.trail == Trail::ALL ? head : tail.lerp(head, t * t);
        centre.a = 0.9f * t;
        const bx::Color edge = centre.with_alpha(0.0f);
        const bx::vec2 p = trail[i].at;
        const std::array<Corner, 3> row = {Corner{p + s, LIFT, edge}, Corner{p, LIFT, centre}, Corner{p - s, LIFT, edge}};
        if (i > 0) {
          quads.push_back({prev[0], prev[1], row[1], row[0]});
          quads.push_back({prev[1], prev[2], row[2], row[1]});
        }
        prev = row;
      }
    }
  }
  for (const Bolt& b : _bolts) {
    const float fade = static_cast<float>(1.0 - (_clock - b.born) / BOLT);
    const bx::vec2 e_dir = unit_or_zero(b.to - b.from);
    const bx::vec2 side(e_dir.y, -e_dir.x);
    // One step per 0.05 of length: a bolt of 0.42 gets 8, one of 0.75 is held at 12, and a short
    // spark gets 3.
    const int steps = std::clamp(static_cast<int>(glm::length(b.to - b.from) / 0.05f), 3, 12);
    bx::vec2 last = b.from;
    for (int i = 1; i <= steps; ++i) {
      bx::vec2 p = b.from + (b.to - b.from) * (static_cast<float>(i) / static_cast<float>(steps));
      // The offset is drawn anew each frame, so the bolt flickers. The last point has none and
      // meets its target exactly.
      if (i != steps) p += side * rand(-0.022f, 0.022f);
      const bx::vec2 f = unit_or_zero(p - last);
      for (const auto& [half, colour] : {std::pair{0.013f, b.color.with_alpha(0.6f * fade)},
                                         std::pair{0.0038f, bx::Color(1, 1, 1, fade)}}) {
        const bx::vec2 v = bx::vec2(f.y, -f.x) * half;
        constexpr float H = 0.07f;
        quads.push_back({Corner{last + v, H, colour}, Corner{last - v, H, colour}, Corner{p - v, H, colour},
                         Corner{p + v, H, colour}});
      }
      last = p;
    }
  }
  if (quads.empty()) {
    // Clears once, then skips the call while there is still nothing to draw.
    if (_has_surface) _mesh->clear();
    _has_surface = false;
    return;
  }
  _mesh->begin();
  for (const Quad& q : quads) {
    // Splits the quad into two triangles along the diagonal from corner 0 to 2.
    for (int k : {0, 1, 2, 0, 2, 3}) {
      const Corner& c = q[static_cast<std::size_t>(k)];
      _mesh->set_color(c.c);
      _mesh->add_vertex(G::to_world(c.p, c.h));
    }
  }
  _mesh->end();
  _has_surface = true;
}

}  // namespace brelvano
