#include "ui/store/item_kinds.h"

namespace brelvano {

const ItemKind& item_kind(std::string_view key) {
  for (const ItemKind& k : ITEM_KINDS)
    if (k.key == key) return k;
  return ITEM_KINDS[0];
}

}  // namespace brelvano
