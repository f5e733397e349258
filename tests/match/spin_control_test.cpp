/*
 * Feeds hand-made pointer events to a SpinControl, with no app or server around it. Built with
 * true, the control is a picker that turns a pointer position into a spin; built by default, it is
 * a button that asks for the panel and picks nothing. The tests listen to its changed and opened
 * signals and compare them with effect().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/match/spin_control.h"

using brelvano::SpinControl;

namespace {

// Builds presses, releases and motions alike. `pressed` matters for the button events, and its
// default of false makes a release.
bx::InputEvent pointer(bx::InputEvent::Type type, bx::vec2 at, bool pressed = false) {
  bx::InputEvent e;
  e.type = type;
  e.button = bx::MouseButton::LEFT;
  e.pressed = pressed;
  e.pos = at;
  return e;
}

TEST(SpinControlTest, ThePickerChoosesInsideItsReachSnapsNearTheCentreAndClampsToTheRim) {
  constexpr float SIDE = SpinControl::PICKER;
  // The distance in pixels from the centre to the rim, where the spin has length 1.
  constexpr float REACH = SpinControl::REACH * SIDE / 2;
  const bx::vec2 c{SIDE / 2, SIDE / 2};
  struct Case {
    std::string what;
    bx::vec2 at;
    bx::vec2 effect;
  };
  // A corner lies on the diagonal beyond the rim. Clamped to length 1 it keeps its direction, so
  // both parts become the square root of one half, about 0.7071.
  const float corner = static_cast<float>(M_SQRT1_2);
  // Pointer y grows downwards and spin y upwards, so a point below the centre gives a negative y.
  // An offset of 0.069 of the reach snaps to zero, while 0.08 is kept as 0.08 and is not rescaled
  // from the edge of the dead zone.
  const std::vector<Case> cases = {
      {"the exact centre", c, {0, 0}},
      {"inside the dead zone", c + bx::vec2(0.069f * REACH, 0), {0, 0}},
      {"just past the dead zone", c + bx::vec2(0, 0.08f * REACH), {0, -0.08f}},
      {"half way up is top spin", c - bx::vec2(0, REACH / 2), {0, 0.5f}},
      {"the right rim", c + bx::vec2(REACH, 0), {1, 0}},
      {"the top left corner clamps to the rim", {0, 0}, {-corner, corner}},
      {"the bottom right corner clamps to the rim", {SIDE, SIDE}, {corner, -corner}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SpinControl picker(true);
    picker.set_size({SIDE, SIDE});
    std::vector<bx::vec2> told;
    picker.changed.connect([&](bx::vec2 e) { told.push_back(e); });
    picker.gui_input(pointer(bx::InputEvent::Type::MOUSE_BUTTON, k.at, true));
    // A press is told exactly once, even at the centre, where the spin stays at zero.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NEAR(told[0].x, k.effect.x, 1e-4);
    EXPECT_NEAR(told[0].y, k.effect.y, 1e-4);
    EXPECT_NEAR(picker.effect().x, k.effect.x, 1e-4);
    EXPECT_NEAR(picker.effect().y, k.effect.y, 1e-4);
  }
}

TEST(SpinControlTest, ThePickerFollowsADragUntilTheReleaseWhateverItsEnabledFlag) {
  SpinControl picker(true);
  picker.set_size({SpinControl::PICKER, SpinControl::PICKER});
  picker.set_enabled(false);
  int told = 0;
  picker.changed.connect([&](bx::vec2) { ++told; });
  picker.gui_input(pointer(bx::InputEvent::Type::MOUSE_MOTION, {10, 10}));
  EXPECT_EQ(told, 0) << "motion without a press picks nothing";
  picker.gui_input(pointer(bx::InputEvent::Type::MOUSE_BUTTON, {135, 135}, true));
  picker.gui_input(pointer(bx::InputEvent::Type::MOUSE_MOTION, {195, 135}));
  // One call for the press and one for the motion that followed it.
  EXPECT_EQ(told, 2);
  EXPECT_GT(picker.effect().x, 0.4f);
  picker.gui_input(pointer(bx::InputEvent::Type::MOUSE_BUTTON, {195, 135}, false));
  picker.gui_input(pointer(bx::InputEvent::Type::MOUSE_MOTION, {60, 135}));
  EXPECT_EQ(told, 2) << "the release ends the picking";
}

TEST(SpinControlTest, TheButtonAsksForThePanelOnlyWhileEnabledAndNeverPicks) {
  SpinControl button;
  button.set_size({76, 76});
  EXPECT_EQ(button.tooltip(), "Efecto: elige dónde golpear la blanca");
  int opened = 0, changed = 0;
  button.opened.connect([&] { ++opened; });
  button.changed.connect([&](bx::vec2) { ++changed; });
  button.gui_input(pointer(bx::InputEvent::Type::MOUSE_BUTTON, {10, 10}, true));
  button.gui_input(pointer(bx::InputEvent::Type::MOUSE_BUTTON, {10, 10}, false));
  // The press and release together open the panel once, not twice.
  EXPECT_EQ(opened, 1);
  button.set_enabled(false);
  button.gui_input(pointer(bx::InputEvent::Type::MOUSE_BUTTON, {10, 10}, true));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(button.effect(), bx::vec2(0, 0));
}

}  // namespace
