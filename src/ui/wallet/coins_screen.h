#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The coin packages and the conversion of pesos to coins.
class CoinsScreen : public Screen {
 public:
  CoinsScreen();
};

}  // namespace brelvano
