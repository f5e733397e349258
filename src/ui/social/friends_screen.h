#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The friends list, requests and challenges.
class FriendsScreen : public Screen {
 public:
  FriendsScreen();
};

}  // namespace brelvano
