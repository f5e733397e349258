/*
 * Checks the text stack from the font file up to the glyph bitmaps: loading and fallback of faces,
 * shaping into glyphs, line measuring, wrapping and cutting, and the atlas that stores rasterised
 * glyphs. Most tests share the face from barlow(), which lives until the program ends, so what one
 * test draws into an atlas is still there for the next. Expected values are mostly relations
 * between measurements rather than fixed pixel counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/resources.h"
#include "platform/base/utf8.h"
#include "platform/text/font_face.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

using namespace bx;

namespace {

// Loaded once, on the first call. If the file cannot be loaded this is the fallback face, and the
// tests that depend on the real font's glyphs or kerning may then fail.
std::shared_ptr<FontFace> barlow() {
  static auto f = FontFace::load_or_fallback(resource_path("assets/fonts/Barlow-Medium.ttf"));
  return f;
}

// Runs of spaces count as one separator and give no empty words, so two texts compare equal when
// only their spacing differs.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ' ') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

TEST(FontFace, LoadsTheInterfaceFacesAndReportsMissingFiles) {
  for (const char* name : {"Barlow-Medium.ttf", "Barlow-SemiBold.ttf", "BarlowCondensed-SemiBold.ttf",
                           "BarlowCondensed-ExtraBoldItalic.ttf"}) {
    auto f = FontFace::load(resource_path(std::string("assets/fonts/") + name));
    ASSERT_NE(f, nullptr) << name;
    EXPECT_GT(f->ascent(20), 10);
    EXPECT_GT(f->line_height(20), f->ascent(20));
  }
  EXPECT_EQ(FontFace::load("/nonexistent/font.ttf"), nullptr);
  // Bytes that are no font must give nullptr, just as a missing file does.
  EXPECT_EQ(FontFace::from_memory({'n', 'o', 't'}, "junk"), nullptr);
  // A missing face falls back to the system face instead of drawing nothing.
  auto fb = FontFace::load_or_fallback("/nonexistent/font.ttf");
  ASSERT_NE(fb, nullptr);
  EXPECT_EQ(fb, FontFace::system_fallback());
}

TEST(FontFace, ShapesSpanishTextWithoutMissingGlyphs) {
  auto f = barlow();
  std::string text = "¿Qué pasó? ¡Años de ñandú, pingüino… — ÁÉÍÓÚ!";
  std::vector<ShapedGlyph> glyphs;
  f->shape(text, 20, glyphs);
  // One glyph per code point is expected, which holds while the text uses precomposed letters and
  // the font forms no ligature from it.
  EXPECT_EQ(glyphs.size(), utf8::length(text));
  for (auto& g : glyphs) {
    // Glyph 0 is the font's "missing character" glyph.
    EXPECT_NE(g.glyph, 0u) << "cluster " << g.cluster;
    EXPECT_EQ(g.face, f.get());
  }
}

TEST(FontFace, MissingCharactersComeFromTheFallbackFace) {
  auto f = barlow();
  ASSERT_NE(f->fallback(), nullptr);
  char32_t lacking = U'\u2603';  // a snowman: DejaVu has it, the interface face does not
  // These two checks guard the premise: if the interface face had the character, the rest of the
  // test would say nothing about the fallback.
  ASSERT_FALSE(f->has_char(lacking));
  ASSERT_TRUE(f->fallback()->has_char(lacking));
  std::string text = "a";
  utf8::append(text, lacking);
  text += "b";
  std::vector<ShapedGlyph> glyphs;
  f->shape(text, 20, glyphs);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].face, f.get());
  EXPECT_EQ(glyphs[1].face, f->fallback().get());
  EXPECT_NE(glyphs[1].glyph, 0u);
  // Clusters are byte offsets into the UTF-8 text. "a" is at 0, the snowman fills bytes 1 to 3, so
  // "b" is at 4.
  EXPECT_EQ(glyphs[1].cluster, 1u);
  EXPECT_EQ(glyphs[2].face, f.get());
  EXPECT_EQ(glyphs[2].cluster, 4u);
}

TEST(FontFace, KerningTightensPairs) {
  auto f = barlow();
  float pair = f->advance_of("AV", 40);
  float apart = f->advance_of("A", 40) + f->advance_of("V", 40);
  // The half-unit margin asks for real kerning, not a rounding difference between the two sums.
  EXPECT_LT(pair, apart - 0.5f);
}

TEST(TextLayout, WidthGrowsWithTheFontSize) {
  auto f = barlow();
  const std::string text = "¡Partida rápida!";
  float last = 0;
  // The sizes must stay in ascending order, since each width is compared with the one before.
  for (float size : {12.f, 16.f, 20.f, 25.f, 42.f}) {
    float w = TextLayout::line_width(*f, size, text);
    EXPECT_GT(w, last) << size;
    // Layout is linear, so the unit width does not depend on the size.
    EXPECT_NEAR(w / size, TextLayout::line_width(*f, 10, text) / 10, 1e-3f);
    last = w;
  }
  EXPECT_EQ(TextLayout::line_width(*f, 20, ""), 0);
}

TEST(TextLayout, WrapsASpanishSentenceAtWordBoundaries) {
  auto f = barlow();
  const std::string text =
      "Enviamos un código a tu correo electrónico. Escríbelo para empezar a jugar la partida rápida en la mesa del "
      "club, ¿está bien?";
  // Every width here has to hold the longest word of the sentence. A narrower one would split that
  // word, and the word comparison below would fail.
  for (float width : {120.f, 200.f, 333.f, 640.f}) {
    auto lines = TextLayout::wrap(*f, 20, text, width);
    std::string rejoined;
    for (auto& l : lines) {
      EXPECT_LE(l.width, width + 0.01f) << l.text;
      EXPECT_FALSE(l.text.empty());
      EXPECT_NE(l.text.front(), ' ');
      EXPECT_NE(l.text.back(), ' ');
      // The pieces are joined with one space, so a word cut across two lines would show up as two
      // words.
      rejoined += (rejoined.empty() ? "" : " ") + l.text;
    }
    EXPECT_EQ(words(rejoined), words(text)) << "no word was broken at " << width;
    // Greedy: the next line's first word would not have fitted.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      std::string longer = lines[i].text + " " + words(lines[i + 1].text).front();
      EXPECT_GT(TextLayout::line_width(*f, 20, longer), width) << longer;
    }
    vec2 block = TextLayout::block_size(*f, 20, lines);
    EXPECT_FLOAT_EQ(block.y, lines.size() * f->line_height(20));
  }
  // Width 0 means no limit: the text stays on a single line.
  EXPECT_EQ(TextLayout::wrap(*f, 20, text, 0).size(), 1u);
}

TEST(TextLayout, BreaksAWordOnlyWhenItCannotFit) {
  auto f = barlow();
  auto lines = TextLayout::wrap(*f, 20, "va electroencefalografía sí", 60);
  // At least three lines: "va", then two or more for the long word, which is wider than 60.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front().text, "va");
  std::string pieces;
  // The last line is left out because it holds the word's tail together with "sí". The check below
  // cuts the joined text at that space.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_LE(lines[i].width, 60.01f);
    EXPECT_TRUE(utf8::valid(lines[i].text)) << "cut inside a character";
    pieces += lines[i].text;
  }
  pieces += lines.back().text;
  EXPECT_EQ(pieces.substr(0, pieces.find(' ')), "electroencefalografía");
  // Explicit line breaks hold and empty lines survive; a line too narrow for one letter still advances.
  EXPECT_EQ(TextLayout::wrap(*f, 20, "uno\n\ndos", 500).size(), 3u);
  // Each ñ takes two bytes, so three lines show that the text was split by characters and not by
  // bytes.
  EXPECT_EQ(TextLayout::wrap(*f, 20, "ñññ", 1).size(), 3u);
}

TEST(TextLayout, Ellipsis) {
  auto f = barlow();
  const std::string text = "Torneo relámpago de fin de semana";
  float full = TextLayout::line_width(*f, 20, text);
  EXPECT_EQ(TextLayout::ellipsize(*f, 20, text, full + 1), text);
  // The last width is just one unit too small for the whole text, the narrowest miss.
  for (float width : {40.f, 90.f, full - 1}) {
    std::string cut = TextLayout::ellipsize(*f, 20, text, width);
    ASSERT_GE(cut.size(), 3u);
    // The ellipsis is a single character of three UTF-8 bytes, so size() - 3 is the length of the
    // kept text and size() - 4 the index of its last byte.
    EXPECT_EQ(cut.substr(cut.size() - 3), "…");
    EXPECT_LE(TextLayout::line_width(*f, 20, cut), width + 0.01f);
    EXPECT_TRUE(utf8::valid(cut));
    EXPECT_NE(cut[cut.size() - 4], ' ') << "no space before the mark";
    EXPECT_EQ(text.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);
  }
  // Where not even the mark fits, the result is empty rather than too wide.
  EXPECT_EQ(TextLayout::ellipsize(*f, 20, text, 2), "");
}

TEST(GlyphAtlas, RasterisesOnceAtThePixelSize) {
  auto f = barlow();
  std::vector<ShapedGlyph> g;
  f->shape("Añ ", 20, g);
  ASSERT_EQ(g.size(), 3u);
  GlyphAtlas& small = f->atlas(16);
  GlyphAtlas& big = f->atlas(48);
  EXPECT_EQ(&small, &f->atlas(16));
  EXPECT_EQ(small.pixels()[0], 255) << "white texel";
  // The version must rise with the first drawing of "A", so no earlier test may have drawn it at
  // 16 through the shared face.
  auto v0 = small.version();
  AtlasGlyph a = small.glyph(g[0].glyph);
  EXPECT_GT(a.size.x, 4);
  EXPECT_GT(a.bearing.y, 8);
  EXPECT_GT(small.version(), v0);
  auto v1 = small.version();
  small.glyph(g[0].glyph);
  EXPECT_EQ(small.version(), v1) << "a cached glyph changes nothing";
  EXPECT_EQ(small.glyph(g[2].glyph).size, ivec2(0, 0)) << "a space has no bitmap";
  AtlasGlyph b = big.glyph(g[0].glyph);
  // 48 is three times 16, so the bitmap should be about three times as tall. Asking for more than
  // double leaves room for rounding to whole pixels.
  EXPECT_GT(b.size.y, a.size.y * 2);
  // Covered pixels inside the glyph's box.
  int covered = 0;
  // The atlas holds one byte per pixel in rows of width() bytes. The box starts at a.pos, and only
  // pixels more than half covered count.
  for (int y = 0; y < a.size.y; ++y)
    for (int x = 0; x < a.size.x; ++x) covered += small.pixels()[(a.pos.y + y) * small.width() + a.pos.x + x] > 128;
  EXPECT_GT(covered, 10);
}

TEST(GlyphAtlas, GrowsWhenManyGlyphsAreAdded) {
  auto f = FontFace::system_fallback();
  ASSERT_NE(f, nullptr);
  GlyphAtlas& atlas = f->atlas(90);
  // Taken before any glyph is added here. The atlas belongs to the shared system face, so another
  // test filling size 90 first could leave no growth to see.
  int h0 = atlas.height();
  for (std::uint32_t id = 1; id < 400; ++id) atlas.glyph(id);
  EXPECT_GT(atlas.height(), h0);
  EXPECT_LE(atlas.height(), GlyphAtlas::MAX_SIZE);
  // Growing must keep the buffer in step with the reported size, one byte per pixel.
  EXPECT_EQ(atlas.pixels().size(), size_t(atlas.width()) * atlas.height());
}
