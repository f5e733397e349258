#pragma once
#include "platform/base/task.h"
#include "ui/account/auth_screen.h"

namespace bx {
class Button;
}

namespace brelvano {

class Field;

// Confirming the account's e-mail address with the six-digit code sent to it. A new code
// can be asked for once the wait has run out. Back does not leave this screen.
class OtpScreen : public AuthScreen {
 public:
  static constexpr double FIRST_WAIT = 30;
  static constexpr double RESEND_WAIT = 60;

  OtpScreen();

  bool back() override { return true; }
  double wait() const { return _wait; }
  Field* code() const { return _code; }
  bx::Button* resend_button() const { return _resend; }

 protected:
  void process(double dt) override;

 private:
  void confirm();
  void resend();
  void show_wait();
  bx::Task<void> validate(std::string code);
  bx::Task<void> ask_again();

  Field* _code = nullptr;
  bx::Button* _confirm = nullptr;
  bx::Button* _resend = nullptr;
  double _wait = FIRST_WAIT;
};

}  // namespace brelvano
