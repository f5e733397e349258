#include "ui/widgets/stake.h"

#include <cstdint>

#include "core/session_records.h"

namespace brelvano {

namespace {
// A number, or a text holding one; nothing otherwise.
std::optional<std::int64_t> whole(const bx::Json& v) {
  if (v.is_number()) return json_integer(v);
  if (v.is_string()) {
    constexpr std::int64_t NONE = INT64_MIN;
    const std::int64_t n = json_integer(v, NONE);
    if (n != NONE) return n;
  }
  return std::nullopt;
}
}  // namespace

Stake Stake::from(const bx::Json& record) {
  Stake s;
  if (!record.is_object()) return s;
  s.modality = json_text(record.value("modality", bx::Json()));
  for (const char* key : {"amount", "entry", "stakeAmount"}) {
    auto it = record.find(key);
    if (it == record.end()) continue;
    s.has_amount = true;
    s.amount = whole(*it);
    break;
  }
  s.currency = json_text(record.value("currency", bx::Json()));
  if (auto it = record.find("prize"); it != record.end()) s.prize = whole(*it).value_or(0);
  if (auto it = record.find("commission"); it != record.end()) s.commission = whole(*it).value_or(0);
  s.name = json_text(record.value("name", bx::Json()));
  return s;
}

}  // namespace brelvano
