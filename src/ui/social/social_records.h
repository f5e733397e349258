#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/session_records.h"
#include "platform/base/color.h"
#include "platform/io/json.h"

namespace brelvano {

// The server's records of friends, requests, searches and public profiles, each decoded once
// by its `from`: a missing or mistyped field keeps the default beside it and nothing throws.

// A friend's presence, as a closed set; anything the server sends outside it is OFFLINE.
enum class Presence { OFFLINE, AVAILABLE, SEARCHING, PLAYING };

struct PresenceRow {
  Presence presence;
  std::string_view key;
  std::string_view label;
  bx::Color color;
};

// One element of GET "/friends".
struct Friend {
  std::int64_t id = 0;
  std::string username;
  std::string avatar;
  std::int64_t level = 1;
  bool online = false;
  Presence status = Presence::OFFLINE;
  static Friend from(const bx::Json& json);
  bool operator==(const Friend&) const = default;
};

// "friend:online_status": replaces `status` and `online` of the friend with that id.
struct FriendPresence {
  std::int64_t user_id = 0;
  Presence status = Presence::OFFLINE;
  bool online = false;
  static FriendPresence from(const bx::Json& json);
  bool operator==(const FriendPresence&) const = default;
};

// The other side of a request.
struct RequestPlayer {
  std::string username;
  std::string avatar;
  static RequestPlayer from(const bx::Json& json);
  bool operator==(const RequestPlayer&) const = default;
};

// One element of GET "/friends/requests/received" or ".../sent".
struct FriendRequest {
  std::int64_t id = 0;
  RequestPlayer requester;
  RequestPlayer addressee;
  std::string created_at;  // ISO date-time, UTC; "" when missing
  static FriendRequest from(const bx::Json& json);
  bool operator==(const FriendRequest&) const = default;
};

// What a search hit is to the player.
enum class Relationship { NONE, FRIEND, PENDING_SENT, PENDING_RECEIVED };

// One element of GET "/friends/search?search=...".
struct PlayerSearchHit {
  std::int64_t id = 0;
  std::string username;
  std::string avatar;
  std::int64_t level = 1;
  Relationship relationship = Relationship::NONE;
  std::int64_t request_id = 0;  // with the two pending relationships
  static PlayerSearchHit from(const bx::Json& json);
  bool operator==(const PlayerSearchHit&) const = default;
};

// The four game counts the statistics row shows, of a public profile or of the player.
struct GameCounts {
  std::int64_t played = 0, won = 0, lost = 0;
  double win_rate = 0;  // per cent
  static GameCounts of(const Account& u);
  bool operator==(const GameCounts&) const = default;
};

// GET "/friends/%d/profile".
struct PublicProfile {
  std::string username;
  std::string avatar;
  std::int64_t level = 1;
  std::string member_since;  // ISO date-time, UTC; "" when missing or null
  GameCounts games;          // gamesPlayed, gamesWon, gamesLost, winRate
  static PublicProfile from(const bx::Json& json);
  bool operator==(const PublicProfile&) const = default;
};

// The objects of a JSON list, each decoded by T::from; anything else gives nothing.
template <class T>
std::vector<T> records_of(const bx::Json& list) {
  std::vector<T> out;
  if (!list.is_array()) return out;
  for (const auto& e : list)
    if (e.is_object()) out.push_back(T::from(e));
  return out;
}

}  // namespace brelvano
