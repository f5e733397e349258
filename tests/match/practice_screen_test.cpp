#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>

#include "core/session.h"
#include "game/balls/ball_set.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "platform/gui/button.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/player_card.h"
#include "ui/match/practice_screen.h"
#include "ui/shell/app.h"

using brelvano::PracticeScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";

TEST(PracticeRecords, ABallKeepsWhatItCameWithAndSkipsWhatIsNotABall) {
  // Two of the six entries survive. The number 16 lies past the last ball, 15; "3" is a text, not
  // a number; the fifth entry has no "n"; and the last is not an object.
  const json list = json::parse(R"([
    {"n": 0, "x": -0.6, "y": 0.1, "pocketed": false, "q": [0, 0, 0, 1]},
    {"n": 9, "x": 0.5, "y": 0, "pocketed": true},
    {"n": 16, "x": 0, "y": 0},
    {"n": "3"},
    {"x": 1},
    "ball"
  ])");
  const auto balls = brelvano::PracticeBall::from_list(list);
  ASSERT_EQ(balls.size(), 2u);
  // Coordinates pass through a float, so -0.6 comes back as the double -0.6000000238418579, and
  // the expected text has to spell that out.
  EXPECT_EQ(balls[0].to_json(), json::parse(R"({"n": 0, "x": -0.6000000238418579, "y": 0.10000000149011612,
                                                  "pocketed": false, "q": [0.0, 0.0, 0.0, 1.0]})"));
  // This ball came without "q" and goes out without it; no default rotation is filled in.
  EXPECT_EQ(balls[1].to_json(), json::parse(R"({"n": 9, "x": 0.5, "y": 0.0, "pocketed": true})"));
  // The "x" inside the pocketed list is skipped and its neighbours are kept. "scratched" is
  // absent, and that reads as false.
  const auto result = brelvano::PracticeResult::from(json{{"shotId", 4}, {"pocketed", {3, "x", 5}}, {"cleared", true}});
  EXPECT_EQ(result.shot_id, 4);
  EXPECT_EQ(result.pocketed, (std::vector<int>{3, 5}));
  EXPECT_TRUE(result.cleared);
  EXPECT_FALSE(result.scratched);
}

struct PracticeScreenTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  // The log-in is stored under the profile before the harness is built, so the app starts signed
  // in and reaches home by itself. The checks are EXPECT because gtest's ASSERT macros need a void
  // function; a failed wait is therefore recorded and the harness is still returned.
  std::unique_ptr<AppHarness> boot(const std::string& profile) {
    EXPECT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, profile));
    auto h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = profile, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    EXPECT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the realtime link"));
    return h;
  }

  // The practice table over home, racked.
  PracticeScreen* open(AppHarness& h) {
    h.app().push(std::make_unique<PracticeScreen>());
    const bool racked = h.step_until(
        [&] {
          auto* p = h.top_as<PracticeScreen>();
          // Sixteen balls are the cue ball and fifteen object balls. The controls must be on as
          // well, or a shot released straight afterwards might not be taken.
          return p && p->layout().size() == 16 && p->controls_on();
        },
        "the first rack");
    // A rack that never came gives null, so callers check the pointer before using it. The screen
    // was moved into the app, and this pointer does not own it.
    return racked ? h.top_as<PracticeScreen>() : nullptr;
  }

  // Shoots until the shot's playback starts. The client waits 3 s of stepped time for the
  // start while the server simulates in real time, so frames are paced in real time here; a
  // shot dropped anyway (a very loaded machine) leaves no trace and is shot again.
  static void launch(AppHarness& h, PracticeScreen* p, double pull) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      // Read before the shot, because a dropped shot is recognised by the undo count being back at
      // this value with the controls on.
      const std::size_t slots = p->undoable();
      p->release_power(pull);
      ASSERT_GT(p->waiting_shot(), 0) << "the shot was not sent";
      ASSERT_TRUE(h.step_until(
          [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            // The wait ends in two ways: playback has begun, or the shot was dropped and the table
            // is ready again. The check after it tells them apart, and a dropped shot goes round
            // the loop, five attempts at most.
            return p->playback().active() || (p->controls_on() && p->undoable() == slots);
          },
          "the shot playing, or dropped"));
      if (p->playback().active()) return;
    }
    FAIL() << "the shot never started";
  }

  // Shoots and steps until the result was applied.
  static void shoot(AppHarness& h, PracticeScreen* p, double pull = 0.5) {
    // Taken before the launch, since the count rises by one when the result is applied, not when
    // the shot is released.
    const int before = p->shots();
    launch(h, p, pull);
    ASSERT_TRUE(h.step_until([&] { return p->shots() == before + 1 && p->controls_on(); }, "the shot's result", 2400));
  }

  inline static test::StandIn* server = nullptr;
};

TEST_F(PracticeScreenTest, TheFirstRackInvitesToPlaceTheCueBallAnywhere) {
  auto h = boot("practice_rack");
  PracticeScreen* p = open(*h);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->banner_text(), "Coloca la blanca donde quieras y tira");
  // Ball in hand without the head string limit is what lets the cue ball go anywhere.
  EXPECT_TRUE(p->state().ball_in_hand);
  EXPECT_FALSE(p->state().behind_head_string);
  // With nothing pocketed yet, the fifteen object balls are all legal targets.
  EXPECT_EQ(p->legal().size(), 15u);
  EXPECT_FALSE(p->rival_card()->visible());
  EXPECT_EQ(p->clock_text(), "PRÁCTICA");
    EXPECT_TRUE(h->shows("Sin costo ni premio.  En vivo"));
  EXPECT_EQ(p->own_card()->data().about, "15 bolas en la mesa, 0 tiros");
  EXPECT_TRUE(p->undo_button()->disabled());
  EXPECT_TRUE(h->shows("Reiniciar mesa"));
  h->wait(0.4);
  h->shot("practice_rack");
}

TEST_F(PracticeScreenTest, AShotIsCountedOnItsResultAndUndoPutsTheBallsBack) {
  server->control("world/config", {{"timeScale", 4}});
  auto h = boot("practice_shot");
  PracticeScreen* p = open(*h);
  ASSERT_NE(p, nullptr);
  // A copy made before the break, to compare with the layout after the shot and again after the
  // undo.
  const auto rack = p->layout();

  shoot(*h, p, 0.9);  // the break
  // One finished shot leaves exactly one step to undo, which is also what enables the button.
  EXPECT_EQ(p->undoable(), 1u);
  EXPECT_FALSE(p->undo_button()->disabled());
  EXPECT_NE(p->layout(), rack);
  EXPECT_TRUE(p->state().ball_in_hand);
  h->wait(0.3);
  h->shot("practice_after_break");

  ASSERT_TRUE(h->press("Deshacer tiro"));
  EXPECT_EQ(p->shots(), 0);
  EXPECT_EQ(p->undoable(), 0u);
  EXPECT_TRUE(p->undo_button()->disabled());
  ASSERT_EQ(p->layout().size(), rack.size());
  // Index 0 is left out, so nothing is claimed about where that ball lies after an undo. The other
  // balls must match the rack exactly, with no tolerance.
  for (std::size_t i = 1; i < rack.size(); ++i) EXPECT_EQ(p->layout()[i], rack[i]);
  EXPECT_EQ(p->own_card()->data().about, "15 bolas en la mesa, 0 tiros");
}

TEST_F(PracticeScreenTest, AnUndoDuringPlaybackIgnoresTheLateResultAndUsesNoCount) {
  auto h = boot("practice_undo_playing");
  PracticeScreen* p = open(*h);
  ASSERT_NE(p, nullptr);
  const auto rack = p->layout();
  // launch returns as soon as playback is active, so the undo below comes before the result has
  // been counted. Using shoot here would wait for that result and test the ordinary undo instead.
  launch(*h, p, 0.9);
  ASSERT_TRUE(h->press("Deshacer tiro"));
  EXPECT_FALSE(p->playback().active());
  EXPECT_EQ(p->shots(), 0);  // that shot never got its result
  EXPECT_EQ(p->undoable(), 0u);
  for (std::size_t i = 1; i < rack.size(); ++i) EXPECT_EQ(p->layout()[i], rack[i]);
  h->wait(4.0);  // past the server's result of the undone shot
  EXPECT_EQ(p->shots(), 0);
  EXPECT_TRUE(p->controls_on());
}

TEST_F(PracticeScreenTest, ARefusedShotLeavesNoTraceAndBackGoesStraightHome) {
  auto h = boot("practice_refused");
  PracticeScreen* p = open(*h);
  ASSERT_NE(p, nullptr);
  // A layout the server refuses: the cue ball carried off the cloth.
  h->app().table().balls->place(0, {5.0f, 5.0f}, h->app().table().balls->ball(0).node->rotation(), false);
  // Released directly rather than through launch, which would take the missing playback for a
  // dropped shot and try again.
  p->release_power(0.5);
  ASSERT_TRUE(h->step_until(
      [&] {
        // The list is searched instead of compared whole, so another toast on screen does not
        // matter.
        const auto t = h->toasts();
        return std::find(t.begin(), t.end(), "La mesa enviada no es válida.") != t.end();
      },
      "the server's refusal"));
  EXPECT_EQ(p->undoable(), 0u);
  EXPECT_EQ(p->shots(), 0);
  EXPECT_TRUE(p->controls_on());

  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "home"));
  // With no shot counted, going back asks for no confirmation.
  EXPECT_FALSE(h->app().has_modal());
}

TEST_F(PracticeScreenTest, EachResultSaysWhatTheShotDid) {
  auto h = boot("practice_results");
  PracticeScreen* p = open(*h);
  ASSERT_NE(p, nullptr);
  // Counts the results that reach the client, so the loop below can wait for an event even when
  // the screen's own values give no sign of it.
  int heard = 0;
  h->realtime().received.connect([&](const std::string&, const std::string& event, const json&) {
    if (event == "practice:result") ++heard;
  });
  // Only the cue ball and `left` object balls stay on the table.
  const auto layout = [&](int left) {
    json balls = json::array();
    for (const auto& b : p->layout()) {
      json j = b.to_json();
      // The cue ball is number 0 and so is never above `left`; it stays on the table in every
      // case. With left = 1, balls 0 and 1 stay and 2 to 15 are pocketed.
      j["pocketed"] = b.n > left;
      balls.push_back(j);
    }
    return balls;
  };
  // The cases run in order on one table and their shot counts add up, from "1 tiro" to "4 tiros",
  // so moving a row means changing its line. The rows also fix which banner wins: a scratch or a
  // cleared table is announced in place of the balls pocketed by the same shot.
  struct Case {
    int left;
    bool cleared, scratched;
    std::vector<int> pocketed;
    const char* banner;
    const char* line;
  } cases[] = {
      {1, false, false, {3}, "Embocada", "1 bola en la mesa, 1 tiro"},
      {1, false, false, {4, 9}, "2 embocadas", "1 bola en la mesa, 2 tiros"},
      {1, false, true, {2}, "La blanca vuelve a la mesa", "1 bola en la mesa, 3 tiros"},
      {0, true, false, {1}, "Mesa limpia. Sigue tirando o reinicia la mesa", "0 bolas en la mesa, 4 tiros"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    const int before = heard;
    // No shot is fired here. The result carries the screen's current shot id, which is what makes
    // the screen accept it as its own.
    server->control("realtime/emit", {{"namespace", "/game"},
                                      {"event", "practice:result"},
                                      {"payload",
                                       {{"shotId", p->shot_id()},
                                        {"balls", layout(c.left)},
                                        {"cleared", c.cleared},
                                        {"scratched", c.scratched},
                                        {"pocketed", c.pocketed}}}});
    ASSERT_TRUE(h->step_until([&] { return heard > before; }, "the result", 600));
    // The counter shows that the event arrived; two more frames let the screen settle before it is
    // read.
    h->frames(2);
    EXPECT_EQ(p->banner_text(), c.banner);
    EXPECT_EQ(p->own_card()->data().about, c.line);
    EXPECT_TRUE(p->controls_on());  // a cleared table may still be shot at
  }
  // A result of another shot is not this table's.
  server->control("realtime/emit", {{"namespace", "/game"},
                                    {"event", "practice:result"},
                                    {"payload", {{"shotId", p->shot_id() + 5}, {"balls", layout(15)}}}});
  h->wait(0.5);
  // The four come from the cases above. Had the result with the id five ahead been accepted, this
  // would be 5.
  EXPECT_EQ(p->shots(), 4);
  h->shot("practice_cleared");
}

}  // namespace
