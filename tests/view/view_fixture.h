#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/finish.h"
#include "platform/base/loop.h"
#include "platform/os/device.h"
#include "platform/os/window.h"
#include "support/hidden_window.h"

namespace viewtest {

// One hidden window and GL context for the suite (real Mesa under offscreen SDL), a loop to
// step the view's frames with a fake clock, and the finish factory back at full quality on
// the ordinary renderer after each test.
class ViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!window()) {
      std::string err;
      // Kept to the end of the process: shared programs and textures outlive any test.
      window() = test::open_hidden_window(320, 180, &err).release();
      ASSERT_TRUE(window()) << err;
    }
  }
  void SetUp() override { reset(); }
  void TearDown() override {
    loop.root().clear_children();
    reset();
  }
  static void reset() {
    brelvano::Finish::shared = false;
    brelvano::Finish::mobile = false;
    brelvano::Finish::set_level(2);
    bx::os::reset_flags();
  }
  // Steps the loop `frames` times by `dt` seconds.
  void frames(int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) loop.step(dt);
  }
  static bx::Window*& window() {
    static bx::Window* w = nullptr;
    return w;
  }

  bx::Loop loop;
};

}  // namespace viewtest
