#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The store of cosmetic items.
class StoreScreen : public Screen {
 public:
  StoreScreen();
};

}  // namespace brelvano
