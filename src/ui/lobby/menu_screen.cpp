#include "ui/lobby/menu_screen.h"

#include "core/session.h"
#include "game/view/table_view.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

namespace brelvano {

MenuScreen::MenuScreen() : Screen("menu_screen") {
  shows_table = true;
  auto* page = make<bx::MarginBox>(bx::vec4(36, 18, 36, 18));
  page->set_preset(bx::Preset::FULL_RECT);
  page->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* column = page->add(Ui::column(4));
  column->set_mouse_filter(bx::MouseFilter::IGNORE);
  column->add(Ui::label("Inicio", 42, Ui::CREAM, Ui::FONT_LOGO));
  _name = column->add(Ui::label(Session::current().user().username, 24, Ui::MUTED, Ui::FONT_BOLD));
  Session::current().user_changed.connect(this, [this] { _name->set_text(Session::current().user().username); });
}

void MenuScreen::entered_tree() {
  Screen::entered_tree();
  App& app = App::current();
  app.table().set_menu_mode(true);
  Session& s = Session::current();
  bx::spawn(this, s.refresh_user());
  bx::spawn(this, s.refresh_store());
  bx::spawn(this, app.refresh_tournament());
}

void MenuScreen::resumed() { bx::spawn(this, App::current().refresh_tournament()); }

}  // namespace brelvano
