#pragma once
#include "platform/base/task.h"
#include "ui/account/auth_screen.h"

namespace bx {
class Button;
}

namespace brelvano {

class Field;
class SwitchRow;

// Signing in with a user name or e-mail address and a password.
class LoginScreen : public AuthScreen {
 public:
  static constexpr const char* PREVIOUS_CLOSED = "Se cerró la sesión que tenías en otro dispositivo.";

  LoginScreen();

  Field* user() const { return _user; }
  Field* password() const { return _password; }

 private:
  void send();
  bx::Task<void> sign_in(std::string name, std::string password, bool remember);

  Field* _user = nullptr;
  Field* _password = nullptr;
  SwitchRow* _remember = nullptr;
  bx::Button* _enter = nullptr;
};

}  // namespace brelvano
