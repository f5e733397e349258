#include "ui/social/friends_screen.h"

namespace brelvano {

FriendsScreen::FriendsScreen() : Screen("friends_screen") { layout("Amigos"); }

}  // namespace brelvano
