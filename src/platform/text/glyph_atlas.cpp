/*
 * Packs the rendered glyphs of a face into one coverage bitmap, in rows filled from left to right.
 * glyph() answers from its map, or renders through the face, lets place() find a spot and copies
 * the bitmap in. place() doubles the height as rows run out; when even the largest size is full,
 * the atlas is emptied and filled again on demand.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/text/font_face.h"

namespace bx {
namespace {
constexpr int PAD = 1;  // clear pixels around each glyph so linear filtering never bleeds
}

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixel_size) : _face(face), _pixel_size(pixel_size) {
  if (_pixel_size > 160) _width = 2048;
  reset();
}

void GlyphAtlas::reset() {
  _pixels.assign(static_cast<size_t>(_width) * _height, 0);
  _pixels[0] = 255;  // the white texel
  _glyphs.clear();
  // The first row starts past the white texel and a clear column, so the first glyph lands at (3,
  // 1).
  _row_x = 2 + PAD;
  _row_y = PAD;
  _row_h = 2;
  ++_version;
}

// Only the height grows: with the width fixed, y * width + x still finds the same pixel, so placed
// glyphs stay valid.
void GlyphAtlas::grow() {
  int h = std::min(_height * 2, MAX_SIZE);
  _pixels.resize(static_cast<size_t>(_width) * h, 0);
  _height = h;
}

bool GlyphAtlas::place(int w, int h, ivec2& at) {
  if (w + 2 * PAD > _width) return false;
  if (_row_x + w + PAD > _width) {
    _row_y += _row_h + PAD;
    _row_x = PAD;
    _row_h = 0;
  }
  while (_row_y + h + PAD > _height) {
    if (_height >= MAX_SIZE) return false;
    grow();
  }
  at = {_row_x, _row_y};
  _row_x += w + PAD;
  _row_h = std::max(_row_h, h);
  return true;
}

// The reference holds until a later call has to reset the atlas, which clears the map.
const AtlasGlyph& GlyphAtlas::glyph(std::uint32_t id) {
  auto it = _glyphs.find(id);
  if (it != _glyphs.end()) return it->second;
  AtlasGlyph g;
  GlyphBitmap bm;
  if (_face.render(id, _pixel_size, bm) && bm.width > 0 && bm.height > 0) {
    ivec2 at;
    if (!place(bm.width, bm.height, at)) {
      // Full at the largest size: start over; glyphs are made again as they are drawn.
      reset();
      // A bitmap too big even for an empty atlas is stored with size 0, so it is not rendered
      // again on each call.
      if (!place(bm.width, bm.height, at)) return _glyphs[id] = g;
    }
    for (int y = 0; y < bm.height; ++y) {
      std::memcpy(&_pixels[static_cast<size_t>(at.y + y) * _width + at.x], &bm.alpha[static_cast<size_t>(y) * bm.width],
                  static_cast<size_t>(bm.width));
    }
    g.pos = at;
    g.size = {bm.width, bm.height};
    g.bearing = {bm.left, bm.top};
    ++_version;
  }
  return _glyphs[id] = g;
}

}  // namespace bx
