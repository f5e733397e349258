/*
 * Turns the JSON of server events and answers into plain value records, and condenses some of them
 * into a Stake. Most decoders return one braced list that fills the members by position, so its
 * order must follow the declarations in the header; TournamentDetail is filled by member name
 * instead. Nested objects are picked out first and passed to their own record's decoder. The few
 * queries on a decoded tournament only read what is stored in it.
 */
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

// Five whole numbers stand in a row here, from registered to amount; two of them swapped would
// still compile and silently exchange their meaning.
TournamentCategory TournamentCategory::from(const bx::Json& j) {
  return {integer_field(j, "id"),           text_field(j, "name"),       text_field(j, "design"),
          text_field(j, "status"),          integer_field(j, "registered"), integer_field(j, "seats"),
          integer_field(j, "runningRooms"), integer_field(j, "freeSeats"), integer_field(j, "amount"),
          text_field(j, "currency"),        integer_field(j, "prize"),     text_field(j, "modality")};
}

// A category carries no commission, so that member keeps Stake's own default.
Stake TournamentCategory::stake() const {
  Stake s;
  s.modality = modality;
  s.amount = amount;
  s.currency = currency;
  s.prize = prize;
  s.name = name;
  return s;
}

TournamentParticipant TournamentParticipant::from(const bx::Json& j) {
  return {integer_field(j, "id"),         integer_field(j, "seat"),     text_field(j, "username"),
          text_field(j, "avatar"),        integer_field(j, "level", 1), text_field(j, "status")};
}

TournamentSide TournamentSide::from(const bx::Json& j) {
  return {integer_field(j, "id"), text_field(j, "username"), text_field(j, "avatar")};
}

namespace {
// A side that is an object; null or anything else is not known yet.
std::optional<TournamentSide> side_field(const bx::Json& j, const char* key) {
  // An empty object still counts as a known side, with id 0 and blank texts; only a value that is
  // no object leaves the side unset.
  const bx::Json& v = json_field(j, key);
  if (!v.is_object()) return std::nullopt;
  return TournamentSide::from(v);
}
}  // namespace

TournamentMatch TournamentMatch::from(const bx::Json& j) {
  return {integer_field(j, "round"),       integer_field(j, "position"),  side_field(j, "player1"),
          side_field(j, "player2"),        integer_field(j, "winnerId"),  text_field(j, "status"),
          text_field(j, "roundName"),      number_field(j, "startsInMs")};
}

// Both the room and the participant must be live. Player 7 marked "ACTIVE" in a "RUNNING" room
// gives true; the same entry in a "FINISHED" room, or "ELIMINATED" in a running one, gives false.
bool TournamentDetail::holds_player(std::int64_t player) const {
  if (status != "OPEN" && status != "RUNNING") return false;
  for (const auto& p : participants) {
    if (p.id == player && (p.status == "REGISTERED" || p.status == "ACTIVE")) return true;
  }
  return false;
}

// Only a match whose round equals `rounds` counts: with 3 rounds, a round 2 match with both sides
// known is not enough. Before the draw the list is empty and the answer is false.
bool TournamentDetail::final_drawn() const {
  for (const TournamentMatch& m : matches)
    if (m.round == rounds && m.both_known()) return true;
  return false;
}

// The pointer leads into `participants`, so it must not outlive this record or a change to that
// list. Null means the player is not in it.
const TournamentParticipant* TournamentDetail::participant(std::int64_t player) const {
  for (const auto& p : participants)
    if (p.id == player) return &p;
  return nullptr;
}

TournamentDetail TournamentDetail::from(const bx::Json& j) {
  TournamentDetail d;
  d.id = integer_field(j, "id");
  d.status = text_field(j, "status");
  d.participants = list_field<TournamentParticipant>(j, "participants", TournamentParticipant::from);
  d.name = text_field(j, "name");
  d.category_name = text_field(j, "categoryName");
  d.currency = text_field(j, "currency");
  d.amount = integer_field(j, "amount");
  d.min_level = integer_field(j, "minLevel", 1);
  d.players = integer_field(j, "players");
  d.seats = integer_field(j, "seats");
  d.prize = integer_field(j, "prize");
  d.commission = integer_field(j, "commission");
  // The fallback matters to final_drawn, which then takes round 3 for the final.
  d.rounds = integer_field(j, "rounds", 3);
  d.modality = text_field(j, "modality");
  d.started_at = text_field(j, "startedAt");
  d.finished_at = text_field(j, "finishedAt");
  d.matches = list_field<TournamentMatch>(j, "matches", TournamentMatch::from);
  d.champion = side_field(j, "champion");
  // Only the presence of a value counts; what it holds is not read.
  const bx::Json& moved = json_field(j, "movedFrom");
  d.moved = !moved.is_null();
  return d;
}

Stake TournamentDetail::stake() const {
  Stake s;
  s.modality = modality;
  s.amount = amount;
  s.currency = currency;
  s.prize = prize;
  s.commission = commission;
  s.name = name;
  return s;
}

// The tournament wins when both ids are set: tournament 3 with category 5 gives {"tournamentId":
// 3}. With neither, the result is an empty object rather than null.
bx::Json TournamentWatch::to_json() const {
  if (tournament_id != 0) return {{"tournamentId", tournament_id}};
  if (category_id != 0) return {{"categoryId", category_id}};
  return bx::Json::object();
}

TournamentNotice TournamentNotice::from(const bx::Json& j) {
  // Amounts may come as decimal texts; the money format reads both.
  auto amount = [&j](const char* key) {
    // A text goes through the integer reader and is then widened, while a JSON number is read
    // directly as a double.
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
  // A currency sent as "" is treated like a missing one. Without this step the blank text would
  // replace the member's declared default.
  if (currency.empty()) currency = "COINS";
  return {flag_field(j, "released"), text_field(j, "reason"), number_field(j, "amount"), std::move(currency)};
}

ChallengePlayer ChallengePlayer::from(const bx::Json& j) {
  return {text_field(j, "username"), integer_field(j, "level", 1), text_field(j, "avatar")};
}

Challenge Challenge::from(const bx::Json& j) {
  return {integer_field(j, "id"),
          integer_field(j, "challengerId"),
          ChallengePlayer::from(json_field(j, "challenger")),
          ChallengePlayer::from(json_field(j, "challenged")),
          number_field(j, "remainingMs"),
          Stake::from(json_field(j, "stake"))};
}

PayoutUpdate PayoutUpdate::from(const bx::Json& j) {
  // The status sits inside the nested payout object, the message beside it at the top level.
  return {text_field(json_field(j, "payout"), "status"), text_field(j, "message")};
}

FriendRequestNotice FriendRequestNotice::from(const bx::Json& j) {
  const bx::Json& request = json_field(j, "request");
  return {integer_field(request, "requesterId"), text_field(json_field(request, "requester"), "username"),
          text_field(json_field(request, "addressee"), "username")};
}

namespace {
// Keeps "not given" apart from zero: 0 yields 0, while null or a text yields no value. Infinity
// and NaN are dropped too, so they never reach the rounding in Venue::stake.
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
  // Halves round away from zero, so 12.5 becomes 13; an absent amount stays absent instead of
  // turning into 0.
  auto whole = [](const std::optional<double>& v) {
    return v ? std::optional<std::int64_t>(static_cast<std::int64_t>(std::llround(*v))) : std::nullopt;
  };
  // This list follows Stake's member order, which differs from Venue's.
  return {modality, whole(entry), currency, whole(prize), whole(commission), name};
}

}  // namespace brelvano
