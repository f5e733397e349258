/*
 * Edits one line of UTF-8 text through a caret and an anchor, both counted in characters and
 * turned into byte positions only when the string is touched. Input events move the caret or edit
 * the text; edits by the player end in changed(), which restarts the blink and emits. Drawing and
 * hit testing both use caret_stops for x positions and share _scroll, which draw updates, so a
 * click is read against the scroll of the last draw.
 */
#include "platform/gui/text_field.h"

#include <algorithm>
#include <cmath>

#include "platform/base/loop.h"
#include "platform/base/utf8.h"
#include "platform/gui/canvas.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/style_box.h"
#include "platform/text/font_face.h"

namespace bx {
namespace {
double now() {
  // Without a loop the time stays 0, which caret_visible treats as the visible part of the blink.
  Loop* l = Loop::current_or_null();
  return l ? l->time() : 0.0;
}
std::string one_line(std::string_view s) {
  std::string out;
  for (char c : s) {
    // A line break becomes a space so that the words around it stay apart. The cast below matters:
    // bytes of multi-byte characters would be negative as signed char and be dropped as control
    // characters.
    if (c == '\n' || c == '\r') out += ' ';
    else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
  }
  return out;
}
}  // namespace

TextField::TextField(std::string text) : Control("text_field") {
  set_focus_mode(FocusMode::ALL);
  set_text(std::move(text));
  // set_text keeps the caret where it was, at 0, so it is moved to the end here.
  _caret = length();
}

int TextField::length() const { return static_cast<int>(utf8::length(_text)); }

void TextField::set_text(std::string t) {
  t = one_line(t);
  if (_max > 0 && static_cast<int>(utf8::length(t)) > _max) t = utf8::take(t, static_cast<size_t>(_max));
  _text = std::move(t);
  _caret = std::clamp(_caret, 0, length());
  // An anchor past the new end would make the selection reach outside the text, so the selection
  // is dropped.
  if (_anchor > length()) _anchor = -1;
  queue_redraw();
}

std::string TextField::display_text() const {
  if (!_secret) return _text;
  std::string out;
  // One mask per character keeps the number of characters the same, so caret indexes fit the
  // masked text too, provided the mask is a single character.
  for (int i = 0; i < length(); ++i) out += _mask;
  return out;
}

void TextField::set_editable(bool e) {
  _editable = e;
  queue_redraw();
}

void TextField::set_max_length(int n) {
  _max = std::max(n, 0);
  // Setting the same text again cuts it to the new limit.
  set_text(_text);
}

void TextField::set_caret(int i) {
  _caret = std::clamp(i, 0, length());
  // Restarting the blink keeps the caret visible right after it moves.
  _blink_start = now();
  queue_redraw();
}

std::string TextField::selected_text() const {
  if (!has_selection()) return {};
  // The anchor is the fixed end and the caret the moving one, so either may come first.
  int a = std::min(_anchor, _caret), b = std::max(_anchor, _caret);
  return utf8::slice(_text, static_cast<size_t>(a), static_cast<size_t>(b - a));
}

void TextField::select_all() {
  _anchor = 0;
  _caret = length();
  queue_redraw();
}

// Doesn't call changed(), so that a caller can finish its edit and emit once.
void TextField::erase_selection() {
  if (!has_selection()) return;
  int a = std::min(_anchor, _caret), b = std::max(_anchor, _caret);
  _text = utf8::take(_text, static_cast<size_t>(a)) + utf8::slice(_text, static_cast<size_t>(b));
  _caret = a;
  _anchor = -1;
}

void TextField::insert(std::string_view s) {
  if (!_editable) return;
  std::string add = one_line(s);
  // Done before the room is measured, so the replaced characters free their space: with a limit of
  // 5, "hello" with "ell" selected leaves room for 3.
  erase_selection();
  if (_max > 0) {
    int room = _max - length();
    if (room <= 0) {
      changed();
      return;
    }
    if (static_cast<int>(utf8::length(add)) > room) add = utf8::take(add, static_cast<size_t>(room));
  }
  size_t at = utf8::offset(_text, static_cast<size_t>(_caret));
  _text.insert(at, add);
  _caret += static_cast<int>(utf8::length(add));
  changed();
}

// Common end of edits by the player. set_text doesn't come here, so a listener that rewrites the
// text with it causes no second emission.
void TextField::changed() {
  _blink_start = now();
  queue_redraw();
  text_changed.emit(_text);
  _caret = std::clamp(_caret, 0, length());
}

void TextField::copy() const {
  // A secret text never leaves the field.
  if (has_selection() && !_secret) Clipboard::set(selected_text());
}

void TextField::cut() {
  // A secret text must be refused here as well: copy() would store nothing, and the erased text
  // would be lost.
  if (!has_selection() || !_editable || _secret) return;
  copy();
  erase_selection();
  changed();
}

void TextField::paste() {
  if (!_editable) return;
  insert(Clipboard::get());
}

bool TextField::caret_visible() const {
  if (!has_focus() || !_editable) return false;
  double t = now() - _blink_start;
  // The caret shows for the first 0.65 of each 1.2 on the clock: at 1.0 it is hidden, at 1.5 (0.3
  // into the next cycle) it is back.
  return std::fmod(std::max(t, 0.0), 1.2) < 0.65;
}

// Returns one x position per character plus one for the end, measured from the start of the text.
// Without a font they are all 0.
std::vector<float> TextField::caret_stops(const std::string& shown) const {
  auto font = theme_font();
  float fs = theme_font_size();
  size_t n = utf8::length(shown);
  std::vector<float> stops(n + 1, 0);
  if (!font) return stops;
  std::vector<ShapedGlyph> g;
  font->shape(shown, fs, g);
  // Pen position at each character boundary, from the glyphs' clusters.
  std::vector<float> at_byte(shown.size() + 1, 0);
  // Each advance is booked on the byte where its cluster starts. For "aé" with advances 10 and 11,
  // bytes 0 and 1 hold them, the second byte of "é" holds 0, and the stops are 0, 10, 21.
  for (auto& gl : g) at_byte[std::min<size_t>(gl.cluster, shown.size())] += gl.advance;
  float x = 0;
  size_t ci = 0;
  for (size_t b = 0; b <= shown.size(); ++b) {
    // Bytes of the form 10xxxxxx continue a character, so no caret can stand before them.
    bool boundary = b == shown.size() || (static_cast<unsigned char>(shown[b]) & 0xC0) != 0x80;
    if (boundary) {
      if (ci <= n) stops[ci] = x;
      ++ci;
    }
    if (b < shown.size()) x += at_byte[b];
  }
  return stops;
}

// Picks the stop nearest to x. With the text starting at 8 and stops 0, 10, 21, a click at 14 is
// 8, 4 and 15 away, so the caret goes to index 1. On a tie the earlier one wins.
int TextField::index_at(float x) const {
  auto stops = caret_stops(display_text());
  auto s = theme_style(has_focus() ? "focus" : "normal");
  float left = (s ? s->margin_left() : 0) - _scroll;
  int best = 0;
  float bd = 1e30f;
  for (size_t i = 0; i < stops.size(); ++i) {
    float d = std::abs(left + stops[i] - x);
    if (d < bd) {
      bd = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

vec2 TextField::content_min_size() const {
  auto font = theme_font();
  float h = font ? font->line_height(theme_font_size()) : 20;
  vec2 m(0, h);
  vec2 sm(0);
  // The largest of the three boxes counts, so a change of state doesn't change the minimum size.
  for (const char* n : {"normal", "focus", "read_only"})
    if (auto s = theme_style(n)) sm = glm::max(sm, s->min_size());
  return m + sm;
}

void TextField::focus_entered() {
  _blink_start = now();
  if (GuiRoot* r = gui_root(); r && _editable) r->start_text_input(_secret ? KeyboardHint::PASSWORD : _hint, global_rect());
}

void TextField::focus_exited() {
  _dragging = false;
  _anchor = -1;
  _preedit.clear();
  if (GuiRoot* r = gui_root()) r->stop_text_input();
  // Emitted last, so listeners such as SpinBox::read_text find the selection and the composed text
  // already cleared.
  focus_lost.emit();
}

bool TextField::gui_input(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT) {
    if (e.pressed) {
      int i = index_at(e.pos.x);
      if (e.shift) {
        // Must run before set_caret, since the old caret becomes the fixed end of the selection.
        if (_anchor < 0) _anchor = _caret;
      } else {
        _anchor = i;
      }
      set_caret(i);
      _dragging = true;
    } else {
      _dragging = false;
      // A plain click leaves both ends equal. Clearing the anchor stops a later caret move from
      // turning it into a selection.
      if (_anchor == _caret) _anchor = -1;
    }
    return true;
  }
  if (e.type == T::MOUSE_MOTION) {
    if (_dragging) set_caret(index_at(e.pos.x));
    return _dragging;
  }
  if (!has_focus()) return false;
  if (e.type == T::TEXT) {
    // Committed text takes the place of what was being composed.
    _preedit.clear();
    if (!_editable) return true;
    insert(e.text);
    return true;
  }
  if (e.type == T::TEXT_EDITING) {
    _preedit = e.text;
    queue_redraw();
    return true;
  }
  // Key releases are consumed as well, apart from Escape and Tab, which are left to the interface.
  if (e.type != T::KEY || !e.pressed) return e.type == T::KEY && e.key != Key::ESCAPE && e.key != Key::TAB;
  auto move = [&](int to) {
    if (e.shift) {
      if (_anchor < 0) _anchor = _caret;
    } else {
      _anchor = -1;
    }
    set_caret(to);
  };
  switch (e.key) {
    case Key::LEFT:
      // Without Shift an arrow collapses the selection to its edge: with 2 to 5 selected, Left
      // goes to 2 and Right to 5.
      if (has_selection() && !e.shift) move(std::min(_anchor, _caret));
      else move(_caret - 1);
      return true;
    case Key::RIGHT:
      if (has_selection() && !e.shift) move(std::max(_anchor, _caret));
      else move(_caret + 1);
      return true;
    case Key::HOME: move(0); return true;
    case Key::END: move(length()); return true;
    case Key::BACKSPACE:
    case Key::DEL:
      if (!_editable) return true;
      if (has_selection()) {
        erase_selection();
      } else {
        // In "abcd" with the caret at 3, Backspace removes index 2 and the caret follows to 2; Del
        // removes index 3 and the caret stays.
        int a = e.key == Key::BACKSPACE ? _caret - 1 : _caret;
        if (a < 0 || a >= length()) return true;
        _text = utf8::take(_text, static_cast<size_t>(a)) + utf8::slice(_text, static_cast<size_t>(a + 1));
        _caret = a;
      }
      changed();
      return true;
    case Key::ENTER:
      submitted.emit(_text);
      return true;
    case Key::A:
      if (e.ctrl) {
        select_all();
        return true;
      }
      break;
    case Key::C:
      if (e.ctrl) {
        copy();
        return true;
      }
      break;
    case Key::X:
      if (e.ctrl) {
        cut();
        return true;
      }
      break;
    case Key::V:
      if (e.ctrl) {
        paste();
        return true;
      }
      break;
    case Key::ESCAPE:
    case Key::TAB:
    case Key::UP:
    case Key::DOWN:
      return false;  // the cancel action and focus moves belong to the interface
    default: break;
  }
  return true;  // typed keys arrive as text events
}

void TextField::draw(Canvas& cv) {
  Rect2 r{{0, 0}, size()};
  auto style = !_editable ? theme_style("read_only") : has_focus() ? theme_style("focus") : nullptr;
  if (!style) style = theme_style("normal");
  if (style) cv.style(*style, r);
  Rect2 c = style ? style->content_rect(r) : r;
  auto font = theme_font();
  if (!font) return;
  float fs = theme_font_size();
  float lh = font->line_height(fs);
  float base = c.pos.y + (c.size.y - lh) * 0.5f + (lh - font->ascent(fs) - font->descent(fs)) * 0.5f + font->ascent(fs);
  std::string shown = display_text();
  auto stops = caret_stops(shown);
  // The 2 units kept free below are the caret's width: with a content width of 100 and the caret
  // at 150, the scroll becomes 52 and the caret is drawn from 98 to 100.
  float cx = stops[static_cast<size_t>(std::clamp(_caret, 0, static_cast<int>(stops.size()) - 1))];
  // Keep the caret in view.
  if (cx - _scroll > c.size.x - 2) _scroll = cx - c.size.x + 2;
  if (cx - _scroll < 0) _scroll = cx;
  // After a deletion the text moves back to fill the box: with scroll 52 and a text now 120 wide,
  // the scroll drops to 22. It never goes below 0.
  if (stops.back() - _scroll < c.size.x - 2) _scroll = std::max(0.0f, stops.back() - c.size.x + 2);
  cv.push_clip(c);
  if (_text.empty() && _preedit.empty()) {
    cv.text(*font, fs, {c.pos.x, base}, _placeholder, theme_color("font_placeholder_color"));
  } else {
    if (has_selection() && has_focus()) {
      int a = std::min(_anchor, _caret), b = std::max(_anchor, _caret);
      float x0 = stops[static_cast<size_t>(a)], x1 = stops[static_cast<size_t>(b)];
      cv.rect({{c.pos.x + x0 - _scroll, c.pos.y + (c.size.y - lh) * 0.5f}, {x1 - x0, lh}}, theme_color("selection_color"));
    }
    Color tc = _editable ? theme_color("font_color") : theme_color("font_uneditable_color");
    cv.text(*font, fs, {c.pos.x - _scroll, base}, shown, tc);
    if (!_preedit.empty()) {
      float px = c.pos.x + cx - _scroll;
      cv.text(*font, fs, {px, base}, _preedit, tc);
      float w = font->advance_of(_preedit, fs);
      cv.line({px, base + 3}, {px + w, base + 3}, tc, 1);
    }
  }
  if (caret_visible()) {
    float x = c.pos.x + cx - _scroll;
    // While composing, the caret stands after the composed text, although _caret hasn't moved.
    if (!_preedit.empty()) x += font->advance_of(_preedit, fs);
    cv.rect({{x, c.pos.y + (c.size.y - lh) * 0.5f + 2}, {2, lh - 4}}, theme_color("caret_color"));
  }
  cv.pop_clip();
}

}  // namespace bx
