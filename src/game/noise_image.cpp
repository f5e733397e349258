/*
 * Computes a tileable grey noise picture by summing several octaves of gradient noise, each from
 * its own precomputed lattice of unit vectors. Each octave doubles the cells per tile and halves
 * the weight, and a last pass stretches the sum to bytes. Everything derives from the arguments
 * and an integer hash, with no random state.
 */
#include "game/noise_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brelvano {
namespace {

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Quintic ease whose slope and curvature are zero at 0 and 1, so neighbouring cells meet without
// visible creases.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The gradients of one octave's lattice, which repeats every `period` cells: worked out once per
// lattice point rather than four times per pixel.
struct Lattice {
  int period;
  std::vector<float> gx, gy;
  Lattice(int period_, std::uint32_t seed) : period(period_) {
    const auto n = static_cast<std::size_t>(period) * static_cast<std::size_t>(period);
    gx.resize(n);
    gy.resize(n);
    for (int y = 0; y < period; ++y)
      for (int x = 0; x < period; ++x) {
        // The low 16 bits of the hash become an angle from 0 up to, but not reaching, a full turn.
        const float a = static_cast<float>(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) &
                                           0xffffu) /
                        65536.0f * 6.28318530718f;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(period) + static_cast<std::size_t>(x);
        gx[i] = std::cos(a);
        gy[i] = std::sin(a);
      }
  }
  // Gradient noise at (x, y) in cells; roughly -1..1.
  float at(float x, float y) const {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto grad = [&](int ix, int iy, float dx, float dy) {
      // The second modulo brings negative indices into range too. With period 10, index 10 wraps
      // to 0 and -1 to 9, which is what makes opposite edges match.
      const int wx = ((ix % period) + period) % period, wy = ((iy % period) + period) % period;
      const std::size_t i = static_cast<std::size_t>(wy) * static_cast<std::size_t>(period) + static_cast<std::size_t>(wx);
      return gx[i] * dx + gy[i] * dy;
    };
    const float u = fade(fx), v = fade(fy);
    const float n00 = grad(x0, y0, fx, fy), n10 = grad(x0 + 1, y0, fx - 1, fy);
    const float n01 = grad(x0, y0 + 1, fx, fy - 1), n11 = grad(x0 + 1, y0 + 1, fx - 1, fy - 1);
    const float nx0 = n00 + (n10 - n00) * u, nx1 = n01 + (n11 - n01) * u;
    // With unit gradients the blend peaks near 0.707 in the middle of a cell, so the square root
    // of 2 brings it to about 1.
    return (nx0 + (nx1 - nx0) * v) * 1.41421356f;
  }
};

}  // namespace

NoiseImage NoiseImage::fractal(int size, float frequency, int octaves, std::uint32_t seed) {
  NoiseImage img;
  if (size <= 0) return img;
  img.width = img.height = size;
  // Filling with 255 also sets the alpha, which the last loop leaves alone.
  img.pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
  // With the defaults, 512 * 0.02 = 10.24 rounds to 10 cells, and the five octaves get periods 10,
  // 20, 40, 80 and 160.
  const int cells = std::max(1, static_cast<int>(std::lround(frequency * static_cast<float>(size))));
  std::vector<float> acc(static_cast<std::size_t>(size) * size, 0.0f);
  std::vector<Lattice> octave;
  for (int o = 0, period = cells; o < std::max(1, octaves); ++o, period *= 2)
    octave.emplace_back(period, seed + static_cast<std::uint32_t>(o) * 977u);
  float lo = 1e9f, hi = -1e9f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float sum = 0, amp = 1, norm = 0;
      for (const Lattice& l : octave) {
        // Pixel x = size would land exactly on the lattice period, that is on cell 0 again, so the
        // tile repeats after its last pixel.
        const float f = static_cast<float>(l.period) / static_cast<float>(size);
        sum += amp * l.at(static_cast<float>(x) * f, static_cast<float>(y) * f);
        norm += amp;
        amp *= 0.5f;
      }
      const float v = sum / norm;
      acc[static_cast<std::size_t>(y) * size + x] = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  // Stretch to the full byte range so every finish sees the same contrast.
  const float span = hi > lo ? hi - lo : 1.0f;
  for (std::size_t i = 0; i < acc.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(std::lround((acc[i] - lo) / span * 255.0f));
    img.pixels[i * 4 + 0] = img.pixels[i * 4 + 1] = img.pixels[i * 4 + 2] = b;
  }
  return img;
}

}  // namespace brelvano
