#pragma once
#include <memory>
#include <string>

#include "platform/gui/control.h"
#include "platform/gui/label.h"

namespace bx {

class Picture;
class StyleBox;

// A button with text and/or an icon. Looks come from the theme per state: "normal",
// "hover", "pressed", "hover_pressed", "disabled", and "focus" drawn over the others;
// text colours "font_color", "font_hover_color", "font_pressed_color",
// "font_hover_pressed_color", "font_focus_color", "font_disabled_color"; the icon is
// tinted like the text. It acts on the release of a press that stayed on it (or on Enter
// or Space while focused); a press taken away (cancelled) does nothing.
class Button : public Control {
 public:
  enum class State { NORMAL, HOVER, PRESSED, HOVER_PRESSED, DISABLED };
  explicit Button(std::string text = {});
  std::string kind() const override { return kind_or("button"); }

  const std::string& text() const { return _text; }
  void set_text(std::string t);
  // An icon file (loaded at the drawn pixel size) or a picture.
  void set_icon(std::string path);
  void set_icon(std::shared_ptr<Picture> pic);
  bool has_icon() const { return !_icon_path.empty() || _icon_pic; }
  void set_icon_max_width(float w) { _icon_max = w; min_size_changed(); }
  void set_align(HAlign a) { _align = a; queue_redraw(); }

  bool disabled() const { return _disabled; }
  void set_disabled(bool d);
  bool toggle_mode() const { return _toggle; }
  void set_toggle_mode(bool t) { _toggle = t; }
  // For toggle buttons: whether it is on. Setting it emits toggled when it changes.
  bool is_on() const { return _on; }
  void set_on(bool on, bool notify = true);

  State state() const;
  // The style box and text colour the current state draws with.
  std::shared_ptr<StyleBox> state_style() const;
  Color state_text_color() const;
  bool is_down() const { return _down; }

  vec2 content_min_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;
  void mouse_entered() override { queue_redraw(); }
  void mouse_exited() override { queue_redraw(); }

  Signal<> pressed;        // the button acted
  Signal<> button_down;    // a press began on it
  Signal<> button_up;      // that press ended (acted or not)
  Signal<bool> toggled;

 protected:
  // Subclasses act here; the default emits pressed and flips a toggle.
  virtual void activate();

 private:
  std::shared_ptr<Picture> icon_for(ivec2 px) const;
  vec2 icon_size() const;

  std::string _text;
  std::string _icon_path;
  std::shared_ptr<Picture> _icon_pic;
  float _icon_max = 28;
  HAlign _align = HAlign::CENTER;
  bool _disabled = false, _toggle = false, _on = false, _down = false, _key_down = false;
};

}  // namespace bx
