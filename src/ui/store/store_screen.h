#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/session_records.h"
#include "platform/base/task.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
class GridBox;
}  // namespace bx

namespace brelvano {

class SmoothScroll;
class Tabs;

// The store: one tab per item kind, each a filter bar and a shelf of cards sorted by
// rarity, and a last tab, "Mis compras", with the player's past purchases a page at a time.
// Builds from the session's store record at once and again when a reload answers. The tab,
// the page of purchases and the chosen category belong to the screen.
class StoreScreen : public Screen {
 public:
  struct Named {
    std::string_view key;
    std::string_view text;
  };
  // Item categories in the order the filter lists them; any other belongs to "De la casa".
  static constexpr std::array<Named, 10> CATEGORIES{{
      {"CLASSIC", "Clásico"},
      {"PROFESSIONAL", "Profesional"},
      {"PREMIUM", "Premium"},
      {"EXCLUSIVE", "Exclusivo"},
      {"COMPETITION", "Competencia"},
      {"LUXURY", "Lujo"},
      {"MODERN", "Moderno"},
      {"SPORT", "Deportivo"},
      {"URBAN", "Urbano"},
      {"FUTURISTIC", "Futurista"},
  }};
  static constexpr std::string_view HOUSE_CATEGORY = "De la casa";
  static constexpr std::string_view ALL_CATEGORIES = "Todas las categorías";
  // The index of "Mis compras", after the eight kinds.
  static constexpr int PURCHASES = 8;

  // The label of a category key; "De la casa" for a missing or unknown one.
  static std::string category_label(std::string_view key);
  // Rarity rank 0 to 5, -1 for a rarity outside the table (it sorts first).
  static int rank(std::string_view rarity);
  // A kind tab's items in shelf order: rarity rank, then id, lowest first.
  static std::vector<StoreItem> sorted(std::vector<StoreItem> items);

  // Opens on that kind's tab ("CUE" for a kind outside the tabs).
  explicit StoreScreen(std::string_view kind = "CUE");

  // A grid of three columns of cards in the list's order, 16 px apart, the last row filled
  // with empty cells; a card opens the item screen on the whole list at its place.
  // `animate` fades the cards in one after another.
  using Done = std::function<void()>;
  static std::unique_ptr<bx::GridBox> shelf(Screen& screen, const std::vector<StoreItem>& items, Done done,
                                            bool animate = true, bool owned_view = false);
  // Fills `box` with one page of the player's purchases and `pager_row` with the pager; `go`
  // gets the page the player picks.
  static void purchases(Screen& screen, bx::Box* box, bx::Box* pager_row, std::int64_t page,
                        std::function<void(std::int64_t)> go);

  int tab() const;
  std::int64_t page() const { return _page; }
  const std::string& category() const { return _category; }

  void resumed() override;

 protected:
  void entered_tree() override;
  // Empties the item pictures' snapshot cache: it never outlives the browsing.
  void exited_tree() override;

 private:
  void _load();
  void _build(bool animate);
  void _bar(const std::vector<StoreItem>& items);
  bx::Task<void> _reload();

  Tabs* _tabs = nullptr;
  SmoothScroll* _scroll = nullptr;
  bx::Box* _area = nullptr;
  bx::Box* _pager = nullptr;
  std::int64_t _page = 1;
  std::string _category;  // "" for every category
};

}  // namespace brelvano
