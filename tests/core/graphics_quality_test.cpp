#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/graphics_quality.h"
#include "core/settings.h"
#include "platform/base/loop.h"
#include "platform/io/user_data.h"
#include "platform/os/device.h"

using brelvano::GraphicsQuality;
using brelvano::QualityDevice;
using brelvano::Settings;

namespace {

constexpr std::uint64_t GIB = 1ull << 30;
const QualityDevice DESKTOP{.web = false, .mobile = false, .shared = false, .memory = 16 * GIB, .processors = 8};
const QualityDevice BROWSER{.web = true, .mobile = false, .shared = false, .memory = 0, .processors = 4};
const QualityDevice PHONE{.web = false, .mobile = true, .shared = false, .memory = 6 * GIB, .processors = 8};

// A governor on a loop of its own: the loop's step is the clock and the frame time.
class Governor : public ::testing::Test {
 protected:
  void TearDown() override { bx::os::set_max_fps(0); }

  // Settings under a profile of the test's own, with these values stored before the start.
  Settings& settings(std::vector<std::pair<std::string, brelvano::SettingValue>> stored = {}) {
    const std::string profile = std::string("gq_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove(bx::user_data_path(profile + "_settings.cfg"));
    _settings = std::make_unique<Settings>(std::vector<std::string>{"--profile=" + profile});
    if (!stored.empty()) _settings->write_all(stored);
    return *_settings;
  }

  GraphicsQuality& start(const QualityDevice& device = DESKTOP) {
    if (!_settings) settings();
    auto g = std::make_unique<GraphicsQuality>(
        *_settings, GraphicsQuality::Options{.write_level = [this](int l) { written.push_back(l); },
                                             .device = device});
    g->changed.connect([this](const int& l) { emitted.push_back(l); });
    gq = loop.root().add(std::move(g));
    return *gq;
  }

  // Frames at a steady rate for that many seconds.
  void run(double seconds, double fps) {
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) loop.step(1.0 / fps);
  }
  // Whole measuring windows at that rate: each ends on the frame that completes it (or,
  // while nothing is measured, after a window's worth of frames).
  void windows(int count, double fps) {
    const int most = static_cast<int>(GraphicsQuality::WINDOW * fps) + 2;
    for (int w = 0; w < count; ++w) {
      for (int i = 0; i < most; ++i) {
        loop.step(1.0 / fps);
        if (gq->window_time() == 0) break;
      }
    }
  }
  // Frames until the settle time is used up.
  void pass_settle() {
    for (int i = 0; i < 1000 && gq->pause_left() > 0; ++i) loop.step(1.0 / 60);
  }

  std::unique_ptr<Settings> _settings;  // outlives the loop and the governor on it
  bx::Loop loop;
  GraphicsQuality* gq = nullptr;
  std::vector<int> written, emitted;
};

TEST(GraphicsQualityGuess, FirstLevelForTheDevice) {
  struct Case {
    QualityDevice d;
    int want;
    const char* why;
  } cases[] = {
      {DESKTOP, 2, "desktop"},
      {{.memory = 2 * GIB, .processors = 2}, 2, "any desktop, however small"},
      {BROWSER, 1, "browser"},
      {{.web = true, .mobile = true, .memory = 12 * GIB, .processors = 8}, 1, "browser on a phone"},
      {{.mobile = true, .shared = true, .memory = 12 * GIB, .processors = 8}, 0, "compatibility renderer"},
      {{.mobile = true, .memory = 3 * GIB, .processors = 8}, 0, "3 GiB"},
      {{.mobile = true, .memory = 12 * GIB, .processors = 6}, 0, "6 processors"},
      {{.mobile = true, .memory = 0, .processors = 6}, 0, "memory unknown, 6 processors"},
      {{.mobile = true, .memory = 0, .processors = 8}, 1, "memory unknown, 8 processors"},
      {{.mobile = true, .memory = static_cast<std::uint64_t>(3.6 * GIB) + 1, .processors = 8}, 1, "3.6 GiB is not below"},
      {{.mobile = true, .memory = 7 * GIB, .processors = 8}, 1, "7 GiB is not above"},
      {{.mobile = true, .memory = 8 * GIB, .processors = 8}, 2, "8 GiB"},
      {PHONE, 1, "6 GiB"},
  };
  for (const auto& c : cases) EXPECT_EQ(GraphicsQuality::guess(c.d), c.want) << c.why;
}

TEST_F(Governor, StartPutsTheGuessInForceOnce) {
  start(DESKTOP);
  EXPECT_EQ(gq->level(), 2);
  EXPECT_EQ(written, std::vector<int>{2});
  EXPECT_EQ(emitted, std::vector<int>{2});
  EXPECT_EQ(bx::os::max_fps(), 0);
  EXPECT_EQ(_settings->read("auto_level").as_int(), -1);  // a guess is not stored
}

TEST_F(Governor, PhoneIsCappedAtSixty) {
  start(PHONE);
  EXPECT_EQ(gq->level(), 1);
  EXPECT_EQ(bx::os::max_fps(), 60);
}

TEST_F(Governor, LevelComesFromTheSettings) {
  struct Case {
    int quality, auto_level, want;
  } cases[] = {
      {0, -1, 0}, {1, 2, 1}, {2, 0, 2},  // a hand choice ignores the automatic level
      {3, 0, 0},  {3, 1, 1}, {3, -1, 2},  // automatic: the stored level, else the guess
      {7, -1, 2}, {-4, -1, 0},            // out of range is held to 0..2
  };
  for (const auto& c : cases) {
    settings({{"quality", c.quality}, {"auto_level", c.auto_level}});
    emitted.clear();
    start(DESKTOP);
    EXPECT_EQ(gq->level(), c.want) << c.quality << " / " << c.auto_level;
    EXPECT_EQ(emitted, std::vector<int>{c.want});
    loop.root().remove_child(gq);
  }
}

TEST_F(Governor, TwoSlowWindowsInARowStepDownAndStoreTheLevel) {
  settings({{"auto_level", 1}});
  start(DESKTOP);
  pass_settle();
  windows(1, 44);
  EXPECT_EQ(gq->level(), 1);
  EXPECT_EQ(gq->bad_windows(), 1);
  windows(1, 44);
  EXPECT_EQ(gq->level(), 0);
  EXPECT_EQ(_settings->read("auto_level").as_int(), 0);
  EXPECT_EQ(written, (std::vector<int>{1, 0}));
  EXPECT_EQ(emitted, (std::vector<int>{1, 0}));
  EXPECT_EQ(gq->pause_left(), GraphicsQuality::SETTLE);  // the new level is settled too
}

TEST_F(Governor, AGoodWindowBreaksTheRun) {
  settings({{"auto_level", 1}});
  start(DESKTOP);
  pass_settle();
  windows(1, 44);
  windows(1, 46);
  windows(1, 44);
  EXPECT_EQ(gq->level(), 1);
  EXPECT_EQ(gq->bad_windows(), 1);
}

TEST_F(Governor, EachLevelHasItsOwnFloor) {
  struct Case {
    int level;
    double fps;
    bool steps;
  } cases[] = {
      {2, 49, true},  {2, 51, false},  // floor 50
      {1, 49, false}, {1, 44, true},   // floor 45, the lowest
      {0, 47, true},  {0, 49, false},  // floor 48; a step at 0 is the cap
  };
  for (const auto& c : cases) {
    settings({{"auto_level", c.level}});
    emitted.clear();
    start(DESKTOP);
    pass_settle();
    windows(2, c.fps);
    const bool stepped = c.level > 0 ? gq->level() == c.level - 1 : gq->low_capped();
    EXPECT_EQ(stepped, c.steps) << "level " << c.level << " at " << c.fps;
    loop.root().remove_child(gq);
    bx::os::set_max_fps(0);
  }
}

TEST_F(Governor, SettleHoldsAStepOffForTwelveSeconds) {
  start(DESKTOP);
  pass_settle();
  windows(1, 40);
  ASSERT_EQ(gq->bad_windows(), 1);
  // A bad window before the settle must not count toward the step after it.
  gq->settle();
  EXPECT_EQ(gq->bad_windows(), 0);
  double waited = 0;
  while (gq->level() == 2 && waited < 30) {
    loop.step(1.0 / 40);
    waited += 1.0 / 40;
  }
  EXPECT_EQ(gq->level(), 1);
  EXPECT_GE(waited, 12.0 - 1e-6);
  EXPECT_LT(waited, 12.1);
}

TEST_F(Governor, HitchesAreNotMeasuredButSettleTimeRunsThrough) {
  start(DESKTOP);
  loop.step(5.0);  // one long frame uses the settle time up
  EXPECT_LE(gq->pause_left(), 0);
  for (int i = 0; i < 100; ++i) loop.step(0.3);
  EXPECT_EQ(gq->window_time(), 0);
  EXPECT_EQ(gq->level(), 2);
}

TEST_F(Governor, HandChoicesAndMeasuring) {
  // "Media" by hand: nothing is measured.
  settings({{"quality", 1}});
  start(DESKTOP);
  pass_settle();
  windows(5, 20);
  EXPECT_EQ(gq->level(), 1);
  EXPECT_FALSE(gq->low_capped());

  // "Baja" by hand: still measured, and slow frames cap the rate, which is not stored.
  _settings->write("quality", 0);
  pass_settle();
  windows(2, 30);
  EXPECT_EQ(gq->level(), 0);
  EXPECT_TRUE(gq->low_capped());
  EXPECT_EQ(_settings->read("auto_level").as_int(), -1);
  // Capped: measuring rests.
  windows(3, 20);
  EXPECT_EQ(gq->window_time(), 0);
  // The next apply lifts the cap.
  gq->apply();
  EXPECT_FALSE(gq->low_capped());
}

TEST_F(Governor, ChoosingAutomaticAgainStartsFromTheGuess) {
  start(DESKTOP);
  pass_settle();
  windows(2, 40);
  ASSERT_EQ(gq->level(), 1);
  ASSERT_EQ(_settings->read("auto_level").as_int(), 1);
  _settings->write("quality", 0);
  _settings->write("quality", 3);
  EXPECT_EQ(gq->level(), 2);
  EXPECT_EQ(_settings->read("auto_level").as_int(), -1);
}

TEST_F(Governor, AQualityChoiceAppliesOnceWithoutLooping) {
  start(DESKTOP);
  pass_settle();
  windows(2, 40);  // stored level 1
  std::vector<std::string> keys;
  _settings->changed.connect([&](const std::string& k) { keys.push_back(k); });
  emitted.clear();
  written.clear();
  _settings->write("quality", 1);
  // "auto_level" was written from inside the emission for "quality"; the governor ignores
  // its own write and applies once.
  EXPECT_EQ(keys, (std::vector<std::string>{"auto_level", "quality"}));
  EXPECT_EQ(emitted, std::vector<int>{1});
  EXPECT_EQ(written, std::vector<int>{1});
  EXPECT_EQ(_settings->read("auto_level").as_int(), -1);
}

TEST_F(Governor, ListenersThatApplyAgainDoNotNest) {
  start(DESKTOP);
  // One listener puts a new choice in the settings from `changed`, another asks for an
  // apply every time: each round runs to its end before the next, and it stops.
  int depth = 0, deepest = 0;
  gq->changed.connect([&](const int&) {
    deepest = std::max(deepest, ++depth);
    if (_settings->read("quality").as_int() == 3) _settings->write("quality", 0);
    gq->apply();
    --depth;
  });
  emitted.clear();
  gq->apply();
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(gq->level(), 0);
  EXPECT_EQ(emitted, (std::vector<int>{2, 0}));
}

TEST_F(Governor, AskedNoTheRunWaitsForTheNextWindow) {
  start(DESKTOP);
  bool may = false;
  gq->may_switch = [&] { return may; };
  pass_settle();
  windows(3, 40);
  EXPECT_EQ(gq->level(), 2);
  EXPECT_EQ(gq->bad_windows(), 3);
  may = true;
  windows(1, 40);
  EXPECT_EQ(gq->level(), 1);
}

TEST_F(Governor, NotMeasuringCountsNothing) {
  start(DESKTOP);
  bool on = false;
  gq->measuring = [&] { return on; };
  run(30, 20);
  EXPECT_EQ(gq->level(), 2);
  EXPECT_EQ(gq->pause_left(), GraphicsQuality::SETTLE);  // not even the settle time
  on = true;
  pass_settle();
  windows(2, 20);
  EXPECT_EQ(gq->level(), 1);
}

}  // namespace
