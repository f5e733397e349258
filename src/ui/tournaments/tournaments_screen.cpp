#include "ui/tournaments/tournaments_screen.h"

namespace brelvano {

TournamentsScreen::TournamentsScreen() : Screen("tournaments_screen") { layout("Torneos"); }

}  // namespace brelvano
