/*
 * Looks up an item kind by its key and lowers Spanish text without relying on the locale.
 */
#include "ui/store/item_kinds.h"

#include <utility>

namespace brelvano {

const ItemKind& item_kind(std::string_view key) {
  for (const ItemKind& k : ITEM_KINDS)
    if (k.key == key) return k;
  return ITEM_KINDS[0];
}

std::string lowered(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> ACCENTED[] = {
      {"\xc3\x81", "\xc3\xa1"}, {"\xc3\x89", "\xc3\xa9"}, {"\xc3\x8d", "\xc3\xad"},
      {"\xc3\x93", "\xc3\xb3"}, {"\xc3\x9a", "\xc3\xba"}};
  // Each replacement has the length of what it replaces and no longer matches, so the search can
  // resume at the same position. The loop below touches only A to Z and leaves other multi-byte
  // letters alone.
  for (const auto& [upper, lower] : ACCENTED)
    for (std::size_t at = text.find(upper); at != std::string::npos; at = text.find(upper, at))
      text.replace(at, upper.size(), lower);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace brelvano
