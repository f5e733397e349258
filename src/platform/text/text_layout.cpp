/*
 * Breaks, cuts and measures UTF-8 text from the advances a face gives. A text is split at line
 * feeds, and each paragraph is shaped once into a table of pen positions, from which the width of
 * a byte range is a subtraction. Words are then gathered greedily into lines, and each finished
 * line is measured again by itself for its stored width. Ellipsizing uses the same table to find
 * its cut.
 */
#include "platform/text/text_layout.h"

#include <algorithm>

#include "platform/text/font_face.h"

namespace bx {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }
// The bytes after the first in a UTF-8 character have 10 as their top bits: in 0xC3 0xA9 only 0xA9
// passes. Cuts step over them so that no character is split.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Pen position at every byte of a line, from one shaping of the whole line.
std::vector<float> pen_positions(const FontFace& face, float size, std::string_view text) {
  std::vector<ShapedGlyph> glyphs;
  face.shape(text, size, glyphs);
  std::vector<float> adv(text.size() + 1, 0.0f);
  // A glyph's whole advance is booked on the first byte of its cluster. A two-byte character 10
  // wide, alone in the text, gives the positions 0, 10, 10.
  for (auto& g : glyphs) adv[std::min<size_t>(g.cluster, text.size())] += g.advance;
  std::vector<float> pen(text.size() + 1, 0.0f);
  float x = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    pen[i] = x;
    x += adv[i];
  }
  // Takes in any advance that was clamped to the slot past the last byte.
  pen[text.size()] = x;
  return pen;
}

void wrap_paragraph(const FontFace& face, float size, std::string_view p, float width, std::vector<TextLine>& out) {
  auto emit = [&](size_t a, size_t b) {
    TextLine line;
    line.text = std::string(p.substr(a, b - a));
    line.width = face.advance_of(line.text, size);
    out.push_back(std::move(line));
  };
  if (width <= 0 || p.empty()) {
    emit(0, p.size());
    return;
  }
  std::vector<float> pen = pen_positions(face, size, p);
  auto span = [&](size_t a, size_t b) { return pen[b] - pen[a]; };

  // With characters 10 wide and a width of 50, "ab cdef" would span 70 at its second word, so "ab"
  // is emitted and the next line starts at byte 3, past the space. Spaces that open the paragraph
  // stay, since the first line starts at byte 0.
  size_t line_start = 0;
  size_t line_end = 0;
  bool has_word = false;
  size_t i = 0;
  while (i < p.size()) {
    while (i < p.size() && is_space(p[i])) ++i;
    if (i >= p.size()) break;
    size_t ws = i;
    while (i < p.size() && !is_space(p[i])) ++i;
    size_t we = i;
    if (has_word && span(line_start, we) > width) {
      emit(line_start, line_end);
      line_start = ws;
      has_word = false;
    }
    if (!has_word) {
      if (line_start > ws) line_start = ws;
      // A word longer than the line is cut at the last character that fits.
      while (span(line_start, we) > width) {
        size_t cut = line_start;
        size_t k = line_start;
        while (k < we) {
          size_t next = k + 1;
          while (next < we && is_continuation(static_cast<unsigned char>(p[next]))) ++next;
          if (span(line_start, next) > width) break;
          cut = next;
          k = next;
        }
        // Without this the cut would not advance and the loop would never end on a width narrower
        // than one character.
        if (cut == line_start) {  // not even one character fits: take one anyway
          cut = line_start + 1;
          while (cut < we && is_continuation(static_cast<unsigned char>(p[cut]))) ++cut;
        }
        if (cut >= we) break;
        emit(line_start, cut);
        // The rest of the word opens the next line and following words may join it: "abcdefgh" in
        // a width for five gives "abcde", then "fgh".
        line_start = cut;
      }
    }
    line_end = we;
    has_word = true;
  }
  // Reached with no word only when the paragraph is all spaces; it is then kept whole as one line.
  if (!has_word) line_end = p.size();
  emit(line_start, line_end);
}

}  // namespace

float TextLayout::line_width(const FontFace& face, float size, std::string_view text) {
  return face.advance_of(text, size);
}

std::vector<TextLine> TextLayout::wrap(const FontFace& face, float size, std::string_view text, float width) {
  std::vector<TextLine> out;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view p = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Drops the carriage return of a "\r\n" break. A text that ends in a line feed gives a last
    // empty line: "a\n" makes two.
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    wrap_paragraph(face, size, p, width, out);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

std::string TextLayout::ellipsize(const FontFace& face, float size, std::string_view text, float width,
                                  std::string_view mark) {
  if (face.advance_of(text, size) <= width) return std::string(text);
  float m = face.advance_of(mark, size);
  if (m > width) return {};
  std::vector<float> pen = pen_positions(face, size, text);
  size_t cut = 0;
  // Keeps the longest prefix that leaves room for the mark. With characters and mark 10 wide and a
  // width of 50, "abc def" is cut at byte 4, then loses its trailing space and becomes "abc" plus
  // the mark.
  for (size_t k = 1; k <= text.size(); ++k) {
    if (k < text.size() && is_continuation(static_cast<unsigned char>(text[k]))) continue;
    if (pen[k] + m > width) break;
    cut = k;
  }
  while (cut > 0 && is_space(text[cut - 1])) --cut;
  return std::string(text.substr(0, cut)) + std::string(mark);
}

vec2 TextLayout::block_size(const FontFace& face, float size, const std::vector<TextLine>& lines) {
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  // An empty list still takes the height of one line.
  return {w, face.line_height(size) * static_cast<float>(std::max<size_t>(lines.size(), 1))};
}

vec2 TextLayout::measure(const FontFace& face, float size, std::string_view text, float wrap_width) {
  return block_size(face, size, wrap(face, size, text, wrap_width));
}

}  // namespace bx
