#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace bx {

// An RGBA picture in CPU memory (straight alpha, 8 bits a channel), drawn by the canvas
// as a texture. Pictures computed in code change their pixels and call changed(); the
// drawing side uploads again when version() moved.
class Texture;

class Picture {
 public:
  Picture(int width, int height);
  Picture(int width, int height, std::vector<std::uint8_t> rgba);

  // A picture filled by f(x, y) for every pixel.
  template <class F>
  static std::shared_ptr<Picture> generate(int width, int height, F f) {
    auto p = std::make_shared<Picture>(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p->set_pixel(x, y, f(x, y));
    p->changed();
    return p;
  }

  int width() const { return _w; }
  int height() const { return _h; }
  ivec2 size() const { return {_w, _h}; }
  const std::vector<std::uint8_t>& pixels() const { return _rgba; }
  std::vector<std::uint8_t>& pixels_mut() { return _rgba; }
  void set_pixel(int x, int y, Color c);
  Color pixel(int x, int y) const;
  void changed() { ++_version; }
  std::uint64_t version() const { return _version; }

  // A picture drawn straight from a GL texture (an off-screen view's target) in place of its
  // pixels; set by whoever renders into it. Render targets keep row 0 at the bottom.
  std::shared_ptr<Texture> live;

  // Set by the drawing side: its texture for this picture, freed with the picture.
  std::shared_ptr<void> gpu;
  std::uint64_t gpu_version = 0;

 private:
  int _w, _h;
  std::vector<std::uint8_t> _rgba;
  std::uint64_t _version = 1;
};

}  // namespace bx
