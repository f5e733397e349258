#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/session_records.h"
#include "game/balls/shot_records.h"
#include "platform/base/math.h"
#include "platform/io/json.h"
#include "ui/shell/shell_records.h"

namespace brelvano {

// The records of a match on "/game", each decoded once by its `from` through the field
// readers: a missing or mistyped field keeps its default and nothing throws. User ids,
// sequence numbers, counts and ball numbers are whole numbers; a user id that is null or
// missing is 0, which no player has.

// The look a seat wears (its frame, background and shot effect), read from a record.
PlayerLook look_from(const bx::Json& json);

// One seat of a match.
struct MatchPlayer {
  std::int64_t user_id = 0;
  std::string name;
  bx::Json avatar;  // the avatar id as sent; read only through Portrait
  int level = 1;
  std::optional<PlayerLook> look;  // none when not a record
  ItemDesign cue;                  // the house cue when not a record
  std::string group;               // "" while the table is open, "SOLID", or stripes
  std::vector<int> assigned_balls;
  std::vector<int> pocketed_balls;
  std::string about;  // the card's line while no group (practice)
  static MatchPlayer from(const bx::Json& json);
  bool operator==(const MatchPlayer&) const = default;

  bool solids() const { return group == "SOLID"; }
};

// The server's whole picture of a match at one moment.
struct MatchState {
  bool valid = false;  // false for the empty state, and for a value that is not a record
  std::int64_t seq = 0;
  std::string phase;  // "WAITING_PLAYERS", "AIMING", "SHOT"; anything else: nobody shoots
  std::int64_t current_player_id = 0;  // 0 when null
  int shot_number = 0;
  std::vector<int> legal_balls;  // empty: any
  std::vector<BallPosition> ball_positions;
  MatchPlayer player1, player2;
  std::optional<Venue> venue;  // none when not a record
  double shot_time_ms = 30000;
  std::optional<double> remaining_ms;  // none keeps the running clock
  bool must_declare_eight = false;
  bool ball_in_hand = false;
  bool behind_head_string = false;
  std::string abandon_mode = "DEFEAT";
  std::int64_t tournament_id = 0;  // 0 when null
  static MatchState from(const bx::Json& json);
  bool operator==(const MatchState&) const = default;
};

struct MatchJoined {
  MatchState state;
  bool opponent_connected = false;
  ShotInFlight shot;  // valid only when a shot is being played
  static MatchJoined from(const bx::Json& json);
  bool operator==(const MatchJoined&) const = default;
};

struct MatchJoinError {
  std::string message;
  std::string code;  // "GAME_FINISHED" when the match has already ended
  std::int64_t game_id = 0;  // 0 when null or not a whole number
  static MatchJoinError from(const bx::Json& json);
  bool operator==(const MatchJoinError&) const = default;
};

struct ShotStarted {
  std::int64_t seq = 0;
  std::int64_t shot_id = 0;
  bx::vec2 cue_ball{0, 0};
  bx::vec2 direction{1, 0};  // normalised; (1, 0) when absent or of no length
  double power = 0;
  bx::vec2 effect{0, 0};
  int declared_eight_pocket = -1;  // -1 when null or outside 0..5
  double duration_ms = 0;
  static ShotStarted from(const bx::Json& json);
  bool operator==(const ShotStarted&) const = default;
};

struct ShotOutcome {
  bool foul = false;
  std::string foul_type;
  std::string message;
  std::string assigned_group;  // "" when null
  static ShotOutcome from(const bx::Json& json);
  bool operator==(const ShotOutcome&) const = default;
};

struct ShotResult {
  ShotOutcome result;
  std::int64_t shooter_id = 0;
  MatchState state;
  static ShotResult from(const bx::Json& json);
  bool operator==(const ShotResult&) const = default;
};

struct ShotTimer {
  double remaining_ms = 0;
  double limit_seconds = 30;
  static ShotTimer from(const bx::Json& json);
  bool operator==(const ShotTimer&) const = default;
};

struct AbandonPenalty {
  std::int64_t user_id = 0;
  int minutes = 0;
  static AbandonPenalty from(const bx::Json& json);
  bool operator==(const AbandonPenalty&) const = default;
};

struct MatchSettlement {
  double stake = 0;
  std::string currency;
  double winner_profit = 0;
  static MatchSettlement from(const bx::Json& json);
  bool operator==(const MatchSettlement&) const = default;
};

struct MatchReward {
  std::int64_t user_id = 0;
  int xp = 0;
  bool level_up = false;
  int level = 0;
  double coins = 0;
  static MatchReward from(const bx::Json& json);
  bool operator==(const MatchReward&) const = default;
};

struct MatchStats {
  int shots = 0;
  int pocketed = 0;
  int fouls = 0;
  static MatchStats from(const bx::Json& json);
  bool operator==(const MatchStats&) const = default;
};

struct GameFinished {
  MatchState state;
  bool cancelled = false;
  std::int64_t winner_id = 0;  // 0 when null
  std::string message;
  std::optional<AbandonPenalty> penalty;
  MatchSettlement settlement;
  std::vector<MatchReward> rewards;
  std::map<std::string, MatchStats> stats;  // by the user id as text
  bool can_rematch = false;
  std::int64_t game_id = 0;  // 0 when not a whole number
  static GameFinished from(const bx::Json& json);
  bool operator==(const GameFinished&) const = default;
};

struct RematchStatus {
  bool valid = false;  // a status has arrived
  std::string status;  // "PENDING", "EXPIRED", "CANCELLED", or the server's other states
  bool can_accept = false;
  bool can_cancel = false;
  bool can_decline = false;
  double remaining_ms = 0;
  std::string message;
  static RematchStatus from(const bx::Json& json);
  bool operator==(const RematchStatus&) const = default;
};

// One ball of the practice layout, sent back to the server as it came (but the cue ball's spot).
struct PracticeBall {
  int n = 0;  // 0 the cue ball
  float x = 0, y = 0;
  bool pocketed = false;
  std::vector<double> q;  // its rotation as sent; empty when absent
  // Nothing when `n` is not a whole number 0..15.
  static std::optional<PracticeBall> from(const bx::Json& value);
  static std::vector<PracticeBall> from_list(const bx::Json& value);
  bx::Json to_json() const;
  BallPosition position() const { return {n, x, y, pocketed, q}; }
  bool operator==(const PracticeBall&) const = default;
};

// "practice:result": the layout after a shot of the practice table.
struct PracticeResult {
  std::int64_t shot_id = 0;
  std::vector<PracticeBall> balls;
  bool cleared = false;    // no object ball left
  bool scratched = false;  // the cue ball fell and was put back
  std::vector<int> pocketed;
  static PracticeResult from(const bx::Json& json);
  bool operator==(const PracticeResult&) const = default;
};

}  // namespace brelvano
