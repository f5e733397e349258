/*
 * Shows one item kind at a time as a filtered shelf built from the session's catalogue. Entering
 * the tree either loads the catalogue or draws the one at hand and refreshes it behind; every path
 * ends in _build(), which empties _area and makes its contents again from the session, the open
 * tab and the shared filter. Because nothing is patched in place, a change to the catalogue shows
 * only after another _build(). The static house() and list() do the selection without touching any
 * control.
 */
#include "ui/store/inventory_screen.h"

#include <algorithm>

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "ui/art/item_art.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/store/item_kinds.h"
#include "ui/store/store_screen.h"
#include "ui/ui.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

int kind_index(std::string_view kind) {
  for (std::size_t i = 0; i < ITEM_KINDS.size(); ++i)
    if (ITEM_KINDS[i].key == kind) return static_cast<int>(i);
  // An unknown kind opens the first tab.
  return 0;
}

}  // namespace

std::optional<StoreItem> InventoryScreen::house(std::string_view kind, const StoreCatalog& store) {
  for (const House& h : HOUSE) {
    if (h.kind != kind) continue;
    StoreItem item;
    item.kind = std::string(kind);
    item.name = std::string(h.name);
    item.description = "Viene con el juego.";
    item.rarity = "COMMON";
    item.owned = true;
    // The house item counts as worn when no catalogue item of the kind is, so an empty catalogue
    // gives a worn house item.
    item.equipped = std::none_of(store.items.begin(), store.items.end(),
                                 [&](const StoreItem& i) { return i.kind == kind && i.equipped; });
    return item;
  }
  return std::nullopt;
}

// Example: cues A (owned), B (owned, worn), C at 500 coins and D at 200. With filter 0 the shelf
// is B, house, A, D, C, with owned 2 and total 4; filter 1 stops after A, and filter 2 gives D, C.
// The counts are the same under each filter.
InventoryScreen::Shelf InventoryScreen::list(const StoreCatalog& store, std::string_view kind, int filter) {
  Shelf shelf;
  std::vector<StoreItem> mine, missing;
  for (const StoreItem& i : store.items) {
    if (i.kind != kind) continue;
    ++shelf.total;
    if (i.owned) {
      ++shelf.owned;
      mine.push_back(i);
    } else {
      missing.push_back(i);
    }
  }
  // The house item goes in after the counting, which keeps it out of both figures, and before the
  // partition, so a worn item can still pass it.
  if (auto h = house(kind, store)) mine.insert(mine.begin(), *h);
  std::stable_partition(mine.begin(), mine.end(), [](const StoreItem& i) { return i.equipped; });
  // An item without a coin price sorts as 0, ahead of the priced ones; equal prices keep the
  // catalogue's order.
  std::stable_sort(missing.begin(), missing.end(), [](const StoreItem& a, const StoreItem& b) {
    return a.price_coins.value_or(0) < b.price_coins.value_or(0);
  });
  if (filter != 2) shelf.items = mine;
  if (filter != 1) shelf.items.insert(shelf.items.end(), missing.begin(), missing.end());
  return shelf;
}

InventoryScreen::InventoryScreen(std::string_view kind) : Screen("inventory_screen") {
  bx::Box* page = layout("Inventario");
  std::vector<std::string> names;
  for (const ItemKind& k : ITEM_KINDS) names.emplace_back(k.plural);
  auto tabs = std::make_unique<Tabs>(names);
  // The raw pointer is taken before the ownership moves to the page; _area below is kept the same
  // way.
  _tabs = tabs.get();
  // The index is set before the handler is connected, so the initial choice cannot reach _build()
  // while _scroll and _area are still null.
  _tabs->set_index(kind_index(kind));
  _tabs->paint();
  page->add(Tabs::sliding(std::move(tabs)));
  _tabs->chosen.connect(this, [this](int) {
    _scroll->set_scroll({0, 0});
    _build(true);
  });
  auto area = Ui::column(14);
  _area = area.get();
  _scroll = page->add(Ui::scroll(std::move(area)));
  _scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
}

int InventoryScreen::tab() const { return _tabs->index(); }

void InventoryScreen::exited_tree() {
  ItemArt::forget();
  Screen::exited_tree();
}

void InventoryScreen::entered_tree() {
  Screen::entered_tree();
  // The test is on the whole catalogue, not on the open kind: a kind with no items still draws at
  // once when others are known.
  if (Session::current().store().items.empty()) {
    Ui::clear(_area);
    bx::Box* box = _area->add(Ui::column(14));
    load_into(box, "/store", [this](const bx::Json& data) {
      Session::current().set_store(data);
      _build(true);
    });
    return;
  }
  _build(true);
  bx::spawn(this, _reload());
}

void InventoryScreen::resumed() {
  // Draws again on return, since a screen opened from here may have changed the catalogue or the
  // shared filter. With an empty catalogue it does nothing, which leaves the loading box of
  // entered_tree() in place.
  if (!Session::current().store().items.empty()) _build(false);
}

bx::Task<void> InventoryScreen::_reload() {
  co_await Session::current().refresh_store();
  // The screen may have begun to leave during the wait, so that is checked before its controls are
  // touched.
  if (!leaving()) _build(false);
}

void InventoryScreen::_build(bool animate) {
  Ui::clear(_area);
  const ItemKind& kind = ITEM_KINDS[static_cast<std::size_t>(tab())];
  const Shelf shelf = list(Session::current().store(), kind.key, filter);

  auto* bar = _area->add(Ui::row(12));
  auto filters = std::make_unique<Tabs>(std::vector<std::string>(FILTERS.begin(), FILTERS.end()));
  filters->set_index(filter);
  filters->paint();
  auto* chosen = bar->add(std::move(filters));
  chosen->chosen.connect(this, [this](int i) {
    // The filter is static, so the choice also holds for inventory screens opened later.
    filter = i;
    _build(false);
  });
  auto* count = Ui::grow(bar->add(Ui::label(
      "Tienes " + std::to_string(shelf.owned) + " de " + std::to_string(shelf.total), 19, Ui::MUTED)));
  count->set_align(bx::HAlign::RIGHT);
  count->set_v_flags(bx::SIZE_SHRINK_CENTER);

  if (!shelf.items.empty()) {
    _area->add(StoreScreen::shelf(*this, shelf.items, [this] { _build(false); }, animate, true));
    return;
  }
  // A kind with a house item is never empty under filters 0 and 1, so the second message is for
  // kinds without one.
  _area->add(notice(filter == 2 ? "Ya tienes toda esta colección."
                                : "Todavía no tienes " + lowered(std::string(kind.plural)) + " en tu colección."));
  // The handler keeps its own copy of the key, as it runs long after this call has returned.
  const std::string key(kind.key);
  auto* go = _area->add(Ui::button("Ver en la tienda", [key] { App::current().push(std::make_unique<StoreScreen>(key)); },
                                   "primary", "store"));
  go->set_h_flags(bx::SIZE_SHRINK_CENTER);
}

}  // namespace brelvano
