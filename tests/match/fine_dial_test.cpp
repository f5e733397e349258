/*
 * Feeds hand-built pointer events straight into a FineDial, without an app around it, and checks
 * the angle its `turned` signal tells, its ridge phase, its opacity and the degrees it holds. A
 * fresh dial is built for each case, so no turn or phase carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/match/fine_dial.h"

using brelvano::FineDial;

namespace {

bx::InputEvent event(bx::InputEvent::Type type, float y, bool pressed = false, float wheel = 0) {
  bx::InputEvent e;
  e.type = type;
  e.button = bx::MouseButton::LEFT;
  e.pressed = pressed;
  e.pos = {30, y};
  e.delta = {0, wheel};
  return e;
}

TEST(FineDialTest, DragsAndWheelStepsTurnByTheirPixelsAndRollTheRidges) {
  using T = bx::InputEvent::Type;
  struct Case {
    std::string what;
    std::vector<bx::InputEvent> input;
    double radians;  // the sum told by `turned`
    float phase;
  };
  // The phases fit the pixels moved downward, wrapped at 14: a wheel step up is -6, which wraps to
  // 8, a drag up of 20 is -20 + 28 = 8, and a drag down of 30 leaves 2.
  const std::vector<Case> cases = {
      {"a wheel step up", {event(T::MOUSE_WHEEL, 100, false, 1)}, 6 * FineDial::PER_PX, 8},
      {"a wheel step down", {event(T::MOUSE_WHEEL, 100, false, -1)}, -6 * FineDial::PER_PX, 6},
      {"a drag up of 20 px",
       {event(T::MOUSE_BUTTON, 100, true), event(T::MOUSE_MOTION, 90), event(T::MOUSE_MOTION, 80),
        event(T::MOUSE_BUTTON, 80, false)},
       20 * FineDial::PER_PX, 8},
      {"a drag down of 30 px", {event(T::MOUSE_BUTTON, 100, true), event(T::MOUSE_MOTION, 130)}, -30 * FineDial::PER_PX,
       2},
      {"motion without a press", {event(T::MOUSE_MOTION, 130)}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FineDial dial;
    dial.set_size({60, 250});
    dial.set_enabled(true);
    double told = 0;
    dial.turned.connect([&](double r) { told += r; });
    for (const bx::InputEvent& e : c.input) dial.gui_input(e);
    EXPECT_NEAR(told, c.radians, 1e-9);
    EXPECT_FLOAT_EQ(dial.phase(), c.phase);
  }
}

TEST(FineDialTest, AnOffDialReadsNothingAndTheAngleMovesOnlyPastItsTolerance) {
  FineDial dial;
  dial.set_size({60, 250});
  int told = 0;
  dial.turned.connect([&](double) { ++told; });
  dial.gui_input(event(bx::InputEvent::Type::MOUSE_WHEEL, 100, false, 1));
  EXPECT_EQ(told, 0);
  EXPECT_FLOAT_EQ(dial.alpha(), 0.4f);

  dial.set_degrees(12.0);
  // The new angle is compared with the one held: 0.02 away from 12.0 is dropped, 0.05 away is
  // taken.
  dial.set_degrees(12.02);
  EXPECT_DOUBLE_EQ(dial.degrees(), 12.0);
  dial.set_degrees(12.05);
  EXPECT_DOUBLE_EQ(dial.degrees(), 12.05);
}

}  // namespace
