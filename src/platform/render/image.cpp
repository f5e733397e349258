/*
 * Holds pictures as tightly packed RGBA bytes, four per pixel, row by row from the top. load()
 * reads a whole file and hands it to decode(), which picks PNG or WebP by the leading bytes, not
 * by the file name. Both decoders are asked for four channels, so their output is copied straight
 * into an Image and then freed. Failures return no image and fill `error` when one is given.
 */
#include "platform/render/image.h"

#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace bx {
namespace {
// Clamps before scaling, so HDR values above 1 become 255; 0.5 gives 127.5, which rounds to 128.
std::uint8_t to8(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Negative sizes become 0, giving an empty image. Sizes are widened before multiplying so large
// pictures do not overflow int.
Image::Image(int width, int height, Color fill) : _w(std::max(width, 0)), _h(std::max(height, 0)) {
  _px.resize(static_cast<size_t>(_w) * static_cast<size_t>(_h) * 4);
  const std::uint8_t c[4] = {to8(fill.r), to8(fill.g), to8(fill.b), to8(fill.a)};
  for (size_t i = 0; i < _px.size(); i += 4) std::memcpy(&_px[i], c, 4);
}

std::optional<Image> Image::decode(const std::uint8_t* bytes, std::size_t size, std::string* error) {
  static const std::uint8_t png_sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size >= 8 && std::memcmp(bytes, png_sig, 8) == 0) {
    int w = 0, h = 0, n = 0;
    // The PNG decoder takes its length as an int, so larger inputs must be refused before the
    // cast.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
      if (error) *error = "image too large";
      return std::nullopt;
    }
    stbi_uc* px = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) {
      if (error) *error = std::string("PNG: ") + stbi_failure_reason();
      return std::nullopt;
    }
    Image img(w, h);
    std::memcpy(img.data(), px, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return img;
  }
  // Bytes 4 to 7 of a RIFF file hold its size, so only the tags on either side are compared.
  if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0) {
    int w = 0, h = 0;
    std::uint8_t* px = WebPDecodeRGBA(bytes, size, &w, &h);
    if (!px) {
      if (error) *error = "WebP: the data does not decode";
      return std::nullopt;
    }
    Image img(w, h);
    std::memcpy(img.data(), px, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    WebPFree(px);
    return img;
  }
  if (error) *error = "not a PNG or WebP image";
  return std::nullopt;
}

std::optional<Image> Image::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  // The reason is gathered in a local string so that the path can be put before it.
  auto img = decode(bytes.data(), bytes.size(), &why);
  if (!img && error) *error = path + ": " + why;
  return img;
}

void Image::set_pixel(int x, int y, Color c) {
  // Writes outside the picture are dropped; the matching reads return a default Color or 0.
  if (x < 0 || y < 0 || x >= _w || y >= _h) return;
  std::uint8_t* p = &_px[(static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4];
  p[0] = to8(c.r);
  p[1] = to8(c.g);
  p[2] = to8(c.b);
  p[3] = to8(c.a);
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return {};
  const std::uint8_t* p = &_px[(static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::uint32_t Image::rgba8(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return 0;
  const std::uint8_t* p = &_px[(static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4];
  // Red ends up in the top byte and alpha in the lowest: opaque red is 0xFF0000FF.
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Box-filters to half size, rounding down but never below 1. A width of 5 gives 2 columns: the
// first averages source columns 0 and 1, the second 2 to 4. A width of 1 stays 1 and reads only
// column 0.
Image Image::halved() const {
  if (empty()) return Image();
  Image out(std::max(_w / 2, 1), std::max(_h / 2, 1));
  for (int y = 0; y < out._h; ++y) {
    // The last row or column of the result also takes the odd one left over.
    const int y0 = y * 2, y1 = y == out._h - 1 ? _h - 1 : y0 + 1;
    for (int x = 0; x < out._w; ++x) {
      const int x0 = x * 2, x1 = x == out._w - 1 ? _w - 1 : x0 + 1;
      // The number of source pixels under this one: 4 as a rule, up to 9 in the last corner when
      // both sides are odd.
      const int n = (x1 - x0 + 1) * (y1 - y0 + 1);
      std::uint8_t* d = &out._px[(static_cast<size_t>(y) * static_cast<size_t>(out._w) + static_cast<size_t>(x)) * 4];
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int sy = y0; sy <= y1; ++sy)
          for (int sx = x0; sx <= x1; ++sx)
            sum += _px[(static_cast<size_t>(sy) * static_cast<size_t>(_w) + static_cast<size_t>(sx)) * 4 +
                       static_cast<size_t>(c)];
        // Adding half the divisor rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3,
        // where plain division would give 2.
        d[c] = static_cast<std::uint8_t>((sum + n / 2) / n);
      }
    }
  }
  return out;
}

}  // namespace bx
