#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "ui/lobby/table_stake.h"
#include "ui/widgets/stake.h"

namespace brelvano {

// The records of the realtime events and answers the shell routes, each decoded once by its
// `from` through the field readers: a missing or mistyped field keeps its default and nothing
// throws. Ids compared or put in paths are whole numbers; room ids stay texts, as the match
// screen takes them. A screen that needs another field adds it here, beside the decoder.

// One kind of tournament: its table, stake, prize and room size, with live counts.
struct TournamentCategory {
  std::int64_t id = 0;
  std::string name;
  std::string design;       // table design id
  std::string status;       // "OPEN", "FILLING", else shown as it comes
  std::int64_t registered = 0;
  std::int64_t seats = 0;   // of one room
  std::int64_t running_rooms = 0;
  std::int64_t free_seats = 0;
  std::int64_t amount = 0;  // the entry; 0: free
  std::string currency;     // "COINS" or "COP"
  std::int64_t prize = 0;
  std::string modality;     // may be ""
  Stake stake() const;
  static TournamentCategory from(const bx::Json& json);
  bool operator==(const TournamentCategory&) const = default;
};

struct TournamentParticipant {
  std::int64_t id = 0;
  std::int64_t seat = 0;  // 1 to the room's seats
  std::string username;
  std::string avatar;
  std::int64_t level = 1;
  std::string status;  // "REGISTERED", "ACTIVE", "ELIMINATED", "CHAMPION"
  static TournamentParticipant from(const bx::Json& json);
  bool operator==(const TournamentParticipant&) const = default;
};

// One side of a bracket match, or the champion (id 0 there).
struct TournamentSide {
  std::int64_t id = 0;
  std::string username;
  std::string avatar;
  static TournamentSide from(const bx::Json& json);
  bool operator==(const TournamentSide&) const = default;
};

struct TournamentMatch {
  std::int64_t round = 0;     // 1 up to the room's rounds (the final)
  std::int64_t position = 0;  // from 1 at the top; 2k - 1 and 2k meet at k
  std::optional<TournamentSide> player1, player2;  // none while not known
  std::int64_t winner_id = 0;  // 0 while undecided
  std::string status;          // "PLAYING", "READY", else neither
  std::string round_name;
  double starts_in_ms = 0;     // of a "READY" match; 0 when null
  bool both_known() const { return player1 && player2; }
  static TournamentMatch from(const bx::Json& json);
  bool operator==(const TournamentMatch&) const = default;
};

// A tournament room; {} (id 0) when the player is in none.
struct TournamentDetail {
  std::int64_t id = 0;
  std::string status;  // "OPEN", "RUNNING", "FINISHED", "CANCELLED"
  std::vector<TournamentParticipant> participants;
  std::string name;
  std::string category_name;
  std::string currency;
  std::int64_t amount = 0;     // the entry
  std::int64_t min_level = 1;
  std::int64_t players = 0;    // registered now
  std::int64_t seats = 0;      // the room's size
  std::int64_t prize = 0;
  std::int64_t commission = 0;
  std::int64_t rounds = 3;     // the final is this round
  std::string modality;        // may be ""
  std::string started_at;      // ISO UTC date-time texts; "" while null
  std::string finished_at;
  std::vector<TournamentMatch> matches;  // empty until the draw
  std::optional<TournamentSide> champion;
  bool moved = false;          // a registration landed in another room of the category
  // What the entry confirmation and the shortage read.
  Stake stake() const;
  // Open or running, with the player registered or still playing in it.
  bool holds_player(std::int64_t player) const;
  // The bracket's final has both its sides.
  bool final_drawn() const;
  const TournamentParticipant* participant(std::int64_t player) const;
  static TournamentDetail from(const bx::Json& json);
  bool operator==(const TournamentDetail&) const = default;
};

// What the player follows: a tournament or a category (0 for neither).
struct TournamentWatch {
  std::int64_t tournament_id = 0;
  std::int64_t category_id = 0;
  bool empty() const { return tournament_id == 0 && category_id == 0; }
  // {"tournamentId": id} or {"categoryId": id}, as "tournament:watch" sends it.
  bx::Json to_json() const;
  bool operator==(const TournamentWatch&) const = default;
};

struct TournamentNotice {
  std::string type;  // "STARTED", "MATCH", "CHAMPION", "CANCELLED"
  std::string room_id;
  double prize = 0;
  double amount = 0;
  std::string currency;
  static TournamentNotice from(const bx::Json& json);
  bool operator==(const TournamentNotice&) const = default;
};

// "table:joined" and "table:reconnected": a room to open, or a seat to wait at.
struct TableJoined {
  std::string room_id;
  bool waiting = false;
  std::string table_name;
  double stake_amount = 0;
  std::string currency;
  std::string modality;
  std::string waiting_since;  // UTC date-time text; "" when absent
  static TableJoined from(const bx::Json& json);
  bool operator==(const TableJoined&) const = default;
};

// "table:left": the player no longer waits at the table.
struct TableLeft {
  bool released = false;  // the seat was given up and the entry settled
  std::string reason;     // "LEFT", "TOURNAMENT", "DEMO_MODE", "MODE_CHANGED"; else nobody came
  double amount = 0;      // given back
  std::string currency = "COINS";
  static TableLeft from(const bx::Json& json);
  bool operator==(const TableLeft&) const = default;
};

// One side of a challenge.
struct ChallengePlayer {
  std::string username;
  std::int64_t level = 1;
  std::string avatar;
  static ChallengePlayer from(const bx::Json& json);
  bool operator==(const ChallengePlayer&) const = default;
};

struct Challenge {
  std::int64_t id = 0;
  std::int64_t challenger_id = 0;
  ChallengePlayer challenger;  // who invites
  ChallengePlayer challenged;  // who is invited
  double remaining_ms = 0;     // left to answer when the event was sent
  Stake stake;                 // the table the match would be played at
  static Challenge from(const bx::Json& json);
  bool operator==(const Challenge&) const = default;
};

struct PayoutUpdate {
  std::string status;  // of its payout
  std::string message;
  static PayoutUpdate from(const bx::Json& json);
  bool operator==(const PayoutUpdate&) const = default;
};

struct FriendRequestNotice {
  std::int64_t requester_id = 0;
  std::string requester;  // the user names of both sides
  std::string addressee;
  static FriendRequestNotice from(const bx::Json& json);
  bool operator==(const FriendRequestNotice&) const = default;
};

// Where a match is played: a table design and a room key, each "" when not given.
// The table and stake of a match. Amounts are null when the room has no stake information.
struct Venue {
  std::string design;
  std::string scene;
  std::string name;
  std::optional<double> entry, prize, commission;
  std::string currency;  // "COP" or "COINS"
  std::string modality;  // "REAL_MONEY", "VIRTUAL_COINS", "FREE" or ""
  static Venue from(const bx::Json& json);
  // The same facts as a stake, for the modality tag and the entry confirmation.
  Stake stake() const;
  bool operator==(const Venue&) const = default;
};

}  // namespace brelvano
