#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The free rewards and the missions.
class RewardsScreen : public Screen {
 public:
  RewardsScreen();
};

}  // namespace brelvano
