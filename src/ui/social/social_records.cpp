/*
 * Turns the server's JSON into plain records, one `from` per type. Fields are read by key through
 * the bx field helpers, and the two key-to-enum functions map unknown words to a harmless member,
 * so callers get a complete record whatever arrived. Nested objects are decoded by their own
 * type's `from`.
 */
#include "ui/social/social_records.h"

#include "platform/io/json_fields.h"

namespace brelvano {

namespace {

// The match is exact and case-sensitive. "OFFLINE" has no line of its own: it reaches the last
// return together with empty and unknown keys, so a new presence must be added here or it will
// show as offline.
Presence presence_of(const std::string& key) {
  if (key == "AVAILABLE") return Presence::AVAILABLE;
  if (key == "SEARCHING") return Presence::SEARCHING;
  if (key == "PLAYING") return Presence::PLAYING;
  return Presence::OFFLINE;
}

// An unknown or missing key becomes NONE, the same value as a player with no tie.
Relationship relationship_of(const std::string& key) {
  if (key == "FRIEND") return Relationship::FRIEND;
  if (key == "PENDING_SENT") return Relationship::PENDING_SENT;
  if (key == "PENDING_RECEIVED") return Relationship::PENDING_RECEIVED;
  return Relationship::NONE;
}

}  // namespace

Friend Friend::from(const bx::Json& j) {
  // Level falls back to 1, matching the member's default; keep the two in step.
  return {.id = bx::integer_field(j, "id"),
          .username = bx::text_field(j, "username"),
          .avatar = bx::text_field(j, "avatar"),
          .level = bx::integer_field(j, "level", 1),
          .online = bx::flag_field(j, "online"),
          .status = presence_of(bx::text_field(j, "status"))};
}

FriendPresence FriendPresence::from(const bx::Json& j) {
  // The id comes from "userId" here, whereas Friend reads "id"; both name the same friend when an
  // event is applied to the list.
  return {.user_id = bx::integer_field(j, "userId"),
          .status = presence_of(bx::text_field(j, "status")),
          .online = bx::flag_field(j, "online")};
}

RequestPlayer RequestPlayer::from(const bx::Json& j) {
  return {.username = bx::text_field(j, "username"), .avatar = bx::text_field(j, "avatar")};
}

FriendRequest FriendRequest::from(const bx::Json& j) {
  // Both sides are decoded whichever list the request came from; the record itself does not say
  // whether it was received or sent.
  return {.id = bx::integer_field(j, "id"),
          .requester = RequestPlayer::from(bx::json_field(j, "requester")),
          .addressee = RequestPlayer::from(bx::json_field(j, "addressee")),
          .created_at = bx::text_field(j, "createdAt")};
}

PlayerSearchHit PlayerSearchHit::from(const bx::Json& j) {
  // `id` is the player's and `request_id` the pending request's, two different numbers that must
  // not be swapped when answering a request.
  return {.id = bx::integer_field(j, "id"),
          .username = bx::text_field(j, "username"),
          .avatar = bx::text_field(j, "avatar"),
          .level = bx::integer_field(j, "level", 1),
          .relationship = relationship_of(bx::text_field(j, "relationship")),
          .request_id = bx::integer_field(j, "requestId")};
}

GameCounts GameCounts::of(const Account& u) {
  return {.played = u.games_played, .won = u.games_won, .lost = u.games_lost, .win_rate = u.win_rate};
}

PublicProfile PublicProfile::from(const bx::Json& j) {
  // The JSON is flat: the four game figures sit beside the name and are gathered into `games`
  // here, so the statistics row can take them from a profile or an account alike.
  return {.username = bx::text_field(j, "username"),
          .avatar = bx::text_field(j, "avatar"),
          .level = bx::integer_field(j, "level", 1),
          .member_since = bx::text_field(j, "memberSince"),
          .games = {.played = bx::integer_field(j, "gamesPlayed"),
                    .won = bx::integer_field(j, "gamesWon"),
                    .lost = bx::integer_field(j, "gamesLost"),
                    .win_rate = bx::number_field(j, "winRate")}};
}

}  // namespace brelvano
