#pragma once
#include <vector>

namespace bx {

// The rate everything is mixed at; samples are converted to it on load.
inline constexpr int MIX_RATE = 48000;

// Decoded sound, interleaved stereo float at MIX_RATE. Immutable once handed to a mixer.
struct Sample {
  std::vector<float> data;  // L, R, L, R, ...
  bool looping = false;     // loops forward over the whole length

  int frames() const { return static_cast<int>(data.size() / 2); }
  double seconds() const { return static_cast<double>(frames()) / MIX_RATE; }
};

}  // namespace bx
