#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/finish.h"
#include "platform/os/window.h"

namespace gametest {

// One hidden window and GL context for the suite (real Mesa under offscreen SDL); the
// finish factory starts each test at full quality on the ordinary renderer.
class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!window()) {
      std::string err;
      bx::Window::Options o;
      o.hidden = true;
      o.width = 320;
      o.height = 180;
      o.vsync = false;
      // Kept to the very end of the process: shared programs and textures live in
      // class-wide caches that are torn down after any test object.
      window() = bx::Window::open(o, &err).release();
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
