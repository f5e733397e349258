#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// Where the player's balances stand and how they got there.
class WalletScreen : public Screen {
 public:
  WalletScreen();
};

}  // namespace brelvano
