#include "ui/wallet/deposit_screen.h"

namespace brelvano {

DepositScreen::DepositScreen() : Screen("deposit_screen") { layout("Recargar"); }

}  // namespace brelvano
