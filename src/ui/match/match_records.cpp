/*
 * Decodes the JSON values of the match, rematch and practice messages into plain records. Each
 * `from` hands its value and a key to a field reader, and a nested record is built by passing the
 * nested value to that record's own `from`. The local helpers add lists of whole numbers, numbers
 * that may be absent, and points. No state is kept between calls, so the decoders can run in any
 * order. PracticeBall also works the other way: its `to_json` writes the short keys that its
 * `from` reads.
 */
#include "ui/match/match_records.h"

#include <cmath>

#include "platform/io/json_fields.h"

namespace brelvano {

using bx::flag_field;
using bx::integer_field;
using bx::json_field;
using bx::list_field;
using bx::number_field;
using bx::text_field;

namespace {

// Whole numbers of a list; anything else in it is skipped.
std::vector<int> numbers_field(const bx::Json& j, std::string_view key) {
  std::vector<int> out;
  const bx::Json& list = json_field(j, key);
  if (!list.is_array()) return out;
  for (const auto& e : list) {
    if (!e.is_number()) continue;
    const double d = e.get<double>();
    // The tests come before the cast because converting an infinite or oversized double to int is
    // undefined. 3.0 is kept as 3, while 3.5 and 1000000 are dropped. Negative whole numbers pass,
    // so this is no check that a value names a ball.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e6) out.push_back(static_cast<int>(d));
  }
  return out;
}

// Keeps "absent" apart from zero: 0 comes back as 0, while null, text or a missing key comes back
// as none.
std::optional<double> optional_number(const bx::Json& j, std::string_view key) {
  const bx::Json& v = json_field(j, key);
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// Falls back per coordinate: an object holding only x = 3 gives (3, 0) with the default fallback.
// A value that is no object gives the whole fallback.
bx::vec2 point_field(const bx::Json& j, std::string_view key, bx::vec2 fallback = {0, 0}) {
  const bx::Json& p = json_field(j, key);
  if (!p.is_object()) return fallback;
  return {static_cast<float>(number_field(p, "x", fallback.x)), static_cast<float>(number_field(p, "y", fallback.y))};
}

}  // namespace

// Does not test that the value is an object; MatchPlayer::from does so first, to keep "no look"
// apart from a look with empty fields.
PlayerLook look_from(const bx::Json& j) {
  return {text_field(j, "frame"), text_field(j, "background"), text_field(j, "effect")};
}

MatchPlayer MatchPlayer::from(const bx::Json& j) {
  MatchPlayer p;
  p.user_id = integer_field(j, "userId");
  p.name = text_field(j, "name");
  p.avatar = json_field(j, "avatar");
  p.level = static_cast<int>(integer_field(j, "level", 1));
  if (json_field(j, "look").is_object()) p.look = look_from(json_field(j, "look"));
  p.cue = ItemDesign::from(json_field(j, "cue"));
  p.group = text_field(j, "group");
  p.assigned_balls = numbers_field(j, "assignedBalls");
  p.pocketed_balls = numbers_field(j, "pocketedBalls");
  p.about = text_field(j, "about");
  return p;
}

// `valid` says only that an object arrived: an empty object is valid with every field at its
// default. The finish of a match relies on it to choose between the state sent and the one already
// held.
MatchState MatchState::from(const bx::Json& j) {
  MatchState s;
  if (!j.is_object()) return s;
  s.valid = true;
  s.seq = integer_field(j, "seq");
  s.phase = text_field(j, "phase");
  s.current_player_id = integer_field(j, "currentPlayerId");
  s.shot_number = static_cast<int>(integer_field(j, "shotNumber"));
  // A missing list ends up the same as an empty one, so it too means that any ball is legal.
  s.legal_balls = numbers_field(j, "legalBalls");
  s.ball_positions = BallPosition::from_list(json_field(j, "ballPositions"));
  s.player1 = MatchPlayer::from(json_field(j, "player1"));
  s.player2 = MatchPlayer::from(json_field(j, "player2"));
  if (json_field(j, "venue").is_object()) s.venue = Venue::from(json_field(j, "venue"));
  s.shot_time_ms = number_field(j, "shotTimeMs", 30000);
  s.remaining_ms = optional_number(j, "remainingMs");
  s.must_declare_eight = flag_field(j, "mustDeclareEight");
  s.ball_in_hand = flag_field(j, "ballInHand");
  s.behind_head_string = flag_field(j, "behindHeadString");
  s.abandon_mode = text_field(j, "abandonMode", "DEFEAT");
  // The default above is for a missing field; this line gives an empty text the same meaning.
  if (s.abandon_mode.empty()) s.abandon_mode = "DEFEAT";
  s.tournament_id = integer_field(j, "tournamentId");
  return s;
}

MatchJoined MatchJoined::from(const bx::Json& j) {
  return {MatchState::from(json_field(j, "state")), flag_field(j, "opponentConnected"),
          ShotInFlight::from(json_field(j, "shot"))};
}

MatchJoinError MatchJoinError::from(const bx::Json& j) {
  return {text_field(j, "message"), text_field(j, "code"), integer_field(j, "gameId")};
}

ShotStarted ShotStarted::from(const bx::Json& j) {
  ShotStarted s;
  s.seq = integer_field(j, "seq");
  s.shot_id = integer_field(j, "shotId");
  s.cue_ball = point_field(j, "cueBall");
  const bx::vec2 d = point_field(j, "direction");
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Scales to length one: (3, 4) has length 5 and becomes (0.6, 0.8). A length near zero would
  // blow up the division, and huge components can overflow to infinity; both leave the default (1,
  // 0).
  if (std::isfinite(len) && len > 1e-6f) s.direction = d / len;
  s.power = number_field(j, "power");
  s.effect = point_field(j, "effect");
  const bx::Json& call = json_field(j, "declaredEightPocket");
  if (call.is_number()) {
    // The fallback of -1 lies outside 0..5, so a refused number leaves the pocket undeclared. The
    // range is checked before narrowing to int; 0 is a real pocket.
    const std::int64_t n = bx::json_integer(call, -1);
    if (n >= 0 && n <= 5) s.declared_eight_pocket = static_cast<int>(n);
  }
  s.duration_ms = number_field(j, "durationMs");
  return s;
}

ShotOutcome ShotOutcome::from(const bx::Json& j) {
  return {flag_field(j, "foul"), text_field(j, "foulType"), text_field(j, "message"), text_field(j, "assignedGroup")};
}

ShotResult ShotResult::from(const bx::Json& j) {
  return {ShotOutcome::from(json_field(j, "result")), integer_field(j, "shooterId"),
          MatchState::from(json_field(j, "state"))};
}

// The values fill the members in declaration order. Both are doubles, so swapping them here or in
// the struct would still compile.
ShotTimer ShotTimer::from(const bx::Json& j) {
  return {number_field(j, "remainingMs"), number_field(j, "limitSeconds", 30)};
}

AbandonPenalty AbandonPenalty::from(const bx::Json& j) {
  return {integer_field(j, "userId"), static_cast<int>(integer_field(j, "minutes"))};
}

MatchSettlement MatchSettlement::from(const bx::Json& j) {
  return {number_field(j, "stake"), text_field(j, "currency"), number_field(j, "winnerProfit")};
}

MatchReward MatchReward::from(const bx::Json& j) {
  return {integer_field(j, "userId"), static_cast<int>(integer_field(j, "xp")), flag_field(j, "levelUp"),
          static_cast<int>(integer_field(j, "level")), number_field(j, "coins")};
}

// The casts are required: braces do not allow an implicit narrowing from 64 bits to int.
MatchStats MatchStats::from(const bx::Json& j) {
  return {static_cast<int>(integer_field(j, "shots")), static_cast<int>(integer_field(j, "pocketed")),
          static_cast<int>(integer_field(j, "fouls"))};
}

GameFinished GameFinished::from(const bx::Json& j) {
  GameFinished f;
  f.state = MatchState::from(json_field(j, "state"));
  f.cancelled = flag_field(j, "cancelled");
  f.winner_id = integer_field(j, "winnerId");
  f.message = text_field(j, "message");
  if (json_field(j, "penalty").is_object()) f.penalty = AbandonPenalty::from(json_field(j, "penalty"));
  // Unlike the penalty, the settlement is always built; without one its stake is 0 and its
  // currency empty.
  f.settlement = MatchSettlement::from(json_field(j, "settlement"));
  f.rewards = list_field<MatchReward>(j, "rewards", MatchReward::from);
  const bx::Json& stats = json_field(j, "stats");
  // The keys stay text, and the result overlay looks its player up by the id turned into text.
  // Entries that are not objects are skipped.
  if (stats.is_object())
    for (const auto& [key, value] : stats.items())
      if (value.is_object()) f.stats[key] = MatchStats::from(value);
  f.can_rematch = flag_field(j, "canRematch");
  // Put into a path later, so read as a whole number only.
  f.game_id = integer_field(j, "gameId");
  return f;
}

RematchStatus RematchStatus::from(const bx::Json& j) {
  RematchStatus r;
  r.valid = j.is_object();
  r.status = text_field(j, "status");
  r.can_accept = flag_field(j, "canAccept");
  r.can_cancel = flag_field(j, "canCancel");
  r.can_decline = flag_field(j, "canDecline");
  r.remaining_ms = number_field(j, "remainingMs");
  r.message = text_field(j, "message");
  return r;
}

std::optional<PracticeBall> PracticeBall::from(const bx::Json& value) {
  if (!value.is_object() || !value.contains("n")) return std::nullopt;
  // The same ball as a match's, under a shorter key.
  bx::Json as_match = value;
  // Works on a copy because the input is const. Any "ballNumber" already there is replaced by "n",
  // whose presence was checked above.
  as_match["ballNumber"] = value["n"];
  const auto p = BallPosition::from(as_match);
  if (!p) return std::nullopt;
  return PracticeBall{p->ball_number, p->x, p->y, p->pocketed, p->q};
}

// Refused items are left out, so the result can be shorter than the input and an index does not
// tell the ball's number; use `n`.
std::vector<PracticeBall> PracticeBall::from_list(const bx::Json& value) {
  std::vector<PracticeBall> out;
  if (!value.is_array()) return out;
  for (const bx::Json& item : value)
    if (auto b = from(item)) out.push_back(std::move(*b));
  return out;
}

bx::Json PracticeBall::to_json() const {
  bx::Json j{{"n", n}, {"x", x}, {"y", y}, {"pocketed", pocketed}};
  // A rotation is written only with exactly four numbers; otherwise the key is left out rather
  // than sent as an empty list.
  if (q.size() == 4) j["q"] = q;
  return j;
}

PracticeResult PracticeResult::from(const bx::Json& j) {
  return {bx::integer_field(j, "shotId"), PracticeBall::from_list(bx::json_field(j, "balls")),
          bx::flag_field(j, "cleared"), bx::flag_field(j, "scratched"), numbers_field(j, "pocketed")};
}

}  // namespace brelvano
