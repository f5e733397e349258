/*
 * Asks for the six-digit code mailed to the signed-in user and has the server validate it.
 * confirm() checks the length and starts validate(), which refreshes the user and goes home on
 * success. Beside this runs a countdown: process() lowers it, show_wait() mirrors it on the resend
 * button, and resend() starts it again.
 */
#include "ui/account/otp_screen.h"

#include <cmath>

#include "core/session.h"
#include "net/api.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/field.h"

namespace brelvano {

namespace {
// A free function, because its result is needed for the base constructor, before this class's own
// members exist.
std::string subtitle() {
  return "Enviamos un código a " + Session::current().user().email + ". Escríbelo para empezar a jugar.";
}
}  // namespace

OtpScreen::OtpScreen() : AuthScreen("Confirma tu correo", subtitle(), "otp_screen") {
  _code = form->add(std::make_unique<Field>(
      "Código de 6 dígitos", "",
      Field::Options().with_max(6).with_keyboard(FieldOptions::Keyboard::NUMBER).only_digits()));
  _confirm = form->add(Ui::button(
      "Confirmar", [this] { confirm(); }, "primary"));
  _resend = form->add(Ui::button("Enviar otro código", [this] { resend(); }));
  form->add(Ui::button(
      "Cerrar sesión", [] { bx::spawn(Session::current().logout()); }, "quiet"));
  _code->submitted.connect(this, [this] { confirm(); });
  // Puts the first wait on the button from the start, so it opens disabled and showing 30 s.
  show_wait();
  set_process(true);
}

void OtpScreen::process(double dt) {
  Screen::process(dt);
  if (_wait <= 0) return;
  // Clamped at zero, so the last tick enables the button through show_wait() and later ticks
  // return early.
  _wait = std::max(0.0, _wait - dt);
  show_wait();
}

void OtpScreen::show_wait() {
  const bool waiting = _wait > 0;
  _resend->set_disabled(waiting);
  // Rounding up keeps the label from showing 0 while the button is still disabled: 29.2 reads 30
  // and 0.3 reads 1.
  _resend->set_text(waiting ? "Enviar otro código en " + std::to_string(static_cast<int>(std::ceil(_wait))) + " s"
                            : "Enviar otro código");
}

void OtpScreen::resend() {
  if (_wait > 0) return;
  // The wait restarts before the request is sent, which blocks a second press at once. A failed
  // request does not shorten it.
  _wait = RESEND_WAIT;
  show_wait();
  bx::spawn(this, ask_again());
}

bx::Task<void> OtpScreen::ask_again() {
  // Bodies are named before they are awaited on: the compiler mishandles braced temporaries there.
  bx::Json body = {{"email", Session::current().user().email}};
  const ApiResult r = co_await Api::current().post("/users/resend-otp", std::move(body));
  if (leaving()) co_return;
  App::current().report(r, "Te enviamos un código nuevo.");
}

void OtpScreen::confirm() {
  if (_code->fail(bx::utf8::length(_code->value()) == 6 ? "" : "El código tiene 6 dígitos.")) return;
  once(_confirm, [this, code = _code->value()] { return validate(code); });
}

// The code is taken by value: the coroutine keeps its own copy across the waits below.
bx::Task<void> OtpScreen::validate(std::string code) {
  Session& session = Session::current();
  bx::Json body = {{"email", session.user().email}, {"otp", code}};
  const ApiResult r = co_await Api::current().post("/users/validate", std::move(body));
  if (leaving()) co_return;
  if (!r.ok) {
    _code->fail(r.message);
    co_return;
  }
  co_await session.refresh_user();
  // Refreshing the user is a second wait, so leaving has to be checked again. The greeting reads
  // the user name only after it.
  if (leaving()) co_return;
  App& app = App::current();
  app.home();
  app.toast("Correo confirmado. ¡Bienvenido, " + session.user().username + "!", ToastKind::GOOD);
}

}  // namespace brelvano
