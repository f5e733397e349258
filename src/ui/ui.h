#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/color.h"
#include "platform/gui/control.h"
#include "ui/plate.h"

namespace bx {
class Box;
class Button;
class FontFace;
class Label;
class PanelBox;
class PictureRect;
class ShaderRect;
class StyleBox;
class StyleBoxFlat;
class Theme;
}  // namespace bx

namespace brelvano {

class Portrait;
class SmoothScroll;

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

  // The face of a font file, loaded once for the run (a missing file falls back to the system face).
  static std::shared_ptr<bx::FontFace> face(std::string_view font);

  // ---- style boxes and theme ----
  // The theme the shell puts on the root of the interface layer. Besides the stock
  // controls it holds the kinds the factories below pick: a label kind per font
  // ("label", "label_bold", "heading", "label_logo", and "paragraph"), and for each button
  // kind "button_<kind>" and the icon-only "button_<kind>_icon". Controls made by the
  // factories take their look from it, so they belong under it.
  static std::shared_ptr<bx::Theme> theme();
  // The standard panel: lighter at the top, darker at the bottom, chamfered corners.
  static PlateRef plate(Color color = PANEL, float pad = 20, Color edge = LINE, float cut = 14);
  // A flat box with anti-aliased rounded corners.
  static std::shared_ptr<bx::StyleBoxFlat> box(Color color, float radius = 8, float pad = 12,
                                               Color border = CLEAR, float width = 0);
  // The look of a button kind ("primary", "secondary", "danger", "quiet") in a state
  // ("normal", "hover", "pressed", "disabled", "focus").
  static std::shared_ptr<bx::StyleBox> skin(std::string_view kind, std::string_view state);

  // ---- text and pictures ----
  static std::unique_ptr<bx::Label> label(std::string text, float size = 20, Color color = CREAM,
                                          std::string_view font = {});
  // A label that wraps at word boundaries and expands horizontally.
  static std::unique_ptr<bx::Label> paragraph(std::string text, float size = 20, Color color = MUTED);
  static std::unique_ptr<bx::Label> heading(std::string text, float size = 28);
  // assets/icons/<name>.svg in a size x size square, aspect kept, tinted, ignoring the pointer.
  static std::unique_ptr<bx::PictureRect> icon(std::string_view name, float size = 28, Color color = CREAM);
  static std::string icon_file(std::string_view name);
  // A round avatar without a frame, size x 1.16 on a side.
  static std::unique_ptr<Portrait> avatar(const json& id, float size = 64);

  // ---- buttons and motion ----
  static std::unique_ptr<bx::Button> button(std::string text, std::function<void()> action,
                                            std::string_view kind = "secondary",
                                            std::string_view icon_name = {});
  // Swells under the pointer and dips while pressed (buttons).
  static void lively(bx::Control* control, float grow_to = 1.035f);
  // Lays a moving shine over the control.
  static void sheen(bx::Control* control, float every = 5.0f, float strength = 0.45f,
                    Color tint = Color::rgb8(0xfff2cc));
  // Fades the controls in one after another.
  static void enter(const std::vector<bx::Control*>& controls, float step = 0.035f);
  // A full-size shader background: the page (0), or a profile background (1 to 20).
  static std::unique_ptr<bx::ShaderRect> backdrop(int kind = 0);

  // ---- layout ----
  static std::unique_ptr<bx::Box> row(float gap = 12);
  static std::unique_ptr<bx::Box> column(float gap = 12);
  // Empty, expands both ways, ignores the pointer.
  static std::unique_ptr<bx::Control> spacer();
  static std::unique_ptr<bx::PanelBox> panel(std::unique_ptr<bx::Control> content, Color color = PANEL,
                                             float pad = 20);
  // Expands and fills horizontally with that stretch ratio.
  template <class T>
  static T* grow(T* control, float ratio = 1.0f) {
    control->set_h_flags(bx::SIZE_EXPAND_FILL);
    control->set_stretch(ratio);
    return control;
  }
  // A vertical smooth scroll holding the content in a margin (6 px left, 16 px right).
  static std::unique_ptr<SmoothScroll> scroll(std::unique_ptr<bx::Control> content);
  // Takes every child out of the node now; they are freed on the next frame.
  static void clear(bx::Node* node);

  // ---- tables ----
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
