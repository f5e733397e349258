#include "ui/profile/profile_screen.h"

namespace brelvano {

ProfileScreen::ProfileScreen() : Screen("profile_screen") { layout("Perfil"); }

}  // namespace brelvano
