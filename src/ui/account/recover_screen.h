#pragma once
#include "platform/base/task.h"
#include "ui/account/auth_screen.h"

namespace bx {
class Button;
class Label;
}  // namespace bx

namespace brelvano {

class Field;

// Password recovery in two steps on one screen: ask for a code by e-mail, then give the
// code with a new password. The first step can be repeated.
class RecoverScreen : public AuthScreen {
 public:
  RecoverScreen();

  bool second_step() const;

 private:
  void ask();
  void change();
  bx::Task<void> request(std::string email);
  bx::Task<void> reset(std::string email, std::string code, std::string password);

  Field* _email = nullptr;
  bx::Button* _ask = nullptr;
  bx::Label* _note = nullptr;
  Field* _code = nullptr;
  Field* _password = nullptr;
  bx::Button* _change = nullptr;
};

}  // namespace brelvano
