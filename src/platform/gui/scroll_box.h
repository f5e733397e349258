#pragma once
#include "platform/gui/control.h"

namespace bx {

class ScrollBar;

// Shows one content control through its rectangle, scrolled on either axis, with scroll
// bars. Per axis: DISABLED (no scrolling; the content fits that side), AUTO (a bar when
// needed), ALWAYS (always a bar) or NEVER (scrolls, but no bar is ever shown).
// The wheel scrolls it when nothing above used the wheel. Theme: an optional "panel"
// style box behind the content.
class ScrollBox : public Control {
 public:
  enum class Mode { DISABLED, AUTO, ALWAYS, NEVER };
  ScrollBox();
  std::string kind() const override { return kind_or("scroll"); }

  void set_modes(Mode horizontal, Mode vertical);
  Mode h_mode() const { return _hm; }
  Mode v_mode() const { return _vm; }
  ScrollBar* h_bar() const { return _hbar; }
  ScrollBar* v_bar() const { return _vbar; }
  Control* content() const;
  vec2 scroll() const;
  void set_scroll(vec2 s);
  // Scrolls the least needed to show the control (inside the content).
  void ensure_visible(const Control* c);
  // Scroll to a control inside when it takes keyboard focus.
  bool follow_focus = true;
  float wheel_step = 40;

  vec2 content_min_size() const override;
  void arrange() override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;

 protected:
  void entered_tree() override;

 private:
  ScrollBar* _hbar;
  ScrollBar* _vbar;
  Mode _hm = Mode::DISABLED, _vm = Mode::AUTO;
  void queue_layout_self();
  ScopedConnection _focus_link;
};

}  // namespace bx
