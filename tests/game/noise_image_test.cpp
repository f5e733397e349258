/*
 * Checks a generated noise picture for repeatability, edges that join when tiled, and a first
 * channel spanning 0 to 255 under opaque alpha.
 */
#include "game/noise_image.h"

#include <gtest/gtest.h>

#include <cstdlib>

using brelvano::NoiseImage;

TEST(NoiseImage, DeterministicSeamlessAndFull) {
  const NoiseImage a = NoiseImage::fractal(128, 0.05f, 5);
  const NoiseImage b = NoiseImage::fractal(128, 0.05f, 5);
  ASSERT_EQ(a.pixels.size(), 128u * 128u * 4u);
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_NE(a.pixels, NoiseImage::fractal(128, 0.05f, 5, 7).pixels);  // the seed matters

  // Across the wrap, neighbours differ no more than neighbours inside the picture do.
  auto step = [&](int x0, int y0, int x1, int y1) { return std::abs(a.value(x0, y0) - a.value(x1, y1)); };
  long inside = 0, wrap_x = 0, wrap_y = 0;
  for (int i = 0; i < 128; ++i) {
    inside += step(63, i, 64, i);
    wrap_x += step(127, i, 0, i);
    wrap_y += step(i, 127, i, 0);
  }
  // The wrap may cost twice the inside sum plus 128, one grey step per row, so rounding in a very
  // smooth picture does not fail the test.
  EXPECT_LE(wrap_x, inside * 2 + 128);
  EXPECT_LE(wrap_y, inside * 2 + 128);

  int lo = 255, hi = 0;
  for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
    lo = std::min<int>(lo, a.pixels[i]);
    hi = std::max<int>(hi, a.pixels[i]);
    EXPECT_EQ(a.pixels[i + 3], 255);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 255);
}
