#include "ui/wallet/coins_screen.h"

namespace brelvano {

CoinsScreen::CoinsScreen() : Screen("coins_screen") { layout("Monedas virtuales"); }

}  // namespace brelvano
