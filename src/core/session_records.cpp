#include "core/session_records.h"

#include "platform/io/json_fields.h"

namespace brelvano {

Account Account::from(const bx::Json& json) {
  const bx::Json& next = bx::json_field(json, "nextLevelXp");
  return {.id = bx::integer_field(json, "id"),
          .status = bx::text_field(json, "status"),
          .email = bx::text_field(json, "email"),
          .username = bx::text_field(json, "username"),
          .avatar = bx::text_field(json, "avatar"),
          .level = bx::integer_field(json, "level", 1),
          .level_xp = bx::integer_field(json, "levelXp"),
          .next_level_xp = next.is_number() ? std::optional<std::int64_t>(bx::json_integer(next)) : std::nullopt,
          .games_played = bx::integer_field(json, "gamesPlayed"),
          .games_won = bx::integer_field(json, "gamesWon"),
          .games_lost = bx::integer_field(json, "gamesLost"),
          .win_rate = bx::number_field(json, "winRate"),
          .kyc_status = bx::text_field(json, "kyc_status"),
          .full_name = bx::text_field(json, "full_name"),
          .document_type = bx::text_field(json, "document_type"),
          .document_number = bx::text_field(json, "document_number"),
          .phone = bx::text_field(json, "phone")};
}

WalletBalance WalletBalance::from(const bx::Json& json) {
  return {.coins = bx::integer_field(bx::json_field(json, "coins"), "available"),
          .disponible = bx::integer_field(json, "disponible")};
}

PlatformMode PlatformMode::from(const bx::Json& json) {
  return {.version = bx::integer_field(json, "version"),
          .status = bx::text_field(json, "status"),
          .real_money = bx::flag_field(json, "realMoney"),
          .mode = bx::text_field(json, "mode"),
          .label = bx::text_field(json, "label"),
          .message = bx::text_field(json, "message")};
}

ItemDesign ItemDesign::from(const bx::Json& json) {
  return {.model = bx::text_field(json, "model"),
          .shaft = bx::text_field(json, "shaft"),
          .ring = bx::text_field(json, "ring"),
          .butt = bx::text_field(json, "butt"),
          .wrap = bx::text_field(json, "wrap"),
          .cap = bx::text_field(json, "cap")};
}

namespace {

// A whole number, or none for null, a missing field or anything that is not a number.
std::optional<std::int64_t> optional_integer(const bx::Json& object, std::string_view key) {
  const bx::Json& v = bx::json_field(object, key);
  if (!v.is_number()) return std::nullopt;
  return bx::json_integer(v);
}

}  // namespace

StoreItem StoreItem::from(const bx::Json& json) {
  return {.id = optional_integer(json, "id"),
          .kind = bx::text_field(json, "kind"),
          .name = bx::text_field(json, "name"),
          .description = bx::text_field(json, "description"),
          .rarity = bx::text_field(json, "rarity", "COMMON"),
          .category = bx::text_field(json, "category"),
          .design = ItemDesign::from(bx::json_field(json, "design")),
          .owned = bx::flag_field(json, "owned"),
          .equipped = bx::flag_field(json, "equipped"),
          .acquired_at = bx::text_field(json, "acquiredAt"),
          .price_coins = optional_integer(json, "priceCoins"),
          .price_cop = optional_integer(json, "priceCop")};
}

StoreCatalog StoreCatalog::from(const bx::Json& json) {
  return {.items = bx::list_field<StoreItem>(json, "items", StoreItem::from),
          .cop_enabled = bx::flag_field(json, "copEnabled")};
}

LoginAnswer LoginAnswer::from(const bx::Json& json) {
  return {.token = bx::text_field(json, "token"),
          .user = Account::from(bx::json_field(json, "user")),
          .previous_session_closed = bx::flag_field(json, "previous_session_closed")};
}

SessionFile SessionFile::from(const bx::Json& json) {
  // Only texts count here: the file is ours, and a number in it means it was not.
  const bx::Json& device = bx::json_field(json, "device_id");
  const bx::Json& token = bx::json_field(json, "token");
  return {.device_id = device.is_string() ? device.get<std::string>() : std::string(),
          .token = token.is_string() ? token.get<std::string>() : std::string()};
}

}  // namespace brelvano
