#include "ui/wallet/coins_screen.h"

namespace brelvano {

CoinsScreen::CoinsScreen(int first_tab) : Screen("coins_screen"), tab(first_tab) { layout("Monedas virtuales"); }

}  // namespace brelvano
