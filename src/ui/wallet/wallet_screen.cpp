#include "ui/wallet/wallet_screen.h"

namespace brelvano {

WalletScreen::WalletScreen() : Screen("wallet_screen") { layout("Billetera"); }

}  // namespace brelvano
