#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session_records.h"
#include "platform/base/task.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
}

namespace brelvano {

class SmoothScroll;
class Tabs;

// What the player owns of each kind and what is still missing, the house items included,
// with a filter shared by every inventory screen for the run. Missing items can be bought
// from here; owned ones worn.
class InventoryScreen : public Screen {
 public:
  struct House {
    std::string_view kind;
    std::string_view name;
  };
  // The kinds a player has without buying anything, with their house item's name.
  static constexpr std::array<House, 5> HOUSE{{
      {"CUE", "Taco de la casa"},
      {"TABLE", "Mesa según la sala"},
      {"BALLS", "Resina clásica"},
      {"EFFECT", "Destello de la casa"},
      {"ROOM", "Ambiente según la mesa"},
  }};
  static constexpr std::array<std::string_view, 3> FILTERS = {"Todo", "Adquiridos", "Por conseguir"};

  // The ownership filter (0 "Todo", 1 "Adquiridos", 2 "Por conseguir"), kept for the run.
  inline static int filter = 0;

  // The house item of a kind, worn exactly when the catalogue has no worn item of that kind;
  // none for a kind without one.
  static std::optional<StoreItem> house(std::string_view kind, const StoreCatalog& store);

  // A kind's shelf under a filter: the owned ones (the house item first, then the worn one
  // first of all) and the missing ones by coin price, and the counts of owned and all store
  // items of the kind (the house item counts in neither).
  struct Shelf {
    std::vector<StoreItem> items;
    int owned = 0;
    int total = 0;
  };
  static Shelf list(const StoreCatalog& store, std::string_view kind, int filter);

  explicit InventoryScreen(std::string_view kind = "CUE");

  int tab() const;
  void resumed() override;

 protected:
  void entered_tree() override;
  // Empties the item pictures' snapshot cache: it never outlives the browsing.
  void exited_tree() override;

 private:
  void _build(bool animate);
  bx::Task<void> _reload();

  Tabs* _tabs = nullptr;
  SmoothScroll* _scroll = nullptr;
  bx::Box* _area = nullptr;
};

}  // namespace brelvano
