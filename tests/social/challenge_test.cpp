// The challenge dialogs against the stand-in: the count-down, the accept sent once until the
// server refuses it, the answers Back gives, and the close at 0 s while offline.
#include <gtest/gtest.h>

#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "social_fixture.h"
#include "ui/match/match_screen.h"
#include "ui/social/challenge_modal.h"

using brelvano::ChallengeModal;
using socialtest::json;
using socialtest::PICTURES;
using socialtest::SocialTest;

struct ChallengeTest : SocialTest {};

namespace {

// Counts the entries for one event. An entry without an "event" field reads as an empty name, so
// it matches no real event.
int heard_count(const json& heard, const std::string& event) {
  int n = 0;
  for (const json& e : heard)
    if (e.value("event", "") == event) ++n;
  return n;
}

}  // namespace

TEST_F(ChallengeTest, AnIncomingChallengeCountsDownAndItsAcceptIsSentOnceUntilTheServerRefusesIt) {
  auto h = signed_in("challenge_in");
  server->control("social/challenge", {{"from", "LuciaBillar"}, {"to", "demo"}, {"stakeId", 2}, {"remainingMs", 30000}});
  ASSERT_TRUE(h->step_until([&] { return h->app().challenge_dialog() != nullptr; }, "the incoming challenge"));
  ChallengeModal* c = h->app().challenge_dialog();
  EXPECT_TRUE(c->incoming);
  for (const char* t : {"Te invitan a jugar", "LuciaBillar", "Nivel 7", "Club de barrio, entrada: 100 monedas",
                        "FICHAS VIRTUALES", "Rechazar", "Aceptar y jugar"})
    EXPECT_TRUE(h->shows(t)) << t;
  // Only the start of the sentence is compared, and the flag gathers over all texts on screen, so
  // the label's position does not matter.
  bool reserves = false;
  for (const std::string& t : h->texts()) reserves |= t.starts_with("Al aceptar se reservan 100 monedas de tu saldo. Son las monedas");
  EXPECT_TRUE(reserves) << h->screen_text();
  h->wait(0.5);
  h->shot("challenge_incoming", PICTURES);
  // Whole seconds rounded up, from the server's time left.
  const double start = c->seconds_left();
  // Leaves up to 2 s of the 30 for the challenge to arrive and for the wait above.
  EXPECT_GT(start, 28.0);
  h->wait(2.0);
  EXPECT_NEAR(c->seconds_left(), start - 2.0, 0.1);
  // Rounded up, so 27.4 s left reads "28 s para responder", and 0 shows only when the time has
  // really run out.
  EXPECT_EQ(c->clock_line()->text(), std::to_string(static_cast<int>(std::ceil(c->seconds_left()))) + " s para responder");

  // Without the balance the server refuses; until then a second press sends nothing.
  server->control("wallet", {{"email", socialtest::EMAIL}, {"coins", 50}});
  // Emptied before the press, so the counts below start from this dialog's first accept.
  server->control("social/challenges", {{"clear", true}});
  ASSERT_TRUE(h->press("Aceptar y jugar"));
  // The button is disabled by the press itself, before the server has answered. That closes the
  // gap in which a second press could send another accept.
  EXPECT_TRUE(c->accept_button()->disabled());
  h->click_at(c->accept_button()->global_rect().center());
  // The button coming back is the sign that the refusal has arrived; the dialog stays open so the
  // player can try again.
  ASSERT_TRUE(h->step_until([&] { return !c->accept_button()->disabled(); }, "the refusal"));
  EXPECT_EQ(heard_count(heard(), "game:challenge_accept"), 1);
  EXPECT_EQ(h->toasts().back(), "No tienes saldo suficiente.");
  EXPECT_EQ(h->app().challenge_dialog(), c);

  server->control("wallet", {{"email", socialtest::EMAIL}, {"coins", 5000}});
  ASSERT_TRUE(h->press("Aceptar y jugar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MatchScreen>(); }, "the match"));
  // The log was not cleared in between, so this is the refused accept plus the one that went
  // through.
  EXPECT_EQ(heard_count(heard(), "game:challenge_accept"), 2);
  EXPECT_FALSE(h->app().has_modal());
}

TEST_F(ChallengeTest, BackRejectsAnIncomingChallengeAtOnceAndCancelsASentOneThroughTheServer) {
  // Keeps the other player from answering, so the sent challenge further down can only end through
  // the cancel.
  server->control("social/challenge-config", {{"botAnswer", "ignore"}});
  auto h = signed_in("challenge_back");
  server->control("social/challenge", {{"from", "LuciaBillar"}, {"to", "demo"}, {"stakeId", 1}});
  ASSERT_TRUE(h->step_until([&] { return h->app().challenge_dialog() != nullptr; }, "the incoming challenge"));
  h->wait(0.3);
  h->back();
  // Two frames are enough because the dialog closes without waiting for the server. The reject
  // takes longer to arrive, so it is awaited separately.
  h->frames(2);
  EXPECT_FALSE(h->app().challenge_dialog());
  ASSERT_TRUE(h->step_until([&] { return heard_count(heard(), "game:challenge_reject") == 1; }, "the reject"));

  // A sent one: Back cancels and the dialog waits for the server's word.
  server->control("social/challenge", {{"from", "demo"}, {"to", "LuciaBillar"}, {"stakeId", 1}});
  ASSERT_TRUE(h->step_until([&] { return h->app().challenge_dialog() != nullptr; }, "the sent challenge"));
  ChallengeModal* c = h->app().challenge_dialog();
  EXPECT_FALSE(c->incoming);
  EXPECT_TRUE(h->shows("Invitación enviada"));
  h->back();
  // Still open right after Back, unlike the incoming one: cancelling only sends a request, and the
  // dialog goes when the server confirms it.
  EXPECT_EQ(h->app().challenge_dialog(), c);
  ASSERT_TRUE(h->step_until([&] { return !h->app().challenge_dialog(); }, "closed by the server's cancel"));
  EXPECT_EQ(heard_count(heard(), "game:challenge_cancel"), 1);
}

TEST_F(ChallengeTest, AtZeroTheDialogWaitsForTheServerWhileOnlineAndClosesOffline) {
  server->control("social/challenge-config", {{"botAnswer", "ignore"}});
  auto h = signed_in("challenge_zero");
  server->control("social/challenge", {{"from", "LuciaBillar"}, {"to", "demo"}, {"stakeId", 1}, {"remainingMs", 60000}, {"toldMs", 2000}});
  ASSERT_TRUE(h->step_until([&] { return h->app().challenge_dialog() != nullptr; }, "the incoming challenge"));
  ChallengeModal* c = h->app().challenge_dialog();
  // The server gives a minute but says two seconds: the dialog reaches 0 long before the expiry.
  h->wait(2.5);
  // Held at exactly 0: 2.5 s after being told 2 s, a plain subtraction would give about -0.5.
  EXPECT_EQ(c->seconds_left(), 0.0);
  EXPECT_EQ(c->clock_line()->text(), "0 s para responder");
  // While online, reaching 0 closes nothing, since the server still counts the challenge as open
  // and has the last word.
  EXPECT_EQ(h->app().challenge_dialog(), c);
  // With the link down no word can come from the server, so the dialog at 0 has to close by
  // itself.
  server->control("realtime/restart", {{"down_ms", 4000}});
  ASSERT_TRUE(h->step_until([&] { return !h->app().challenge_dialog(); }, "closed offline"));
}

TEST_F(ChallengeTest, AnAnswerWhileOfflineIsRefusedWithAToastAndTheDialogStays) {
  server->control("social/challenge-config", {{"botAnswer", "ignore"}});
  auto h = signed_in("challenge_offline");
  server->control("social/challenge", {{"from", "LuciaBillar"}, {"to", "demo"}, {"stakeId", 1}});
  ASSERT_TRUE(h->step_until([&] { return h->app().challenge_dialog() != nullptr; }, "the incoming challenge"));
  ChallengeModal* c = h->app().challenge_dialog();
  // Cleared while still online, so the check at the end covers only what the two presses below
  // might send.
  server->control("social/challenges", {{"clear", true}});
  server->control("realtime/restart", {{"down_ms", 3000}});
  ASSERT_TRUE(h->step_until([&] { return !h->realtime().online(); }, "the link down"));
  // Both answers are tried on the same dialog, which works because neither press closes it or
  // disables its buttons.
  for (const char* button : {"Aceptar y jugar", "Rechazar"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(h->press(button));
    h->frames(2);
    EXPECT_EQ(h->toasts().back(), "Sin conexión. Espera un momento.");
    EXPECT_EQ(h->app().challenge_dialog(), c);
    EXPECT_FALSE(c->accept_button()->disabled());  // nothing was sent, so it may be pressed again
  }
  // The log is read only after the link returns, so an answer that had been queued while offline
  // and sent on reconnecting could show up in it.
  ASSERT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the link back"));
  EXPECT_TRUE(heard().empty());
}
