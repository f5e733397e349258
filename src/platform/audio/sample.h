#pragma once
#include <cstdint>
#include <vector>

namespace bx {

// The rate everything is mixed at; samples are converted to it on load.
inline constexpr int MIX_RATE = 48000;

// Decoded sound at MIX_RATE, kept as 16-bit values the way the files store them (a mono sound
// stays mono): a quarter of the memory of stereo floats, read back exactly (value / 32768).
// Immutable once handed to a mixer.
struct Sample {
  std::vector<std::int16_t> pcm;  // frames of `channels` values: mono, or L, R, L, R, ...
  int channels = 2;               // 1 or 2
  bool looping = false;           // loops forward over the whole length

  int frames() const { return channels > 0 ? static_cast<int>(pcm.size() / static_cast<std::size_t>(channels)) : 0; }
  double seconds() const { return static_cast<double>(frames()) / MIX_RATE; }
  // One channel of a frame (0 left, 1 right; a mono sound gives both the same), -1 .. 1.
  float at(int frame, int channel) const {
    const std::size_t i = static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels) +
                          static_cast<std::size_t>(channels == 2 ? channel : 0);
    return static_cast<float>(pcm[i]) / 32768.0f;
  }

  // Interleaved stereo floats (L, R, ...), clamped to -1 .. 1 and rounded to 16 bits.
  static Sample stereo(const std::vector<float>& lr, bool looping = false);
};

}  // namespace bx
