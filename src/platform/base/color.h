#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bx {

// An RGBA colour with float channels in sRGB space (what designers write as hex).
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // "#rrggbb", "rrggbb", "#rrggbbaa" or "rrggbbaa"; nullopt when it does not parse.
  static std::optional<Color> parse(std::string_view hex);
  // Like parse, with a fallback.
  static Color hex(std::string_view hex, Color fallback = Color(1, 1, 1, 1));
  static constexpr Color rgb8(std::uint32_t rgb, float alpha = 1.0f) {
    return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                 alpha);
  }

  // Moves red, green and blue toward 1 by the fraction f; alpha kept.
  Color lightened(float f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
  // Scales red, green and blue by 1 - f; alpha kept.
  Color darkened(float f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
  Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  // Linear interpolation in all four channels.
  Color lerp(const Color& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  // sRGB to linear light, for the renderer.
  Color to_linear() const;
  float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
  std::string to_hex(bool with_alpha = false) const;
  std::uint32_t to_rgba8() const;

  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color& o) const = default;
};

}  // namespace bx
