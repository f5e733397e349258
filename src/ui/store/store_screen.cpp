/*
 * Fills one area under a row of tabs, either with a shelf of item cards or with a page of past
 * purchases. Entering the tree, changing tab and picking a page go through _load, which clears the
 * area and branches on the tab. Item tabs draw from the session's store record: if it holds items
 * they show at once while _reload refreshes it, otherwise the first answer fills it. _build then
 * narrows the record by kind, adds the filter bar, narrows by category, sorts and lays out the
 * shelf.
 */
#include "ui/store/store_screen.h"

#include <algorithm>

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/option_list.h"
#include "platform/gui/panel_box.h"
#include "ui/history/history_records.h"
#include "ui/history/history_screen.h"
#include "ui/art/item_art.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/store/item_card.h"
#include "ui/store/item_kinds.h"
#include "ui/store/item_screen.h"
#include "ui/store/store_records.h"
#include "ui/ui.h"
#include "ui/wallet/coins_screen.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

constexpr int COLUMNS = 3;

// The result doubles as a tab index, since the tabs are made in ITEM_KINDS order. A key outside
// the table gives 0, the first tab.
int kind_index(std::string_view kind) {
  for (std::size_t i = 0; i < ITEM_KINDS.size(); ++i)
    if (ITEM_KINDS[i].key == kind) return static_cast<int>(i);
  return 0;
}

std::string paid_with(const StorePurchase& p) {
  if (p.currency == "COP") return "dinero real";
  return p.demo ? "monedas DEMO" : "monedas virtuales";
}

std::unique_ptr<bx::Control> purchase_row(const StorePurchase& p) {
  auto row = Ui::row(14);
  auto* texts = Ui::grow(row->add(Ui::column(2)));
  auto* name = texts->add(Ui::label(p.item_name, 22, Ui::CREAM, Ui::FONT_HEAD));
  name->set_ellipsis(true);
  name->set_min_size({10, 0});
  std::string line = Ui::date(p.created_at) + ", pagado con " + paid_with(p);
  if (!p.refunded_at.empty()) line += ". Reembolsado";
  texts->add(Ui::label(std::move(line), 17, Ui::MUTED));
  auto* amount = row->add(Ui::label("-" + Ui::money(p.price, p.currency), 24, Ui::CORAL, Ui::FONT_HEAD));
  amount->set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto panel = Ui::panel(std::move(row), Ui::PANEL, 14);
  panel->set_accessible_name(p.item_name);
  return panel;
}

}  // namespace

std::string StoreScreen::category_label(std::string_view key) {
  for (const Named& c : CATEGORIES)
    if (c.key == key) return std::string(c.text);
  return std::string(HOUSE_CATEGORY);
}

int StoreScreen::rank(std::string_view rarity) {
  for (std::size_t i = 0; i < Ui::RARITY.size(); ++i)
    if (Ui::RARITY[i].key == rarity) return static_cast<int>(i);
  return -1;
}

std::vector<StoreItem> StoreScreen::sorted(std::vector<StoreItem> items) {
  // An item without an id counts as id 0. Given as rank and id, (2, 5), (0, 9), (2, none) becomes
  // (0, 9), (2, none), (2, 5); the stable sort keeps full ties in their incoming order.
  std::stable_sort(items.begin(), items.end(), [](const StoreItem& a, const StoreItem& b) {
    const int ra = rank(a.rarity), rb = rank(b.rarity);
    if (ra != rb) return ra < rb;
    return a.id.value_or(0) < b.id.value_or(0);
  });
  return items;
}

std::unique_ptr<bx::GridBox> StoreScreen::shelf(Screen& screen, const std::vector<StoreItem>& items, Done done,
                                                bool animate, bool owned_view) {
  auto grid = std::make_unique<bx::GridBox>(COLUMNS, 16, 16);
  grid->set_h_flags(bx::SIZE_EXPAND_FILL);
  std::vector<bx::Control*> cards;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Each handler keeps its own copy of the whole list, because _build passes a temporary that is
    // gone before a click. The index belongs to that copy, so the item screen opens on this card's
    // item.
    auto open = [items, i] { App::current().push(std::make_unique<ItemScreen>(items, static_cast<int>(i))); };
    cards.push_back(grid->add(std::make_unique<ItemCard>(screen, items[i], open, done, owned_view)));
  }
  // Seven items leave one in the last row, so (3 - 1) % 3 = 2 blanks follow. The outer modulo
  // turns the 3 that a full row would give into 0.
  const std::size_t empty = (COLUMNS - items.size() % COLUMNS) % COLUMNS;
  for (std::size_t i = 0; i < empty; ++i) {
    auto cell = std::make_unique<bx::Control>();
    cell->set_h_flags(bx::SIZE_EXPAND_FILL);
    cell->set_mouse_filter(bx::MouseFilter::IGNORE);
    grid->add(std::move(cell));
  }
  if (animate) Ui::enter(cards);
  return grid;
}

void StoreScreen::purchases(Screen& screen, bx::Box* box, bx::Box* pager_row, std::int64_t page,
                            std::function<void(std::int64_t)> go) {
  // The answer arrives after this call has returned, so the pager row is held weakly and tested
  // before it is filled.
  bx::Weak<bx::Box> pager(pager_row);
  screen.load_into(box, "/store/purchases?page=" + std::to_string(page), [box, pager, go](const bx::Json& data) {
    const auto list = PagedList<StorePurchase>::from(data);
    if (list.items.empty()) box->add(notice("Todavía no has comprado nada."));
    std::vector<bx::Control*> rows;
    for (const StorePurchase& p : list.items) rows.push_back(box->add(purchase_row(p)));
    Ui::enter(rows);
    if (pager) HistoryScreen::pager(pager.get(), list.page, list.pages, go);
  });
}

StoreScreen::StoreScreen(std::string_view kind) : Screen("store_screen") {
  bx::Box* page = layout("Tienda");
  std::vector<std::string> names;
  for (const ItemKind& k : ITEM_KINDS) names.emplace_back(k.plural);
  // This tab must land at index PURCHASES, so that constant has to change together with the length
  // of ITEM_KINDS.
  names.emplace_back("Mis compras");
  auto tabs = std::make_unique<Tabs>(names);
  _tabs = tabs.get();
  // The starting tab is set before chosen is connected, so it cannot run _load while _area is
  // still null; entered_tree does the first load.
  _tabs->set_index(kind_index(kind));
  _tabs->paint();
  page->add(Tabs::sliding(std::move(tabs)));
  _tabs->chosen.connect(this, [this](int) {
    // Page and scroll start over on a new tab, while _category stays and filters the next kind
    // too.
    _page = 1;
    _scroll->set_scroll({0, 0});
    _load();
  });
  auto area = Ui::column(14);
  _area = area.get();
  _scroll = page->add(Ui::scroll(std::move(area)));
  _scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  _pager = page->add(Ui::row(14));
  _pager->set_h_flags(bx::SIZE_SHRINK_CENTER);
}

int StoreScreen::tab() const { return _tabs->index(); }

void StoreScreen::exited_tree() {
  ItemArt::forget();
  Screen::exited_tree();
}

void StoreScreen::entered_tree() {
  Screen::entered_tree();
  _load();
}

void StoreScreen::resumed() {
  if (tab() < PURCHASES && !Session::current().store().items.empty()) _build(true);
}

void StoreScreen::_load() {
  Ui::clear(_pager);
  Ui::clear(_area);
  if (tab() == PURCHASES) {
    bx::Box* box = _area->add(Ui::column(10));
    purchases(*this, box, _pager, _page, [this](std::int64_t p) {
      _page = p;
      _load();
    });
    return;
  }
  if (!Session::current().store().items.empty()) {
    _build(true);
    bx::spawn(this, _reload());
    return;
  }
  bx::Box* box = _area->add(Ui::column(14));
  load_into(box, "/store", [this](const bx::Json& data) {
    Session::current().set_store(data);
    // The tab may have changed while the request was out. The record is stored either way, and
    // _build reads the tab that is open now.
    if (tab() < PURCHASES) _build(true);
  });
}

bx::Task<void> StoreScreen::_reload() {
  co_await Session::current().refresh_store();
  // After the wait the screen may be leaving or showing purchases, so both are tested before the
  // area is rebuilt. Cards already on show are replaced without the entry animation.
  if (!leaving() && tab() < PURCHASES) _build(false);
}

void StoreScreen::_build(bool animate) {
  Ui::clear(_area);
  // Needs a tab below PURCHASES, since the tab indexes ITEM_KINDS; _load, resumed and _reload
  // check that before calling.
  const std::string_view kind = ITEM_KINDS[static_cast<std::size_t>(tab())].key;
  std::vector<StoreItem> items;
  for (const StoreItem& i : Session::current().store().items)
    if (i.kind == kind) items.push_back(i);
  if (items.empty()) {
    _area->add(notice("Ahora no hay artículos de este tipo a la venta."));
    return;
  }
  // The bar gets the list before the category filter, so it offers what the whole kind has, and it
  // comes before the second empty test so that an empty category can still be left.
  _bar(items);
  if (!_category.empty())
    std::erase_if(items, [this](const StoreItem& i) { return i.category != _category; });
  if (items.empty()) {
    _area->add(notice("No hay artículos de esta categoría aquí."));
    return;
  }
  _area->add(shelf(*this, sorted(std::move(items)), [this] { _build(false); }, animate));
}

void StoreScreen::_bar(const std::vector<StoreItem>& items) {
  auto* bar = _area->add(Ui::row(12));
  auto* list = bar->add(std::make_unique<bx::OptionList>());
  list->set_min_size({250, 52});
  list->set_tooltip("Filtrar por categoría");
  list->add_item(std::string(ALL_CATEGORIES));
  std::vector<std::string> keys = {""};
  for (const Named& c : CATEGORIES) {
    const bool present = std::any_of(items.begin(), items.end(), [&](const StoreItem& i) { return i.category == c.key; });
    // The chosen category stays listed even without items here. With SPORT chosen and just CLASSIC
    // items on the tab, keys is "", CLASSIC, SPORT and entry 2 is selected.
    if (!present && c.key != _category) continue;
    list->add_item(std::string(c.text));
    keys.emplace_back(c.key);
  }
  const auto at = std::find(keys.begin(), keys.end(), _category);
  list->select(at == keys.end() ? 0 : static_cast<int>(at - keys.begin()));
  list->item_selected.connect(this, [this, keys](int i) {
    if (i < 0 || i >= static_cast<int>(keys.size())) return;
    _category = keys[static_cast<std::size_t>(i)];
    _build(false);
  });
  if (Session::current().demo()) {
    auto* note = Ui::grow(bar->add(Ui::paragraph("Modo DEMO: compras con monedas gratuitas. Aquí no se usa dinero real.",
                                                 18, Ui::AMBER)));
    note->set_v_flags(bx::SIZE_SHRINK_CENTER);
    return;
  }
  Ui::grow(bar->add(Ui::spacer()));
  bar->add(Ui::button("Comprar monedas virtuales", [] { App::current().push(std::make_unique<CoinsScreen>(0)); },
                      "primary", "bag"));
  bar->add(Ui::button("Convertir dinero", [] { App::current().push(std::make_unique<CoinsScreen>(1)); },
                      "secondary", "swap"));
}

}  // namespace brelvano
