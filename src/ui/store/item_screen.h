#pragma once
#include "core/session_records.h"
#include "ui/shell/screen.h"

namespace brelvano {

// One store item in full, with the action to buy or equip it.
class ItemScreen : public Screen {
 public:
  explicit ItemScreen(StoreItem item = {});

  const StoreItem item;
};

}  // namespace brelvano
