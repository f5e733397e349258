/*
 * Checks timers, tweens and easing curves by stepping a loop through chosen amounts of time, so
 * the expected values can be worked out exactly. Owned timers and tweens are also tested after
 * their node is freed, when they must no longer fire or write.
 */
#include <gtest/gtest.h>

#include "platform/base/color.h"
#include "platform/base/loop.h"
#include "platform/base/math.h"
#include "platform/base/tween.h"

using namespace bx;

TEST(Timer, FireInDueOrderAndRepeat) {
  Loop loop;
  std::vector<std::string> log;
  loop.after(0.3, [&] { log.push_back("b"); });
  loop.after(0.1, [&] { log.push_back("a"); });
  TimerId gone = loop.after(0.2, [&] { log.push_back("cancelled"); });
  loop.cancel(gone);
  int ticks = 0;
  loop.every(0.25, [&] { ++ticks; });
  // Both 0.3 and 0.1 fall due in this one step, and they run by due time, not in the order they
  // were added. The repeating timer is due twice but ticks once.
  loop.step(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ticks, 1);  // at most once per frame
  loop.step(0.25);
  EXPECT_EQ(ticks, 2);
}

TEST(Timer, OwnedTimerDroppedWithOwner) {
  Loop loop;
  Node* owner = loop.root().make<Node>("o");
  bool fired = false;
  loop.after(0.5, [&] { fired = true; }, owner);
  owner->queue_free();
  loop.step(0.1);  // freed at the end of this frame
  loop.step(1.0);
  EXPECT_FALSE(fired);
}

TEST(Tween, EndValuesDelaysAndSequence) {
  Loop loop;
  Node* target = loop.root().make<Node>("t");
  float x = 0;
  Color c(0, 0, 0, 1);
  bool done = false;
  // delay() and from() apply to the prop() just before them, and then() holds back what follows
  // until both earlier properties are done. So x runs from 0 to 1 s, c from 0.5 to 1 s, and x
  // again from 1 to 2 s.
  tween(target)
      .prop("x", &x, 10.0f, 1.0)
      .prop("c", &c, Color(1, 1, 1, 0), 0.5)
      .delay(0.5)
      .then()
      .prop("x2", &x, 20.0f, 1.0)
      .from(15.0f)
      .on_finished([&] { done = true; });
  loop.step(0.5);
  EXPECT_NEAR(x, 5.0f, 1e-4);
  EXPECT_EQ(c.r, 0.0f);  // still waiting for its delay
  loop.step(0.49);
  EXPECT_NEAR(x, 9.9f, 1e-3);
  // At 0.99 s c is (0.99 - 0.5) / 0.5 = 0.98 of the way.
  EXPECT_NEAR(c.r, 0.98f, 1e-3);
  loop.step(0.02);
  EXPECT_EQ(c, Color(1, 1, 1, 0));
  // The 0.01 s beyond the first stage counts toward the second: 15 + 5 * 0.01 = 15.05.
  EXPECT_NEAR(x, 15.05f, 1e-3);  // the sequenced step starts from its given value
  loop.step(1.0);
  EXPECT_FLOAT_EQ(x, 20.0f);
  EXPECT_TRUE(done);
}

TEST(Tween, NewerTweenOnSamePropertyWinsAndTweenDiesWithTarget) {
  Loop loop;
  Node* target = loop.root().make<Node>("t");
  float v = 0;
  tween(target).prop("v", &v, 100.0f, 1.0);
  loop.step(0.5);
  tween(target).prop("v", &v, -1.0f, 0.5);  // replaces the first from v's current value
  loop.step(0.25);
  loop.step(0.25);
  // Runs past the end of both tweens; had the first survived, it could have pulled v back toward
  // 100.
  loop.step(0.5);
  EXPECT_FLOAT_EQ(v, -1.0f);

  float w = 0;
  tween(target).prop("w", &w, 1.0f, 1.0);
  loop.step(0.5);
  float seen = w;
  target->queue_free();
  // A step of no length ends a frame, which frees the target without moving the tween. The next
  // step would have finished it.
  loop.step(0.0);
  loop.step(0.5);
  EXPECT_FLOAT_EQ(w, seen);
}

TEST(Tween, EasingCurves) {
  EXPECT_DOUBLE_EQ(ease(0.5, Trans::LINEAR, EaseDir::IN), 0.5);
  EXPECT_DOUBLE_EQ(ease(0.5, Trans::QUAD, EaseDir::IN), 0.25);
  // Easing out mirrors easing in: 1 - 0.5 * 0.5 * 0.5 = 0.875.
  EXPECT_DOUBLE_EQ(ease(0.5, Trans::CUBIC, EaseDir::OUT), 0.875);
  EXPECT_LT(ease(0.1, Trans::BACK, EaseDir::IN), 0.0);    // pulls back first
  EXPECT_GT(ease(0.8, Trans::BACK, EaseDir::OUT), 1.0);   // overshoots
  for (Trans t : {Trans::LINEAR, Trans::SINE, Trans::QUAD, Trans::CUBIC, Trans::BACK, Trans::EXPO})
    for (EaseDir d : {EaseDir::IN, EaseDir::OUT, EaseDir::IN_OUT}) {
      // The start is held less tightly than the end, as the usual exponential curve begins at
      // 2^-10, about 0.00098, and not at 0.
      EXPECT_NEAR(ease(0, t, d), 0.0, 1e-3);
      EXPECT_NEAR(ease(1, t, d), 1.0, 1e-9);
    }
}
