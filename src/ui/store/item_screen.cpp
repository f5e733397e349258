#include "ui/store/item_screen.h"

namespace brelvano {

ItemScreen::ItemScreen(StoreItem shown) : Screen("item_screen"), item(std::move(shown)) { layout("Tienda"); }

}  // namespace brelvano
