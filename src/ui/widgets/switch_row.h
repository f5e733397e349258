#pragma once
#include <string>

#include "platform/base/signal.h"
#include "platform/gui/button.h"

namespace bx {
class Label;
}

namespace brelvano {

// A full-width on/off row: the title on the left, a drawn switch on the right. The whole
// row is the button; it draws no background of its own, only an amber ring when focused.
class SwitchRow : public bx::Button {
 public:
  static constexpr bx::vec2 SWITCH{62, 34};

  // Starts in that state without emitting.
  SwitchRow(std::string title, bool value);

  bool on() const { return is_on(); }
  // Sets the state from outside: redrawn, nothing played or emitted.
  void set_state(bool on);
  bx::Label* title() const { return _title; }

  // After every toggle by the player, once the click has played.
  bx::Signal<bool> switched;

 protected:
  void activate() override;

 private:
  bx::Label* _title = nullptr;
  bx::Control* _switch = nullptr;
};

}  // namespace brelvano
