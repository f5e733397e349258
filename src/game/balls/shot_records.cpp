#include "game/balls/shot_records.h"

#include <cmath>

#include "game/table_geometry.h"
#include "platform/io/json_fields.h"

namespace brelvano {

namespace {

constexpr int BALLS = 16;

std::optional<double> num(const bx::Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

double number_or(const bx::Json& obj, const char* key, double fallback) { return bx::number_field(obj, key, fallback); }

// A whole number (an integral float counts), or nothing.
std::optional<std::int64_t> whole(const bx::Json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (auto d = num(v); d && std::trunc(*d) == *d && std::fabs(*d) < 9.0e15) return static_cast<std::int64_t>(*d);
  return std::nullopt;
}

std::optional<int> ball_index(const bx::Json& v) {
  auto n = whole(v);
  if (!n || *n < 0 || *n >= BALLS) return std::nullopt;
  return static_cast<int>(*n);
}

int ball_or(const bx::Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return -1;
  return ball_index(*it).value_or(-1);
}

// true, or any non-zero number.
bool truthy(const bx::Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (auto d = num(v)) return *d != 0.0;
  return false;
}

}  // namespace

HitKind hit_kind(std::string_view type) {
  if (type == "strike") return HitKind::STRIKE;
  if (type == "ball") return HitKind::BALL;
  if (type == "cushion") return HitKind::CUSHION;
  if (type == "pocket") return HitKind::POCKET;
  return HitKind::OTHER;
}

std::string_view hit_kind_name(HitKind kind) {
  switch (kind) {
    case HitKind::STRIKE: return "strike";
    case HitKind::BALL: return "ball";
    case HitKind::CUSHION: return "cushion";
    case HitKind::POCKET: return "pocket";
    case HitKind::OTHER: break;
  }
  return "";
}

std::optional<PackedBall> PackedBall::from(const bx::Json& value) {
  if (!value.is_array() || value.size() < 10) return std::nullopt;
  auto n = ball_index(value[0]);
  if (!n) return std::nullopt;
  PackedBall b;
  b.number = *n;
  auto x = num(value[1]), y = num(value[2]);
  if (!x || !y) return std::nullopt;
  b.pos = bx::vec2(static_cast<float>(*x), static_cast<float>(*y));
  std::vector<double> q(4);
  for (std::size_t i = 0; i < 4; ++i) {
    auto c = num(value[5 + i]);
    if (!c) return std::nullopt;
    q[i] = *c;
  }
  b.rotation = TableGeometry::rotation(q);
  const bx::Json& p = value[9];
  if (!p.is_boolean() && !p.is_number()) return std::nullopt;
  b.pocketed = truthy(p);
  return b;
}

std::vector<PackedBall> PackedBall::from_list(const bx::Json& value) {
  std::vector<PackedBall> out;
  if (!value.is_array()) return out;
  out.reserve(value.size());
  for (const bx::Json& item : value)
    if (auto b = from(item)) out.push_back(*b);
  return out;
}

std::optional<PhysicsEvent> PhysicsEvent::from(const bx::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto t = value.find("t");
  if (t == value.end() || !num(*t)) return std::nullopt;
  PhysicsEvent e;
  e.t = num(*t).value();
  if (auto type = value.find("type"); type != value.end() && type->is_string())
    e.type = hit_kind(type->get_ref<const std::string&>());
  e.x = static_cast<float>(number_or(value, "x", 0.0));
  e.y = static_cast<float>(number_or(value, "y", 0.0));
  e.speed = static_cast<float>(number_or(value, "speed", 1.0));
  e.a = ball_or(value, "a");
  e.b = ball_or(value, "b");
  e.rail = bx::flag_field(value, "rail", true);
  if (auto pocket = value.find("pocket"); pocket != value.end()) {
    auto i = whole(*pocket);
    if (i && *i >= 0 && *i < static_cast<std::int64_t>(TableGeometry::POCKETS.size())) e.pocket = static_cast<int>(*i);
  }
  return e;
}

float PhysicsEvent::sound_x(float cue_x) const {
  if (type == HitKind::STRIKE) return cue_x;
  if (type == HitKind::POCKET && pocket >= 0) return TableGeometry::POCKETS[static_cast<std::size_t>(pocket)].x;
  return x;
}

PhysicsChunk PhysicsChunk::from(const bx::Json& value) {
  PhysicsChunk c;
  if (!value.is_object()) return c;
  auto id = value.find("shotId");
  if (id == value.end()) return c;
  auto shot = whole(*id);
  if (!shot) return c;
  c.valid = true;
  c.shot_id = *shot;
  if (auto frames = value.find("frames"); frames != value.end() && frames->is_array()) {
    c.frames.reserve(frames->size());
    for (const bx::Json& f : *frames) {
      if (!f.is_array() || f.size() != 2 || !f[1].is_array()) continue;
      auto t = num(f[0]);
      if (!t) continue;
      c.frames.push_back({*t, PackedBall::from_list(f[1])});
    }
  }
  if (auto events = value.find("events"); events != value.end() && events->is_array()) {
    for (const bx::Json& e : *events)
      if (auto ev = PhysicsEvent::from(e)) c.events.push_back(*ev);
  }
  c.sim_time_ms = number_or(value, "simTimeMs", 0.0);
  c.final = bx::flag_field(value, "final", false);
  return c;
}

ShotInFlight ShotInFlight::from(const bx::Json& value) {
  ShotInFlight s;
  if (!value.is_object()) return s;
  auto id = value.find("shotId");
  if (id == value.end()) return s;
  auto shot = whole(*id);
  if (!shot) return s;
  s.valid = true;
  s.shot_id = *shot;
  s.duration_ms = std::max(0.0, number_or(value, "durationMs", 0.0));
  s.elapsed_ms = std::max(0.0, number_or(value, "elapsedMs", 0.0));
  if (auto balls = value.find("balls"); balls != value.end()) s.balls = PackedBall::from_list(*balls);
  return s;
}

std::optional<BallPosition> BallPosition::from(const bx::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto n = value.find("ballNumber");
  if (n == value.end()) return std::nullopt;
  auto number_of = ball_index(*n);
  if (!number_of) return std::nullopt;
  BallPosition p;
  p.ball_number = *number_of;
  p.x = static_cast<float>(number_or(value, "x", 0.0));
  p.y = static_cast<float>(number_or(value, "y", 0.0));
  if (auto pocketed = value.find("pocketed"); pocketed != value.end()) p.pocketed = truthy(*pocketed);
  if (auto q = value.find("q"); q != value.end() && q->is_array() && q->size() >= 4) {
    for (std::size_t i = 0; i < 4; ++i) {
      auto c = num((*q)[i]);
      if (!c) {
        p.q.clear();
        break;
      }
      p.q.push_back(*c);
    }
  }
  return p;
}

std::vector<BallPosition> BallPosition::from_list(const bx::Json& value) {
  std::vector<BallPosition> out;
  if (!value.is_array()) return out;
  for (const bx::Json& item : value)
    if (auto p = from(item)) out.push_back(*p);
  return out;
}

}  // namespace brelvano
