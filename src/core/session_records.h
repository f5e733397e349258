#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"

namespace brelvano {

// The records the server gives about the signed-in player, decoded once where they arrive.
// Each `from` reads the fields the client uses, puts the default in place of a missing or
// mistyped one and never throws; a value that is not an object gives the record {}.
// A screen that needs another field adds it here, with its default, beside its decoder.

struct Account {
  std::int64_t id = 0;     // a number or a text holding one, cut to an integer
  std::string status;      // "PENDING" while the e-mail address is not confirmed
  std::string email;
  std::string username;
  std::string avatar;
  std::int64_t level = 1;                  // 1 when missing
  std::int64_t level_xp = 0;               // levelXp
  std::optional<std::int64_t> next_level_xp;  // nextLevelXp, absent when not sent
  std::int64_t games_played = 0, games_won = 0, games_lost = 0;
  double win_rate = 0;                     // winRate, per cent
  // Identity, each "" when missing or null.
  std::string kyc_status;       // "NONE", "PENDING", "APPROVED", "REJECTED"
  std::string full_name;
  std::string document_type;    // "CC", "CE", "PP", "NIT"
  std::string document_number;
  std::string phone;
  static Account from(const bx::Json& json);
  bool operator==(const Account&) const = default;
};

struct WalletBalance {
  std::int64_t coins = 0;       // coins.available
  std::int64_t disponible = 0;  // whole pesos, toward zero, from a number or a decimal text
  static WalletBalance from(const bx::Json& json);
  bool operator==(const WalletBalance&) const = default;
};

struct PlatformMode {
  std::int64_t version = 0;  // rises with every change
  std::string status;
  bool real_money = false;   // only a JSON true counts
  std::string mode;          // "PRODUCTION" or "DEMO"
  std::string label;
  std::string message;
  static PlatformMode from(const bx::Json& json);
  bool operator==(const PlatformMode&) const = default;
};

struct ItemDesign {
  std::string model;  // a key of its kind's catalogue
  // A cue's part colours as the server writes them ("#rrggbb"), a number turned into text;
  // "" when not given. The cue falls back to its catalogue colour for one that does not parse.
  std::string shaft, ring, butt, wrap, cap;
  static ItemDesign from(const bx::Json& json);
  bool operator==(const ItemDesign&) const = default;
};

struct StoreItem {
  std::optional<std::int64_t> id;  // none for a house item, built by the client
  std::string kind;  // "CUE", "TABLE", "BALLS", "EFFECT", "AVATAR", "FRAME", "BACKGROUND", "ROOM"
  std::string name;
  std::string description;
  std::string rarity;    // a rarity key; unknown ones count as "COMMON"
  std::string category;  // a category key; "" when missing
  ItemDesign design;     // {} when the design is not an object
  bool owned = false;
  bool equipped = false;
  std::string acquired_at;  // acquiredAt, ISO date-time; "" when null
  // Whole prices; none when the item is not sold in that currency.
  std::optional<std::int64_t> price_coins;
  std::optional<std::int64_t> price_cop;
  static StoreItem from(const bx::Json& json);
  bool operator==(const StoreItem&) const = default;
};

struct StoreCatalog {
  std::vector<StoreItem> items;  // the list's objects; anything else in it is left out
  bool cop_enabled = false;      // copEnabled: the store takes pesos now
  static StoreCatalog from(const bx::Json& json);
  bool operator==(const StoreCatalog&) const = default;
};

// How a player is dressed: the models of their frame, background and shot effect.
struct PlayerLook {
  std::string frame;
  std::string background;
  std::string effect;
  bool operator==(const PlayerLook&) const = default;
};

// The answer of log-in and of token refresh.
struct LoginAnswer {
  std::string token;
  Account user;
  bool previous_session_closed = false;
  static LoginAnswer from(const bx::Json& json);
};

// The plain content of session.dat.
struct SessionFile {
  std::string device_id;
  std::string token;
  static SessionFile from(const bx::Json& json);
  bx::Json to_json() const { return {{"device_id", device_id}, {"token", token}}; }
};

}  // namespace brelvano
