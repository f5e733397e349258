#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The player's profile and account.
class ProfileScreen : public Screen {
 public:
  ProfileScreen();
};

}  // namespace brelvano
