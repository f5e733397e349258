#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"

namespace bx {

class FontFace;

// Where one glyph's bitmap sits in its atlas, in atlas pixels.
struct AtlasGlyph {
  ivec2 pos{0, 0};
  ivec2 size{0, 0};    // 0 for blank glyphs (spaces)
  ivec2 bearing{0, 0}; // x: pen to left edge; y: baseline to top edge (upward)
};

// The rasterised glyphs of one face at one pixel size, packed in rows into one
// single-channel CPU bitmap. Knows nothing of GL: whoever draws uploads pixels()
// again whenever version() changed. The pixel at (0, 0) is always fully covered,
// so untextured shapes can be drawn with the same texture bound.
class GlyphAtlas {
 public:
  GlyphAtlas(const FontFace& face, int pixel_size);

  // Rasterises on first use.
  const AtlasGlyph& glyph(std::uint32_t id);

  int pixel_size() const { return _pixel_size; }
  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  std::uint64_t version() const { return _version; }
  std::size_t glyph_count() const { return _glyphs.size(); }

  static constexpr int MAX_SIZE = 4096;

 private:
  bool place(int w, int h, ivec2& at);
  void grow();
  void reset();

  const FontFace& _face;
  int _pixel_size;
  int _width = 512, _height = 128;
  std::vector<std::uint8_t> _pixels;
  std::unordered_map<std::uint32_t, AtlasGlyph> _glyphs;
  int _row_x = 0, _row_y = 0, _row_h = 0;
  std::uint64_t _version = 1;
};

}  // namespace bx
