/*
 * Builds a centred logo, status line and retry button, then runs a coroutine that picks the next
 * screen from the outcome of resuming the session. Entering the tree and pressing the button both
 * go through start(), so each attempt first resets the widgets. An outcome other than "ok" or
 * "expired" keeps this screen up with the button showing.
 */
#include "ui/shell/boot_screen.h"

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/center_box.h"
#include "platform/gui/label.h"
#include "ui/account/login_screen.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/logo_mark.h"

namespace brelvano {

BootScreen::BootScreen() : Screen("boot_screen") {
  auto* centre = make<bx::CenterBox>();
  centre->set_preset(bx::Preset::FULL_RECT);
  centre->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* column = centre->add(Ui::column(20));
  column->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* logo = column->add(std::make_unique<LogoMark>(96));
  logo->set_h_flags(bx::SIZE_SHRINK_CENTER);
  _status = column->add(Ui::label(CONNECTING, 22, Ui::MUTED));
  _status->set_align(bx::HAlign::CENTER);
  _retry = column->add(Ui::button("Reintentar", [this] { start(); }, "primary", "refresh"));
  _retry->set_h_flags(bx::SIZE_SHRINK_CENTER);
  _retry->hide();
}

void BootScreen::entered_tree() {
  Screen::entered_tree();
  // The screen is passed as a parameter, not captured: a coroutine keeps its parameters in its
  // frame, while captures would die with the temporary lambda at the first suspension.
  bx::spawn(this, [](BootScreen* self) -> bx::Task<void> {
    co_await bx::next_frame();
    self->start();
  }(this));
}

void BootScreen::start() { bx::spawn(this, boot()); }

bx::Task<void> BootScreen::boot() {
  _retry->hide();
  _status->set_text(CONNECTING);
  Session& session = Session::current();
  if (!session.is_open()) {
    App::current().go(std::make_unique<LoginScreen>());
    co_return;
  }
  const std::string outcome = co_await session.resume();
  // The session may have ended on the way, and the shell replaced this screen already.
  if (leaving()) co_return;
  if (outcome == "ok") {
    App::current().home();
  } else if (outcome == "expired") {
    // go() frees this screen only at the frame's end, and toasts belong to App, so the message
    // outlasts the switch.
    App::current().go(std::make_unique<LoginScreen>());
    App::current().toast(Session::EXPIRED);
  } else {
    _status->set_text(OFFLINE);
    _retry->show();
  }
}

}  // namespace brelvano
