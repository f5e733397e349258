#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/color.h"

namespace bx {

class FontFace;
class Picture;
class StyleBox;

// The look of controls by kind ("button", "text_field", ...) and name ("normal",
// "hover", "font_color", "separation", ...): colours, style boxes, constants, fonts
// and pictures, and a default font and size. A control uses the nearest theme up its
// tree that has an entry, then the built-in theme.
class Theme {
 public:
  using Key = std::pair<std::string, std::string>;

  // The built-in look used when no theme up the tree has an entry.
  static const std::shared_ptr<Theme>& fallback();

  // Counts the changes that can alter what a control's lookup finds: an entry of any theme,
  // a theme or kind given to a control, a control moved in the tree. Controls keep what
  // they resolved until this count moves.
  static std::uint64_t changes() { return s_changes; }
  static void note_change() { ++s_changes; }

  std::shared_ptr<FontFace> default_font;
  float default_font_size = 0;  // 0: not set here

  Theme& set_color(const std::string& kind, const std::string& name, Color c);
  Theme& set_style(const std::string& kind, const std::string& name, std::shared_ptr<StyleBox> s);
  Theme& set_constant(const std::string& kind, const std::string& name, float v);
  Theme& set_font(const std::string& kind, std::shared_ptr<FontFace> f);
  Theme& set_font_size(const std::string& kind, float size);
  Theme& set_picture(const std::string& kind, const std::string& name, std::shared_ptr<Picture> p);

  const Color* color(const std::string& kind, const std::string& name) const;
  const std::shared_ptr<StyleBox>* style(const std::string& kind, const std::string& name) const;
  const float* constant(const std::string& kind, const std::string& name) const;
  const std::shared_ptr<FontFace>* font(const std::string& kind) const;
  const float* font_size(const std::string& kind) const;
  const std::shared_ptr<Picture>* picture(const std::string& kind, const std::string& name) const;

 private:
  inline static std::uint64_t s_changes = 1;
  std::map<Key, Color> _colors;
  std::map<Key, std::shared_ptr<StyleBox>> _styles;
  std::map<Key, float> _constants;
  std::map<std::string, std::shared_ptr<FontFace>> _fonts;
  std::map<std::string, float> _font_sizes;
  std::map<Key, std::shared_ptr<Picture>> _pictures;
};

}  // namespace bx
