#pragma once
#include <cstdint>
#include <vector>

namespace brelvano {

// Seamless fractal gradient noise as RGBA8 pixels (grey, opaque), computed in code and
// the same on every run. The base frequency is rounded to a whole number of cells per
// tile, so the picture wraps without a seam at every octave.
struct NoiseImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  static NoiseImage fractal(int size = 512, float frequency = 0.02f, int octaves = 5, std::uint32_t seed = 1);
  std::uint8_t value(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

}  // namespace brelvano
