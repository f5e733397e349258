/*
 * Feeds pointer events straight into a power slider and checks the pull that sets a shot's
 * strength. The press fixes the starting point, moves turn the distance below it into a value from
 * 0 to 1, and the release reports that value and resets the slider. Switching off in mid-pull and
 * the setting that scales the distance are covered too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/io/user_data.h"
#include "ui/match/power_slider.h"

using brelvano::PowerSlider;

namespace {

// A slider at its least height, enabled, with every signal recorded.
struct Pull {
  PowerSlider slider;
  std::vector<double> changed;
  std::vector<double> released;

  Pull() {
    slider.set_size({76, 380});
    slider.set_enabled(true);
    // The callbacks hold this object's address, so a Pull must be used where it was built, not
    // copied or moved.
    slider.changed.connect([this](double v) { changed.push_back(v); });
    slider.released.connect([this](double v) { released.push_back(v); });
  }
  bool button(float y, bool down) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_BUTTON;
    e.button = bx::MouseButton::LEFT;
    e.pressed = down;
    e.pos = {38, y};
    return slider.gui_input(e);
  }
  bool move(float y) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_MOTION;
    e.pos = {38, y};
    return slider.gui_input(e);
  }
};

// At 380 px the full power lies 298 px below the press.
constexpr float PRESS = 40;
constexpr float TRAVEL = 380 - 2 * PowerSlider::PAD - 30;

TEST(PowerSliderTest, APullSetsThePowerByItsTravelBelowThePressAndTheReleaseShootsWithIt) {
  struct Case {
    std::string what;
    float to;          // where the pointer is let go
    double value;      // reached, and carried by `released`
    std::string readout;
  };
  // The last two cases end at y = -20 and y = 538, outside the slider's 380 px, and the value is
  // held at 0 and 1. The extra 0.01 px keeps rounding from dropping the 3 % case below its figure.
  const std::vector<Case> cases = {
      {"a pull of 2 % cancels", PRESS + TRAVEL * 0.02f, 0.02, "Cancelar"},
      {"a pull of 3 % shows its figure", PRESS + TRAVEL * 0.03f + 0.01f, 0.03, "3 %"},
      {"half way", PRESS + TRAVEL / 2, 0.5, "50 %"},
      {"above the press gives nothing", PRESS - 60, 0.0, "Cancelar"},
      {"past the end holds at full", PRESS + TRAVEL + 200, 1.0, "100 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pull p;
    EXPECT_TRUE(p.button(PRESS, true));
    EXPECT_TRUE(p.slider.is_pulling());
    p.move(c.to);
    EXPECT_NEAR(p.slider.value(), c.value, 1e-3);
    EXPECT_EQ(p.slider.readout(), c.readout);
    p.button(c.to, false);
    EXPECT_FALSE(p.slider.is_pulling());
    EXPECT_EQ(p.slider.value(), 0.0);
    EXPECT_EQ(p.slider.readout(), "");
    // A pull that cancels still emits `released`, here with 0.02 or 0.0, so the listener has to
    // tell a shot from a cancel.
    ASSERT_EQ(p.released.size(), 1u);
    EXPECT_NEAR(p.released[0], c.value, 1e-3);
    // The value's return to 0 is told before the release.
    ASSERT_EQ(p.changed.size(), 2u);
    EXPECT_EQ(p.changed.back(), 0.0);
  }
}

TEST(PowerSliderTest, OffEndsAPullSilentlyAndReadsNothingUntilOnAgain) {
  Pull p;
  p.button(PRESS, true);
  p.move(PRESS + TRAVEL / 2);
  // Counted after the move, to show that switching off returns the value to 0 without emitting
  // `changed`.
  const std::size_t told = p.changed.size();
  p.slider.set_enabled(false);
  EXPECT_FALSE(p.slider.is_pulling());
  EXPECT_EQ(p.slider.value(), 0.0);
  EXPECT_FLOAT_EQ(p.slider.alpha(), 0.4f);
  p.move(PRESS + TRAVEL);
  p.button(PRESS + TRAVEL, false);
  EXPECT_TRUE(p.released.empty());
  EXPECT_EQ(p.changed.size(), told);

  // Back on, the next press starts a new pull from its own point.
  p.slider.set_enabled(true);
  EXPECT_FLOAT_EQ(p.slider.alpha(), 1.0f);
  p.button(200, true);
  // From 200 this is 74.5 px, a quarter of 298; from the old press at 40 it would give about 0.79.
  p.move(200 + TRAVEL / 4);
  EXPECT_NEAR(p.slider.value(), 0.25, 1e-3);
  p.button(200 + TRAVEL / 4, false);
  ASSERT_EQ(p.released.size(), 1u);
  EXPECT_NEAR(p.released[0], 0.25, 1e-3);
}

TEST(PowerSliderTest, TheControlSettingShortensTheTravelToFullPower) {
  const std::string profile = "power_sens";
  // Removed before the settings are built, so that a value left by an earlier run cannot be
  // loaded.
  std::filesystem::remove(bx::user_data_path(profile + "_settings.cfg"));
  brelvano::Settings settings({"--profile=" + profile});
  struct Case {
    double sens;
    float full;  // px below the press that reach full power
  };
  // The distance is 298 / sens. At 0.5 that is 596 px, well past the slider's lower edge, so the
  // pull must go on outside it.
  for (const Case& c : {Case{1.0, 298}, Case{2.0, 149}, Case{0.5, 596}}) {
    SCOPED_TRACE(c.sens);
    settings.write("power_sens", c.sens);
    Pull p;
    p.button(PRESS, true);
    p.move(PRESS + c.full / 2);
    EXPECT_NEAR(p.slider.value(), 0.5, 1e-3);
    p.move(PRESS + c.full - 3);
    EXPECT_LT(p.slider.value(), 1.0);
    p.move(PRESS + c.full);
    EXPECT_NEAR(p.slider.value(), 1.0, 1e-6);
    p.button(PRESS + c.full, false);
  }
}

}  // namespace
