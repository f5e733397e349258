#pragma once
#include "platform/base/task.h"
#include "ui/shell/screen.h"

namespace brelvano {

// Withdrawals of pesos: the options and the list of the player's withdrawals.
class WithdrawScreen : public Screen {
 public:
  WithdrawScreen();

  // Fetches the list again; the shell calls it on every payout update while this is on top.
  bx::Task<void> updated();
  int updates() const { return _updates; }

 private:
  int _updates = 0;
};

}  // namespace brelvano
