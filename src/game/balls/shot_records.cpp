/*
 * Reads shot data from JSON into plain records, refusing bad parts while keeping the good ones
 * around them. There are two routes to a PhysicsChunk: from walks a parsed Json value, and
 * from_text pulls the same fields straight from the text through a cursor without building that
 * value. Both go through matching small readers for numbers, whole numbers and ball indices, so a
 * rule changed in one must be changed in its twin. On the text route a reader must consume exactly
 * the value it was called for, even a bad one, or the fields after it would be misread.
 */
#include "game/balls/shot_records.h"

#include <array>
#include <cmath>

#include "game/table_geometry.h"
#include "platform/io/json_cursor.h"
#include "platform/io/json_fields.h"

namespace brelvano {

namespace {

constexpr int BALLS = 16;

// Nothing for a value of another kind or one that is not finite, so no NaN or infinity gets into
// positions and times this way.
std::optional<double> num(const bx::Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

double number_or(const bx::Json& obj, const char* key, double fallback) { return bx::number_field(obj, key, fallback); }

// A whole number (an integral float counts), or nothing.
std::optional<std::int64_t> whole(const bx::Json& v) {
  // Unsigned first: the library counts unsigned numbers as integers too, and one past the
  // signed range would wrap to a negative number.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  // 7.0 reads as 7 and 7.5 as nothing. The bound lies just under 2^53, about 9.007e15, past which
  // a double no longer holds every whole number; it also keeps the cast in range.
  if (auto d = num(v); d && std::trunc(*d) == *d && std::fabs(*d) < 9.0e15) return static_cast<std::int64_t>(*d);
  return std::nullopt;
}

std::optional<int> ball_index(const bx::Json& v) {
  auto n = whole(v);
  // -1, 16 and 3.5 all give nothing. ShotPlayback indexes its sixteen tracks with the result, so
  // the range must hold here.
  if (!n || *n < 0 || *n >= BALLS) return std::nullopt;
  return static_cast<int>(*n);
}

// -1 stands for no ball, whether the field is missing, of another kind or out of range.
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

// A name not listed here becomes OTHER rather than an error, so its event is kept with its time
// and place.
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
  // Items 3 and 4 are not read, and items past the tenth are allowed. One bad value among those
  // read drops the whole ball, not just the field.
  if (!value.is_array() || value.size() < 10) return std::nullopt;
  auto n = ball_index(value[0]);
  if (!n) return std::nullopt;
  PackedBall b;
  b.number = *n;
  auto x = num(value[1]), y = num(value[2]);
  if (!x || !y) return std::nullopt;
  b.pos = bx::vec2(static_cast<float>(*x), static_cast<float>(*y));
  std::array<double, 4> q;
  for (std::size_t i = 0; i < 4; ++i) {
    auto c = num(value[5 + i]);
    if (!c) return std::nullopt;
    q[i] = *c;
  }
  b.rotation = TableGeometry::rotation_of(q);
  const bx::Json& p = value[9];
  // truthy answers false for a string or null, so without this check such a value would pass for a
  // ball still on the table.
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
  // The time is the one field an event needs, as playback emits by it; the others have fallbacks.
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
    // The bound against the table's pockets is what lets sound_x index POCKETS after testing only
    // for a negative value.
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
  // A shot id is all a chunk needs: bad frames, events or times below only leave their own part
  // empty or at its fallback.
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
  if (const bx::Json& room = bx::json_field(value, "roomId"); !room.is_null()) c.room_id = bx::json_text(room);
  return c;
}

namespace {

// The text reading of the shot stream. Each reader mirrors its Json twin above: a field
// read again replaces what was read before (the last of duplicate keys wins), and a value
// of another kind is passed over, checked in full.
using Cursor = bx::JsonCursor;
using Kind = bx::JsonCursor::Kind;

// A scalar as the Json readers above look at it.
struct Scalar {
  // With both flags false the value was of another kind or could not be read, and the other
  // members mean nothing.
  bool is_number = false;
  bool is_bool = false;
  bx::JsonNumber n;
  bool b = false;
};

// Takes one value off the cursor in each case, a list or object being skipped whole, so callers
// can go straight on to the next item.
Scalar scalar(Cursor& c) {
  Scalar s;
  switch (c.peek()) {
    case Kind::NUMBER: s.is_number = c.read_number(s.n); break;
    case Kind::BOOLEAN: s.is_bool = c.read_bool(s.b); break;
    default: c.skip(); break;
  }
  return s;
}

std::optional<double> num(const Scalar& s) {
  if (!s.is_number || !std::isfinite(s.n.d)) return std::nullopt;
  return s.n.d;
}

std::optional<std::int64_t> whole(const Scalar& s) {
  if (!s.is_number) return std::nullopt;
  switch (s.n.kind) {
    // Integers are taken from their own member, not through the double, which would round many of
    // those beyond 2^53.
    case bx::JsonNumber::Kind::SIGNED: return s.n.i;
    case bx::JsonNumber::Kind::UNSIGNED:
      if (s.n.u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<std::int64_t>(s.n.u);
    case bx::JsonNumber::Kind::REAL: break;
  }
  const double d = s.n.d;
  if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
  return std::nullopt;
}

std::optional<int> ball_index(const Scalar& s) {
  auto n = whole(s);
  if (!n || *n < 0 || *n >= BALLS) return std::nullopt;
  return static_cast<int>(*n);
}

// [number, x, y, -, -, qx, qy, qz, qw, pocketed, ...], the cursor at the list.
std::optional<PackedBall> read_pose(Cursor& c) {
  if (!c.enter_array()) return std::nullopt;
  std::size_t count = 0;
  std::optional<int> number;
  std::optional<double> x, y;
  std::array<std::optional<double>, 4> q;
  Scalar pocketed;
  while (c.next_item()) {
    // The position picks the reader: item 5 fills q[0] and item 8 fills q[3].
    if (count == 0) number = ball_index(scalar(c));
    else if (count == 1) x = num(scalar(c));
    else if (count == 2) y = num(scalar(c));
    else if (count >= 5 && count <= 8) q[count - 5] = num(scalar(c));
    else if (count == 9) pocketed = scalar(c);
    else c.skip();
    ++count;
  }
  // Bad items are judged only now: a return inside the loop would leave the cursor in the middle
  // of this list, and read_poses would go on from there.
  if (!c.ok() || count < 10 || !number || !x || !y) return std::nullopt;
  PackedBall b;
  b.number = *number;
  b.pos = bx::vec2(static_cast<float>(*x), static_cast<float>(*y));
  std::array<double, 4> rotation;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!q[i]) return std::nullopt;
    rotation[i] = *q[i];
  }
  b.rotation = TableGeometry::rotation_of(rotation);
  if (!pocketed.is_bool && !pocketed.is_number) return std::nullopt;
  b.pocketed = pocketed.is_bool ? pocketed.b : pocketed.n.d != 0.0;
  return b;
}

// A list of poses; anything in it that is not a pose is passed over.
std::vector<PackedBall> read_poses(Cursor& c) {
  std::vector<PackedBall> out;
  if (c.peek() != Kind::ARRAY) {
    c.skip();
    return out;
  }
  c.enter_array();
  while (c.next_item()) {
    if (c.peek() != Kind::ARRAY) {
      c.skip();
    } else if (auto b = read_pose(c)) {
      out.push_back(*b);
    }
  }
  return out;
}

// [t, poses]: exactly two items, the second a list.
void read_frames(Cursor& c, std::vector<PhysicsFrame>& out) {
  // Cleared before the kind is checked, so a second "frames" that is not a list leaves none,
  // rather than those of the first.
  out.clear();
  if (c.peek() != Kind::ARRAY) {
    c.skip();
    return;
  }
  c.enter_array();
  while (c.next_item()) {
    if (c.peek() != Kind::ARRAY) {
      c.skip();
      continue;
    }
    c.enter_array();
    std::size_t count = 0;
    std::optional<double> t;
    bool list = false;
    std::vector<PackedBall> balls;
    while (c.next_item()) {
      if (count == 0) {
        t = num(scalar(c));
      } else if (count == 1 && c.peek() == Kind::ARRAY) {
        list = true;
        balls = read_poses(c);
      } else {
        c.skip();
      }
      ++count;
    }
    // A third item has made count 3 by now and drops the frame, as the size test does on the Json
    // route. A frame whose poses were all bad is kept with an empty list.
    if (count == 2 && list && t) out.push_back({*t, std::move(balls)});
  }
}

std::optional<PhysicsEvent> read_event(Cursor& c) {
  c.enter_object();
  PhysicsEvent e;
  std::optional<double> t;
  std::string key, text;
  while (c.next_member(key)) {
    if (key == "type") {
      // Reset first, so a repeated type of another kind does not keep the earlier one.
      e.type = HitKind::OTHER;
      if (c.peek() == Kind::STRING) {
        if (c.read_string(text)) e.type = hit_kind(text);
      } else {
        c.skip();
      }
    } else if (key == "t") {
      t = num(scalar(c));
    } else if (key == "x") {
      e.x = static_cast<float>(num(scalar(c)).value_or(0.0));
    } else if (key == "y") {
      e.y = static_cast<float>(num(scalar(c)).value_or(0.0));
    } else if (key == "speed") {
      e.speed = static_cast<float>(num(scalar(c)).value_or(1.0));
    } else if (key == "a") {
      e.a = ball_index(scalar(c)).value_or(-1);
    } else if (key == "b") {
      e.b = ball_index(scalar(c)).value_or(-1);
    } else if (key == "rail") {
      Scalar s = scalar(c);
      e.rail = s.is_bool ? s.b : true;
    } else if (key == "pocket") {
      auto i = whole(scalar(c));
      // Written on both outcomes, so a repeated out-of-range pocket replaces an earlier good one
      // by -1.
      e.pocket = i && *i >= 0 && *i < static_cast<std::int64_t>(TableGeometry::POCKETS.size()) ? static_cast<int>(*i) : -1;
    } else {
      c.skip();
    }
  }
  if (!t) return std::nullopt;
  e.t = *t;
  return e;
}

void read_events(Cursor& c, std::vector<PhysicsEvent>& out) {
  out.clear();
  if (c.peek() != Kind::ARRAY) {
    c.skip();
    return;
  }
  c.enter_array();
  while (c.next_item()) {
    if (c.peek() != Kind::OBJECT) {
      c.skip();
    } else if (auto e = read_event(c)) {
      out.push_back(*e);
    }
  }
}

}  // namespace

// Two kinds of failure are kept apart: nothing when the text cannot be read to its end as JSON,
// and a default chunk when the JSON is sound but is no object or has no whole shotId.
std::optional<PhysicsChunk> PhysicsChunk::from_text(std::string_view text) {
  Cursor c(text);
  PhysicsChunk chunk;
  if (c.peek() != Kind::OBJECT) {
    if (!c.skip() || !c.finish()) return std::nullopt;
    return chunk;
  }
  c.enter_object();
  bool has_id = false;
  std::optional<std::int64_t> shot;
  std::string key, room;
  // Members may come in any order, so frames and events are collected before it is known whether
  // there is a shotId.
  while (c.next_member(key)) {
    if (key == "shotId") {
      has_id = true;
      shot = whole(scalar(c));
    } else if (key == "frames") {
      read_frames(c, chunk.frames);
    } else if (key == "events") {
      read_events(c, chunk.events);
    } else if (key == "simTimeMs") {
      chunk.sim_time_ms = num(scalar(c)).value_or(0.0);
    } else if (key == "final") {
      Scalar s = scalar(c);
      chunk.final = s.is_bool && s.b;
    } else if (key == "roomId") {
      switch (c.peek()) {
        case Kind::NUL:
          c.skip();
          chunk.room_id.reset();
          break;
        case Kind::STRING:
          if (c.read_string(room)) chunk.room_id = room;
          break;
        case Kind::NUMBER: {
          bx::JsonNumber n;
          if (c.read_number(n)) chunk.room_id = bx::json_text(n.value());
          break;
        }
        // A boolean, list or object gives an empty id, which is not the same as the unset one that
        // null gives.
        default:
          c.skip();
          chunk.room_id = std::string();
          break;
      }
    } else {
      c.skip();
    }
  }
  if (!c.finish()) return std::nullopt;
  // A new chunk is returned, not the one in hand, which may already hold frames or a room id.
  if (!has_id || !shot) return PhysicsChunk{};
  chunk.valid = true;
  chunk.shot_id = *shot;
  return chunk;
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
  // A negative time counts as 0.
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
        // All four or none: with [0, 0, "x", 1] the two numbers already pushed are removed, so q
        // does not end up with a partial rotation. Items after the fourth are ignored.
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
  // A ball listed twice stays twice, in the order given.
  for (const bx::Json& item : value)
    if (auto p = from(item)) out.push_back(*p);
  return out;
}

}  // namespace brelvano
