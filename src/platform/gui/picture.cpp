/*
 * Keeps pixels as rows of four bytes, R, G, B, A; writing a pixel does not move the version.
 */
#include "platform/gui/picture.h"

#include <algorithm>

namespace bx {
namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128, not 127.
std::uint8_t to8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Picture::Picture(int width, int height)
    : _w(std::max(width, 0)), _h(std::max(height, 0)), _rgba(static_cast<size_t>(_w) * _h * 4, 0) {}

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgba)
    : _w(std::max(width, 0)), _h(std::max(height, 0)), _rgba(std::move(rgba)) {
  // Short data is padded with zeros and long data cut, so the pixel offsets stay in range.
  _rgba.resize(static_cast<size_t>(_w) * _h * 4, 0);
}

void Picture::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return;
  // In a picture 10 wide, pixel (2, 1) starts at byte 48.
  std::uint8_t* p = &_rgba[(static_cast<size_t>(y) * _w + x) * 4];
  p[0] = to8(c.r);
  p[1] = to8(c.g);
  p[2] = to8(c.b);
  p[3] = to8(c.a);
}

Color Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return {0, 0, 0, 0};
  const std::uint8_t* p = &_rgba[(static_cast<size_t>(y) * _w + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace bx
