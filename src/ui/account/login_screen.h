#pragma once
#include "platform/base/task.h"
#include "ui/shell/screen.h"

namespace bx {
class Button;
class Label;
class TextField;
}  // namespace bx

namespace brelvano {

// Signing in with a user name or e-mail and a password, over the shared table.
class LoginScreen : public Screen {
 public:
  LoginScreen();

 protected:
  void entered_tree() override;

 private:
  void send();
  bx::Task<void> sign_in();

  bx::TextField* _user = nullptr;
  bx::TextField* _password = nullptr;
  bx::Label* _error = nullptr;
  bx::Button* _enter = nullptr;
};

}  // namespace brelvano
