#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The items the player owns, to equip.
class InventoryScreen : public Screen {
 public:
  InventoryScreen();
};

}  // namespace brelvano
