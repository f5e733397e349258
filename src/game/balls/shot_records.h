#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/io/json.h"

namespace brelvano {

// The records of the shot stream the server sends while a shot plays, and of the ball
// positions in a match state. Each `from` reads the value as the server may send it,
// fills defaults for missing or mistyped fields and never throws; input that cannot mean
// anything (a ball number outside 0..15, a pose with too few numbers) is dropped.

// What a shot event is.
enum class HitKind {
  STRIKE,   // the cue strikes the cue ball
  BALL,     // two balls collide
  CUSHION,  // a ball strikes a cushion or a pocket's jaw
  POCKET,   // a ball drops into a pocket
  OTHER,    // a type this client does not know; passed on, reacted to by nobody
};
HitKind hit_kind(std::string_view type);
std::string_view hit_kind_name(HitKind kind);

// One ball's pose: [number, x, y, -, -, qx, qy, qz, qw, pocketed].
struct PackedBall {
  int number = 0;
  bx::vec2 pos{0, 0};        // table units
  bx::quat rotation{1, 0, 0, 0};  // already in the world frame
  bool pocketed = false;
  // Nothing when the value is not a list of ten with a ball number 0..15 and numbers
  // where numbers are read.
  static std::optional<PackedBall> from(const bx::Json& value);
  // The well-formed poses of a list; anything else is skipped.
  static std::vector<PackedBall> from_list(const bx::Json& value);
  bool operator==(const PackedBall&) const = default;
};

struct PhysicsEvent {
  double t = 0;  // seconds since the shot began
  HitKind type = HitKind::OTHER;
  float x = 0, y = 0;  // table units
  float speed = 1.0f;
  int a = -1, b = -1;  // ball numbers
  bool rail = true;    // a cushion event on a rail's cushion, not a pocket's jaw
  int pocket = -1;     // a pocket event's pocket, -1 when not given
  // Nothing without a numeric `t`.
  static std::optional<PhysicsEvent> from(const bx::Json& value);
  // Where along the table its sound plays: a strike at the cue ball's x, a pocket event at
  // its pocket's x (at its own x when it names no pocket), anything else at its x.
  float sound_x(float cue_x) const;
  bool operator==(const PhysicsEvent&) const = default;
};

struct PhysicsFrame {
  double t = 0;
  std::vector<PackedBall> balls;
  bool operator==(const PhysicsFrame&) const = default;
};

// One piece of the shot stream ("game:physics", "practice:physics").
struct PhysicsChunk {
  bool valid = false;  // false without a whole-number `shotId`: the playback ignores it
  std::int64_t shot_id = 0;
  std::vector<PhysicsFrame> frames;  // only frames that are [t, list]
  std::vector<PhysicsEvent> events;
  double sim_time_ms = 0;
  bool final = false;
  // The match's `roomId` as text (a number in its shortest form, another kind ""), nothing
  // when absent or null; the practice stream has none.
  std::optional<std::string> room_id;
  static PhysicsChunk from(const bx::Json& value);
  // The same record read straight from the payload's JSON text, with the same checks as
  // bx::parse_json; nothing when the text is not one well-formed JSON value.
  static std::optional<PhysicsChunk> from_text(std::string_view text);
  bool operator==(const PhysicsChunk&) const = default;
};

// The shot under way when the player joins a match (`shot` of "game:joined").
struct ShotInFlight {
  bool valid = false;  // false when the value is not a record with a whole-number `shotId`
  std::int64_t shot_id = 0;
  double duration_ms = 0;
  double elapsed_ms = 0;
  std::vector<PackedBall> balls;
  static ShotInFlight from(const bx::Json& value);
  bool operator==(const ShotInFlight&) const = default;
};

// One element of `ballPositions` of a match state.
struct BallPosition {
  int ball_number = 0;
  float x = 0, y = 0;
  bool pocketed = false;
  std::vector<double> q;  // [x, y, z, w] in the server's frame; empty when absent
  // Nothing when `ballNumber` is not a whole number 0..15.
  static std::optional<BallPosition> from(const bx::Json& value);
  static std::vector<BallPosition> from_list(const bx::Json& value);
  bool operator==(const BallPosition&) const = default;
};

}  // namespace brelvano
