#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/text_field.h"
#include "platform/gui/scroll_box.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/account/login_screen.h"
#include "ui/account/otp_screen.h"
#include "ui/account/recover_screen.h"
#include "ui/account/register_screen.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"
#include "ui/widgets/field.h"

using brelvano::LoginScreen;
using brelvano::MenuScreen;
using brelvano::OtpScreen;
using brelvano::RecoverScreen;
using brelvano::RegisterScreen;
using nlohmann::json;
using test::AppHarness;

namespace {

// Also typed into the registration form, so it has to pass the password rules itself: 10
// characters with an upper-case letter, lower-case letters and digits.
constexpr const char* PASSWORD = "Secreta123";

struct AccountTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  static json account(const std::string& name, const std::string& status = "ACTIVE") {
    return server->control("account",
                           {{"username", name}, {"email", name + "@x.co"}, {"password", PASSWORD}, {"status", status}});
  }
  // The API requests the stand-in saw, as "METHOD /path".
  static std::vector<std::string> requests(const std::string& method, const std::string& path) {
    std::vector<std::string> out;
    const json seen = server->control("requests")["requests"];
    // Keeps the query of each match as JSON text, so a caller can count the requests or parse one
    // back.
    for (const auto& r : seen)
      if (r["method"] == method && r["path"] == path) out.push_back(r["query"].dump());
    return out;
  }
  // A harness on the log-in screen.
  static std::unique_ptr<AppHarness> at_login(const std::string& profile) {
    auto h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = profile});
    // EXPECT rather than ASSERT, since googletest's ASSERT macros return without a value and this
    // function has to return the harness.
    EXPECT_TRUE(h->step_until([&] { return h->top_is<LoginScreen>(); }, "the log-in screen"));
    return h;
  }
  // Climbs from the found control to the field around it and gives that field's error, or an empty
  // text when it is not failing. A title that finds no field gives "<no field>", so a check for
  // "no error" cannot pass on a missing or misspelt field.
  static std::string error_of(AppHarness& h, std::string_view field_title) {
    auto* input = h.find(field_title);
    for (bx::Node* n = input; n; n = n->parent())
      if (auto* f = dynamic_cast<brelvano::Field*>(n)) return f->failing() ? f->error() : "";
    return "<no field>";
  }
  // Presses a control of a scrolling form after bringing it into view, as a player would.
  static bool press(AppHarness& h, std::string_view text) {
    h.frames(1);  // laid out as shown now
    bx::Control* c = h.find(text);
    for (bx::Node* n = c; n; n = n->parent())
      if (auto* s = dynamic_cast<bx::ScrollBox*>(n)) {
        // Only the nearest scroll box is moved; the extra frame lets the new position take effect
        // before the press looks for the control.
        s->ensure_visible(c);
        h.frames(1);
        break;
      }
    return h.press(text);
  }
  // Also false when the text finds nothing or something other than a button, so a check for an
  // enabled button needs a separate check that it is shown.
  static bool disabled(AppHarness& h, std::string_view text) {
    auto* b = dynamic_cast<bx::Button*>(h.find(text));
    return b && b->disabled();
  }

  inline static test::StandIn* server = nullptr;
};

}  // namespace

TEST_F(AccountTest, LogInShowsTheServersRefusalUnderThePasswordAndThenGetsIn) {
  account("ana");
  auto h = at_login("acc_login");
  h->wait(0.3);
  h->shot("account_login");

  // Enter in the user field moves on to the password.
  ASSERT_TRUE(h->type("Usuario o correo", "ana"));
  // Sent as a raw key event, which goes to whatever has the focus: the user field, after the
  // typing above.
  bx::InputEvent key;
  key.type = bx::InputEvent::Type::KEY;
  key.key = bx::Key::ENTER;
  key.pressed = true;
  h->app().gui().push_input_units(key);
  EXPECT_EQ(h->app().gui().focus_owner(), h->top_as<LoginScreen>()->password()->input());

  // Local checks first: nothing is sent.
  ASSERT_TRUE(h->type("Usuario o correo", "   "));
  ASSERT_TRUE(press(*h, "Entrar"));
  EXPECT_EQ(error_of(*h, "Usuario o correo"), "Escribe tu usuario o correo.");
  EXPECT_EQ(error_of(*h, "Contraseña"), "Escribe tu contraseña.");
  EXPECT_TRUE(requests("POST", "/auth").empty());

  ASSERT_TRUE(h->type("Usuario o correo", "ana"));
  ASSERT_TRUE(h->type("Contraseña", "Equivocada1"));
  ASSERT_TRUE(press(*h, "Entrar"));
  ASSERT_TRUE(h->step_until([&] { return !error_of(*h, "Contraseña").empty(); }, "the refusal"));
  EXPECT_EQ(error_of(*h, "Contraseña"), "Usuario o contraseña incorrectos.");
  // The refusal belongs to the password field alone, and the user field's earlier local error is
  // gone.
  EXPECT_EQ(error_of(*h, "Usuario o correo"), "");
  h->shot("account_login_failed");

  // A double press sends one request.
  ASSERT_TRUE(h->type("Contraseña", PASSWORD));
  // The delay keeps the request open long enough for the second press to land while the first is
  // unanswered.
  server->control("script", {{"path", "/auth"}, {"delay", 300}});
  ASSERT_TRUE(press(*h, "Entrar"));
  EXPECT_TRUE(disabled(*h, "Entrar"));
  // The second press is a click at the centre of the button's rectangle, made while the button is
  // disabled.
  const bx::Rect2 enter = h->find("Entrar")->global_rect();
  h->click_at(enter.pos + enter.size * 0.5f);
  ASSERT_TRUE(h->step_until([&] { return h->top_is<MenuScreen>(); }, "the home screen"));
  // One request for the wrong password and one for the right one; a double press that got through
  // would make three.
  EXPECT_EQ(requests("POST", "/auth").size(), 2u);
  EXPECT_TRUE(h->session().is_open());
}

TEST_F(AccountTest, ASecondDeviceLogInTellsThatTheOtherSessionClosed) {
  // Creates the account with a session already open on another device; the token shows that this
  // session exists before the app logs in.
  json made = server->control("account", {{"username", "ana"},
                                          {"email", "ana@x.co"},
                                          {"password", PASSWORD},
                                          {"session", true},
                                          {"device_id", "another-device"}});
  ASSERT_TRUE(made.contains("token"));
  auto h = at_login("acc_second");
  ASSERT_TRUE(h->type("Usuario o correo", "ana@x.co"));
  ASSERT_TRUE(h->type("Contraseña", PASSWORD));
  ASSERT_TRUE(press(*h, "Entrar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<MenuScreen>(); }, "the home screen"));
  // The whole list is compared, so the notice has to appear once and alone. This log-in also uses
  // the e-mail address instead of the user name.
  EXPECT_EQ(h->toasts(), std::vector<std::string>{LoginScreen::PREVIOUS_CLOSED});
}

TEST_F(AccountTest, APendingAccountConfirmsItsCodeAndMayAskForAnother) {
  account("ana", "PENDING");
  auto h = at_login("acc_otp");
  ASSERT_TRUE(h->type("Usuario o correo", "ana"));
  ASSERT_TRUE(h->type("Contraseña", PASSWORD));
  ASSERT_TRUE(press(*h, "Entrar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<OtpScreen>(); }, "the code screen"));
  EXPECT_TRUE(h->shows("Enviamos un código a ana@x.co. Escríbelo para empezar a jugar."));
  EXPECT_TRUE(h->shows("Enviar otro código en 30 s"));
  EXPECT_TRUE(disabled(*h, "Enviar otro código en 30 s"));
  h->wait(0.3);
  h->shot("account_code");

  // Back does not leave the code screen.
  h->back();
  h->frames(2);
  EXPECT_TRUE(h->top_is<OtpScreen>());

  // Digits only, six of them.
  EXPECT_FALSE(h->type("Código de 6 dígitos", "12a45"));
  EXPECT_EQ(h->top_as<OtpScreen>()->code()->value(), "1245");
  ASSERT_TRUE(press(*h, "Confirmar"));
  EXPECT_EQ(error_of(*h, "Código de 6 dígitos"), "El código tiene 6 dígitos.");
  EXPECT_TRUE(requests("POST", "/users/validate").empty());

  // Six digits pass the local check, so this refusal comes from the server.
  ASSERT_TRUE(h->type("Código de 6 dígitos", "000000"));
  ASSERT_TRUE(press(*h, "Confirmar"));
  ASSERT_TRUE(h->step_until([&] { return !error_of(*h, "Código de 6 dígitos").empty(); }, "the refusal"));
  EXPECT_EQ(error_of(*h, "Código de 6 dígitos"), "El código no es válido.");

  // The count-down, then a new code with a longer wait.
  h->wait(29.2);
  EXPECT_TRUE(h->shows("Enviar otro código en 1 s"));
  h->wait(1.0);
  ASSERT_TRUE(h->shows("Enviar otro código"));
  EXPECT_FALSE(disabled(*h, "Enviar otro código"));
  ASSERT_TRUE(press(*h, "Enviar otro código"));
  // The longer wait shows right after the press, before the toast that reports the answer.
  EXPECT_TRUE(h->shows("Enviar otro código en 60 s"));
  ASSERT_TRUE(h->step_until([&] { return !h->toasts().empty(); }, "the resend toast"));
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Te enviamos un código nuevo."});
  h->wait(1.0);
  EXPECT_TRUE(h->shows("Enviar otro código en 59 s"));

  const std::string code = server->control("mail", {{"email", "ana@x.co"}})["otp"];
  // Stops here if no full code was mailed, since the field needs six digits.
  ASSERT_EQ(code.size(), 6u);
  ASSERT_TRUE(h->type("Código de 6 dígitos", code));
  ASSERT_TRUE(press(*h, "Confirmar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<MenuScreen>(); }, "the home screen"));
  EXPECT_EQ(h->session().user().status, "ACTIVE");
  const auto toasts = h->toasts();
  // Searched for instead of comparing the list, because the toast about the new code may still be
  // in it.
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Correo confirmado. ¡Bienvenido, ana!"), toasts.end());
}

TEST_F(AccountTest, TheCodeScreenCanSignOut) {
  account("ana", "PENDING");
  auto h = at_login("acc_otp_out");
  ASSERT_TRUE(h->type("Usuario o correo", "ana"));
  ASSERT_TRUE(h->type("Contraseña", PASSWORD));
  ASSERT_TRUE(press(*h, "Entrar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<OtpScreen>(); }, "the code screen"));
  ASSERT_TRUE(press(*h, "Cerrar sesión"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<LoginScreen>(); }, "the log-in screen"));
  // The code screen is reached with a log-in already made, so leaving it has to close the session
  // as well as change the screen.
  EXPECT_FALSE(h->session().is_open());
}

TEST_F(AccountTest, RegistrationChecksItsFieldsThenSignsInToTheCodeScreen) {
  // Takes the name "ana", which the form is later told is occupied.
  account("ana");
  auto h = at_login("acc_register");
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<RegisterScreen>(); }, "the registration screen"));
  h->wait(0.3);
  h->shot("account_register");

  // Every check shows at once; the terms message too; nothing is sent.
  ASSERT_TRUE(h->type("Usuario", "9ana"));
  ASSERT_TRUE(h->type("Correo", "ana@x.co."));
  ASSERT_TRUE(h->type("Contraseña", "secreta"));
  ASSERT_TRUE(h->type("Repite la contraseña", "otra"));
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  EXPECT_EQ(error_of(*h, "Usuario"), "De 3 a 20 letras, números o guion bajo, empezando por letra.");
  EXPECT_EQ(error_of(*h, "Correo"), "Escribe un correo válido.");
  EXPECT_EQ(error_of(*h, "Contraseña"), "Usa entre 8 y 72 caracteres.");
  EXPECT_EQ(error_of(*h, "Repite la contraseña"), "Las contraseñas no coinciden.");
  EXPECT_TRUE(h->shows(RegisterScreen::TERMS_NEEDED));
  EXPECT_TRUE(requests("POST", "/users").empty());
  h->shot("account_register_errors");

  // Leaving a field asks the server; a taken name shows under it.
  ASSERT_TRUE(h->type("Usuario", "ana"));
  ASSERT_TRUE(h->type("Correo", "nueva+juego@x.co"));  // the user field lost focus
  ASSERT_TRUE(h->step_until([&] { return !error_of(*h, "Usuario").empty(); }, "the taken name"));
  EXPECT_EQ(error_of(*h, "Usuario"), "Ese usuario ya está ocupado.");
  ASSERT_TRUE(h->type("Contraseña", PASSWORD));  // the e-mail field lost focus
  // A free address shows nothing, so there is no change to wait for; the frames give the answer
  // time to arrive before the field is checked.
  h->frames(30);
  EXPECT_EQ(error_of(*h, "Correo"), "");
  const auto asked = requests("GET", "/users/availability");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(json::parse(asked[1])["email"], "nueva+juego@x.co");  // sent encoded, read back whole

  // Turning the switch on keeps the terms message until the next send.
  ASSERT_TRUE(press(*h, "Acepto las condiciones del juego"));
  EXPECT_TRUE(h->shows(RegisterScreen::TERMS_NEEDED));

  ASSERT_TRUE(h->type("Usuario", "ana_99"));
  ASSERT_TRUE(h->type("Correo", "ana99@x.co"));
  ASSERT_TRUE(h->type("Contraseña", PASSWORD));
  ASSERT_TRUE(h->type("Repite la contraseña", PASSWORD));
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  // The message goes with the press itself, before the server has answered.
  EXPECT_FALSE(h->shows(RegisterScreen::TERMS_NEEDED));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<OtpScreen>(); }, "the code screen"));
  // One creation request in the whole test: neither the failed local checks nor the availability
  // questions count as one. The session then holds the new user, so the form logged in by itself.
  ASSERT_EQ(requests("POST", "/users").size(), 1u);
  EXPECT_EQ(h->session().user().username, "ana_99");
}

TEST_F(AccountTest, AnAnswerToAnOlderAvailabilityQuestionIsIgnored) {
  account("ana");
  auto h = at_login("acc_avail");
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<RegisterScreen>(); }, "the registration screen"));
  // Holds back the answer about "ana" until the field holds another name.
  server->control("script", {{"path", "/users/availability"}, {"delay", 400}});
  ASSERT_TRUE(h->type("Usuario", "ana"));
  ASSERT_TRUE(h->type("Correo", ""));  // asks about "ana", answered late
  ASSERT_TRUE(h->type("Usuario", "ana_nueva"));
  // Lets the late answer come in. It reports "ana" as taken, and showing it would put that error
  // under "ana_nueva", which it says nothing about.
  h->frames(40);
  EXPECT_EQ(error_of(*h, "Usuario"), "");
}

TEST_F(AccountTest, ACreatedAccountWhoseLogInFailsLandsOnTheLogInScreen) {
  auto h = at_login("acc_register_fail");
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<RegisterScreen>(); }, "the registration screen"));
  ASSERT_TRUE(h->type("Usuario", "beto"));
  ASSERT_TRUE(h->type("Correo", "beto@x.co"));
  ASSERT_TRUE(h->type("Contraseña", PASSWORD));
  ASSERT_TRUE(h->type("Repite la contraseña", PASSWORD));
  ASSERT_TRUE(press(*h, "Acepto las condiciones del juego"));

  // The server refuses first: the form stays as filled, with an error toast.
  server->control("script", {{"path", "/users"}, {"status", 409}, {"body", {{"message", "Ese correo ya existe."}}}});
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  ASSERT_TRUE(h->step_until([&] { return !h->toasts().empty(); }, "the refusal"));
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Ese correo ya existe."});
  EXPECT_TRUE(h->top_is<RegisterScreen>());

  // Only the log-in that follows the creation fails, so the account exists while no session does.
  server->control("script", {{"path", "/auth"}, {"status", 500}, {"body", {{"message", "x"}}}});
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<LoginScreen>(); }, "the log-in screen"));
  // A depth of 1 means the log-in screen replaced the form, so there is no filled registration
  // left to go back to.
  EXPECT_EQ(h->app().depth(), 1);
  // The last toast is read because the earlier refusal may still be listed. For the 500 the app
  // shows its own wording instead of the body's "x", whereas the 409 above showed the server's
  // message.
  EXPECT_EQ(h->toasts().back(), "El servidor tuvo un problema. Inténtalo de nuevo.");
  EXPECT_FALSE(h->session().is_open());
}

TEST_F(AccountTest, RecoveryAsksForACodeThenChangesThePassword) {
  account("ana");
  auto h = at_login("acc_recover");
  ASSERT_TRUE(h->press("Olvidé mi contraseña"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<RecoverScreen>(); }, "the recovery screen"));
  // The fields of the second step stay hidden until a code has been asked for.
  EXPECT_FALSE(h->shows("Código recibido"));
  h->wait(0.3);
  h->shot("account_recover");

  ASSERT_TRUE(h->type("Correo de tu cuenta", "ana@x"));
  ASSERT_TRUE(press(*h, "Enviarme un código"));
  EXPECT_EQ(error_of(*h, "Correo de tu cuenta"), "Escribe un correo válido.");

  // Spaces around the address are dropped before it is checked and sent, although a space inside
  // one is refused.
  ASSERT_TRUE(h->type("Correo de tu cuenta", " ana@x.co "));
  ASSERT_TRUE(press(*h, "Enviarme un código"));
  ASSERT_TRUE(h->step_until([&] { return h->top_as<RecoverScreen>()->second_step(); }, "the second step"));
  // The note is the server's own wording from the answer's body.
  EXPECT_TRUE(h->shows("Si el correo tiene una cuenta, te enviamos un código de 6 dígitos."));
  EXPECT_TRUE(h->shows("Enviar otro código"));
  // The malformed address before it sent nothing.
  EXPECT_EQ(requests("POST", "/users/forgot-password").size(), 1u);
  h->wait(0.3);
  h->shot("account_recover_code");

  // Five digits and five characters: both fields fail locally and report in the same press.
  ASSERT_TRUE(h->type("Código recibido", "12345"));
  ASSERT_TRUE(h->type("Contraseña nueva", "nueva"));
  ASSERT_TRUE(press(*h, "Cambiar contraseña"));
  EXPECT_EQ(error_of(*h, "Código recibido"), "El código tiene 6 dígitos.");
  EXPECT_EQ(error_of(*h, "Contraseña nueva"), "Usa entre 8 y 72 caracteres.");

  ASSERT_TRUE(h->type("Código recibido", "000000"));
  ASSERT_TRUE(h->type("Contraseña nueva", "NuevaClave9"));
  ASSERT_TRUE(press(*h, "Cambiar contraseña"));
  ASSERT_TRUE(h->step_until([&] { return !error_of(*h, "Código recibido").empty(); }, "the refusal"));
  EXPECT_EQ(error_of(*h, "Código recibido"), "El código no es válido.");

  // Recovery codes are read under "reset", apart from the "otp" that confirms an account.
  const std::string code = server->control("mail", {{"email", "ana@x.co"}})["reset"];
  ASSERT_TRUE(h->type("Código recibido", code));
  // Only the code was typed again; the new password is still in its field from the refused
  // attempt.
  ASSERT_TRUE(press(*h, "Cambiar contraseña"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<LoginScreen>(); }, "the log-in screen"));
  EXPECT_EQ(h->app().depth(), 1);
  EXPECT_EQ(h->toasts(), std::vector<std::string>{"Contraseña cambiada. Ya puedes entrar."});

  // Logging in with the new password shows that the server really changed it, beyond what the
  // toast says.
  ASSERT_TRUE(h->type("Usuario o correo", "ana"));
  ASSERT_TRUE(h->type("Contraseña", "NuevaClave9"));
  ASSERT_TRUE(press(*h, "Entrar"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<MenuScreen>(); }, "the home screen"));
}

TEST_F(AccountTest, BackFromRegistrationAndRecoveryReturnsToLogIn) {
  auto h = at_login("acc_back");
  struct Case {
    const char* open;
    const char* leave;  // a button, or "" for the back key
  };
  // Pairs each of the two pushed screens with both ways out, the back key and the screen's own
  // button.
  for (const Case& c : {Case{"Crear cuenta", ""}, Case{"Crear cuenta", "Ya tengo cuenta"},
                        Case{"Olvidé mi contraseña", ""}, Case{"Olvidé mi contraseña", "Volver al ingreso"}}) {
    SCOPED_TRACE(std::string(c.open) + " / " + c.leave);
    ASSERT_TRUE(press(*h, c.open));
    ASSERT_TRUE(h->step_until([&] { return !h->top_is<LoginScreen>(); }, "the pushed screen"));
    EXPECT_EQ(h->app().depth(), 2);
    if (*c.leave) {
      ASSERT_TRUE(press(*h, c.leave));
    } else {
      h->back();
    }
    // Waits for the depth as well as the screen, so a second log-in screen pushed on top, at depth
    // 3, would not pass.
    ASSERT_TRUE(h->step_until([&] { return h->top_is<LoginScreen>() && h->app().depth() == 1; }, "log-in again"));
    h->wait(0.3);
  }
}

TEST_F(AccountTest, TheTermsDialogOpensAndCloses) {
  auto h = at_login("acc_terms");
  ASSERT_TRUE(press(*h, "Crear cuenta"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<RegisterScreen>(); }, "the registration screen"));
  ASSERT_TRUE(press(*h, "Leer las condiciones"));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the terms dialog"));
  EXPECT_TRUE(h->shows("Condiciones del juego"));
  h->wait(0.3);
  h->shot("account_terms");
  ASSERT_TRUE(h->press("Entendido"));
  ASSERT_TRUE(h->step_until([&] { return !h->app().has_modal(); }, "the dialog closed"));
  // Closing the dialog uncovers the same form; it does not count as leaving registration.
  EXPECT_TRUE(h->top_is<RegisterScreen>());
}
