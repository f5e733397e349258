#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"

namespace brelvano {

// The records the server gives about the signed-in player. Each is held whole, with whatever
// else the server sends, for the screens that need more; the accessors read the fields the
// session and the shell rely on, with a safe value when a field is missing or mistyped.

// A JSON value as text: a text as is, a number in its shortest form, anything else "".
std::string json_text(const bx::Json& value);
// A JSON number, or a text holding one, cut toward zero; `fallback` otherwise.
std::int64_t json_integer(const bx::Json& value, std::int64_t fallback = 0);

struct Record {
  bx::Json json = bx::Json::object();
  bool empty() const { return !json.is_object() || json.empty(); }
  const bx::Json& field(std::string_view key) const;  // null when missing
};

struct Account : Record {
  std::int64_t id() const { return json_integer(field("id")); }
  std::string status() const { return json_text(field("status")); }
  std::string email() const { return json_text(field("email")); }
  std::string username() const { return json_text(field("username")); }
  std::string avatar() const { return json_text(field("avatar")); }
};

struct WalletBalance : Record {
  std::int64_t coins() const;       // coins.available, 0 when missing
  std::int64_t disponible() const;  // whole pesos, toward zero, from a number or a decimal text
};

struct PlatformMode : Record {
  std::int64_t version() const { return json_integer(field("version")); }
  std::string status() const { return json_text(field("status")); }
  bool real_money() const { return field("realMoney") == true; }
  std::string mode() const { return json_text(field("mode")); }
  std::string label() const { return json_text(field("label")); }
  std::string message() const { return json_text(field("message")); }
};

struct ItemDesign : Record {
  std::string model() const { return json_text(field("model")); }
};

struct StoreItem : Record {
  std::string id() const { return json_text(field("id")); }
  std::string kind() const { return json_text(field("kind")); }
  bool equipped() const { return field("equipped") == true; }
  bool has_design() const { return field("design").is_object(); }
  ItemDesign design() const;
};

struct StoreCatalog : Record {
  std::vector<StoreItem> items() const;
};

// How a player is dressed: the models of their frame, background and shot effect.
struct PlayerLook {
  std::string frame;
  std::string background;
  std::string effect;
  bool operator==(const PlayerLook&) const = default;
};

// The answer of log-in and of token refresh.
struct LoginAnswer : Record {
  std::string token() const { return json_text(field("token")); }
  Account user() const;
  bool previous_session_closed() const { return field("previous_session_closed") == true; }
};

// The plain content of session.dat.
struct SessionFile {
  std::string device_id;
  std::string token;
  static SessionFile from_json(const bx::Json& json);
  bx::Json to_json() const { return {{"device_id", device_id}, {"token", token}}; }
};

}  // namespace brelvano
