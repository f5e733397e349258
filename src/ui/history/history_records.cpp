/*
 * Turns the JSON of the history lists and the game detail into plain records, reading each field
 * through a helper that supplies a default. Optional values stay empty when the JSON lacks them,
 * so the screens can tell "not sent" from zero. GameDetail::from builds on the smaller decoders
 * for the rival, the settlement and the shots.
 */
#include "ui/history/history_records.h"

#include "platform/io/json_fields.h"

namespace brelvano {

using bx::integer_field;
using bx::json_field;
using bx::number_field;
using bx::text_field;

namespace {

// Checks the type first because number_field alone returns a plain number even for a missing
// field, which would make an unknown stake look like a free game.
std::optional<double> optional_number(const bx::Json& j, std::string_view key) {
  const bx::Json& v = json_field(j, key);
  if (!v.is_number()) return std::nullopt;
  return number_field(j, key);
}

// Anything but an object, null included, means no rival. An object with missing fields still
// yields a rival, with id 0 or an empty name.
std::optional<HistoryRival> rival(const bx::Json& j) {
  const bx::Json& v = json_field(j, "opponent");
  if (!v.is_object()) return std::nullopt;
  return HistoryRival::from(v);
}

}  // namespace

HistoryRival HistoryRival::from(const bx::Json& j) {
  // Filled by position, so the order must match the fields' declaration in HistoryRival.
  return {integer_field(j, "id"), text_field(j, "username"), text_field(j, "avatar")};
}

GameHistoryRow GameHistoryRow::from(const bx::Json& j) {
  GameHistoryRow r;
  r.id = integer_field(j, "id");
  r.result = text_field(j, "result");
  r.opponent = rival(j);
  r.started_at = text_field(j, "startedAt");
  r.duration_seconds = integer_field(j, "durationSeconds");
  r.net = number_field(j, "net");
  r.stake = optional_number(j, "stake");
  r.currency = text_field(j, "currency", "COINS");
  return r;
}

TournamentHistoryRow TournamentHistoryRow::from(const bx::Json& j) {
  TournamentHistoryRow r;
  r.id = integer_field(j, "id");
  r.result = text_field(j, "result");
  r.category_name = text_field(j, "categoryName");
  r.name = text_field(j, "name");
  r.registered_at = text_field(j, "registeredAt");
  r.eliminated_round_name = text_field(j, "eliminatedRoundName");
  r.net = number_field(j, "net");
  r.amount = optional_number(j, "amount");
  r.currency = text_field(j, "currency", "COINS");
  return r;
}

HistoryShot HistoryShot::from(const bx::Json& j) {
  HistoryShot s;
  s.number = integer_field(j, "number");
  s.user_id = integer_field(j, "userId");
  const bx::Json& balls = json_field(j, "pocketed");
  // The range is checked on the 64-bit value before narrowing to int; otherwise 4294967299 could
  // wrap to 3 and pass as a ball. From [0, 3, 16, "5"] only 0 and 3 are kept, in their order.
  if (balls.is_array())
    for (const auto& b : balls)
      if (b.is_number_integer() && b.get<std::int64_t>() >= 0 && b.get<std::int64_t>() <= 15)
        s.pocketed.push_back(b.get<int>());
  s.foul = text_field(j, "foul");
  return s;
}

GameSettlement GameSettlement::from(const bx::Json& j) {
  return {number_field(j, "totalPot"), number_field(j, "commission")};
}

GameDetail GameDetail::from(const bx::Json& j) {
  GameDetail d;
  d.opponent = rival(j);
  d.result = text_field(j, "result");
  d.finish_reason = text_field(j, "finishReason");
  d.started_at = text_field(j, "startedAt");
  d.duration_seconds = integer_field(j, "durationSeconds");
  d.origin = text_field(j, "origin");
  d.currency = text_field(j, "currency", "COINS");
  d.stake = optional_number(j, "stake");
  // Left empty unless an object arrives, and the detail then shows neither pot nor commission.
  if (json_field(j, "settlement").is_object()) d.settlement = GameSettlement::from(json_field(j, "settlement"));
  d.net = number_field(j, "net");
  const bx::Json& stats = json_field(j, "stats");
  // An entry that is not an object is skipped, so that player has no statistics instead of a row
  // of zeros.
  if (stats.is_object())
    for (const auto& [key, value] : stats.items())
      if (value.is_object()) d.stats[key] = MatchStats::from(value);
  d.shots = bx::list_field<HistoryShot>(j, "shots", HistoryShot::from);
  return d;
}

}  // namespace brelvano
