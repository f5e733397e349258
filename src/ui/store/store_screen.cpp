#include "ui/store/store_screen.h"

namespace brelvano {

StoreScreen::StoreScreen() : Screen("store_screen") { layout("Tienda"); }

}  // namespace brelvano
