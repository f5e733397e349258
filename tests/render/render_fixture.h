#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/loop.h"
#include "platform/os/window.h"
#include "platform/render/image.h"
#include "support/hidden_window.h"
#include "support/save_png.h"

namespace test {

// One hidden window (and GL context) for the whole suite; real Mesa GL under offscreen SDL.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!window()) {
      std::string err;
      window() = open_hidden_window(320, 180, &err);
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

}  // namespace test
