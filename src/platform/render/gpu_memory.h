#pragma once
#include <cstdint>

namespace bx {

// A running estimate of the video memory our textures, buffers and render targets hold.
class GpuMemory {
 public:
  static void add(std::int64_t bytes);
  static std::int64_t bytes();
};

}  // namespace bx
