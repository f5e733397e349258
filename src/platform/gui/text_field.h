#pragma once
#include <string>
#include <vector>

#include "platform/gui/control.h"
#include "platform/gui/gui_root.h"

namespace bx {

// A single-line text input. Text is UTF-8; the caret, the selection and the maximum
// length count characters, not bytes. The theme gives "normal", "focus" and "read_only"
// style boxes and "font_color", "font_placeholder_color", "font_uneditable_color",
// "caret_color" and "selection_color".
class TextField : public Control {
 public:
  explicit TextField(std::string text = {});
  std::string kind() const override { return kind_or("text_field"); }

  const std::string& text() const { return _text; }
  // Replaces the text (cut to the maximum length); the caret stays where it was, within the text.
  void set_text(std::string t);
  // What is drawn: the text, or one mask character per character in secret mode.
  std::string display_text() const;

  void set_placeholder(std::string p) { _placeholder = std::move(p); queue_redraw(); }
  const std::string& placeholder() const { return _placeholder; }
  void set_editable(bool e);
  bool editable() const { return _editable; }
  // 0: no limit.
  void set_max_length(int n);
  int max_length() const { return _max; }
  void set_secret(bool s) { _secret = s; queue_redraw(); }
  bool secret() const { return _secret; }
  void set_mask(std::string m) { _mask = std::move(m); queue_redraw(); }
  void set_keyboard(KeyboardHint h) { _hint = h; }
  KeyboardHint keyboard() const { return _hint; }

  int caret() const { return _caret; }
  void set_caret(int i);
  void caret_to_end() { set_caret(length()); }
  int length() const;
  bool has_selection() const { return _anchor >= 0 && _anchor != _caret; }
  std::string selected_text() const;
  void select_all();
  void deselect() { _anchor = -1; queue_redraw(); }
  // Inserts at the caret, replacing the selection; cut to the room the maximum leaves.
  void insert(std::string_view s);
  void copy() const;
  void cut();
  void paste();
  // The text being composed by the system's input method (drawn, not yet in the text).
  const std::string& composing() const { return _preedit; }
  bool caret_visible() const;

  vec2 content_min_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;
  void focus_entered() override;
  void focus_exited() override;

  // After every change of the text by the player; a listener may call set_text to rewrite it.
  Signal<const std::string&> text_changed;
  Signal<const std::string&> submitted;  // Enter
  Signal<> focus_lost;

 private:
  void changed();
  void erase_selection();
  int index_at(float x) const;
  std::vector<float> caret_stops(const std::string& shown) const;

  std::string _text, _placeholder, _mask = "\xE2\x80\xA2", _preedit;
  bool _editable = true, _secret = false, _dragging = false;
  int _max = 0;
  int _caret = 0, _anchor = -1;
  float _scroll = 0;
  double _blink_start = 0;
  KeyboardHint _hint = KeyboardHint::PLAIN;
};

}  // namespace bx
