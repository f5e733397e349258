#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/control.h"
#include "platform/text/font_face.h"
#include "platform/text/text_layout.h"

namespace bx {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

// Text in one font, size and colour, aligned in its rectangle. With wrap it breaks at
// spaces to its width (a word only when it cannot fit) and its minimum height follows;
// with ellipsis a line too long is cut with "…" and the label asks for no width.
class Label : public Control {
 public:
  explicit Label(std::string text = {}, float size = 0, Color color = Color(0, 0, 0, 0));
  std::string kind() const override { return kind_or("label"); }

  const std::string& text() const { return _text; }
  void set_text(std::string t);
  // The colour: set here, else the theme's "font_color".
  void set_color(Color c) { set_color_override("font_color", c); }
  Color color() const { return theme_color("font_color"); }
  void set_font_size(float s) { set_font_size_override(s); _cache_valid = false; }
  void set_font(std::shared_ptr<FontFace> f) { set_font_override(std::move(f)); _cache_valid = false; }
  void set_align(HAlign h, VAlign v = VAlign::CENTER) { _h = h; _v = v; queue_redraw(); }
  HAlign h_align() const { return _h; }
  VAlign v_align() const { return _v; }
  void set_wrap(bool on);
  bool wrap() const { return _wrap; }
  void set_ellipsis(bool on);
  bool ellipsis() const { return _ellipsis; }

  // The lines as drawn at the current width.
  const std::vector<TextLine>& lines() const;
  vec2 content_min_size() const override;
  void draw(Canvas& canvas) override;

 protected:
  void entered_tree() override;

 private:
  void relayout_text() const;

  std::string _text;
  HAlign _h = HAlign::LEFT;
  VAlign _v = VAlign::CENTER;
  bool _wrap = false, _ellipsis = false;
  mutable bool _cache_valid = false;
  mutable float _cache_width = -1;
  mutable const FontFace* _cache_font = nullptr;
  mutable float _cache_size = 0;
  mutable std::vector<TextLine> _lines;
  mutable std::vector<std::vector<ShapedGlyph>> _shaped;  // one run per line, kept between frames
  mutable vec2 _block{0, 0};
  ScopedConnection _on_resize;
};

}  // namespace bx
