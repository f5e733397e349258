#include "ui/store/item_screen.h"

#include "core/session_records.h"

namespace brelvano {

ItemScreen::ItemScreen(bx::Json item) : Screen("item_screen") {
  const std::string name = item.is_object() && item.contains("name") ? json_text(item["name"]) : std::string();
  layout(name.empty() ? "Tienda" : name);
}

}  // namespace brelvano
