/*
 * Runs the stake browser on the table list that App holds. List, wallet, user and connection
 * signals, filter changes and resuming lead to build(), which refreshes the tabs, filters the list
 * with shown(), reuses cards by stake id and ends in select() and show_detail(). The main button
 * starts join(), which checks the entry rules again, asks for confirmation, sends the request and
 * sets a lock that process() counts down. The static `filters` outlives the screen, so a new
 * browser opens with the earlier choices.
 */
#include "ui/lobby/tables_screen.h"

#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "core/sfx.h"
#include "game/rooms.h"
#include "game/table_designs.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/option_list.h"
#include "platform/gui/panel_box.h"
#include "ui/lobby/duel_card.h"
#include "ui/lobby/stand_picture.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/refresh_button.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

TablesScreen::Filters TablesScreen::filters;

namespace {

constexpr const char* GAME_TABLE = "/game-table";

// Only exactly 1 takes the singular, so an empty count reads "0 salas".
std::string counted(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "7.5" stays, "10.0" becomes "10".
std::string percent(double value) {
  if (std::fabs(value - std::round(value)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(value)));
  // std::to_string writes six decimals, so 7.5 starts as "7.500000" and the loop strips it to
  // "7.5".
  std::string s = std::to_string(value);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // A value such as 10.0000001 is too far from 10 for the whole-number test, yet prints as
  // "10.000000"; stripping the zeros leaves "10.", and this drops the point.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Copied into a string of its own because the Stake it is read from is a temporary that ends with
// this statement.
std::string kind_of(const TableStake& t) { return std::string(ModalityTag::kind(t.stake())); }

// A plain picture of the stake's table, fitted into its own rectangle.
class TablePicture : public bx::Control {
 public:
  TablePicture(bx::Color tone, std::string design) : _tone(tone), _design(std::move(design)) {
    set_min_size({0, 84});
    set_h_flags(bx::SIZE_EXPAND_FILL);
    set_mouse_filter(bx::MouseFilter::IGNORE);
  }
  void draw(bx::Canvas& canvas) override {
    StandPicture::paint(canvas, {{0, 0}, size()}, StandPicture::Kind::TABLE, _tone, 1.0f, _design);
  }

 private:
  bx::Color _tone;
  std::string _design;
};

}  // namespace

// ---- the entry rules ----

std::string TablesScreen::blocked_reason(const TableStake& t) {
  // The first rule that fails gives the text, so the order decides what the player reads: a full
  // stake asking for level 5 says "Sala llena" to a level 3 player. The balance is tested last, so
  // a shortage appears only when nothing else stands in the way.
  const Session& s = Session::current();
  if (t.pesos() && !s.real_money()) return "No disponible en modo DEMO";
  if (!t.available) {
    if (t.locked_reason == "FULL") return "Sala llena";
    if (t.locked_reason == "NOT_OPEN") return "Abre el " + Ui::date(bx::Json(t.opens_at));
    return "No disponible";
  }
  if (s.user().level < t.min_level) return "Desde nivel " + std::to_string(t.min_level);
  if (s.user().games_played < t.min_games) return "Pide " + std::to_string(t.min_games) + " partidas jugadas";
  return ModalityTag::shortage(t.stake());
}

std::string TablesScreen::category_name(const TableStake& t) {
  for (const Named& c : CATEGORIES)
    if (c.key == t.category) return std::string(c.text);
  return "Salas";
}

std::string TablesScreen::entry_reason(const TournamentDetail& room) {
  const Session& s = Session::current();
  if (room.currency == "COP" && !s.real_money()) return "No disponible en modo DEMO";
  // An id of 0 means no current tournament. Being in this same room passes the test, so only a
  // different tournament blocks entry here.
  const TournamentDetail& mine = App::current().tournament();
  if (mine.id != 0 && mine.id != room.id) return "Ya estás en " + mine.name + " de " + mine.category_name;
  if (s.user().level < room.min_level) return "Desde nivel " + std::to_string(room.min_level);
  return ModalityTag::shortage(room.stake());
}

std::vector<TableStake> TablesScreen::shown(const std::vector<TableStake>& tables, const Filters& f) {
  // The clamp keeps the lookup inside RANGES: an index of -1 reads the first range and 9 reads the
  // last.
  const Range& range = RANGES[static_cast<size_t>(std::clamp(f.range, 0, static_cast<int>(RANGES.size()) - 1))];
  std::vector<TableStake> out;
  // One pass over the tables per modality is what groups the result without sorting. A stake whose
  // kind is not in MODALITIES matches no pass and is left out.
  for (const Named& m : MODALITIES) {
    if (!f.modality.empty() && f.modality != m.key) continue;
    for (const TableStake& t : tables) {
      if (kind_of(t) != m.key) continue;
      if (!f.category.empty() && t.category != f.category) continue;
      // Both bounds are inclusive, so 500 belongs to "Hasta 500" and 501 to the next range. A
      // stake with amount 0 passes only the first two ranges, whose low is 0.
      if (t.amount < range.low || (range.high != 0 && t.amount > range.high)) continue;
      // Uses the full entry rules, so this filter depends on the player's level, games and balance
      // as well as on the tables. That is why wallet and user changes must rebuild the grid.
      if (f.only_open && !blocked_reason(t).empty()) continue;
      out.push_back(t);
    }
  }
  return out;
}

// ---- the screen ----

TablesScreen::TablesScreen() : Screen("tables_screen") {
  bx::Box* page = layout("Uno contra uno");
  _tab_holder = page->add(Ui::column(0));

  auto* bar = page->add(Ui::row(12));
  _categories = bar->add(std::make_unique<bx::OptionList>());
  _categories->set_min_size({210, 50});
  _categories->set_tooltip("Filtrar por categoría");
  _categories->item_selected.connect(this, [this](int i) {
    // The list's entries and _category_keys share their indices; the check keeps an out-of-range
    // index, such as one for no selection, away from the vector.
    if (i < 0 || i >= static_cast<int>(_category_keys.size())) return;
    filters.category = _category_keys[static_cast<size_t>(i)];
    _grid_scroll->set_scroll({0, 0});
    build();
  });
  _ranges = bar->add(std::make_unique<bx::OptionList>());
  _ranges->set_min_size({210, 50});
  _ranges->set_tooltip("Filtrar por valor de entrada");
  for (const Range& r : RANGES) _ranges->add_item(std::string(r.text));
  // Selected before the handler is connected, so restoring the kept range cannot start build()
  // while the constructor is still making the widgets it uses.
  _ranges->select(std::clamp(filters.range, 0, static_cast<int>(RANGES.size()) - 1));
  _ranges->item_selected.connect(this, [this](int i) {
    filters.range = i;
    build();
  });
  _open = bar->add(std::make_unique<SwitchRow>("Solo donde puedo entrar", filters.only_open));
  _open->set_min_size({310, 50});
  _open->switched.connect(this, [this](bool on) {
    filters.only_open = on;
    build();
  });
  _count = Ui::grow(bar->add(Ui::label("", 19, Ui::MUTED)));
  _count->set_align(bx::HAlign::RIGHT);
  // Held weakly because the button's task may run after the screen has gone; the refresh then ends
  // as true, with no failure to report.
  bx::Weak<TablesScreen> self(this);
  bar->add(std::make_unique<RefreshButton>(
      [self]() -> bx::Task<bool> {
        if (!self) co_return true;
        co_return co_await self->ask();
      },
      "Actualizar disponibilidad", "No se pudo actualizar la disponibilidad."));

  _notice = page->add(notice(""));
  _notice->hide();

  _body = page->add(Ui::row(16));
  _body->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto grid = std::make_unique<bx::GridBox>(2, 12, 12);
  grid->set_h_flags(bx::SIZE_EXPAND_FILL);
  // Taken before the move: ownership goes to the scroll, and _grid only points at the grid from
  // then on.
  _grid = grid.get();
  _grid_scroll = Ui::grow(_body->add(Ui::scroll(std::move(grid))), 2.0f);
  _grid_scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  // The column count depends on the width the scroll really gets, so it is worked out again at
  // each resize.
  _grid_scroll->resized.connect(this, [this] { arrange_grid(); });

  auto side = Ui::column(12);
  bx::Box* side_raw = side.get();
  auto* panel = _body->add(Ui::panel(std::move(side)));
  panel->set_min_size({SIDE, 0});
  Ui::grow(panel, 1.0f);
  panel->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto detail = Ui::column(10);
  _detail = detail.get();
  auto* detail_scroll = side_raw->add(Ui::scroll(std::move(detail)));
  detail_scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  // Placed beside the scroll, not inside it, so the entry button stays in view however long the
  // detail grows.
  _actions = side_raw->add(Ui::column(8));
}

TablesScreen::~TablesScreen() = default;

void TablesScreen::entered_tree() {
  Screen::entered_tree();
  App& app = App::current();
  Session& s = Session::current();
  Realtime& rt = Realtime::current();
  app.tables_changed.connect(this, [this] {
    // ask() polls this flag to learn that a list has arrived, whether it was requested or not.
    _tables_came = true;
    build();
  });
  s.wallet_changed.connect(this, [this] { build(); });
  s.user_changed.connect(this, [this] { build(); });
  rt.received.connect(this, [this](const std::string& ns, const std::string& event, const nlohmann::json&) {
    // An error while a join is pending frees the button at once instead of waiting for the
    // countdown. With no join pending there is nothing to undo.
    if (ns == GAME_TABLE && event == "error" && _joining > 0) end_lock();
  });
  rt.ready_changed.connect(this, [this](bool online) {
    // A join sent over the previous connection is not waited for any longer, so the lock goes in
    // both directions of the change; coming online also asks for a new list.
    _joining = 0;
    set_process(false);
    if (online) Realtime::current().send(GAME_TABLE, "tables:list");
    build();
  });
  rt.send(GAME_TABLE, "tables:list");
  // Shows whatever list App already holds while the request is on its way.
  build();
}

void TablesScreen::resumed() {
  // Coming back to this screen ends any join still pending, and the list is requested again
  // because it may have changed meanwhile.
  _joining = 0;
  set_process(false);
  Realtime::current().send(GAME_TABLE, "tables:list");
  build();
}

void TablesScreen::process(double dt) {
  if (_joining <= 0) return;
  // JOIN_LOCK is 6.0, so with a dt of 0.016 the lock lasts about 375 calls; after that the button
  // returns even if no answer came.
  _joining -= dt;
  if (_joining <= 0) end_lock();
}

void TablesScreen::end_lock() {
  _joining = 0;
  set_process(false);
  // Only the detail's button depends on the lock, so the grid does not need a build().
  show_detail();
}

const TableStake* TablesScreen::find(std::int64_t stake_id) const {
  // Searches the whole list, not the filtered one, so a selection hidden by a filter is still
  // found. The pointer leads into App's own list and must not be kept past a change of it; callers
  // copy the stake.
  for (const TableStake& t : App::current().tables())
    if (t.stake_id == stake_id) return &t;
  return nullptr;
}

DuelCard* TablesScreen::card(std::int64_t stake_id) const {
  auto it = _cards.find(stake_id);
  return it == _cards.end() ? nullptr : it->second;
}

void TablesScreen::build_tabs() {
  const auto& tables = App::current().tables();
  // The empty key is the "all" entry and always comes first; a modality gets a tab only while some
  // table has it.
  std::vector<std::string> tab_keys{""};
  for (const Named& m : MODALITIES)
    if (std::any_of(tables.begin(), tables.end(), [&](const TableStake& t) { return kind_of(t) == m.key; }))
      tab_keys.emplace_back(m.key);
  // When the chosen modality has lost its last table its tab disappears, so the filter falls back
  // to all; otherwise the grid would be empty with no tab showing why.
  if (std::find(tab_keys.begin(), tab_keys.end(), filters.modality) == tab_keys.end()) filters.modality = "";

  std::vector<std::string> category_keys{""};
  // Unlike a modality, the chosen category stays listed even when no table has it, so the active
  // filter remains visible and the player can change it.
  for (const Named& c : CATEGORIES)
    if (c.key == filters.category ||
        std::any_of(tables.begin(), tables.end(), [&](const TableStake& t) { return t.category == c.key; }))
      category_keys.emplace_back(c.key);

  // Refilled only when the keys differ, so ordinary list updates leave the widget alone. The first
  // call always fills it, since _category_keys starts empty and the new keys hold at least "".
  if (category_keys != _category_keys) {
    _category_keys = category_keys;
    _categories->clear_items();
    int at = 0;
    for (size_t i = 0; i < _category_keys.size(); ++i) {
      const std::string& key = _category_keys[i];
      std::string text = "Toda categoría";
      for (const Named& c : CATEGORIES)
        if (c.key == key) text = c.text;
      _categories->add_item(text);
      if (key == filters.category) at = static_cast<int>(i);
    }
    _categories->select(at);
  }

  if (tab_keys != _tab_keys) {
    // Stored before the new Tabs exist, because the handler below turns a tab's index into a key
    // through this vector.
    _tab_keys = tab_keys;
    std::vector<std::string> names;
    int at = 0;
    for (size_t i = 0; i < _tab_keys.size(); ++i) {
      std::string text = "Todas";
      for (const Named& m : MODALITIES)
        if (m.key == _tab_keys[i]) text = m.text;
      names.push_back(text);
      if (_tab_keys[i] == filters.modality) at = static_cast<int>(i);
    }
    Ui::clear(_tab_holder);
    auto tabs = std::make_unique<Tabs>(names);
    _tabs = tabs.get();
    // The index is set before `chosen` is connected, so restoring the tab does not run the
    // handler.
    _tabs->set_index(at);
    _tabs->paint();
    _tabs->chosen.connect(this, [this](int i) {
      if (i < 0 || i >= static_cast<int>(_tab_keys.size())) return;
      filters.modality = _tab_keys[static_cast<size_t>(i)];
      _grid_scroll->set_scroll({0, 0});
      // The tab keys come from the tables, not from the choice, so with the same tables this
      // build() keeps the Tabs whose signal is still running.
      build();
    });
    _tab_holder->add(Tabs::sliding(std::move(tabs)));
  }
}

void TablesScreen::build() {
  const auto& tables = App::current().tables();
  if (tables.empty()) {
    _body->hide();
    _notice->set_text(Realtime::current().online() ? "Cargando las salas…"
                                                   : "Sin conexión. Las salas aparecerán al reconectar.");
    _notice->show();
    // _cards and _order hold plain pointers, so both are emptied as soon as their cards are queued
    // to go.
    for (auto& [id, c] : _cards) c->queue_free();
    _cards.clear();
    _order.clear();
    // filters.last_table is left as it was, so when the list returns the same stake is chosen
    // again if it is shown.
    _selected = 0;
    _count->set_text("");
    return;
  }
  // Must run before shown(), because it may reset filters.modality.
  build_tabs();
  const std::vector<TableStake> list = shown(tables, filters);
  // Counts the server's `available` flag, not the entry rules: a stake that only asks for a higher
  // level still counts as available.
  const auto open = std::count_if(list.begin(), list.end(), [](const TableStake& t) { return t.available; });
  _count->set_text(counted(static_cast<std::int64_t>(list.size()), "sala", "salas") + ", " +
                   counted(open, "disponible", "disponibles"));
  if (list.empty()) {
    _body->hide();
    _notice->set_text("Ninguna sala cumple estos filtros. Prueba otra categoría o entrada.");
    _notice->show();
  } else {
    _notice->hide();
    _body->show();
  }

  // Cards are kept by stake id; the grid is laid again only when the shown ids change.
  bool same = list.size() == _order.size();
  // The sizes are compared first, so _order[i] exists for each i. Order counts too: ids 4, 7
  // against 7, 4 is a change.
  for (size_t i = 0; same && i < list.size(); ++i) same = _order[i]->data().stake_id == list[i].stake_id;
  if (!same) {
    std::map<std::int64_t, DuelCard*> kept;
    std::vector<DuelCard*> order;
    for (const TableStake& t : list) {
      DuelCard* c = card(t.stake_id);
      if (!c) {
        auto made = std::make_unique<DuelCard>(t);
        c = made.get();
        // The id is captured by value because `t` belongs to a local list that is gone when the
        // card is pressed.
        const std::int64_t id = t.stake_id;
        c->pressed.connect(this, [this, id] {
          Sfx::current().play("select", 0.7);
          select(id);
        });
        _grid->add(std::move(made));
      }
      kept[t.stake_id] = c;
      order.push_back(c);
    }
    // Runs before _cards is replaced, while the old map still knows the cards that dropped out.
    for (auto& [id, c] : _cards)
      if (!kept.count(id)) c->queue_free();
    _cards = std::move(kept);
    _order = std::move(order);
    // New cards were added at the end, so each card is moved to its place. With 4 and 9 kept and 7
    // new for the list 4, 7, 9, the children start as 4, 9, 7 and moving 7 to index 1 puts them
    // right.
    for (size_t i = 0; i < _order.size(); ++i) _grid->move_child(_order[i], static_cast<int>(i));
  }
  // Also needed when the ids are unchanged, since seats, availability and prices may differ.
  for (size_t i = 0; i < list.size(); ++i) _order[i]->show_data(list[i]);

  if (!list.empty()) {
    // The current selection goes first, then the stake remembered from an earlier browser. If the
    // result is 12 and the list holds only 5 and 8, the first one, 5, is chosen.
    const std::int64_t want = _selected ? _selected : filters.last_table;
    const bool there = std::any_of(list.begin(), list.end(), [&](const TableStake& t) { return t.stake_id == want; });
    select(there ? want : list.front().stake_id);
  }
}

void TablesScreen::arrange_grid() {
  const float width = _grid_scroll->size().x;
  // A width of 800 gives 778 / 250 = 3.1, so 3 columns. Before layout the width may be 0, and the
  // minimum of 2 keeps the count valid.
  _grid->set_columns(std::max(2, static_cast<int>((width - 22) / CARD)));
}

void TablesScreen::select(std::int64_t stake_id) {
  _selected = stake_id;
  filters.last_table = stake_id;
  // Visits all cards so that the earlier choice is switched off in the same pass.
  for (auto& [id, c] : _cards) c->set_chosen(id == stake_id);
  show_detail();
}

void TablesScreen::show_detail() {
  const TableStake* found = find(_selected);
  // With no such stake in App's list the panel keeps its earlier content.
  if (!found) return;
  // A copy, so the rest of the method does not depend on App's list staying unchanged.
  const TableStake t = *found;
  const Session& s = Session::current();
  const StakeKind& k = ModalityTag::of(t.stake());
  const bool free = k.key == "FREE";
  const std::string_view money = t.pesos() ? "COP" : "COINS";
  const std::string reason = blocked_reason(t);

  Ui::clear(_detail);
  const bx::Color accent = TableDesigns::of(t.design).accent;
  // An accent with zero alpha counts as no colour, and the picture takes cyan instead.
  _detail->add(std::make_unique<TablePicture>(accent.a > 0 ? accent : Ui::CYAN, t.design));
  auto* line = _detail->add(Ui::row(8));
  Ui::grow(line->add(Ui::label(category_name(t), 18, Ui::CYAN, Ui::FONT_BOLD)));
  const auto [state, state_color] = DuelCard::status(t);
  line->add(Ui::label(state, 18, state_color, Ui::FONT_BOLD));
  auto* name = _detail->add(Ui::label(t.name, 34, Ui::CREAM, Ui::FONT_LOGO));
  name->set_wrap(true);
  name->set_h_flags(bx::SIZE_EXPAND_FILL);
  auto* tag_row = _detail->add(Ui::row(0));
  tag_row->add(std::make_unique<ModalityTag>(t.stake(), true));

  auto facts = Ui::column(6);
  bx::Box* f = facts.get();
  ModalityTag::fact(f, "Entrada", Ui::price(t.amount, money));
  ModalityTag::fact(f, "Premio", free ? "Sin premio" : Ui::money(t.prize, money), Ui::AMBER);
  ModalityTag::fact(f, "Comisión",
                    free ? "No tiene" : Ui::money(t.commission, money) + " (" + percent(t.commission_percent) + " %)");
  ModalityTag::fact(f, "Se paga con", std::string(k.balance), k.tone);
  ModalityTag::fact(f, "Por partida", "2 jugadores");
  ModalityTag::fact(f, "Ahora", DuelCard::players(t));
  ModalityTag::fact(f, "Nivel mínimo", std::to_string(t.min_level));
  if (t.min_games > 0) ModalityTag::fact(f, "Partidas jugadas", std::to_string(t.min_games) + " o más");
  if (!t.scene.empty()) ModalityTag::fact(f, "Ambiente", Room::of(t.scene).name);
  if (!t.closes_at.empty()) ModalityTag::fact(f, "Cierra", Ui::date(bx::Json(t.closes_at)));
  _detail->add(Ui::panel(std::move(facts), Ui::WELL, 14));

  if (!t.description.empty()) _detail->add(Ui::paragraph(t.description, 19));
  std::string why;
  // The lock reason is read directly here, before `reason`. A full peso stake in demo mode
  // therefore explains the full room while its button names the demo mode.
  if (t.locked_reason == "FULL") {
    why = "Todas las mesas de esta sala están en juego. Se libera una al terminar cada partida.";
  } else if (t.locked_reason == "NOT_OPEN") {
    why = "Esta sala de evento todavía no abre.";
  } else if (reason.rfind("Te faltan", 0) == 0) {
    why = t.pesos() ? "Recarga saldo real para entrar, o elige una sala con fichas o gratis."
                    : "Consigue monedas con las misiones o el premio diario.";
  } else if (!reason.empty()) {
    why = "Sigue jugando y cumpliendo misiones para entrar aquí.";
  } else if (t.waiting) {
    why = "Hay un jugador esperando: la partida empieza de una vez.";
  } else {
    why = "Nadie espera ahora. Reservas tu puesto y la partida empieza cuando llegue un rival.";
  }
  _detail->add(Ui::paragraph(why, 20, Ui::CREAM));
  _detail->add(Ui::paragraph(std::string(k.note), 17));

  Ui::clear(_actions);
  // The pending join wins over any entry reason, so a list update during the lock cannot bring
  // back a pressable button.
  if (_joining > 0) {
    _main = _actions->add(Ui::button("Entrando…", [] {}, "primary"));
    _main->set_disabled(true);
  } else if (!reason.empty()) {
    _main = _actions->add(Ui::button(reason, [] {}, "secondary", "lock"));
    _main->set_font_size_override(21);
    _main->set_disabled(true);
  } else {
    bx::Weak<TablesScreen> self(this);
    _main = _actions->add(Ui::button(
        t.waiting ? "JUGAR" : "ESPERAR RIVAL",
        [self] {
          if (self) bx::spawn(self.get(), self->join());
        },
        "primary", t.waiting ? "play" : "clock"));
    _main->set_font_override(Ui::face(Ui::FONT_LOGO));
    _main->set_font_size_override(31);
  }
  // _main now points at the button made by the branch taken; the earlier one was cleared with
  // _actions.
  _main->set_min_size({0, 68});
  // Topping up is offered only while the server has the stake open, since money would not open a
  // full or closed one. It can appear beside a level lock if the balance is short too.
  if (t.available) {
    if (t.pesos() && s.real_money() && s.pesos() < t.amount) {
      _actions->add(Ui::button("Recargar", [] { App::current().push(std::make_unique<DepositScreen>()); }, "quiet",
                               "deposit"));
    } else if (t.currency == "COINS" && s.coins() < t.amount) {
      _actions->add(Ui::button("Conseguir monedas", [] { App::current().push(std::make_unique<RewardsScreen>()); },
                               "quiet", "gift"));
    }
  }
}

bx::Task<void> TablesScreen::join() {
  // Stops a repeated press during the lock or while a dialog is open.
  if (_joining > 0 || App::current().has_modal()) co_return;
  const TableStake* found = find(_selected);
  if (!found) co_return;
  // Copied before the wait: App's list may be replaced while the confirmation is open, and `found`
  // would then dangle.
  const TableStake t = *found;
  if (!blocked_reason(t).empty()) co_return;
  const bool yes = co_await ModalityTag::ask(t.stake(), "Confirma tu entrada", "Entrar a la sala");
  // The screen may have been left during the dialog, so a yes alone is not enough to send the
  // join.
  if (!yes || leaving() || !inside_tree()) co_return;
  if (!Realtime::current().send(GAME_TABLE, "table:join", {{"stakeId", t.stake_id}})) {
    App::current().toast("Sin conexión. Espera un momento.", ToastKind::ERROR);
    co_return;
  }
  // Set only after a successful send, so a failed one leaves the button usable.
  _joining = JOIN_LOCK;
  set_process(true);
  // The lock already holds during this frame, so another join() stops at its first check although
  // the button is not yet redrawn.
  co_await bx::next_frame();
  if (!leaving()) show_detail();
}

bx::Task<bool> TablesScreen::ask() {
  if (!Realtime::current().send(GAME_TABLE, "tables:list")) co_return false;
  // Numbered only after a successful send, so a failed request does not end a watch already
  // running.
  const int mine = ++_asks;
  _tables_came = false;
  bx::Weak<TablesScreen> self(this);
  // 50 checks of 0.1 give the list about 5 in total to arrive before the refresh counts as failed.
  for (int i = 0; i < ASK_CHECKS; ++i) {
    co_await bx::wait(ASK_STEP);
    // `self` is tested first, since after the wait the members may no longer exist. Leaving the
    // screen is not reported as a failure.
    if (!self || leaving() || !inside_tree()) co_return true;
    // If this call is number 1 and _asks is now 2, the newer call watches for the list and gives
    // the real result.
    if (mine != _asks) co_return true;
    if (_tables_came) co_return true;
  }
  co_return false;
}

}  // namespace brelvano
