#include "ui/shell/shell_records.h"

#include <cmath>

#include "platform/io/json_fields.h"

namespace brelvano {

using bx::flag_field;
using bx::integer_field;
using bx::json_field;
using bx::list_field;
using bx::number_field;
using bx::text_field;

TournamentCategory TournamentCategory::from(const bx::Json& j) { return {integer_field(j, "id"), text_field(j, "name")}; }

TournamentParticipant TournamentParticipant::from(const bx::Json& j) {
  return {integer_field(j, "id"), text_field(j, "status")};
}

bool TournamentDetail::holds_player(std::int64_t player) const {
  if (status != "OPEN" && status != "RUNNING") return false;
  for (const auto& p : participants) {
    if (p.id == player && (p.status == "REGISTERED" || p.status == "ACTIVE")) return true;
  }
  return false;
}

TournamentDetail TournamentDetail::from(const bx::Json& j) {
  return {integer_field(j, "id"),
          text_field(j, "status"),
          list_field<TournamentParticipant>(j, "participants", TournamentParticipant::from),
          text_field(j, "name"),
          text_field(j, "categoryName"),
          text_field(j, "currency"),
          integer_field(j, "amount"),
          integer_field(j, "minLevel", 1),
          integer_field(j, "players"),
          integer_field(j, "seats")};
}

Stake TournamentDetail::stake() const {
  Stake s;
  s.amount = amount;
  s.currency = currency;
  s.name = name;
  return s;
}

bx::Json TournamentWatch::to_json() const {
  if (tournament_id != 0) return {{"tournamentId", tournament_id}};
  if (category_id != 0) return {{"categoryId", category_id}};
  return bx::Json::object();
}

TournamentNotice TournamentNotice::from(const bx::Json& j) {
  // Amounts may come as decimal texts; the money format reads both.
  auto amount = [&j](const char* key) {
    const bx::Json& v = json_field(j, key);
    if (v.is_string()) return static_cast<double>(bx::json_integer(v));
    return number_field(j, key);
  };
  return {text_field(j, "type"), text_field(j, "roomId"), amount("prize"), amount("amount"), text_field(j, "currency")};
}

TableJoined TableJoined::from(const bx::Json& j) {
  return {text_field(j, "roomId"),     flag_field(j, "waiting"),      text_field(j, "tableName"),
          number_field(j, "stakeAmount"), text_field(j, "currency"), text_field(j, "modality"),
          text_field(j, "waitingSince")};
}

TableLeft TableLeft::from(const bx::Json& j) {
  std::string currency = text_field(j, "currency");
  if (currency.empty()) currency = "COINS";
  return {flag_field(j, "released"), text_field(j, "reason"), number_field(j, "amount"), std::move(currency)};
}

Challenge Challenge::from(const bx::Json& j) {
  return {integer_field(j, "id"), integer_field(j, "challengerId"), text_field(json_field(j, "challenger"), "username"),
          text_field(json_field(j, "challenged"), "username"), number_field(j, "remainingMs")};
}

PayoutUpdate PayoutUpdate::from(const bx::Json& j) {
  return {text_field(json_field(j, "payout"), "status"), text_field(j, "message")};
}

FriendRequestNotice FriendRequestNotice::from(const bx::Json& j) {
  const bx::Json& request = json_field(j, "request");
  return {integer_field(request, "requesterId"), text_field(json_field(request, "requester"), "username"),
          text_field(json_field(request, "addressee"), "username")};
}

namespace {
std::optional<double> amount_field(const bx::Json& j, std::string_view key) {
  const bx::Json& v = json_field(j, key);
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}
}  // namespace

Venue Venue::from(const bx::Json& j) {
  return {text_field(j, "design"),     text_field(j, "scene"),         text_field(j, "name"),
          amount_field(j, "entry"),    amount_field(j, "prize"),       amount_field(j, "commission"),
          text_field(j, "currency"),   text_field(j, "modality")};
}

Stake Venue::stake() const {
  auto whole = [](const std::optional<double>& v) {
    return v ? std::optional<std::int64_t>(static_cast<std::int64_t>(std::llround(*v))) : std::nullopt;
  };
  return {modality, whole(entry), currency, whole(prize), whole(commission), name};
}

}  // namespace brelvano
