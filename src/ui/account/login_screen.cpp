/*
 * Collects a user name or e-mail address and a password, and signs in through the session. The
 * button and the password field's submit both lead to send(), which checks for empty fields and
 * starts the sign_in() coroutine. A refusal is shown on the password field; success leads to the
 * home screen.
 */
#include "ui/account/login_screen.h"

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "ui/account/recover_screen.h"
#include "ui/account/register_screen.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/field.h"
#include "ui/widgets/switch_row.h"

namespace brelvano {

LoginScreen::LoginScreen() : AuthScreen("Entra a jugar", {}, "login_screen") {
  _user = form->add(
      std::make_unique<Field>("Usuario o correo", "", Field::Options().with_keyboard(FieldOptions::Keyboard::EMAIL)));
  _password = form->add(std::make_unique<Field>("Contraseña", "", Field::Options().with_max(72).password()));
  _remember = form->add(std::make_unique<SwitchRow>("Mantener la sesión en este dispositivo", true));
  _enter = form->add(Ui::button(
      "Entrar", [this] { send(); }, "primary"));
  auto more = Ui::row(8);
  Ui::grow(more->add(Ui::button("Crear cuenta", [] { App::current().push(std::make_unique<RegisterScreen>()); })));
  Ui::grow(more->add(Ui::button(
      "Olvidé mi contraseña", [] { App::current().push(std::make_unique<RecoverScreen>()); }, "quiet")));
  form->add(std::move(more));

  // Submitting the first field only moves the focus on; submitting the second sends the form.
  _user->submitted.connect(this, [this] { _password->input()->grab_focus(); });
  _password->submitted.connect(this, [this] { send(); });
}

void LoginScreen::send() {
  // Both results are worked out before either is tested, so two empty fields both get their
  // message at once.
  const bool no_user = _user->fail(_user->value().empty() ? "Escribe tu usuario o correo." : "");
  // The password as typed: one of spaces is still a password.
  const bool no_password = _password->fail(_password->input()->text().empty() ? "Escribe tu contraseña." : "");
  if (no_user || no_password) return;
  // The values are copied at the press, so typing on while the request runs does not change what
  // is sent.
  once(_enter, [this, name = _user->value(), password = _password->input()->text(), remember = _remember->on()] {
    return sign_in(name, password, remember);
  });
}

bx::Task<void> LoginScreen::sign_in(std::string name, std::string password, bool remember) {
  const ApiResult r = co_await Session::current().login(std::move(name), std::move(password), remember);
  // The screen may have begun to leave during the wait, so this comes before any use of its
  // fields.
  if (leaving()) co_return;
  if (!r.ok) {
    _password->fail(r.message);
    co_return;
  }
  App& app = App::current();
  app.home();
  // The notice comes after home(), and from there on only locals and a static constant are used,
  // not this screen's fields.
  if (bx::flag_field(r.data, "previous_session_closed")) app.toast(PREVIOUS_CLOSED);
}

}  // namespace brelvano
