#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// Adding pesos to the wallet through an outside payment page.
class DepositScreen : public Screen {
 public:
  DepositScreen();
};

}  // namespace brelvano
