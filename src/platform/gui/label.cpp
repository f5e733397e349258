/*
 * Breaks, cuts and shapes the text once, then measures and draws from that cached result.
 * Everything that reads the lines calls relayout_text() first, so a setter only has to clear
 * `_cache_valid`; the cache is mutable because measuring is const.
 */
#include "platform/gui/label.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/canvas.h"
#include "platform/text/font_face.h"

namespace bx {

Label::Label(std::string text, float size, Color color) : Control("label"), _text(std::move(text)) {
  set_mouse_filter(MouseFilter::IGNORE);
  if (size > 0) set_font_size_override(size);
  if (color.a > 0) set_color_override("font_color", color);
  // Only wrapped or cut lines depend on the width. The minimum size is reported only when the
  // wrapped height really changed, so a resize that keeps the same breaks asks for nothing.
  _on_resize = resized.connect([this] {
    if (!_wrap && !_ellipsis) return;
    float before = _block.y;
    relayout_text();
    if (_wrap && _block.y != before) min_size_changed();
  });
}

void Label::entered_tree() {
  _cache_valid = false;
  Control::entered_tree();
}

void Label::set_text(std::string t) {
  if (t == _text) return;
  _text = std::move(t);
  _cache_valid = false;
  min_size_changed();
  queue_redraw();
}

void Label::set_wrap(bool on) {
  _wrap = on;
  _cache_valid = false;
  min_size_changed();
}

void Label::set_ellipsis(bool on) {
  _ellipsis = on;
  _cache_valid = false;
  min_size_changed();
}

void Label::relayout_text() const {
  auto font = theme_font();
  float fs = theme_font_size();
  float w = size().x;
  // Width counts only with wrap or ellipsis: a plain label going from 100 to 200 units keeps its
  // lines.
  if (_cache_valid && _cache_font == font.get() && _cache_size == fs && (!(_wrap || _ellipsis) || _cache_width == w))
    return;
  // Set before the font check, so a missing font is remembered as an empty block until
  // theme_font() returns another one.
  _cache_valid = true;
  _cache_font = font.get();
  _cache_size = fs;
  _cache_width = w;
  _lines.clear();
  _shaped.clear();
  if (!font) {
    _block = {0, 0};
    return;
  }
  if (_wrap && w > 0) {
    _lines = TextLayout::wrap(*font, fs, _text, w);
  } else {
    _lines = TextLayout::wrap(*font, fs, _text, 0);
  }
  if (_ellipsis && w > 0) {
    for (auto& l : _lines) {
      // The 0.01 absorbs rounding: in a width of 100, a line of 100.005 stays whole and one of
      // 100.02 is cut. The width is then measured again because draw() aligns by it.
      if (l.width > w + 0.01f) {
        l.text = TextLayout::ellipsize(*font, fs, l.text, w);
        l.width = TextLayout::line_width(*font, fs, l.text);
      }
    }
  }
  _block = TextLayout::block_size(*font, fs, _lines);
  // Runs share their index with `_lines`; draw() relies on that.
  _shaped.assign(_lines.size(), {});
  for (size_t i = 0; i < _lines.size(); ++i) font->shape(_lines[i].text, fs, _shaped[i]);
}

const std::vector<TextLine>& Label::lines() const {
  relayout_text();
  return _lines;
}

vec2 Label::content_min_size() const {
  relayout_text();
  vec2 m = _block;
  // Asking for the current width would stop a parent from making the label narrower.
  if (_wrap || _ellipsis) m.x = 0;
  if (_ellipsis && !_wrap) {
    auto font = theme_font();
    float fs = theme_font_size();
    if (font) m.y = font->line_height(fs) * std::max<size_t>(_lines.size(), 1);
  }
  return m;
}

void Label::draw(Canvas& cv) {
  relayout_text();
  auto font = theme_font();
  if (!font || _text.empty()) return;
  float fs = theme_font_size();
  float lh = font->line_height(fs);
  float block_h = lh * _lines.size();
  float y = 0;
  // A block taller than the label gives a negative start: 40 in 30 begins at -5 and spills evenly.
  if (_v == VAlign::CENTER) y = (size().y - block_h) * 0.5f;
  else if (_v == VAlign::BOTTOM) y = size().y - block_h;
  // The baseline sits where the face's ascent and descent are centred in the line.
  float base = (lh - font->ascent(fs) - font->descent(fs)) * 0.5f + font->ascent(fs);
  Color c = theme_color("font_color");
  for (size_t i = 0; i < _lines.size(); ++i) {
    const TextLine& l = _lines[i];
    float x = 0;
    if (_h == HAlign::CENTER) x = (size().x - l.width) * 0.5f;
    else if (_h == HAlign::RIGHT) x = size().x - l.width;
    cv.glyphs(_shaped[i], fs, {x, y + base}, c);
    y += lh;
  }
}

}  // namespace bx
