/*
 * Drives os::FramePacer with a pretend clock, so timings are exact and no test really waits. A
 * test adds a frame's cost to the clock, calls frame_presented() and looks at the sleeps asked
 * for. The frame cap and low processor mode are set outside the pacer, so the fixture resets both
 * after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/os/device.h"
#include "platform/os/frame_pacer.h"

using namespace bx;

namespace {

// A pretend clock: frames cost what the case says and sleeps are recorded (and may oversleep).
struct FakeTime {
  double now = 100;
  double oversleep = 0;
  std::vector<double> sleeps;
  // Both lambdas hold this, so the FakeTime must outlive its pacer and stay where it is.
  os::FramePacer pacer(double hz) {
    return os::FramePacer(
        hz, [this] { return now; },
        [this](double s) {
          sleeps.push_back(s);
          now += s + oversleep;
        });
  }
};

class FramePacerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    os::set_max_fps(0);
    os::set_low_processor_mode(false);
  }
};

}  // namespace

TEST_F(FramePacerTest, FramesAreHeldToTheDisplayOrTheCapWhicheverIsSlower) {
  struct Case {
    double hz;
    int cap;
    double period;
  } cases[] = {{60, 0, 1.0 / 60}, {0, 0, 1.0 / 60}, {-5, 0, 1.0 / 60}, {144, 0, 1.0 / 144},
               {144, 30, 1.0 / 30}, {30, 60, 1.0 / 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hz " << c.hz << " cap " << c.cap);
    os::set_max_fps(c.cap);
    FakeTime t;
    auto pacer = t.pacer(c.hz);
    EXPECT_DOUBLE_EQ(pacer.period(), c.period);
    const double start = t.now;
    pacer.frame_presented();  // the first frame only starts the count
    for (int i = 0; i < 10; ++i) {
      t.now += 0.002;  // a cheap frame
      pacer.frame_presented();
    }
    EXPECT_NEAR(t.now - start, 10 * c.period, 1e-9);
    ASSERT_EQ(t.sleeps.size(), 10u);
    // At 60 Hz, 16.67 ms less 2 ms of work leaves 14.67 ms.
    EXPECT_NEAR(t.sleeps.back(), c.period - 0.002, 1e-9);
  }
}

TEST_F(FramePacerTest, OversleepIsMadeUpByTheNextFrame) {
  FakeTime t;
  t.oversleep = 0.003;
  auto pacer = t.pacer(60);
  pacer.frame_presented();
  const double start = t.now;
  for (int i = 0; i < 60; ++i) {
    t.now += 0.002;
    pacer.frame_presented();
  }
  // A second's frames take a second, give or take the last oversleep.
  EXPECT_NEAR(t.now - start, 1.0, 0.0031);
}

TEST_F(FramePacerTest, ALateFrameSleepsNothingAndTheNextIsNotRushed) {
  FakeTime t;
  auto pacer = t.pacer(60);
  pacer.frame_presented();
  t.now += 0.05;  // a hitch three slots long
  pacer.frame_presented();
  EXPECT_TRUE(t.sleeps.empty());
  t.now += 0.002;
  pacer.frame_presented();
  ASSERT_EQ(t.sleeps.size(), 1u);
  // The schedule restarts at the late frame instead of catching up.
  EXPECT_NEAR(t.sleeps[0], 1.0 / 60 - 0.002, 1e-9);
}

TEST_F(FramePacerTest, PresentingThatWaitsForTheDisplayIsNotSleptAgain) {
  FakeTime t;
  auto pacer = t.pacer(60);
  pacer.frame_presented();
  for (int i = 0; i < 30; ++i) {
    t.now += 1.0 / 60 + 1e-5;  // the swap returned at the display's next refresh
    pacer.frame_presented();
  }
  EXPECT_TRUE(t.sleeps.empty());
}

TEST_F(FramePacerTest, LowProcessorModeRestsEvenWhenTheFrameIsSlow) {
  os::set_low_processor_mode(true);
  FakeTime t;
  auto pacer = t.pacer(60);
  pacer.frame_presented();
  t.now += 0.030;
  pacer.frame_presented();
  ASSERT_EQ(t.sleeps.size(), 1u);
  // 30 ms is already past the 16.67 ms slot, so without this mode there would be no sleep.
  EXPECT_NEAR(t.sleeps[0], 0.0069, 1e-9);
}
