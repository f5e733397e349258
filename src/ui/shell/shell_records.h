#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/json.h"

namespace brelvano {

// The records of the realtime events and answers the shell routes. Each is decoded by its
// `from`, which never throws: a missing or mistyped field takes its empty value, and ids
// that end up in paths or comparisons are read as whole numbers (room ids stay texts, as
// the match screen takes them). `json` keeps the whole payload for the screens that show more.

// One one-against-one table of the live list.
struct TableStake {
  bx::Json json = bx::Json::object();
  static TableStake from(const bx::Json& j);
};

// One tournament category.
struct TournamentCategory {
  std::int64_t id = 0;
  bx::Json json = bx::Json::object();
  static TournamentCategory from(const bx::Json& j);
};

struct TournamentParticipant {
  std::int64_t id = 0;
  std::string status;
};

// A tournament room; empty (`id` 0, no status) when the player is in none.
struct TournamentDetail {
  std::int64_t id = 0;
  std::string status;
  std::vector<TournamentParticipant> participants;
  bx::Json json = bx::Json::object();
  bool empty() const { return json.empty(); }
  // Its status is "OPEN" or "RUNNING" and the player is "REGISTERED" or "ACTIVE" in it.
  bool holds_player(std::int64_t player) const;
  static TournamentDetail from(const bx::Json& j);
};

// What the player follows: {"tournamentId": id} or {"categoryId": id}; {} for nothing.
struct TournamentWatch {
  bx::Json json = bx::Json::object();
  bool empty() const { return json.empty(); }
  static TournamentWatch tournament(std::int64_t id) { return {bx::Json{{"tournamentId", id}}}; }
  static TournamentWatch category(std::int64_t id) { return {bx::Json{{"categoryId", id}}}; }
};

struct TournamentNotice {
  std::string type;
  std::string room_id;
  bx::Json prize = 0;
  bx::Json amount = 0;
  std::string currency;
  static TournamentNotice from(const bx::Json& j);
};

// "table:joined" and "table:reconnected": a room to open, or a seat to wait at.
struct TableJoined {
  std::string room_id;
  bool waiting = false;
  bx::Json json = bx::Json::object();
  static TableJoined from(const bx::Json& j);
};

struct Challenge {
  std::int64_t id = 0;
  std::int64_t challenger_id = 0;
  std::string challenger;  // user names
  std::string challenged;
  double remaining_ms = 0;
  bx::Json json = bx::Json::object();
  static Challenge from(const bx::Json& j);
};

struct PayoutUpdate {
  std::string status;  // of its payout
  std::string message;
  static PayoutUpdate from(const bx::Json& j);
};

struct FriendRequestNotice {
  std::int64_t requester_id = 0;
  std::string requester;  // user names
  std::string addressee;
  static FriendRequestNotice from(const bx::Json& j);
};

// Where a match is played: a table design and a room key, each "" when not given.
struct Venue {
  std::string design;
  std::string scene;
  static Venue from(const bx::Json& j);
};

// The list under `key` of a payload, each element decoded; anything but a list gives none.
template <class T>
std::vector<T> records_of(const bx::Json& payload, const char* key) {
  std::vector<T> out;
  if (!payload.is_object()) return out;
  auto it = payload.find(key);
  if (it == payload.end() || !it->is_array()) return out;
  for (const auto& e : *it) out.push_back(T::from(e));
  return out;
}

}  // namespace brelvano
