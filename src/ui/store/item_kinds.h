#pragma once
#include <string>
#include <string_view>

#include "ui/art/item_art.h"

namespace brelvano {

// The item kinds in the store's tab order, with the names a player reads: those of the
// item pictures.
using ItemKind = ItemArt::KindNames;
inline constexpr const auto& ITEM_KINDS = ItemArt::KINDS;

// The kind's row; the first (cues) for a key outside the table.
const ItemKind& item_kind(std::string_view key);

// The text in lower case, accented capitals included (names of rarities, kinds, rounds).
std::string lowered(std::string text);

}  // namespace brelvano
