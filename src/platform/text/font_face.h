#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace bx {

class FontFace;
class GlyphAtlas;

// One shaped glyph. Advances and offsets are in the unit of the size given to shape().
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;  // byte offset of its first character in the shaped text
  float advance = 0;
  vec2 offset{0, 0};          // y grows downward
  const FontFace* face = nullptr;  // the face that holds it (a fallback face for missing glyphs)
};

// A coverage bitmap of one glyph at one pixel size.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // from the pen on the baseline to the bitmap's top-left (top grows upward)
  std::vector<std::uint8_t> alpha;
};

// A TTF/OTF face. Layout is linear (sizes scale measurements exactly), so a text
// measures the same in interface units at any window size; bitmaps are made at
// the device pixel size by the glyph atlases.
class FontFace {
 public:
  // nullptr when the file is missing or not a font.
  static std::shared_ptr<FontFace> load(const std::string& path);
  static std::shared_ptr<FontFace> from_memory(std::vector<unsigned char> data, std::string name);
  // DejaVu Sans from the system, loaded once; nullptr when absent.
  static std::shared_ptr<FontFace> system_fallback();
  // The face at path, else the system fallback: a missing font never leaves text undrawn.
  static std::shared_ptr<FontFace> load_or_fallback(const std::string& path);
  ~FontFace();

  const std::string& name() const { return _name; }

  // Vertical metrics for a size: ascent above and descent below the baseline (both positive).
  float ascent(float size) const { return _ascent * size; }
  float descent(float size) const { return _descent * size; }
  float line_height(float size) const { return _line_gap * size; }

  // Shapes one line (no line breaks) with kerning; glyphs this face lacks come from
  // its fallback face when one is set.
  void shape(std::string_view text, float size, std::vector<ShapedGlyph>& out) const;
  float advance_of(std::string_view text, float size) const;
  bool has_char(char32_t cp) const;

  void set_fallback(std::shared_ptr<FontFace> f) { _fallback = std::move(f); }
  const std::shared_ptr<FontFace>& fallback() const { return _fallback; }

  // The atlas of this face at a pixel size (made on first use, kept for the face's life).
  GlyphAtlas& atlas(int pixel_size) const;
  bool render(std::uint32_t glyph, int pixel_size, GlyphBitmap& out) const;

 private:
  FontFace() = default;
  void shape_own(std::string_view text, std::uint32_t base, float size, std::vector<ShapedGlyph>& out) const;

  std::string _name;
  std::vector<unsigned char> _data;
  void* _ft_face = nullptr;  // FT_Face
  void* _hb_font = nullptr;  // hb_font_t*
  float _upem = 1000;
  float _ascent = 0.8f, _descent = 0.2f, _line_gap = 1.2f;  // per unit of size
  mutable int _ft_size = 0;
  std::shared_ptr<FontFace> _fallback;
  mutable std::map<int, std::unique_ptr<GlyphAtlas>> _atlases;
};

}  // namespace bx
