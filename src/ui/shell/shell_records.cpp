#include "ui/shell/shell_records.h"

#include "core/session_records.h"

namespace brelvano {
namespace {

const bx::Json& field(const bx::Json& j, const char* key) {
  static const bx::Json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}

bx::Json object_or_empty(const bx::Json& j) { return j.is_object() ? j : bx::Json::object(); }

// Amounts stay JSON so the money format reads numbers and numeric texts alike.
bx::Json amount_of(const bx::Json& j) { return j.is_number() || j.is_string() ? j : bx::Json(0); }

}  // namespace

TableStake TableStake::from(const bx::Json& j) { return {object_or_empty(j)}; }

TournamentCategory TournamentCategory::from(const bx::Json& j) {
  return {json_integer(field(j, "id")), object_or_empty(j)};
}

bool TournamentDetail::holds_player(std::int64_t player) const {
  if (status != "OPEN" && status != "RUNNING") return false;
  for (const auto& p : participants) {
    if (p.id == player && (p.status == "REGISTERED" || p.status == "ACTIVE")) return true;
  }
  return false;
}

TournamentDetail TournamentDetail::from(const bx::Json& j) {
  TournamentDetail d;
  d.json = object_or_empty(j);
  d.id = json_integer(field(j, "id"));
  d.status = json_text(field(j, "status"));
  const bx::Json& list = field(j, "participants");
  if (list.is_array()) {
    for (const auto& p : list) d.participants.push_back({json_integer(field(p, "id")), json_text(field(p, "status"))});
  }
  return d;
}

TournamentNotice TournamentNotice::from(const bx::Json& j) {
  TournamentNotice n;
  n.type = json_text(field(j, "type"));
  n.room_id = json_text(field(j, "roomId"));
  n.prize = amount_of(field(j, "prize"));
  n.amount = amount_of(field(j, "amount"));
  n.currency = json_text(field(j, "currency"));
  return n;
}

TableJoined TableJoined::from(const bx::Json& j) {
  return {json_text(field(j, "roomId")), field(j, "waiting") == true, object_or_empty(j)};
}

Challenge Challenge::from(const bx::Json& j) {
  Challenge c;
  c.json = object_or_empty(j);
  c.id = json_integer(field(j, "id"));
  c.challenger_id = json_integer(field(j, "challengerId"));
  c.challenger = json_text(field(field(j, "challenger"), "username"));
  c.challenged = json_text(field(field(j, "challenged"), "username"));
  const bx::Json& left = field(j, "remainingMs");
  c.remaining_ms = left.is_number() ? left.get<double>() : 0.0;
  return c;
}

PayoutUpdate PayoutUpdate::from(const bx::Json& j) {
  return {json_text(field(field(j, "payout"), "status")), json_text(field(j, "message"))};
}

FriendRequestNotice FriendRequestNotice::from(const bx::Json& j) {
  const bx::Json& request = field(j, "request");
  return {json_integer(field(request, "requesterId")), json_text(field(field(request, "requester"), "username")),
          json_text(field(field(request, "addressee"), "username"))};
}

Venue Venue::from(const bx::Json& j) { return {json_text(field(j, "design")), json_text(field(j, "scene"))}; }

}  // namespace brelvano
