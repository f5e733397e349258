/*
 * Turns pointer and key input into presses and draws the look that matches the current state.
 * gui_input tracks a press in _down or _key_down, and a completed one goes to activate, which
 * flips a toggle and emits pressed. state() derives the look from those flags, hovering and the
 * toggle each time it is asked, so changing a flag needs only a redraw. content_min_size and draw
 * both take the icon's size from icon_size, which keeps measured and drawn icons in step.
 */
#include "platform/gui/button.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_cache.h"
#include "platform/gui/style_box.h"
#include "platform/text/font_face.h"
#include "platform/text/text_layout.h"

namespace bx {

Button::Button(std::string text) : Control("button"), _text(std::move(text)) { set_focus_mode(FocusMode::ALL); }

void Button::set_text(std::string t) {
  _text = std::move(t);
  min_size_changed();
  queue_redraw();
}

void Button::set_icon(std::string path) {
  _icon_path = std::move(path);
  // A picture wins over a path in icon_size and icon_for, so it has to go before the new path can
  // show.
  _icon_pic.reset();
  min_size_changed();
}

void Button::set_icon(std::shared_ptr<Picture> pic) {
  _icon_pic = std::move(pic);
  _icon_path.clear();
  min_size_changed();
}

void Button::set_disabled(bool d) {
  if (d == _disabled) return;
  _disabled = d;
  if (d) {
    // Forgetting the press here means a release that arrives after the button is enabled again
    // does not fire it.
    _down = _key_down = false;
    if (has_focus()) release_focus();
  }
  queue_redraw();
}

void Button::set_on(bool on, bool notify) {
  // Setting the same value again emits nothing, which also stops two buttons that mirror each
  // other from signalling forever.
  if (on == _on) return;
  _on = on;
  queue_redraw();
  if (notify) toggled.emit(_on);
}

Button::State Button::state() const {
  if (_disabled) return State::DISABLED;
  // A pointer press looks pressed only while the pointer is over the button: dragging off shows
  // NORMAL, and coming back shows it pressed again, since _down stays set. A held key or a
  // switched-on toggle counts wherever the pointer is.
  bool down = (_down && hovered()) || _key_down || (_toggle && _on);
  if (down) return hovered() ? State::HOVER_PRESSED : State::PRESSED;
  if (hovered() && !(_down && !hovered())) return State::HOVER;
  return State::NORMAL;
}

std::shared_ptr<StyleBox> Button::state_style() const {
  std::shared_ptr<StyleBox> s;
  switch (state()) {
    case State::DISABLED: s = theme_style("disabled"); break;
    case State::HOVER_PRESSED: s = theme_style("hover_pressed"); if (!s) s = theme_style("pressed"); break;
    case State::PRESSED: s = theme_style("pressed"); break;
    case State::HOVER: s = theme_style("hover"); break;
    case State::NORMAL: break;
  }
  // A state without its own style looks normal; the result can still be null, which draw checks
  // for.
  return s ? s : theme_style("normal");
}

Color Button::state_text_color() const {
  auto pick = [&](const char* name, const char* fallback) {
    if (auto c = find_theme_color(name)) return *c;
    if (auto c = find_theme_color(fallback)) return *c;
    return theme_color("font_color");
  };
  switch (state()) {
    case State::DISABLED: return pick("font_disabled_color", "font_color");
    case State::HOVER_PRESSED: return pick("font_hover_pressed_color", "font_pressed_color");
    case State::PRESSED: return pick("font_pressed_color", "font_color");
    case State::HOVER: return pick("font_hover_color", "font_color");
    case State::NORMAL: break;
  }
  // Reached only in the NORMAL state, so hover and pressed colours win over the focus colour.
  if (has_focus()) return pick("font_focus_color", "font_color");
  return theme_color("font_color");
}

vec2 Button::icon_size() const {
  if (!has_icon()) return {0, 0};
  if (_icon_pic) {
    vec2 s(_icon_pic->size());
    // A picture is only ever shrunk: with a maximum of 28, one of 56 by 40 becomes 28 by 20.
    if (s.x > _icon_max && s.x > 0) s *= _icon_max / s.x;
    return s;
  }
  ivec2 nat = PictureCache::natural_size(_icon_path);
  if (nat.x <= 0 || nat.y <= 0) return {_icon_max, _icon_max};
  // A file icon takes the full width in either direction, so a natural size of 64 by 32 gives 28
  // by 14.
  return vec2(_icon_max, _icon_max * nat.y / nat.x);
}

std::shared_ptr<Picture> Button::icon_for(ivec2 px) const {
  if (_icon_pic) return _icon_pic;
  if (_icon_path.empty()) return nullptr;
  return PictureCache::load(_icon_path, glm::max(px, ivec2(1)));
}

vec2 Button::content_min_size() const {
  vec2 m(0);
  auto font = theme_font();
  float fs = theme_font_size();
  if (!_text.empty() && font) m = TextLayout::measure(*font, fs, _text);
  vec2 is = icon_size();
  if (has_icon()) {
    m.x += is.x + (_text.empty() ? 0 : theme_constant("h_separation"));
    m.y = std::max(m.y, is.y);
  }
  vec2 sm(0);
  // Takes the largest of these styles rather than the current one, so the minimum does not change
  // as the pointer comes and goes.
  for (const char* n : {"normal", "hover", "pressed", "disabled"}) {
    if (auto s = theme_style(n)) sm = glm::max(sm, s->min_size());
  }
  return m + sm;
}

bool Button::gui_input(const InputEvent& e) {
  using T = InputEvent::Type;
  if (_disabled) {
    // A disabled button still takes the pointer (nothing below acts) but never fires.
    return e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT;
  }
  if (e.type == T::MOUSE_BUTTON && e.button == MouseButton::LEFT) {
    if (e.pressed) {
      _down = true;
      queue_redraw();
      button_down.emit();
      return true;
    }
    if (!_down) return false;
    // Cleared before the signals go out, so handlers already see the button released.
    _down = false;
    queue_redraw();
    button_up.emit();
    // A release outside still ends the press with button_up but does not act.
    if (has_point(e.pos)) activate();
    return true;
  }
  if (e.type == T::MOUSE_MOTION) {
    return _down;
  }
  if (e.type == T::KEY && (e.key == Key::ENTER || e.key == Key::SPACE) && has_focus()) {
    if (e.pressed && !e.repeat) {
      _key_down = true;
      queue_redraw();
      button_down.emit();
    } else if (!e.pressed && _key_down) {
      _key_down = false;
      queue_redraw();
      button_up.emit();
      activate();
    }
    // Repeats, and a release whose press began elsewhere, are taken without acting.
    return true;
  }
  return false;
}

void Button::activate() {
  // Checked again because a button_up handler may have disabled the button just before this call.
  if (_disabled) return;
  // The toggle flips first, so handlers of pressed read the new is_on().
  if (_toggle) set_on(!_on);
  pressed.emit();
}

void Button::draw(Canvas& cv) {
  Rect2 r{{0, 0}, size()};
  auto style = state_style();
  if (style) cv.style(*style, r);
  Rect2 content = style ? style->content_rect(r) : r;
  Color tc = state_text_color();
  auto font = theme_font();
  float fs = theme_font_size();
  float tw = (!_text.empty() && font) ? TextLayout::line_width(*font, fs, _text) : 0;
  vec2 is = icon_size();
  float gap = (!_text.empty() && has_icon()) ? theme_constant("h_separation") : 0;
  float total = tw + is.x + gap;
  float x = content.pos.x;
  // An icon without text is centred whatever the alignment.
  if (_align == HAlign::CENTER || _text.empty()) x = content.pos.x + (content.size.x - total) * 0.5f;
  else if (_align == HAlign::RIGHT) x = content.pos.x + content.size.x - total;
  if (has_icon()) {
    float ds = cv.device_scale();
    // Asks for the icon in device pixels: 28 units at a scale of 2 load at 56 pixels wide.
    auto pic = icon_for(ivec2(std::lround(is.x * ds), std::lround(is.y * ds)));
    if (pic) cv.picture(*pic, {{x, content.pos.y + (content.size.y - is.y) * 0.5f}, is}, tc);
    x += is.x + gap;
  }
  // A width above 0 also implies that font is not null.
  if (tw > 0) {
    float lh = font->line_height(fs);
    // Centres the line, then ascent plus descent within it: with a content height of 40, line
    // height 20, ascent 14 and descent 4, the baseline is at 10 + 1 + 14 = 25.
    float base = content.pos.y + (content.size.y - lh) * 0.5f + (lh - font->ascent(fs) - font->descent(fs)) * 0.5f +
                 font->ascent(fs);
    cv.text(*font, fs, {x, base}, _text, tc);
  }
  if (has_focus() && !_disabled) {
    if (auto f = theme_style("focus")) cv.style(*f, r);
  }
}

}  // namespace bx
