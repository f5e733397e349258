#include "ui/rewards/rewards_screen.h"

namespace brelvano {

RewardsScreen::RewardsScreen() : Screen("rewards_screen") { layout("Recompensas"); }

}  // namespace brelvano
