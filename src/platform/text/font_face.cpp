/*
 * Holds a font in memory and uses it in two ways: HarfBuzz shapes text into positioned glyphs, and
 * FreeType turns single glyphs into alpha bitmaps. Both handles read the same bytes in _data,
 * which must stay in place as long as they live. shape() tries the face itself first and then
 * replaces runs of missing glyphs using the fallback face; each glyph records its face, because a
 * glyph index means nothing in another one. Atlases are made on demand, one for each pixel size.
 */
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/text/glyph_atlas.h"

namespace bx {
namespace {

FT_Library library() {
  // Made once on first use. If FreeType does not start, the null is kept and from_memory returns
  // null from then on.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

constexpr const char* FALLBACK_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

std::shared_ptr<FontFace> FontFace::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto slash = path.find_last_of('/');
  return from_memory(std::move(data), slash == std::string::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<FontFace> FontFace::from_memory(std::vector<unsigned char> data, std::string name) {
  if (data.empty() || !library()) return nullptr;
  std::shared_ptr<FontFace> f(new FontFace());
  f->_name = std::move(name);
  // Moved in before the faces are created: FreeType and the read-only blob point into this buffer
  // instead of copying it.
  f->_data = std::move(data);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library(), f->_data.data(), static_cast<FT_Long>(f->_data.size()), 0, &face) != 0)
    return nullptr;
  // FreeType picks a Unicode charmap by itself; a font without one, such as some symbol fonts,
  // gets its first charmap so that lookups have a table to use.
  if (!face->charmap && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
  f->_ft_face = face;

  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(f->_data.data()),
                                   static_cast<unsigned>(f->_data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hf = hb_face_create(blob, 0);
  // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face.
  // Dropping these references leaves the font as sole owner, so destroying it frees all three.
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(hf);
  hb_face_destroy(hf);
  unsigned upem = hb_face_get_upem(hb_font_get_face(font));
  if (upem == 0) upem = 1000;
  f->_upem = static_cast<float>(upem);
  // With the scale equal to the units per em, positions come back in font units, and shape_own
  // scales them by size / _upem: an advance of 1024 at 2048 units and size 16 is 8 pixels.
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  f->_hb_font = font;

  hb_font_extents_t ext{};
  if (hb_font_get_h_extents(font, &ext)) {
    f->_ascent = ext.ascender / f->_upem;
    // HarfBuzz gives the descender as negative below the baseline; it is stored as a positive
    // depth. With 2048 units, ascender 1900, descender -500 and no gap, the line is 2400 / 2048,
    // about 1.17 em.
    f->_descent = -ext.descender / f->_upem;
    f->_line_gap = (ext.ascender - ext.descender + ext.line_gap) / f->_upem;
  }
  if (f->_line_gap <= 0) f->_line_gap = 1.2f;
  return f;
}

std::shared_ptr<FontFace> FontFace::system_fallback() {
  // The result is kept even when it is null, so a missing file is not looked for again.
  static std::shared_ptr<FontFace> face = load(FALLBACK_PATH);
  return face;
}

std::shared_ptr<FontFace> FontFace::load_or_fallback(const std::string& path) {
  auto f = load(path);
  // The shared fallback stands in for a font that does not load; the result is null only when both
  // fail.
  if (!f) return system_fallback();
  if (auto fb = system_fallback(); fb && fb != f) f->set_fallback(fb);
  return f;
}

FontFace::~FontFace() {
  // The atlases were built with a reference to this face, so they go before its handles do.
  _atlases.clear();
  if (_hb_font) hb_font_destroy(static_cast<hb_font_t*>(_hb_font));
  if (_ft_face) FT_Done_Face(static_cast<FT_Face>(_ft_face));
}

bool FontFace::has_char(char32_t cp) const {
  // Index 0 is the missing glyph. The fallback face is not asked.
  return FT_Get_Char_Index(static_cast<FT_Face>(_ft_face), cp) != 0;
}

void FontFace::shape_own(std::string_view text, std::uint32_t base, float size, std::vector<ShapedGlyph>& out) const {
  hb_buffer_t* buf = hb_buffer_create();
  hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  // Direction, script and language are guessed from the text, and one direction is used for the
  // whole piece.
  hb_buffer_guess_segment_properties(buf);
  hb_shape(static_cast<hb_font_t*>(_hb_font), buf, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
  float k = size / _upem;
  out.reserve(out.size() + n);
  for (unsigned i = 0; i < n; ++i) {
    ShapedGlyph g;
    g.glyph = info[i].codepoint;
    // HarfBuzz counts clusters in bytes from the start of the piece it was given; base turns that
    // into an offset in the full text, so 2 in a piece starting at 5 becomes 7.
    g.cluster = base + info[i].cluster;
    g.advance = pos[i].x_advance * k;
    // HarfBuzz has y pointing up, the layout has it pointing down.
    g.offset = vec2(pos[i].x_offset * k, -pos[i].y_offset * k);
    g.face = this;
    out.push_back(g);
  }
  hb_buffer_destroy(buf);
}

void FontFace::shape(std::string_view text, float size, std::vector<ShapedGlyph>& out) const {
  size_t first = out.size();
  shape_own(text, 0, size, out);
  if (!_fallback) return;
  // Runs of missing glyphs are shaped again with the fallback face.
  for (size_t i = first; i < out.size();) {
    if (out[i].glyph != 0) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < out.size() && out[j].glyph == 0) ++j;
    std::uint32_t from = out[i].cluster;
    // The run's text ends where the next found glyph begins: in "ab", a missing 3-byte character
    // and "c", the run goes from 2 to 5.
    std::uint32_t to = j < out.size() ? out[j].cluster : static_cast<std::uint32_t>(text.size());
    // Clusters fall in right-to-left text, so there may be no forward range; such a run keeps its
    // missing glyphs.
    if (to <= from) {
      i = j;
      continue;
    }
    std::vector<ShapedGlyph> sub;
    // shape_own does not follow the fallback's own fallback, so faces that refer to each other
    // cannot recurse.
    _fallback->shape_own(text.substr(from, to - from), from, size, sub);
    out.erase(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(j));
    out.insert(out.begin() + static_cast<long>(i), sub.begin(), sub.end());
    // Steps over the new glyphs even if some are still 0; looking at them again would never end.
    i += sub.size();
  }
}

float FontFace::advance_of(std::string_view text, float size) const {
  std::vector<ShapedGlyph> g;
  shape(text, size, g);
  float w = 0;
  for (auto& s : g) w += s.advance;
  return w;
}

GlyphAtlas& FontFace::atlas(int pixel_size) const {
  if (pixel_size < 1) pixel_size = 1;
  // The atlas is held by pointer, so the returned reference stays good when other sizes are added.
  auto& slot = _atlases[pixel_size];
  if (!slot) slot = std::make_unique<GlyphAtlas>(*this, pixel_size);
  return *slot;
}

bool FontFace::render(std::uint32_t glyph, int pixel_size, GlyphBitmap& out) const {
  FT_Face face = static_cast<FT_Face>(_ft_face);
  // The size is state of the FreeType face, so it is set only on a change, and remembered only
  // once that succeeded.
  if (_ft_size != pixel_size) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) return false;
    _ft_size = pixel_size;
  }
  // Light hinting snaps only vertically, so the linear advances of the layout still hold.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  // This bitmap belongs to the face's single glyph slot and is overwritten by the next load, hence
  // the copy into `out`.
  const FT_Bitmap& bm = face->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    // The pitch is the step between rows in bytes and may differ from the width through padding,
    // or be negative.
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      // One bit a pixel, highest bit first: x = 10 is byte 1, mask 0x20. Bits widen to 0 or 255 to
      // match the grey bitmaps.
      for (int x = 0; x < out.width; ++x)
        out.alpha[static_cast<size_t>(y) * out.width + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    } else {
      std::memcpy(&out.alpha[static_cast<size_t>(y) * out.width], row, static_cast<size_t>(out.width));
    }
  }
  return true;
}

}  // namespace bx
