#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/io/json_fields.h"
#include "ui/match/match_records.h"

namespace brelvano {

// The records of the history lists and the game detail, decoded once where they arrive;
// a missing or mistyped field keeps its default and nothing throws.

// The envelope of every paged list: this page's records, the page (from 1) and the count.
template <class T>
struct PagedList {
  std::vector<T> items;
  std::int64_t page = 1;
  std::int64_t pages = 1;
  static PagedList from(const bx::Json& json) {
    PagedList out;
    out.items = bx::list_field<T>(json, "items", [](const bx::Json& e) { return T::from(e); });
    out.page = std::max<std::int64_t>(1, bx::integer_field(json, "page", 1));
    out.pages = std::max<std::int64_t>(1, bx::integer_field(json, "pages", 1));
    return out;
  }
  bool operator==(const PagedList&) const = default;
};

// The rival as a history row or the detail names them; absent when the game had none.
struct HistoryRival {
  std::int64_t id = 0;
  std::string username;
  std::string avatar;
  static HistoryRival from(const bx::Json& json);
  bool operator==(const HistoryRival&) const = default;
};

struct GameHistoryRow {
  std::int64_t id = 0;
  std::string result;  // "WON", "LOST", "CANCELLED"; anything else is a game still on
  std::optional<HistoryRival> opponent;
  std::string started_at;             // startedAt, ISO
  std::int64_t duration_seconds = 0;  // durationSeconds
  double net = 0;
  std::optional<double> stake;  // null when not sent; 0 for a free game
  std::string currency = "COINS";
  static GameHistoryRow from(const bx::Json& json);
  bool operator==(const GameHistoryRow&) const = default;
};

struct TournamentHistoryRow {
  std::int64_t id = 0;
  std::string result;  // "CHAMPION", "ELIMINATED", "REFUNDED", "REGISTERED", "ACTIVE" or another code
  std::string category_name;          // categoryName
  std::string name;
  std::string registered_at;          // registeredAt, ISO
  std::string eliminated_round_name;  // eliminatedRoundName; "" when null
  double net = 0;
  std::optional<double> amount;  // the entry; 0 for a free tournament
  std::string currency = "COINS";
  static TournamentHistoryRow from(const bx::Json& json);
  bool operator==(const TournamentHistoryRow&) const = default;
};

struct HistoryShot {
  std::int64_t number = 0;
  std::int64_t user_id = 0;     // userId
  std::vector<int> pocketed;    // ball numbers, 0 the cue ball; anything else in the list is left out
  std::string foul;             // a key of FOULS; "" when none
  static HistoryShot from(const bx::Json& json);
  bool operator==(const HistoryShot&) const = default;
};

struct GameSettlement {
  double total_pot = 0;   // totalPot
  double commission = 0;
  static GameSettlement from(const bx::Json& json);
  bool operator==(const GameSettlement&) const = default;
};

struct GameDetail {
  std::optional<HistoryRival> opponent;
  std::string result;
  std::string finish_reason;  // finishReason, a key of REASONS
  std::string started_at;
  std::int64_t duration_seconds = 0;
  std::string origin;  // "TABLE", "CHALLENGE", "REMATCH", "TOURNAMENT"
  std::string currency = "COINS";
  std::optional<double> stake;
  std::optional<GameSettlement> settlement;
  double net = 0;
  std::map<std::string, MatchStats> stats;  // by the player's id written as text
  std::vector<HistoryShot> shots;
  static GameDetail from(const bx::Json& json);
  bool operator==(const GameDetail&) const = default;
};

}  // namespace brelvano
