#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/finish.h"
#include "platform/os/window.h"
#include "support/hidden_window.h"

namespace gametest {

// One hidden window and GL context for the suite (real Mesa under offscreen SDL); the
// finish factory starts each test at full quality on the ordinary renderer.
class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!window()) {
      std::string err;
      // Kept to the very end of the process: shared programs and textures live in
      // class-wide caches that are torn down after any test object.
      window() = test::open_hidden_window(320, 180, &err).release();
      ASSERT_TRUE(window()) << err;
    }
  }
  void SetUp() override {
    brelvano::Finish::shared = false;
    brelvano::Finish::set_level(2);
  }
  void TearDown() override {
    brelvano::Finish::shared = false;
    brelvano::Finish::set_level(2);
  }
  static bx::Window*& window() {
    static bx::Window* w = nullptr;
    return w;
  }
};

}  // namespace gametest
