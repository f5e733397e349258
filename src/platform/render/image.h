#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"

namespace bx {

// RGBA pixels with 8 bits per channel, row 0 at the top. Values are stored as given
// (colours as designers write them, in sRGB); a texture does not convert them.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = Color(0, 0, 0, 0));

  // PNG or WebP, told apart by their signatures. nullopt with `error` on anything else.
  static std::optional<Image> decode(const std::uint8_t* bytes, std::size_t size, std::string* error = nullptr);
  static std::optional<Image> load(const std::string& path, std::string* error = nullptr);

  int width() const { return _w; }
  int height() const { return _h; }
  bool empty() const { return _w == 0 || _h == 0; }
  std::uint8_t* data() { return _px.data(); }
  const std::uint8_t* data() const { return _px.data(); }

  void set_pixel(int x, int y, Color c);
  Color pixel(int x, int y) const;
  // The four bytes of a pixel, packed 0xRRGGBBAA.
  std::uint32_t rgba8(int x, int y) const;

  // Half the size each way (at least 1), each pixel the average of the 2x2 block it covers, as
  // the next mipmap level is made; an odd last row or column folds into its neighbour's block.
  Image halved() const;

 private:
  int _w = 0, _h = 0;
  std::vector<std::uint8_t> _px;
};

}  // namespace bx
