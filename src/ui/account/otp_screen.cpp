#include "ui/account/otp_screen.h"

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "ui/ui.h"

namespace brelvano {

OtpScreen::OtpScreen() : Screen("otp_screen") {
  shows_table = true;
  bx::Box* content = layout("Confirma tu correo", false);
  auto* out = content->add(Ui::button("Cerrar sesión", {}, "quiet"));
  out->pressed.connect(this, [this] { bx::spawn(this, Session::current().logout()); });
}

}  // namespace brelvano
