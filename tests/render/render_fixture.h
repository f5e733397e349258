#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/loop.h"
#include "platform/os/window.h"
#include "platform/render/image.h"

namespace test {

// One hidden window (and GL context) for the whole suite; real Mesa GL under offscreen SDL.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!window()) {
      std::string err;
      bx::Window::Options o;
      o.hidden = true;
      o.width = 320;
      o.height = 180;
      o.vsync = false;
      window() = bx::Window::open(o, &err);
      ASSERT_TRUE(window()) << err;
    }
  }
  static std::unique_ptr<bx::Window>& window() {
    static std::unique_ptr<bx::Window> w;
    return w;
  }
  bx::Loop loop;
};

inline float luma(const bx::Image& img, int x, int y) {
  bx::Color c = img.pixel(x, y);
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Writes a picture under the test output folder for a person to look at.
void save_png(const bx::Image& img, const std::string& name);

}  // namespace test
