/*
 * Converts colours between hex text, float channels and packed bytes. Parsing rejects the whole
 * text on one bad digit, and both output forms go through byte(), so they round alike.
 */
#include "platform/base/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bx {
namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// The sRGB curve: a straight line near black, a power above it. 0.5 becomes about 0.214.
float to_lin(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
std::uint32_t byte(float c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::optional<Color> Color::parse(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha stays 1 when the text has six digits.
  float ch[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = hex_digit(hex[2 * i]), lo = hex_digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color(ch[0], ch[1], ch[2], ch[3]);
}

Color Color::hex(std::string_view hex, Color fallback) { return parse(hex).value_or(fallback); }

Color Color::to_linear() const { return {to_lin(r), to_lin(g), to_lin(b), a}; }

std::string Color::to_hex(bool with_alpha) const {
  char buf[16];
  if (with_alpha)
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  else
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  return buf;
}

// Red is the top byte: opaque red is 0xff0000ff.
std::uint32_t Color::to_rgba8() const { return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a); }

}  // namespace bx
