/*
 * Asks for the old and the new password in a dialog and sends them to the server. A press runs the
 * local checks first; when they pass, the button is disabled and the request is spawned as a task
 * of the dialog. The answer enables the button again, then closes the dialog or leaves it open for
 * another try.
 */
#include "ui/profile/password_modal.h"

#include "net/api.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/text_field.h"
#include "ui/account/auth_screen.h"
#include "ui/profile/account_edit.h"
#include "ui/shell/app.h"
#include "ui/widgets/field.h"

namespace brelvano {

PasswordModal::PasswordModal() : Modal("Cambiar contraseña", WIDTH) {
  _current = body->add(std::make_unique<Field>("Contraseña actual", "", Field::Options().with_max(MAX).password()));
  _new = body->add(std::make_unique<Field>(
      "Contraseña nueva", "", Field::Options().with_max(MAX).with_hint("Mínimo 8, con mayúscula y número").password()));
  add_action("Volver", [this] { finish(nullptr); });
  _change = add_action("Cambiar", [this] { change(); }, "primary");
}

bool PasswordModal::check() {
  bool failed = _current->fail(_current->input()->text().empty() ? "Escribe tu contraseña actual." : "");
  // The |= evaluates its right side even after a failure, so an empty current password does not
  // hide the error of the new one.
  failed |= _new->fail(AuthScreen::password_error(_new->input()->text()));
  return !failed;
}

void PasswordModal::change() {
  if (_change->disabled() || !check()) return;
  _change->set_disabled(true);
  bx::spawn(this, send(_current->input()->text(), _new->input()->text()));
}

bx::Task<void> PasswordModal::send(std::string current, std::string fresh) {
  // The body gets copies: a refusal is still screened against both strings below before it is
  // shown.
  bx::Json body = {{"currentPassword", current}, {"newPassword", fresh}};
  const ApiResult r = co_await Api::current().patch("/users/change-password", std::move(body));
  // Owned by the dialog: reaching here means it still exists; closed meanwhile, it says nothing.
  if (done()) co_return;
  _change->set_disabled(false);
  if (r.ok) {
    App::current().toast("Contraseña cambiada.", ToastKind::GOOD);
    finish(true);
  } else {
    _current->fail(without_secrets(r.message, {current, fresh}));
  }
}

}  // namespace brelvano
