#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/finish.h"
#include "platform/base/loop.h"
#include "platform/render/image.h"
#include "platform/os/window.h"
#include "support/hidden_window.h"

namespace stagetest {

// One hidden window and GL context for the program (real Mesa, offscreen), a loop with a fake
// clock, and the finish factory at full quality after each test.
class StageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(test::program_hidden_window(640, 360)); }
  void SetUp() override { brelvano::Finish::set_level(2); }
  void TearDown() override {
    loop.root().clear_children();
    brelvano::Finish::set_level(2);
  }
  void frames(int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) loop.step(dt);
  }
  bx::Loop loop;
};

// The share of pixels that are not transparent.
inline double coverage(const bx::Image& img) {
  if (img.empty()) return 0;
  long n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.rgba8(x, y) & 0xff) > 8;
  return static_cast<double>(n) / (static_cast<double>(img.width()) * img.height());
}

// The picture laid over a dark well, as a player would see it on a card.
inline bx::Image on_well(const bx::Image& img) {
  bx::Image out(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const bx::Color c = img.pixel(x, y);
      const bx::Color well(0.04f, 0.07f, 0.15f, 1);
      out.set_pixel(x, y, well.lerp(c.with_alpha(1), c.a));
    }
  return out;
}

}  // namespace stagetest
