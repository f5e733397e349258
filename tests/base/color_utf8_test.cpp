/*
 * Checks colour parsing and arithmetic, and text functions that work in UTF-8 code points, against
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/base/color.h"
#include "platform/base/utf8.h"

using namespace bx;

TEST(Color, ParseAndArithmetic) {
  EXPECT_EQ(Color::parse("#ff8000"), Color(1, 128 / 255.0f, 0, 1));
  // The # may be left out, and a fourth pair of digits is the alpha: 0x80 is 128.
  EXPECT_EQ(Color::parse("00ff0080")->a, 128 / 255.0f);
  for (const char* bad : {"", "#12345", "zzzzzz", "#1234567"}) EXPECT_FALSE(Color::parse(bad)) << bad;
  Color c(0.2f, 0.4f, 0.6f, 0.5f);
  // Moves each colour channel halfway to 1 and leaves alpha alone: 0.2 + 0.8 * 0.5 = 0.6.
  Color l = c.lightened(0.5f);
  EXPECT_FLOAT_EQ(l.r, 0.6f);
  EXPECT_FLOAT_EQ(l.b, 0.8f);
  EXPECT_FLOAT_EQ(l.a, 0.5f);
  Color d = c.darkened(0.25f);
  EXPECT_FLOAT_EQ(d.g, 0.3f);
  EXPECT_FLOAT_EQ(d.a, 0.5f);
  EXPECT_FLOAT_EQ(c.lerp(Color(1, 1, 1, 1), 0.5f).a, 0.75f);
  EXPECT_EQ(Color::hex("#0a1b2c").to_hex(), "#0a1b2c");
}

TEST(Utf8, CountsCodePointsNotBytes) {
  const std::string s = "¡Contraseña…";
  // Nine ASCII letters, two 2-byte characters and one of 3 bytes make 16 bytes but 12 code points.
  EXPECT_EQ(s.size(), 16u);
  EXPECT_EQ(utf8::length(s), 12u);
  EXPECT_EQ(utf8::take(s, 3), "¡Co");
  EXPECT_EQ(utf8::slice(s, 9, 2), "ña");
  EXPECT_EQ(utf8::encode(utf8::decode(s)), s);
  EXPECT_EQ(utf8::upper("niño pequeño"), "NIÑO PEQUEÑO");
  EXPECT_EQ(utf8::lower("ÁRBOL"), "árbol");
  // A broken sequence counts one per bad byte and never reads past the end.
  EXPECT_EQ(utf8::length(std::string("a\xC3")), 2u);
  EXPECT_FALSE(utf8::valid(std::string("\xE2\x82")));
  EXPECT_TRUE(utf8::valid(s));
}
