#include "ui/account/login_screen.h"

#include "core/session.h"
#include "game/view/table_view.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/text_field.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

namespace brelvano {
namespace {
constexpr float PANEL_WIDTH = 540;

bx::TextField* add_field(bx::Box* form, const char* title, bool secret) {
  form->add(Ui::label(title, 18, Ui::MUTED, Ui::FONT_BOLD));
  auto* field = form->make<bx::TextField>();
  field->set_accessible_name(title);
  field->set_min_size({0, 54});
  field->set_max_length(secret ? 72 : 150);
  field->set_secret(secret);
  return field;
}
}  // namespace

LoginScreen::LoginScreen() : Screen("login_screen") {
  shows_table = true;
  covered_right = PANEL_WIDTH;
  auto* side = add(Ui::panel(nullptr, Ui::BG.with_alpha(0.96f), 36));
  side->set_anchors(1, 0, 1, 1);
  side->set_offsets(-PANEL_WIDTH, 0, 0, 0);
  auto* form = side->add(Ui::column(12));
  form->set_align(bx::Box::Align::CENTER);
  form->add(Ui::label("Entra a jugar", 40, Ui::CREAM, Ui::FONT_LOGO));
  _user = add_field(form, "Usuario o correo", false);
  _password = add_field(form, "Contraseña", true);
  _error = form->add(Ui::paragraph("", 17, Ui::CORAL));
  _error->hide();
  _enter = form->add(Ui::button("Entrar", [this] { send(); }, "primary"));
}

void LoginScreen::entered_tree() {
  Screen::entered_tree();
  App::current().table().set_menu_mode(true);
}

void LoginScreen::send() {
  auto fail = [this](const std::string& m) {
    _error->set_text(m);
    _error->set_visible(!m.empty());
  };
  std::string user = _user->text();
  while (!user.empty() && user.front() == ' ') user.erase(user.begin());
  while (!user.empty() && user.back() == ' ') user.pop_back();
  if (user.empty()) return fail("Escribe tu usuario o correo.");
  if (_password->text().empty()) return fail("Escribe tu contraseña.");
  fail("");
  once(_enter, [this] { return sign_in(); });
}

bx::Task<void> LoginScreen::sign_in() {
  ApiResult r = co_await Session::current().login(_user->text(), _password->text(), true);
  if (leaving()) co_return;
  if (r.ok) {
    App::current().home();
    co_return;
  }
  _error->set_text(r.message);
  _error->show();
}

}  // namespace brelvano
