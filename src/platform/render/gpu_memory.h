#pragma once
#include <cstdint>

namespace bx {

// A running estimate of the video memory our textures, buffers and render targets hold.
class GpuMemory {
 public:
  static void add(std::int64_t bytes);
  // Texture storage: counted in the total and on its own.
  static void add_texture(std::int64_t bytes);
  static std::int64_t bytes();
  static std::int64_t texture_bytes();
};

}  // namespace bx
