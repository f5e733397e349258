/*
 * Builds the sign-up form, checks its fields and turns an accepted form into an account and a
 * session. Leaving the user or e-mail field runs a local check and then asks the server whether
 * the value is free. Sending repeats the local checks on the whole form, posts the account and
 * signs in with the same credentials. The coroutines take their strings by value and test
 * leaving() after an await before they touch the screen.
 */
#include "ui/account/register_screen.h"

#include "core/session.h"
#include "net/api.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/text_field.h"
#include "ui/account/login_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/ui.h"
#include "ui/widgets/field.h"
#include "ui/widgets/switch_row.h"

namespace brelvano {

namespace {
// The key serves twice: as the query parameter sent and as the member looked up in the reply.
struct CheckRow {
  const char* key;
  const char* taken;
};
// Indexed by the numeric value of Check, so the rows must keep the order USERNAME, EMAIL.
constexpr CheckRow CHECKS[2] = {{"username", "Ese usuario ya está ocupado."},
                                {"email", "Ese correo ya tiene una cuenta."}};
}  // namespace

RegisterScreen::RegisterScreen() : AuthScreen("Crea tu cuenta", {}, "register_screen") {
  _user = form->add(
      std::make_unique<Field>("Usuario", "", Field::Options().with_hint("3 a 20 letras o números").with_max(20)));
  _email =
      form->add(std::make_unique<Field>("Correo", "", Field::Options().with_keyboard(FieldOptions::Keyboard::EMAIL)));
  _password = form->add(std::make_unique<Field>(
      "Contraseña", "", Field::Options().with_hint("Mínimo 8, con mayúscula y número").with_max(72).password()));
  _repeat = form->add(std::make_unique<Field>("Repite la contraseña", "", Field::Options().with_max(72).password()));
  _accept = form->add(std::make_unique<SwitchRow>("Acepto las condiciones del juego", false));
  // Set up through the local pointer first, since that pointer is empty once it has been moved
  // into the form.
  auto terms_error = Ui::label("", 17, Ui::CORAL);
  terms_error->set_wrap(true);
  terms_error->set_h_flags(bx::SIZE_EXPAND_FILL);
  terms_error->hide();
  _terms_error = form->add(std::move(terms_error));
  form->add(Ui::button(
      "Leer las condiciones", [this] { show_terms(); }, "quiet"));
  _create = form->add(Ui::button(
      "Crear cuenta", [this] { send(); }, "primary"));
  form->add(Ui::button("Ya tengo cuenta", [] { App::current().back(); }));

  _user->input()->focus_lost.connect(this, [this] { check(Check::USERNAME); });
  _email->input()->focus_lost.connect(this, [this] { check(Check::EMAIL); });
  _repeat->submitted.connect(this, [this] { send(); });
}

std::string RegisterScreen::terms() {
  std::string out;
  for (std::string_view p : TERMS) {
    if (!out.empty()) out += "\n\n";
    out += p;
  }
  return out;
}

std::string RegisterScreen::encode(std::string_view value) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned on purpose: a signed byte above 127 would be negative and c >> 4 would index outside
  // HEX. In UTF-8 "ñ" is the bytes C3 B1 and comes out as "%C3%B1".
  for (unsigned char c : value) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

void RegisterScreen::check(Check which) {
  Field* field = which == Check::USERNAME ? _user : _email;
  const std::string value = field->value();
  // An empty field is passed over here, so merely moving through the form raises no error; send()
  // checks it anyway.
  if (!inside_tree() || leaving() || value.empty()) return;
  const std::string problem = which == Check::USERNAME ? username_error(value) : email_error(value);
  if (field->fail(problem)) return;
  // Numbers the question before it starts. If the field is left twice, the questions are 1 and 2,
  // and the answer to 1 is dropped however late it comes.
  const std::uint64_t asked = ++_asked[static_cast<size_t>(which)];
  bx::spawn(this, available(which, value, asked));
}

bx::Task<void> RegisterScreen::available(Check which, std::string value, std::uint64_t asked) {
  const CheckRow& row = CHECKS[static_cast<size_t>(which)];
  const ApiResult r =
      co_await Api::current().fetch(std::string("/users/availability?") + row.key + "=" + encode(value));
  if (leaving() || asked != _asked[static_cast<size_t>(which)]) co_return;
  Field* field = which == Check::USERNAME ? _user : _email;
  // A failed request shows nothing, and an answer about text that has since been edited no longer
  // applies.
  if (!r.ok || field->value() != value) co_return;
  // Only an explicit false marks the value as taken; a reply of another shape or without the key
  // leaves the field as it is.
  if (r.data.is_object() && r.data.contains(row.key) && r.data[row.key] == false) field->fail(row.taken);
}

void RegisterScreen::show_terms() {
  auto modal = std::make_unique<Modal>("Condiciones del juego", 760);
  modal->body->add(Ui::paragraph(terms(), 19, Ui::CREAM));
  // The raw pointer is taken before the move, because the button's callback needs the modal after
  // ownership has passed on.
  Modal* m = modal.get();
  m->add_action(
      "Entendido", [m] { m->finish(); }, "primary");
  App::current().show_modal(std::move(modal));
}

void RegisterScreen::send() {
  const std::string password = _password->input()->text();
  // |= does not short-circuit, so the later fields are checked too and show their messages in the
  // same attempt.
  bool failed = false;
  failed |= _user->fail(username_error(_user->value()));
  failed |= _email->fail(email_error(_email->value()));
  failed |= _password->fail(password_error(password));
  failed |= _repeat->fail(_repeat->input()->text() == password ? "" : "Las contraseñas no coinciden.");
  _terms_error->set_text(TERMS_NEEDED);
  _terms_error->set_visible(!_accept->on());
  if (failed || !_accept->on()) return;
  // The lambda holds copies, so the values sent are the ones just checked even if the fields
  // change meanwhile.
  once(_create, [this, user = _user->value(), email = _email->value(), password, repeated = _repeat->input()->text()] {
    return create(user, email, password, repeated);
  });
}

bx::Task<void> RegisterScreen::create(std::string username, std::string email, std::string password,
                                      std::string repeated) {
  // Named before it is awaited on: the compiler mishandles braced temporaries there.
  bx::Json body = {{"username", username},
                   {"email", email},
                   {"password", password},
                   {"password_confirmation", repeated},
                   {"accept_terms", true}};
  // The body got copies of the name and password, which are still needed for the login below.
  // accept_terms can be a constant because send() stops while the switch is off.
  const ApiResult made = co_await Api::current().post("/users", std::move(body));
  if (leaving()) co_return;
  App& app = App::current();
  // On failure the form stays open with its contents, so the player can correct it and send again.
  if (!made.ok) {
    app.toast(made.message, ToastKind::ERROR);
    co_return;
  }
  const ApiResult in = co_await Session::current().login(username, password, true);
  if (leaving()) co_return;
  if (in.ok) {
    app.home();
    co_return;
  }
  // The account exists; the player signs in by hand.
  app.go(std::make_unique<LoginScreen>());
  // Uses only the local app reference and the result held by the coroutine, no members of this
  // screen, which go() has just been told to leave.
  app.toast(in.message, ToastKind::ERROR);
}

}  // namespace brelvano
