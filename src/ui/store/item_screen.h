#pragma once
#include "platform/io/json.h"
#include "ui/shell/screen.h"

namespace brelvano {

// One store item in full, with the action to buy or equip it.
class ItemScreen : public Screen {
 public:
  explicit ItemScreen(bx::Json item = bx::Json::object());
};

}  // namespace brelvano
