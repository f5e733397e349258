/*
 * Measures and draws a text in a themed box; content_min_size and draw each wrap it anew, so the
 * font, the 0.85 scale and the width of 420 must stay the same in both, or the text outgrows its
 * box.
 */
#include "platform/gui/tooltip_panel.h"

#include "platform/gui/canvas.h"
#include "platform/gui/style_box.h"
#include "platform/text/font_face.h"
#include "platform/text/text_layout.h"

namespace bx {

TooltipPanel::TooltipPanel() : Control("tooltip") {
  set_mouse_filter(MouseFilter::IGNORE);
  set_visible(false);
}

void TooltipPanel::set_text(std::string t) {
  _text = std::move(t);
  min_size_changed();
  set_size({0, 0});
}

vec2 TooltipPanel::content_min_size() const {
  auto font = theme_font();
  float fs = theme_font_size() * 0.85f;
  vec2 m(0);
  if (auto s = theme_style("panel")) m = s->min_size();
  if (!font) return m;
  auto lines = TextLayout::wrap(*font, fs, _text, 420);
  return TextLayout::block_size(*font, fs, lines) + m;
}

void TooltipPanel::draw(Canvas& cv) {
  auto box = theme_style("panel");
  if (box) cv.style(*box, {{0, 0}, size()});
  auto font = theme_font();
  if (!font) return;
  float fs = theme_font_size() * 0.85f;
  // Without a style the text starts at the corner, matching the zero margin content_min_size then
  // uses.
  vec2 at = box ? vec2(box->margin_left(), box->margin_top()) : vec2(0);
  auto lines = TextLayout::wrap(*font, fs, _text, 420);
  for (auto& l : lines) {
    // at is the top of the line; the ascent lowers it to the baseline.
    cv.text(*font, fs, at + vec2(0, font->ascent(fs)), l.text, theme_color("font_color"));
    at.y += font->line_height(fs);
  }
}

}  // namespace bx
