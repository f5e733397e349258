// The social records, the account edit body and the friends screen's texts, without a server.
#include <gtest/gtest.h>

#include "platform/io/json.h"
#include "ui/lobby/table_stake.h"
#include "ui/profile/account_edit.h"
#include "ui/profile/profile_screen.h"
#include "ui/shell/shell_records.h"
#include "ui/social/friends_screen.h"
#include "ui/social/player_modal.h"
#include "ui/social/social_records.h"

using namespace brelvano;
using bx::Json;

// Friend and FriendPresence each parse the status, so every case runs through both. An unknown
// word, a number in place of text and a missing key must all end as OFFLINE rather than fail the
// parse.
TEST(SocialRecords, AnUnknownOrMissingStatusIsOffline) {
  const struct {
    const char* json;
    Presence status;
  } cases[] = {
      {R"({"status": "AVAILABLE"})", Presence::AVAILABLE},
      {R"({"status": "SEARCHING"})", Presence::SEARCHING},
      {R"({"status": "PLAYING"})", Presence::PLAYING},
      {R"({"status": "AWAY"})", Presence::OFFLINE},
      {R"({"status": 3})", Presence::OFFLINE},
      {R"({})", Presence::OFFLINE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Friend::from(Json::parse(c.json)).status, c.status);
    EXPECT_EQ(FriendPresence::from(Json::parse(c.json)).status, c.status);
  }
  // One record with several odd fields: the id comes as text and still reads as 12, the missing
  // level becomes 1, and the missing status becomes OFFLINE, which the status line below depends
  // on.
  const Friend f = Friend::from(Json::parse(R"({"id": "12", "username": "ana", "online": "yes"})"));
  EXPECT_EQ(f.id, 12);
  EXPECT_EQ(f.level, 1);
  EXPECT_FALSE(f.online);  // only a JSON true counts
  // The status line reads the label in lower case, in the state's colour.
  EXPECT_EQ(FriendsScreen::status_line(f), "Nivel 1, desconectado");
  EXPECT_EQ(FriendsScreen::state_of(f.status).color, Ui::MUTED);
  // A copy, so only the two changed fields can alter the text. The SEARCHING label reads as busy
  // looking for a rival, and the level comes from the record instead of the default 1.
  Friend busy = f;
  busy.status = Presence::SEARCHING;
  busy.level = 7;
  EXPECT_EQ(FriendsScreen::status_line(busy), "Nivel 7, ocupado buscando rival");
  EXPECT_EQ(FriendsScreen::state_of(busy.status).color, Ui::AMBER);
}

TEST(SocialRecords, SearchHitsTellTheRelationshipAndListsKeepOnlyObjects) {
  // Eight elements go in and five come out: the text, the number and the null are dropped, while
  // {"id": 6} stays although it has no username. Dropping shifts the indexes, so hits[4] is the
  // record with id 6.
  const auto hits = records_of<PlayerSearchHit>(Json::parse(R"([
      {"id": 1, "username": "a", "relationship": "FRIEND"},
      {"id": 2, "username": "b", "relationship": "PENDING_SENT", "requestId": 40},
      {"id": 3, "username": "c", "relationship": "PENDING_RECEIVED", "requestId": 41},
      {"id": 4, "username": "d", "relationship": "BLOCKED"},
      "not a record", 5, null,
      {"id": 6}])"));
  // An assertion that stops the test, because the lines below index up to hits[4].
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[0].relationship, Relationship::FRIEND);
  EXPECT_EQ(hits[1].relationship, Relationship::PENDING_SENT);
  EXPECT_EQ(hits[1].request_id, 40);
  EXPECT_EQ(hits[2].relationship, Relationship::PENDING_RECEIVED);
  // BLOCKED is not a relationship the record knows and id 6 names none at all; both read as NONE.
  EXPECT_EQ(hits[3].relationship, Relationship::NONE);
  EXPECT_EQ(hits[4].relationship, Relationship::NONE);
  // An object where a list is expected gives an empty list, even when it holds an array under a
  // key.
  EXPECT_TRUE(records_of<Friend>(Json::parse(R"({"items": []})")).empty());

  // The addressee is text where an object belongs, so it becomes a default RequestPlayer, and a
  // null date becomes an empty string. Neither spoils the requester beside them.
  const FriendRequest r = FriendRequest::from(Json::parse(
      R"({"id": 9, "requester": {"username": "SofiaCue", "avatar": "avatar_05"}, "addressee": "x", "createdAt": null})"));
  EXPECT_EQ(r.requester.username, "SofiaCue");
  EXPECT_EQ(r.addressee, RequestPlayer{});
  EXPECT_EQ(r.created_at, "");
}

TEST(SocialRecords, APublicProfileWithoutAJoinDateShowsADash) {
  const PublicProfile p = PublicProfile::from(Json::parse(
      R"({"username": "ana", "level": 4, "memberSince": null, "gamesPlayed": 20, "gamesWon": 11, "gamesLost": 9, "winRate": 55.5})"));
  // The win rate is taken as sent, not worked out from the counts: 11 of 20 would give 55, and the
  // record keeps 55.5.
  EXPECT_EQ(p.games, (GameCounts{.played = 20, .won = 11, .lost = 9, .win_rate = 55.5}));
  // The null date has to survive parsing as a value that since() turns into the dash.
  EXPECT_EQ(PlayerModal::since(p.member_since), "—");
  // The day and month only: what the date reads before its first comma.
  const std::string since = PlayerModal::since("2025-03-04T15:00:00Z");
  // The hour is the middle of the day in UTC on the fourth, so the month is March whatever the
  // local time zone. Only the month is checked by name, which leaves the day free to shift.
  EXPECT_EQ(since.find(','), std::string::npos);
  EXPECT_NE(since.find("mar"), std::string::npos) << since;
}

TEST(SocialRecords, AChallengeCarriesBothSidesAndItsStake) {
  const Challenge c = Challenge::from(Json::parse(R"({
      "id": 7, "challengerId": 3, "remainingMs": 30000,
      "challenger": {"username": "LuciaBillar", "level": 7, "avatar": "avatar_03"},
      "challenged": {"username": "demo"},
      "stake": {"stakeId": 2, "name": "Club de barrio", "amount": 100, "currency": "COINS", "modality": "VIRTUAL_COINS"}})"));
  // The challenged side sends only a username, so its level falls back to 1 and its avatar to
  // empty text, as the next comparison shows.
  EXPECT_EQ(c.challenger, (ChallengePlayer{"LuciaBillar", 7, "avatar_03"}));
  EXPECT_EQ(c.challenged, (ChallengePlayer{"demo", 1, ""}));
  EXPECT_EQ(c.stake.name, "Club de barrio");
  EXPECT_EQ(c.stake.entry(), 100);
  // A stake that is not an object gives a default Stake, and the rest of the challenge still
  // parses.
  EXPECT_EQ(Challenge::from(Json::parse(R"({"id": 7, "stake": "x"})")).stake, Stake{});
}

// Outer spaces are trimmed, but an inner one is kept as %20. The í leaves as its two UTF-8 bytes,
// %C3%AD. Encoding & and = keeps the typed text from adding a second query parameter, and encoding
// # keeps it from cutting the query short. Dots are encoded as well, so "../" goes out as
// %2E%2E%2F.
TEST(SocialRules, TheSearchTextGoesOutTrimmedAndEncodedAsOneValue) {
  const struct {
    const char* typed;
    const char* path;
  } cases[] = {
      {"ana", "/friends/search?search=ana"},
      {"  ana  ", "/friends/search?search=ana"},
      {"Sofía", "/friends/search?search=Sof%C3%ADa"},
      {"a&b=c", "/friends/search?search=a%26b%3Dc"},
      {"../x y#", "/friends/search?search=%2E%2E%2Fx%20y%23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(FriendsScreen::search_path(c.typed), c.path);
  }
}

TEST(SocialRules, AnInvitationButtonNamesTheTableItsEntryAndItsModality) {
  // Three ways to build the same text. 1500 coins gains a dot for the thousands, "1.500 monedas".
  // An amount of 0 reads "Gratis" both as entry and as modality. The last two records send no
  // modality, so it has to follow from the amount and currency: 10000 COP gives "Dinero Real".
  TableStake t = TableStake::from(Json::parse(
      R"({"stakeId": 2, "name": "Club de barrio", "amount": 1500, "currency": "COINS", "modality": "VIRTUAL_COINS"})"));
  EXPECT_EQ(FriendsScreen::table_text(t), "Club de barrio, 1.500 monedas. Fichas Virtuales");
  t = TableStake::from(Json::parse(R"({"name": "Mesa libre", "amount": 0, "currency": "COINS"})"));
  EXPECT_EQ(FriendsScreen::table_text(t), "Mesa libre, Gratis. Gratis");
  t = TableStake::from(Json::parse(R"({"name": "Mesa de pesos", "amount": 10000, "currency": "COP"})"));
  EXPECT_EQ(FriendsScreen::table_text(t), "Mesa de pesos, $10.000 COP. Dinero Real");
}

namespace {
Account stored(const char* json) { return Account::from(Json::parse(json)); }
}  // namespace

TEST(AccountEditBody, OnlyChangedTrimmedFieldsGoOutAndNeverAnEmptyOne) {
  // The stored account has no document number or type, so any number in the form counts as new.
  const Account a = stored(R"({"username": "demo", "email": "demo@brelvano.test", "phone": "3001234567",
                               "full_name": "Demo Uno", "kyc_status": "NONE"})");
  // The fields are positional: username, email, full name, document number, phone, document type.
  // The form repeats the stored values, with CC as the type shown although none is stored; a type
  // alone must not count as a change.
  const AccountForm same{"demo", "demo@brelvano.test", "Demo Uno", "", "3001234567", "CC"};
  const struct {
    const char* what;
    AccountForm form;
    const char* body;
  } cases[] = {
      {"nothing changed", same, "{}"},
      {"the phone emptied: never cleared", {"demo", "demo@brelvano.test", "Demo Uno", "", "", "CC"}, "{}"},
      {"only spaces count as empty", {"   ", "demo@brelvano.test", "  ", "", "3001234567", "CC"}, "{}"},
      {"trimmed, and the same once trimmed", {" demo ", " demo@brelvano.test", "Demo Uno ", "", "3001234567", "CC"}, "{}"},
      {"a new name", {" demo2 ", "demo@brelvano.test", "Demo Uno", "", "3001234567", "CC"}, R"({"username":"demo2"})"},
      {"no number, no type", {"demo", "demo@brelvano.test", "Demo Uno", "", "3001234567", "PP"}, "{}"},
      {"a first number takes the type shown", {"demo", "demo@brelvano.test", "Demo Uno", "123", "3001234567", "CC"},
       R"({"document_number":"123","document_type":"CC"})"},
  };
  // Bodies are compared as exact text, so key order and spacing matter too; the expected keys are
  // in alphabetical order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AccountEdit e = AccountEdit::between(a, c.form);
    EXPECT_EQ(e.to_json().dump(), c.body);
    // empty() and the body must agree, so a caller can test the edit instead of building the JSON
    // to see whether there is anything to send.
    EXPECT_EQ(e.empty(), std::string(c.body) == "{}");
  }
}

TEST(AccountEditBody, TheDocumentTypeFollowsTheIdentityRules) {
  // Used against two stored accounts. Both lack a document number and a full name, so 1020 and the
  // name are changes in each; the stored type and identity status are what differ.
  const AccountForm form{"demo", "d@b.co", "Ana Pérez", "1020", "", "CE"};
  // The same type as stored goes out no more; an approved identity never sends one.
  EXPECT_EQ(AccountEdit::between(stored(R"({"username": "demo", "email": "d@b.co", "document_type": "CE"})"), form)
                .to_json()
                .dump(),
            R"({"document_number":"1020","full_name":"Ana Pérez"})");
  // Here the stored CC differs from the form's CE and there is a new number, which would normally
  // send the type. The approved status alone holds it back.
  const AccountEdit approved = AccountEdit::between(
      stored(R"({"username": "demo", "email": "d@b.co", "kyc_status": "APPROVED", "document_type": "CC"})"), form);
  EXPECT_FALSE(approved.document_type.has_value());
  // Gives the position of a type in the list of choices. Empty or unknown types land on 0, so the
  // result can always be used as an index.
  EXPECT_EQ(AccountEdit::document_index("PP"), 2);
  EXPECT_EQ(AccountEdit::document_index(""), 0);
  EXPECT_EQ(AccountEdit::document_index("XX"), 0);
}

TEST(AccountEditBody, TheCurrentPasswordGoesOnlyWithTheEmailAndTheAvatarAlone) {
  // The padded address is trimmed before it is compared and sent, while the password set below
  // keeps its spaces: trimming it would change the secret the player typed.
  AccountEdit e = AccountEdit::between(stored(R"({"username": "demo", "email": "a@b.co"})"),
                                       {"demo", " nuevo@b.co ", "", "", "", "CC"});
  ASSERT_TRUE(e.changes_email());
  e.current_password = " Clave 123 ";  // as typed, not trimmed
  EXPECT_EQ(e.to_json().dump(), R"({"current_password":" Clave 123 ","email":"nuevo@b.co"})");

  // Both the stored and the typed email are empty, so the email does not change. The password is
  // held in the edit but must stay out of the body.
  AccountEdit no_mail = AccountEdit::between(stored(R"({"username": "demo"})"), {"otro", "", "", "", "", "CC"});
  no_mail.current_password = "Clave123";
  EXPECT_EQ(no_mail.to_json().dump(), R"({"username":"otro"})");

  // An edit made by of_avatar sends the avatar by itself: the username set afterwards is ignored.
  AccountEdit avatar = AccountEdit::of_avatar("avatar_07");
  avatar.username = "otro";
  EXPECT_EQ(avatar.to_json().dump(), R"({"avatar":"avatar_07"})");
  // The number is padded to two digits, so 1 gives avatar_01 and 12 needs no padding.
  EXPECT_EQ(AccountEdit::built_in(1), "avatar_01");
  EXPECT_EQ(AccountEdit::built_in(12), "avatar_12");
}

TEST(AccountEditBody, AServersMessageThatRepeatsASecretIsNotShownAsItCame) {
  // The edit holds two secrets here: the new document number and, once set, the current password.
  // shown() looks for either one in the server's text.
  AccountEdit e = AccountEdit::between(stored(R"({"username": "demo", "email": "a@b.co"})"),
                                       {"demo", "nuevo@b.co", "", "CC-778899", "", "CC"});
  e.current_password = "Clave-123";
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"La contraseña actual no es correcta.", "La contraseña actual no es correcta."},
      {"La clave Clave-123 no es correcta.", "Revisa los datos e inténtalo de nuevo."},
      {"El documento CC-778899 ya existe.", "Revisa los datos e inténtalo de nuevo."},
      {"", ""},
  };
  // A match replaces the whole message with a general one instead of cutting out the secret. An
  // empty message stays empty and does not become the general text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(e.shown(c.message), c.shown);
  }
  // Nothing held, nothing hidden.
  EXPECT_EQ(AccountEdit::of_avatar("avatar_02").shown("Ese avatar no existe."), "Ese avatar no existe.");
  // Every text contains the empty string, so an empty secret has to be skipped or it would hide
  // every message.
  EXPECT_EQ(without_secrets("Usa otra contraseña.", {"", "Otra-1"}), "Usa otra contraseña.");
}

TEST(ProfileSlots, EachKindReadsItsNameAndIconAndWhatItShowsWithNothingWorn) {
  // In the order of SLOT_KINDS, since the loop below pairs the two by index. A profile frame or
  // background can be absent and reads "Ninguno"; the other kinds fall back to the house item.
  const ProfileScreen::Slot expected[] = {
      {"FRAME", "Marco de perfil", "crown", "Ninguno"}, {"BACKGROUND", "Fondo de perfil", "palette", "Ninguno"},
      {"CUE", "Taco", "cue", "De la casa"},              {"TABLE", "Mesa", "table", "De la casa"},
      {"BALLS", "Bolas", "target", "De la casa"},        {"EFFECT", "Efecto", "star", "De la casa"},
      {"ROOM", "Ambiente", "play", "De la casa"},
  };
  // Must stop the test on a mismatch, because the loop runs to the size of this table while
  // indexing SLOT_KINDS.
  ASSERT_EQ(ProfileScreen::SLOT_KINDS.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].kind);
    const ProfileScreen::Slot got = ProfileScreen::slot(ProfileScreen::SLOT_KINDS[i]);
    EXPECT_EQ(got.kind, expected[i].kind);
    EXPECT_EQ(got.caption, expected[i].caption);
    EXPECT_EQ(got.icon, expected[i].icon);
    EXPECT_EQ(got.empty, expected[i].empty);
  }
}
