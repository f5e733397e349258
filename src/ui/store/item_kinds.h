#pragma once
#include <array>
#include <string>
#include <string_view>

namespace brelvano {

// The item kinds in the store's tab order, with the names a player reads.
struct ItemKind {
  std::string_view key;
  std::string_view singular;
  std::string_view plural;
};

inline constexpr std::array<ItemKind, 8> ITEM_KINDS = {{{"CUE", "Taco", "Tacos"},
                                                        {"TABLE", "Mesa", "Mesas"},
                                                        {"BALLS", "Bolas", "Bolas"},
                                                        {"EFFECT", "Efecto", "Efectos"},
                                                        {"AVATAR", "Avatar", "Avatares"},
                                                        {"FRAME", "Marco de perfil", "Marcos"},
                                                        {"BACKGROUND", "Fondo de perfil", "Fondos"},
                                                        {"ROOM", "Ambiente", "Ambientes"}}};

// The kind's row; the first (cues) for a key outside the table.
const ItemKind& item_kind(std::string_view key);

// The text in lower case, accented capitals included (names of rarities, kinds, rounds).
std::string lowered(std::string text);

}  // namespace brelvano
