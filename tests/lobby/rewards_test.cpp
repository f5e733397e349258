#include <gtest/gtest.h>

#include "lobby_fixture.h"
#include "platform/gui/progress_bar.h"
#include "ui/rewards/rewards_records.h"
#include "ui/rewards/rewards_screen.h"

using brelvano::DailyReward;
using brelvano::RewardGoal;
using brelvano::RewardsScreen;
using brelvano::RewardsSummary;
using lobbytest::LobbyTest;
using lobbytest::PICTURES;
using nlohmann::json;

// While the claim is open the streak already counts today, so the days taken are the streak less
// one, wrapped at the number of amounts: 3 gives 2, and 8 gives 7 modulo 7, which is 0. Once
// claimed, a streak of 7 stays 7 and does not wrap to 0.
TEST(RewardRecords, DailyCellsFollowTheStreakAroundTheCycle) {
  struct Case {
    std::int64_t streak;
    int amounts;
    bool available;
    int taken;
    // Zero-based index of today's cell, or -1 when no cell is open for claiming.
    int today;
  };
  const Case cases[] = {
      {3, 7, true, 2, 2},   // days 1 and 2 taken, the third is today
      {3, 7, false, 3, -1}, // after that claim
      {8, 7, true, 0, 0},   // a streak past the cycle starts it over
      {7, 7, false, 7, -1}, // the whole week taken
      {0, 7, true, 0, -1},  // no streak marks nothing
      {5, 0, true, 0, -1},  // no amounts, no cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.streak) + (c.available ? " open" : " claimed"));
    DailyReward d;
    d.streak = c.streak;
    // Only the number of amounts matters here, since it sets the length of the cycle.
    d.amounts.assign(static_cast<size_t>(c.amounts), 100);
    d.available = c.available;
    EXPECT_EQ(d.taken(), c.taken);
    EXPECT_EQ(d.today(), c.today);
  }
}

TEST(RewardRecords, TheReadyCountAndTheNearestMission) {
  const RewardsSummary s = RewardsSummary::from(json::parse(R"({
    "enabled": true, "daily": {"available": true},
    "goals": [
      {"key": "a", "kind": "MISSION", "progress": 1, "target": 2},
      {"key": "b", "kind": "WEEKLY", "progress": 5, "target": 10},
      {"key": "c", "kind": "ACHIEVEMENT", "progress": 9, "target": 10},
      {"key": "d", "kind": "MISSION", "progress": 3, "target": 3, "completed": true, "claimed": true},
      {"key": "e", "kind": "MISSION", "progress": 0, "target": 0},
      {"key": "f", "kind": "ACHIEVEMENT", "completed": true}
    ]})"));
  EXPECT_EQ(s.ready(), 2);  // the daily reward and achievement f
  // Goals a (1/2) and b (5/10) are both half done. Goal c is further at 9/10 but is an
  // achievement, and e with a target of 0 must not win either.
  ASSERT_TRUE(s.nearest());
  EXPECT_EQ(s.nearest()->key, "a");  // ties keep the earlier; achievements and claimed ones never count
  const RewardGoal over = RewardGoal::from(json::parse(R"({"progress": 14, "target": 10})"));
  EXPECT_EQ(over.shown(), 10);
  // JSON of the wrong shape, here an array, gives the default summary instead of an exception.
  EXPECT_EQ(RewardsSummary::from(json::array()), RewardsSummary{});
}

TEST(RewardRecords, AGoalKeyIsOneEncodedPathSegment) {
  struct Case {
    const char* key;
    const char* path;
  };
  // Encoding works on UTF-8 bytes, so ñ becomes the two escapes %C3%B1. A slash or question mark
  // left plain would split the path or start a query, and a plain ".." would mean the parent path.
  const Case cases[] = {
      {"win-3", "/rewards/goals/win-3/claim"},
      {"a/b?c", "/rewards/goals/a%2Fb%3Fc/claim"},
      {"..", "/rewards/goals/%2E%2E/claim"},
      {"mañana 1", "/rewards/goals/ma%C3%B1ana%201/claim"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RewardGoal g;
    g.key = c.key;
    EXPECT_EQ(g.claim_path(), c.path);
  }
}

namespace {
// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
RewardsScreen* open_rewards(test::AppHarness& h) {
  h.app().push(std::make_unique<RewardsScreen>());
  EXPECT_TRUE(h.step_until([&] { return h.shows("Premio diario"); }, "the rewards"));
  h.wait(0.8);
  return h.top_as<RewardsScreen>();
}
}  // namespace

TEST_F(LobbyTest, RewardsShowTheLevelTheStreakAndTheGoals) {
  auto h = signed_in("rewards_open");
  RewardsScreen* s = open_rewards(*h);
  ASSERT_TRUE(s);
  EXPECT_TRUE(h->shows("Nivel 3"));
  EXPECT_TRUE(h->shows("Faltan 180 XP. Cada partida suma, ganes o pierdas."));
  EXPECT_TRUE(h->shows("Reclamar 200"));
  EXPECT_TRUE(h->shows("Hoy"));
  EXPECT_TRUE(h->shows("Día 1"));
  // The third cell is today's and reads "Hoy" in place of its number.
  EXPECT_FALSE(h->shows("Día 3"));
  for (const char* heading : {"Misiones de hoy", "Misiones de la semana", "Logros"}) EXPECT_TRUE(h->shows(heading));
  EXPECT_TRUE(h->shows("Cobrar 120"));
  EXPECT_TRUE(h->shows("10 de 10"));  // progress past the target
  EXPECT_TRUE(h->shows("Cobrado"));
  h->shot("rewards", PICTURES);
}

TEST_F(LobbyTest, ClaimingAGoalCelebratesAndReloads) {
  auto h = signed_in("rewards_claim");
  // Clears the log after signing in, so the counts below cover only what happens from here on.
  server->control("requests", {{"clear", true}});
  open_rewards(*h);
  ASSERT_TRUE(h->press("Cobrar 120"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("+120 monedas"); }, "the celebration"));
  EXPECT_TRUE(h->shows("Seguir"));
  h->wait(0.5);
  h->shot("rewards_claimed", PICTURES);
  ASSERT_TRUE(h->press("Seguir"));
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal() && !h->shows("Cobrar 120"); }, "reloaded"));
  const json requests = server->control("requests").value("requests", json::array());
  int claims = 0, loads = 0;
  for (const auto& r : requests) {
    if (r["method"] == "POST" && r["path"] == "/rewards/goals/pot-10/claim") {
      ++claims;
      EXPECT_EQ(r["body"], json::object());
    }
    if (r["method"] == "GET" && r["path"] == "/rewards") ++loads;
  }
  EXPECT_EQ(claims, 1);
  // One load for opening the screen and at least one more after the claim.
  EXPECT_GE(loads, 2);

  // A claim the server refuses toasts its message and shows the goal as it stands.
  server->control("script", {{"method", "POST"}, {"path", "/rewards/daily/claim"}, {"status", 400},
                             {"body", {{"message", "Ya cobraste el premio de hoy."}}}});
  h->wait(0.5);
  ASSERT_TRUE(h->press("Reclamar 200"));
  ASSERT_TRUE(h->step_until(
      [&] {
        for (const auto& t : h->toasts())
          if (t == "Ya cobraste el premio de hoy.") return true;
        return false;
      },
      "the refusal"));
  EXPECT_FALSE(h->app().has_modal());
}

TEST_F(LobbyTest, PausedRewardsShowOnlyTheNotice) {
  // Set before signing in, so the home screen also starts with rewards paused.
  server->control("rewards", {{"email", lobbytest::EMAIL}, {"enabled", false}});
  auto h = signed_in("rewards_paused");
  h->app().push(std::make_unique<RewardsScreen>());
  ASSERT_TRUE(h->step_until([&] { return h->shows("Los premios están en pausa. Vuelve más tarde."); }, "the notice"));
  // The absence checks come after the notice is up; on a screen still loading they would pass
  // without meaning.
  EXPECT_FALSE(h->shows("Premio diario"));
  EXPECT_FALSE(h->shows("Misión de hoy"));  // nor the mission box at home
}
