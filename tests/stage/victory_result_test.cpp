#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/session.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/art/victory_show.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/match_screen.h"
#include "ui/shell/app.h"
#include "ui/widgets/burst.h"

using brelvano::MatchScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

template <class T>
T* find_in(bx::Node* n) {
  if (!n) return nullptr;
  if (auto* t = dynamic_cast<T*>(n)) return t;
  for (const auto& c : n->children())
    if (T* t = find_in<T>(c.get())) return t;
  return nullptr;
}

}  // namespace

struct VictoryResultTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  // Wins a room against the computer rival with `effect` worn ("" for none) and returns the
  // result's layer.
  // `effect`: the id of the stand-in's effect item the player wears, or 0 for the house one.
  bx::Node* win_with(AppHarness& h, int effect) {
    // The seats carry the looks worn when the room opens.
    if (effect) server->control("store", {{"userId", h.session().id()}, {"own", {effect}}, {"equip", true}});
    else server->control("store", {{"userId", h.session().id()}, {"bare", {"EFFECT"}}});
    const json room = server->control("world/room", {{"seats", {h.session().id(), "rival"}}, {"breaker", 0}});
    const std::string id = room.value("roomId", std::string());
    server->control("realtime/emit", {{"namespace", "/game-table"}, {"event", "game:start"}, {"payload", {{"roomId", id}}}});
    MatchScreen* m = nullptr;
    EXPECT_TRUE(h.step_until(
        [&] {
          m = h.top_as<MatchScreen>();
          return m && m->room_id == id && m->state().valid;
        },
        "the match"));
    if (!m) return nullptr;
    server->control("world/end", {{"roomId", id}, {"winnerId", h.session().id()}});
    EXPECT_TRUE(h.step_until([&] { return m->find_child("match_result") != nullptr; }, "the result"));
    return m->find_child("match_result");
  }
  inline static test::StandIn* server = nullptr;
};

TEST_F(VictoryResultTest, AWinPlaysTheWornEffectsVictoryShowUnderTheCardOrTheBurstWithoutOne) {
  server->control("reset");
  ASSERT_TRUE(AppHarness::store_session(*server, "demo@brelvano.test", "Demo1234", "victory"));
  AppHarness h(*server, AppHarness::Options{.profile = "victory", .keep_files = true});
  ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>() && h.realtime().online(); }, "home"));

  bx::Node* result = win_with(h, 402);  // gold sparks, whose show is the coin rain
  ASSERT_TRUE(result);
  auto* show = find_in<brelvano::VictoryShow>(result);
  ASSERT_TRUE(show);
  EXPECT_EQ(show->key(), "coin_rain");
  EXPECT_EQ(show->index(), 1) << "over the shade, under the card";
  EXPECT_FALSE(find_in<brelvano::Burst>(result));
  h.wait(1.5);
  h.shot("victory_result", "stage");

  result = win_with(h, 0);  // none worn: the house effect has no show
  ASSERT_TRUE(result);
  EXPECT_FALSE(find_in<brelvano::VictoryShow>(result));
  EXPECT_TRUE(find_in<brelvano::Burst>(result));
}
