#include "ui/match/waiting_screen.h"

#include "ui/shell/app.h"

namespace brelvano {

WaitingScreen::WaitingScreen(TableJoined seat) : Screen("waiting_screen"), _seat(std::move(seat)) {
  shows_table = true;
  layout("Buscando rival", false);
}

}  // namespace brelvano
