/*
 * Resets a forgotten password in two steps on one screen. ask() checks the address and request()
 * has a code sent; success reveals the fields for the code and the new password. change() checks
 * those two and reset() sends them with the address, then hands over to a new login screen. A
 * refusal by the server leaves the player on the current step with its message on a field.
 */
#include "ui/account/recover_screen.h"

#include "net/api.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "ui/account/login_screen.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/field.h"

namespace brelvano {

RecoverScreen::RecoverScreen() : AuthScreen("Recupera tu cuenta", {}, "recover_screen") {
  _email = form->add(std::make_unique<Field>("Correo de tu cuenta", "",
                                             Field::Options().with_keyboard(FieldOptions::Keyboard::EMAIL)));
  _ask = form->add(Ui::button("Enviarme un código", [this] { ask(); }));
  _note = form->add(Ui::paragraph("", 18));
  _code = form->add(std::make_unique<Field>(
      "Código recibido", "", Field::Options().with_max(6).with_keyboard(FieldOptions::Keyboard::NUMBER).only_digits()));
  _password = form->add(std::make_unique<Field>(
      "Contraseña nueva", "", Field::Options().with_hint("Mínimo 8, con mayúscula y número").with_max(72).password()));
  _change = form->add(Ui::button(
      "Cambiar contraseña", [this] { change(); }, "primary"));
  form->add(Ui::button(
      "Volver al ingreso", [] { App::current().back(); }, "quiet"));
  // The second step's controls exist from the start but stay hidden until a code has been
  // requested successfully. request() shows the same four, so the two lists must match.
  for (bx::Control* c : std::initializer_list<bx::Control*>{_note, _code, _password, _change}) c->hide();
  _email->submitted.connect(this, [this] { ask(); });
  _password->submitted.connect(this, [this] { change(); });
}

// The step has no variable of its own: it is read from the visibility of the change button, which
// request() turns on.
bool RecoverScreen::second_step() const { return _change->visible(); }

void RecoverScreen::ask() {
  if (_email->fail(email_error(_email->value()))) return;
  // The address is copied at the press, so the request does not depend on later edits of the
  // field.
  once(_ask, [this, email = _email->value()] { return request(email); });
}

bx::Task<void> RecoverScreen::request(std::string email) {
  // Bodies are named before they are awaited on: the compiler mishandles braced temporaries there.
  bx::Json body = {{"email", email}};
  const ApiResult r = co_await Api::current().post("/users/forgot-password", std::move(body));
  if (leaving()) co_return;
  // A failed repeat request returns before anything is hidden or cleared, so the second step, once
  // shown, stays usable.
  if (!r.ok) {
    _email->fail(r.message);
    co_return;
  }
  // The server's own wording, from the answer's body.
  _note->set_text(bx::text_field(r.data, "message"));
  // The same button now serves for repeats and still runs ask(), with the address checked again
  // each time.
  _ask->set_text("Enviar otro código");
  for (bx::Control* c : std::initializer_list<bx::Control*>{_note, _code, _password, _change}) c->show();
}

void RecoverScreen::change() {
  // Both fields are checked before returning, so a short code and a weak password are reported
  // together. The password is held to the same rule as the base class's check: "Contra12" passes
  // with 8 characters, a capital, small letters and digits.
  const bool bad_code = _code->fail(bx::utf8::length(_code->value()) == 6 ? "" : "El código tiene 6 dígitos.");
  const bool bad_password = _password->fail(password_error(_password->input()->text()));
  if (bad_code || bad_password) return;
  once(_change, [this, email = _email->value(), code = _code->value(), password = _password->input()->text()] {
    return reset(email, code, password);
  });
}

bx::Task<void> RecoverScreen::reset(std::string email, std::string code, std::string password) {
  bx::Json body = {{"email", email}, {"code", code}, {"password", password}};
  const ApiResult r = co_await Api::current().post("/users/reset-password", std::move(body));
  if (leaving()) co_return;
  if (!r.ok) {
    // Whatever the reason for the refusal, its message goes on the code field.
    _code->fail(r.message);
    co_return;
  }
  App& app = App::current();
  // No session is opened here, so the player signs in with the new password. The message follows
  // the change of screen and uses only the local app reference.
  app.go(std::make_unique<LoginScreen>());
  app.toast("Contraseña cambiada. Ya puedes entrar.", ToastKind::GOOD);
}

}  // namespace brelvano
