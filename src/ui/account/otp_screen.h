#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// Confirming the account's e-mail address with the code sent to it. Back does not leave it.
class OtpScreen : public Screen {
 public:
  OtpScreen();

  bool back() override { return true; }
};

}  // namespace brelvano
