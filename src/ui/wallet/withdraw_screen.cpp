#include "ui/wallet/withdraw_screen.h"

#include "net/api.h"

namespace brelvano {

WithdrawScreen::WithdrawScreen() : Screen("withdraw_screen") { layout("Retirar"); }

bx::Task<void> WithdrawScreen::updated() {
  ++_updates;
  co_await Api::current().fetch("/payout");
}

}  // namespace brelvano
