#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/color.h"

namespace brelvano {

// The toolkit every screen, dialog and widget is built from: palette, tables, formats,
// and (with the interface platform) theme, style boxes, factories and motion helpers.
// Constants and static operations only; it is never made and holds no state.
class Ui {
 public:
  Ui() = delete;

  using Color = bx::Color;
  using json = nlohmann::json;

  // Palette.
  static constexpr Color INK = Color::rgb8(0x0d1222);
  static constexpr Color BG = Color::rgb8(0x070b16);
  static constexpr Color PANEL = Color::rgb8(0x101a33);
  static constexpr Color PANEL_HI = Color::rgb8(0x1a2b54);
  static constexpr Color LINE = Color::rgb8(0x33497c);
  static constexpr Color CREAM = Color::rgb8(0xf3f6ff);
  static constexpr Color MUTED = Color::rgb8(0x9db0d3);
  static constexpr Color AMBER = Color::rgb8(0xf2c14e);
  static constexpr Color CYAN = Color::rgb8(0x3fd8ff);
  static constexpr Color BLUE = Color::rgb8(0x2f7bff);
  static constexpr Color CORAL = Color::rgb8(0xff6474);
  static constexpr Color GREEN = Color::rgb8(0x55e3a4);
  static constexpr Color WELL = Color::rgb8(0x0a1126);
  static constexpr Color CLEAR = Color(0, 0, 0, 0);

  // Font files, relative to the resources.
  static constexpr std::string_view FONT = "assets/fonts/Barlow-Medium.ttf";
  static constexpr std::string_view FONT_BOLD = "assets/fonts/Barlow-SemiBold.ttf";
  static constexpr std::string_view FONT_HEAD = "assets/fonts/BarlowCondensed-SemiBold.ttf";
  static constexpr std::string_view FONT_LOGO = "assets/fonts/BarlowCondensed-ExtraBoldItalic.ttf";

  // Rarities in rank order (0 to 5); the store sorts by this rank.
  struct RarityRow {
    std::string_view key;
    std::string_view name;
    Color color;
  };
  static constexpr std::array<RarityRow, 6> RARITY = {{
      {"COMMON", "Común", Color::rgb8(0x9fb0cc)},
      {"UNCOMMON", "Poco común", Color::rgb8(0x3ddc97)},
      {"RARE", "Raro", Color::rgb8(0x3b9bff)},
      {"EPIC", "Épico", Color::rgb8(0xa868ff)},
      {"LEGENDARY", "Legendario", Color::rgb8(0xffb938)},
      {"MYTHIC", "Mítico", Color::rgb8(0xff4d6d)},
  }};

  // Ball colours by number 0 to 8; stripes 9 to 15 take ball_color(n - 8).
  static constexpr std::array<Color, 9> BALL_COLORS = {
      Color::rgb8(0xf4efe2), Color::rgb8(0xf2b51d), Color::rgb8(0x1c4fb5),
      Color::rgb8(0xd3281f), Color::rgb8(0x4b2a86), Color::rgb8(0xef7a1a),
      Color::rgb8(0x15804a), Color::rgb8(0x7c1a24), Color::rgb8(0x17181a)};
  static Color ball_color(int number);

  // Name and colour of a rarity key; unknown or missing keys give "COMMON".
  static std::pair<std::string, Color> rarity(const json& key);
  // Rank 0 to 5 of a rarity key (0 when unknown).
  static int rarity_rank(const json& key);

  // Formats. Values may come straight from server records: a missing (null) or
  // non-numeric value counts as 0, a numeric text is read as its number.
  static std::string number(double value);
  static std::string number(const json& value);
  static std::string money(const json& value, std::string_view currency);
  static std::string price(const json& value, std::string_view currency);
  static std::string date(const json& iso);
  // The same with an explicit offset from UTC, in minutes.
  static std::string date(const json& iso, int utc_offset_minutes);
  static std::string duration(const json& seconds);

  // A JSON value as text: strings as they are, null as "", anything else as JSON.
  static std::string text_of(const json& value);
};

}  // namespace brelvano
