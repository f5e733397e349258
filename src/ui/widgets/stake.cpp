#include "ui/widgets/stake.h"

#include <cstdint>

#include "platform/io/json_fields.h"

namespace brelvano {

namespace {
// A number, or a text holding one; nothing otherwise.
std::optional<std::int64_t> whole(const bx::Json& v) {
  constexpr std::int64_t NONE = INT64_MIN;
  if (!v.is_number() && !v.is_string()) return std::nullopt;
  const std::int64_t n = bx::json_integer(v, NONE);
  if (n == NONE) return std::nullopt;
  return n;
}
}  // namespace

Stake Stake::from(const bx::Json& json) {
  Stake s;
  if (!json.is_object()) return s;
  s.modality = bx::text_field(json, "modality");
  // The first of the three that the record has decides, even when it holds null.
  for (const char* key : {"amount", "entry", "stakeAmount"}) {
    if (!json.contains(key)) continue;
    s.amount = whole(bx::json_field(json, key));
    break;
  }
  s.currency = bx::text_field(json, "currency");
  if (json.contains("prize")) s.prize = whole(bx::json_field(json, "prize")).value_or(0);
  if (json.contains("commission")) s.commission = whole(bx::json_field(json, "commission")).value_or(0);
  s.name = bx::text_field(json, "name");
  return s;
}

}  // namespace brelvano
