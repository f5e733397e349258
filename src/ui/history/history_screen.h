#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The games, purchases and movements of the player.
class HistoryScreen : public Screen {
 public:
  HistoryScreen();
};

}  // namespace brelvano
