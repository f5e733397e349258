// Shot playback on a stepped clock, driving a real ball set.
#include "game/balls/shot_playback.h"

#include <gtest/gtest.h>

#include "balls_fixture.h"
#include "game/table_geometry.h"

using brelvano::HitKind;
using brelvano::PhysicsEvent;
using brelvano::ShotPlayback;
using bx::Json;
using bx::vec2;
using gametest::chunk;
using gametest::packed;

namespace {

class Playback : public gametest::BallsTest {
 protected:
  ShotPlayback play;
  std::vector<double> emitted;  // event times, in emission order
  int finished = 0;
  void SetUp() override {
    BallsTest::SetUp();
    play.event.connect([this](const PhysicsEvent& e) { emitted.push_back(e.t); });
    play.finished.connect([this] { ++finished; });
  }
  // Frames of ball 0 moving along x from 0 at `from` seconds to `to`, every 0.1 s.
  static Json line(double from, double to) {
    Json frames = Json::array();
    for (double t = from; t <= to + 1e-9; t += 0.1) frames.push_back(Json::array({t, Json::array({packed(0, t, 0)})}));
    return frames;
  }
  static Json event(double t, const char* type = "ball") { return {{"t", t}, {"type", type}}; }
};

}  // namespace

TEST_F(Playback, AFreshShotWaitsOutItsStartBufferWithTheBallsStill) {
  const vec2 cue = set->ball(0).pos;
  play.start(7, set, 2000);
  EXPECT_DOUBLE_EQ(play.clock(), -0.15);
  EXPECT_DOUBLE_EQ(play.countdown(), 0.0);
  EXPECT_FALSE(play.started());
  play.push(chunk(7, Json::array({Json::array({0.5, Json::array({packed(0, 0.3, 0.1)})})}), 500));
  for (int i = 0; i < 3; ++i) {
    play.advance(0.05);
    EXPECT_EQ(set->ball(0).pos, cue) << "frame " << i;  // the first keyframe is still ahead
  }
  EXPECT_NEAR(play.countdown(), 1.0, 1e-9);
  EXPECT_TRUE(play.started());
  play.advance(0.25);
  EXPECT_NEAR(set->ball(0).pos.x, cue.x + (0.3f - cue.x) * 0.5f, 1e-4);  // halfway to the 0.5 s pose
}

TEST_F(Playback, JoiningMidShotStartsPastTheBufferAndNeverRunsBack) {
  play.start(3, set, 5000, 2000);
  EXPECT_DOUBLE_EQ(play.clock(), 1.85);
  EXPECT_DOUBLE_EQ(play.countdown(), 1.0);
  EXPECT_TRUE(play.started());
  // No data yet: the clock holds where it joined, and waiting for the first chunk is no stall.
  for (int i = 0; i < 5; ++i) {
    play.advance(1.0 / 60);
    EXPECT_DOUBLE_EQ(play.clock(), 1.85);
    EXPECT_FALSE(play.stalled());
  }
  play.push(chunk(3, line(1.8, 2.6), 2600));
  play.advance(0.1);
  EXPECT_NEAR(play.clock(), 1.95, 1e-9);
  EXPECT_NEAR(set->ball(0).pos.x, 1.95f, 1e-4);
}

TEST_F(Playback, TheClockSpeedsUpWithTheDataAhead) {
  struct Case {
    double ahead, rate;
  };
  for (const Case c : {Case{3.0, 2.0}, Case{1.5, 1.5}, Case{1.2, 1.0}, Case{1.75, 2.0}}) {
    SCOPED_TRACE(c.ahead);
    play.start(1, set, 10000, 650);  // clock at 0.5
    play.push(chunk(1, Json::array(), (0.5 + c.ahead) * 1000));
    play.advance(0.01);
    EXPECT_NEAR(play.clock(), 0.5 + 0.01 * c.rate, 1e-9);
  }
}

TEST_F(Playback, TheClockStallsWhereTheDataStops) {
  play.start(1, set, 4000);
  for (int i = 0; i < 30; ++i) play.advance(1.0 / 60);
  EXPECT_DOUBLE_EQ(play.clock(), 0.0);  // no chunk at all
  EXPECT_FALSE(play.stalled());
  play.push(chunk(1, line(0, 2.0), 2000));
  for (int i = 0; i < 200; ++i) play.advance(1.0 / 60);
  EXPECT_DOUBLE_EQ(play.clock(), 2.0);
  EXPECT_TRUE(play.stalled());
  play.advance(1.0 / 60);
  EXPECT_TRUE(play.stalled());
  EXPECT_TRUE(play.active());
  // The final chunk lets it run on to the duration, past the last keyframe, and end.
  play.push(chunk(1, Json::array(), 3000, true));
  EXPECT_NEAR(set->ball(0).pos.x, 2.0f, 1e-4);
  for (int i = 0; i < 200 && play.active(); ++i) play.advance(1.0 / 60);
  EXPECT_FALSE(play.active());
  EXPECT_FALSE(play.stalled());
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(set->ball(0).pos.x, 2.0f, 1e-4);
}

TEST_F(Playback, ChunksOfAnotherShotOrWithoutOneChangeNothing) {
  play.push(chunk(1, line(0, 1), 1000));  // idle
  EXPECT_TRUE(play.track(0).empty());
  play.start(2, set, 1000);
  const std::size_t before = play.track(0).size();
  play.push(chunk(1, line(0, 1), 1000, true, Json::array({event(0.1)})));
  play.push(brelvano::PhysicsChunk::from({{"frames", line(0, 1)}, {"simTimeMs", 1000}}));
  EXPECT_EQ(play.track(0).size(), before);
  EXPECT_EQ(play.pending(), 0u);
  EXPECT_DOUBLE_EQ(play.received(), 0.0);
}

TEST_F(Playback, LateFramesAreDroppedPerBallAndEqualTimesKept) {
  play.start(1, set, 2000);
  play.push(chunk(1, Json::array({Json::array({0.6, Json::array({packed(0, 0.1, 0), packed(5, 0.2, 0.2)})})}), 600));
  play.push(chunk(1,
                  Json::array({Json::array({0.5, Json::array({packed(0, 0.9, 0), packed(6, 0.3, 0.3)})}),
                               Json::array({0.6, Json::array({packed(5, 0.25, 0.2)})})}),
                  650));
  ASSERT_EQ(play.track(0).size(), 2u);  // the start pose and 0.6; the 0.5 frame came too late
  EXPECT_DOUBLE_EQ(play.track(0).back().t, 0.6);
  EXPECT_EQ(play.track(5).size(), 3u);  // 0, 0.6 and the second 0.6
  EXPECT_EQ(play.track(6).back().pos, vec2(0.3f, 0.3f));  // new to the stream: taken as it comes
}

TEST_F(Playback, EventsComeOutInTheOrderReceived) {
  play.start(1, set, 2000);
  play.push(chunk(1, line(0, 1), 1000, false, Json::array({event(0.4), event(0.3), event(0.5)})));
  play.advance(0.15);  // out of the start buffer
  while (play.clock() < 0.39) {
    play.advance(0.01);
    EXPECT_TRUE(emitted.empty()) << play.clock();
  }
  play.advance(0.011);
  EXPECT_EQ(emitted, (std::vector<double>{0.4, 0.3}));
}

TEST_F(Playback, FinishFlushesEventsOnceAndCancelIsSilent) {
  play.start(1, set, 2000);
  play.push(chunk(1, line(0, 1), 1000, false, Json::array({event(0.9), event(1.5)})));
  play.finish();
  EXPECT_EQ(emitted, (std::vector<double>{0.9, 1.5}));
  EXPECT_EQ(finished, 1);
  play.finish();
  EXPECT_EQ(finished, 1);

  emitted.clear();
  play.start(2, set, 2000);
  play.push(chunk(2, line(0, 1), 1000, true, Json::array({event(0.2)})));
  play.cancel();
  play.finish();
  play.advance(1.0);
  EXPECT_TRUE(emitted.empty());
  EXPECT_EQ(finished, 1);
}

TEST_F(Playback, AGoingBallSinksOnceAtItsPocketedKeyframe) {
  const vec2 corner = brelvano::TableGeometry::POCKETS[2];
  play.start(1, set, 3000, 150);  // clock at 0
  play.push(chunk(1,
                  Json::array({Json::array({1.0, Json::array({packed(4, 1.0, 0.45)})}),
                               Json::array({1.2, Json::array({packed(4, corner.x, corner.y, true)})}),
                               Json::array({1.4, Json::array({packed(4, corner.x, corner.y, true)})})}),
                  3000));
  while (play.clock() < 1.1 - 1e-9) play.advance(0.05);
  EXPECT_FALSE(set->ball(4).pocketed);
  EXPECT_NEAR(set->ball(4).pos.x, 1.0f + (corner.x - 1.0f) * 0.5f, 1e-3);  // gliding toward the pocket
  const int flips = set->burst_index();
  play.advance(0.1);
  EXPECT_TRUE(set->ball(4).pocketed);
  EXPECT_TRUE(set->ball(4).sinking);
  EXPECT_NE(set->burst_index(), flips);  // one burst
  const int after = set->burst_index();
  for (int i = 0; i < 10; ++i) {
    play.advance(0.05);
    loop.step(0.05);
  }
  EXPECT_EQ(set->burst_index(), after);  // later pocketed frames sink nothing again
  EXPECT_FALSE(set->ball(4).node->visible());
}

TEST_F(Playback, ListenersMayEndOrRestartTheShotFromInsideASignal) {
  play.start(1, set, 1000);
  play.push(chunk(1, line(0, 1), 1000, true, Json::array({event(0.1), event(0.2), event(0.3)})));
  // cancel from the first event: the rest never comes and nothing finishes.
  auto c = play.event.connect([this](const PhysicsEvent&) { play.cancel(); });
  play.advance(0.5);
  c.disconnect();
  EXPECT_EQ(emitted, (std::vector<double>{0.1}));
  EXPECT_EQ(finished, 0);

  // finish from an event: each remaining event once, then one finished.
  emitted.clear();
  play.start(2, set, 1000);
  play.push(chunk(2, line(0, 1), 1000, true, Json::array({event(0.1), event(0.2), event(0.3)})));
  c = play.event.connect([this](const PhysicsEvent&) { play.finish(); });
  play.advance(0.3);
  c.disconnect();
  EXPECT_EQ(emitted, (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_EQ(finished, 1);

  // the next shot started from `finished` plays on from a clean state.
  emitted.clear();
  play.start(3, set, 1000);
  play.push(chunk(3, line(0, 1), 1000, true, Json::array({event(0.1)})));
  c = play.finished.connect([this] {
    if (play.shot_id() == 3) play.start(4, set, 1000);
  });
  for (int i = 0; i < 100 && play.shot_id() == 3; ++i) play.advance(0.05);
  EXPECT_EQ(play.shot_id(), 4);
  EXPECT_TRUE(play.active());
  EXPECT_EQ(play.pending(), 0u);
  EXPECT_LT(play.clock(), 0.0);
}

TEST_F(Playback, SeedingHoldsTheJoinPoseUntilItsTime) {
  play.start(9, set, 5000, 2000);
  play.seed(2.3, brelvano::PackedBall::from_list(Json::array({packed(0, 0.4, -0.2)})));
  play.push(chunk(9, line(1.9, 2.8), 2800));
  play.advance(0.01);
  EXPECT_EQ(set->ball(0).pos, vec2(0.4f, -0.2f));  // older frames were dropped for it
  while (play.clock() < 2.5) play.advance(0.02);
  EXPECT_GT(set->ball(0).pos.x, 1.0f);  // then on with the stream
}
