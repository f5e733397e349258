#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace bx {

class FontFace;

struct TextLine {
  std::string text;
  float width = 0;
};

// Measuring and breaking UTF-8 text in a face at a size; all lengths in the unit of the size.
class TextLayout {
 public:
  // Width of the text as one line (line breaks are not treated specially).
  static float line_width(const FontFace& face, float size, std::string_view text);
  // Splits at "\n", then, when width > 0, wraps at spaces; a word is broken only when it
  // cannot fit on a line by itself. Spaces at a wrap are dropped. Always at least one line.
  static std::vector<TextLine> wrap(const FontFace& face, float size, std::string_view text, float width);
  // The text cut to fit width on one line, ending in the mark when cut; "" when not even the mark fits.
  static std::string ellipsize(const FontFace& face, float size, std::string_view text, float width,
                               std::string_view mark = "\xE2\x80\xA6");
  // Size of a block of lines: the widest line by the line count times the line height.
  static vec2 block_size(const FontFace& face, float size, const std::vector<TextLine>& lines);
  static vec2 measure(const FontFace& face, float size, std::string_view text, float wrap_width = 0);
};

}  // namespace bx
