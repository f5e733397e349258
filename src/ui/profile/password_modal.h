#pragma once
#include <string>

#include "platform/base/task.h"
#include "ui/shell/modal.h"

namespace bx {
class Button;
}

namespace brelvano {

class Field;

// "Cambiar contraseña": the current and the new password, both checked at once; then
// PATCH "/users/change-password" with both as typed. Success closes it with a toast; the
// server's refusal shows under "Contraseña actual" and it stays open. An answer that comes
// after the dialog was closed is dropped. The passwords never reach a log or a message.
class PasswordModal : public Modal {
 public:
  static constexpr int MAX = 72;

  PasswordModal();

  Field* current() const { return _current; }
  Field* fresh() const { return _new; }
  bx::Button* change_button() const { return _change; }

  // Both checks, both errors shown; true when both pass.
  bool check();

 private:
  void change();
  bx::Task<void> send(std::string current, std::string fresh);

  Field* _current = nullptr;
  Field* _new = nullptr;
  bx::Button* _change = nullptr;
};

}  // namespace brelvano
