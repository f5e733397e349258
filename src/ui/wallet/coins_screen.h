#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The coin packages (tab 0) and the conversion of pesos to coins (tab 1).
class CoinsScreen : public Screen {
 public:
  explicit CoinsScreen(int tab = 0);

  const int tab;
};

}  // namespace brelvano
