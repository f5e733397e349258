#include "ui/store/inventory_screen.h"

namespace brelvano {

InventoryScreen::InventoryScreen() : Screen("inventory_screen") { layout("Inventario"); }

}  // namespace brelvano
