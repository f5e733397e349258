/*
 * Draws the tournament lobby from two kinds of data: the category list, which App holds, and the
 * rooms of one category, which come by fetch or by realtime event. build() turns the categories
 * into tabs and cards, and a centred card goes through select() to load_rooms(), which waits,
 * watches and then fetches. _current ties these steps together and is 0 when no category is shown.
 * _asked numbers the room requests, so that an answer overtaken by a newer request is dropped. The
 * coroutines hold a weak reference and test it after each wait, because the screen can be gone by
 * then.
 */
#include "ui/tournaments/tournaments_screen.h"

#include <algorithm>

#include "core/session.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/io/json_fields.h"
#include "ui/lobby/tables_screen.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/tournaments/carousel.h"
#include "ui/tournaments/seat_pips.h"
#include "ui/tournaments/table_card.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

TournamentsScreen::Choice TournamentsScreen::choice;

namespace {
constexpr const char* GAME_TABLE = "/game-table";

std::string kind_of(const TournamentCategory& c) { return std::string(ModalityTag::kind(c.stake())); }

std::string tab_text(const std::string& key) {
  for (const auto& m : TablesScreen::MODALITIES)
    if (m.key == key) return std::string(m.text);
  // Reached for the empty key, which stands for no filter, and for a key that the table does not
  // have.
  return "Todos";
}
}  // namespace

TournamentRoomSummary TournamentRoomSummary::from(const bx::Json& j) {
  using namespace bx;
  // The values are matched to the fields by position, so this order must follow the struct.
  // Several neighbours are strings, and a swap between them would still compile.
  return {integer_field(j, "id"),      text_field(j, "name"),      integer_field(j, "players"),
          integer_field(j, "seats"),   text_field(j, "status"),    text_field(j, "startedAt"),
          text_field(j, "modality"),   integer_field(j, "amount"), text_field(j, "currency")};
}

// Gives the room's price in the form ModalityTag takes.
Stake TournamentRoomSummary::stake() const {
  Stake s;
  s.modality = modality;
  s.amount = amount;
  s.currency = currency;
  s.name = name;
  return s;
}

// The result is never empty, since "" goes in before the list is looked at. Categories of a single
// modality give two keys, the size at which build_tabs() hides the strip.
std::vector<std::string> TournamentsScreen::tab_keys(const std::vector<TournamentCategory>& list) {
  std::vector<std::string> keys{""};
  for (const auto& m : TablesScreen::MODALITIES)
    if (std::any_of(list.begin(), list.end(), [&](const TournamentCategory& c) { return kind_of(c) == m.key; }))
      keys.emplace_back(m.key);
  return keys;
}

// The outer loop groups by modality and the inner one keeps the list's order within a group. A
// category whose kind is not in MODALITIES appears under no tab, not even the one for all.
std::vector<TournamentCategory> TournamentsScreen::shown(const std::vector<TournamentCategory>& list,
                                                         const std::string& modality) {
  std::vector<TournamentCategory> out;
  for (const auto& m : TablesScreen::MODALITIES) {
    if (!modality.empty() && modality != m.key) continue;
    for (const TournamentCategory& c : list)
      if (kind_of(c) == m.key) out.push_back(c);
  }
  return out;
}

TournamentsScreen::TournamentsScreen() : Screen("tournaments_screen") {
  bx::Box* page = layout("Torneos");
  _banner = page->add(Ui::row(12));
  _banner->hide();
  _notice_box = page->add(Ui::column(10));
  _tab_holder = page->add(Ui::column(0));
  _carousel = page->add(std::make_unique<Carousel>(CAROUSEL));
  _carousel->hide();
  // The carousel reports a position, but select() and the requests work with category ids, so the
  // id is read from the card at that position.
  _carousel->selected.connect(this, [this](int i) {
    const auto& cards = _carousel->cards();
    if (i >= 0 && i < static_cast<int>(cards.size())) select(cards[static_cast<size_t>(i)]->data().id);
  });
  _rooms_title = page->add(Ui::label("", 22, Ui::CREAM, Ui::FONT_HEAD));
  auto grid = std::make_unique<bx::GridBox>(COLUMNS, 12, 12);
  grid->set_h_flags(bx::SIZE_EXPAND_FILL);
  // Taken before the move, because the add below returns the scroll and not the grid inside it.
  _grid = grid.get();
  _rooms_scroll = page->add(Ui::scroll(std::move(grid)));
  _rooms_scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  show_notice("Cargando los torneos…", false);
}

TournamentsScreen::~TournamentsScreen() = default;

const std::vector<TableCard*>& TournamentsScreen::cards() const { return _carousel->cards(); }

void TournamentsScreen::entered_tree() {
  Screen::entered_tree();
  App& app = App::current();
  app.categories_changed.connect(this, [this] { build(); });
  app.tournament_changed.connect(this, [this] { draw_banner(); });
  Realtime& rt = Realtime::current();
  rt.received.connect(this, [this](const std::string& ns, const std::string& event, const bx::Json& payload) {
    if (ns != GAME_TABLE || event != "tournament:rooms") return;
    // An event for a category that is no longer centred is dropped; show_rooms() would draw its
    // rooms under the current title.
    if (_current == 0 || bx::integer_field(payload, "categoryId") != _current) return;
    show_rooms(bx::list_field<TournamentRoomSummary>(payload, "rooms", TournamentRoomSummary::from));
  });
  // Coming online runs the whole chain again. load_categories() leads to load_rooms(), which also
  // sends the watch anew.
  rt.ready_changed.connect(this, [this](bool online) {
    if (online) bx::spawn(this, load_categories());
  });
  draw_banner();
  // Categories that App already holds are drawn at once, while the load below asks for fresh ones.
  if (!app.categories().empty()) build();
  bx::spawn(this, load_categories());
}

// load_rooms() stops before its watch while another screen is on top, so a return to this one has
// to start again from the categories.
void TournamentsScreen::resumed() { bx::spawn(this, load_categories()); }

// Returns null for an unknown id. The pointer leads into App's list, so use it at once and do not
// keep it across a co_await, during which set_categories() may run.
const TournamentCategory* TournamentsScreen::category(std::int64_t id) const {
  for (const TournamentCategory& c : App::current().categories())
    if (c.id == id) return &c;
  return nullptr;
}

// Replaces the notice before it. An empty text hides the box, and retry adds a button that starts
// load_categories() again.
void TournamentsScreen::show_notice(const std::string& text, bool retry) {
  Ui::clear(_notice_box);
  if (text.empty()) {
    _notice_box->hide();
    return;
  }
  _notice_box->add(notice(text));
  if (retry) {
    auto row = Ui::row(0);
    row->add(Ui::spacer());
    row->add(Ui::button("Reintentar", [this] { bx::spawn(this, load_categories()); }, "secondary", "refresh"));
    row->add(Ui::spacer());
    _notice_box->add(std::move(row));
  }
  _notice_box->show();
}

void TournamentsScreen::draw_banner() {
  Ui::clear(_banner);
  const TournamentDetail& t = App::current().tournament();
  if (t.id == 0) {
    _banner->hide();
    return;
  }
  auto row = Ui::row(14);
  row->add(Ui::icon("trophy", 30, Ui::AMBER));
  const std::string state = t.status == "OPEN"
                                ? std::to_string(t.players) + " de " + std::to_string(t.seats) + " jugadores"
                                : "en juego";
  auto text = Ui::label("Estás en " + t.category_name + ", " + t.name + ": " + state, 20, Ui::CREAM);
  text->set_ellipsis(true);
  // The small minimum lets a long text shrink to an ellipsis instead of pushing the button aside.
  text->set_min_size({10, 0});
  Ui::grow(row->add(std::move(text)));
  // Copied because the button's handler runs later, when App may hold another room or none.
  const std::int64_t id = t.id;
  row->add(Ui::button("Ir a mi sala", [id] { App::current().push(std::make_unique<TournamentScreen>(id)); }, "primary"));
  auto* panel = _banner->add(Ui::panel(std::move(row), Ui::PANEL_HI, 12));
  Ui::grow(panel);
  _banner->show();
}

bx::Task<void> TournamentsScreen::load_categories() {
  bx::Weak<TournamentsScreen> me(this);
  ApiResult r = co_await Api::current().fetch("/tournaments/categories");
  // The weak reference has to be tested first: the other two calls need a screen that still
  // exists.
  if (!me || leaving() || !inside_tree()) co_return;
  if (r.ok) {
    App::current().set_categories(bx::list_field<TournamentCategory>(r.data, "categories", TournamentCategory::from));
    // Needed besides select(), which does nothing when the same category stays centred; without it
    // a reload would keep the old rooms. If both start a request, _asked lets the later one win.
    bx::spawn(this, load_rooms());
  } else if (_carousel->cards().empty()) {
    // Reached only with no cards on show. When there are cards, a failed reload leaves them and
    // their rooms as they are.
    _carousel->hide();
    show_notice(r.message, true);
  }
}

void TournamentsScreen::build_tabs(const std::vector<std::string>& keys) {
  // Choosing a tab calls build() and arrives here with the same keys, so the strip whose handler
  // is running stays in place.
  if (keys == _keys) return;
  _keys = keys;
  Ui::clear(_tab_holder);
  _tabs = nullptr;
  std::vector<std::string> names;
  int at = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    names.push_back(tab_text(keys[i]));
    if (keys[i] == choice.modality) at = static_cast<int>(i);
  }
  auto tabs = std::make_unique<Tabs>(names);
  _tabs = tabs.get();
  // Set before the handler is connected, so the starting position cannot come back as a choice by
  // the player.
  _tabs->set_index(at);
  _tabs->paint();
  _tabs->chosen.connect(this, [this](int i) {
    if (i < 0 || i >= static_cast<int>(_keys.size())) return;
    choice.modality = _keys[static_cast<size_t>(i)];
    build();
  });
  _tab_holder->add(Tabs::sliding(std::move(tabs)));
  // Three keys mean at least two modalities. With only one, its tab and the tab for all would show
  // the same cards.
  _tab_holder->set_visible(keys.size() > 2);
}

// Brings the tabs, the notice and the carousel in line with App's categories and the chosen
// modality. It runs for changed categories and for a chosen tab, and replaces cards only when
// their ids or order differ.
void TournamentsScreen::build() {
  const auto& all = App::current().categories();
  const std::vector<std::string> keys = tab_keys(all);
  // A remembered modality that no longer has a category falls back to all.
  if (std::find(keys.begin(), keys.end(), choice.modality) == keys.end()) choice.modality = "";
  build_tabs(keys);
  if (_tabs) {
    // build_tabs() leaves a strip with unchanged keys alone, and choice is shared by all lobby
    // screens, so the marked tab can differ from the choice and is moved here.
    for (size_t i = 0; i < _keys.size(); ++i)
      if (_keys[i] == choice.modality && _tabs->index() != static_cast<int>(i)) {
        _tabs->set_index(static_cast<int>(i));
        _tabs->paint();
      }
  }

  const std::vector<TournamentCategory> list = shown(all, choice.modality);
  if (list.empty()) {
    _carousel->hide();
    _carousel->set_cards({}, 0);
    show_notice("Ahora no hay torneos abiertos.", false);
    // With 0 here, room events are ignored and a new load_rooms() returns at once.
    _current = 0;
    _rooms_title->set_text("");
    Ui::clear(_grid);
    return;
  }
  show_notice("", false);
  _carousel->show();

  const auto& cards = _carousel->cards();
  bool same = cards.size() == list.size();
  // The test of same in the loop condition also guards the index: with different sizes no card is
  // read.
  for (size_t i = 0; same && i < list.size(); ++i) same = cards[i]->data().id == list[i].id;
  if (same) {
    // Updating the cards in place keeps the carousel's position and sends no room request.
    for (size_t i = 0; i < list.size(); ++i) cards[i]->show_data(list[i]);
    return;
  }

  auto centred = [&](std::int64_t id) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].id == id) return static_cast<int>(i);
    return -1;
  };
  // A screen with a current category looks only for that one; a new screen looks for the
  // remembered one. With ids 4, 7, 9 and _current 7 the result is 1; with _current 5 it is -1, and
  // the first card is taken.
  int at = _current != 0 ? centred(_current) : centred(choice.last_category);
  if (at < 0) at = 0;
  if (centred(_current) < 0) _current = 0;
  std::vector<std::unique_ptr<TableCard>> made;
  for (const TournamentCategory& c : list) made.push_back(std::make_unique<TableCard>(c));
  _carousel->set_cards(std::move(made), at);
  // If the same category stays centred, select() returns at once and its rooms stay drawn.
  select(list[static_cast<size_t>(_carousel->index())].id);
}

void TournamentsScreen::select(std::int64_t id) {
  if (id == _current) return;
  // Set before the spawn, because load_rooms() reads the category from here.
  _current = id;
  choice.last_category = id;
  Ui::clear(_grid);
  bx::spawn(this, load_rooms());
}

bx::Task<void> TournamentsScreen::load_rooms() {
  if (_current == 0) co_return;
  const TournamentCategory* c = category(_current);
  _rooms_title->set_text("Salas de " + (c ? c->name : std::string()));
  // Crossing three cards within DEBOUNCE gives the numbers 1, 2 and 3. After the wait the first
  // two no longer equal _asked and stop before the watch and the fetch.
  const int mine = ++_asked;
  const std::int64_t id = _current;
  bx::Weak<TournamentsScreen> me(this);
  co_await bx::wait(DEBOUNCE);
  if (!me || leaving() || mine != _asked || App::current().top() != this) co_return;
  // Sent before the fetch, so a change made while the answer is on its way can still arrive as an
  // event.
  App::current().watch({.tournament_id = 0, .category_id = id});
  ApiResult r = co_await Api::current().fetch("/tournaments/categories/" + std::to_string(id) + "/rooms");
  // Tested again because another category may have been chosen during the fetch, and this older
  // answer must not replace its rooms.
  if (!me || leaving() || mine != _asked) co_return;
  if (r.ok)
    show_rooms(bx::list_field<TournamentRoomSummary>(r.data, "rooms", TournamentRoomSummary::from));
  else
    _rooms_title->set_text(r.message);
}

void TournamentsScreen::show_rooms(const std::vector<TournamentRoomSummary>& rooms) {
  Ui::clear(_grid);
  const TournamentCategory* c = category(_current);
  if (!c) return;
  _rooms_title->set_text("Salas de " + c->name + (rooms.empty() ? ": abriendo una nueva…" : ""));
  const std::int64_t mine = App::current().tournament().id;
  for (const TournamentRoomSummary& room : rooms) {
    // Without the test for 0, a player in no room would be shown as the owner of a room whose id
    // is 0.
    const bool own = mine != 0 && room.id == mine;
    const bool running = room.status == "RUNNING";
    auto cell = Ui::column(6);
    auto head = Ui::row(8);
    auto name = Ui::label(room.name + (own ? ", la tuya" : ""), 22, Ui::CREAM, Ui::FONT_HEAD);
    name->set_ellipsis(true);
    name->set_min_size({10, 0});
    Ui::grow(head->add(std::move(name)));
    head->add(std::make_unique<ModalityTag>(room.stake()));
    cell->add(std::move(head));
    auto seats = Ui::row(10);
    auto* pips = seats->add(std::make_unique<SeatPips>(room.players, room.seats));
    pips->set_v_flags(bx::SIZE_SHRINK_CENTER);
    seats->add(Ui::label(std::to_string(room.players) + " de " + std::to_string(room.seats) + " jugadores", 17, Ui::MUTED));
    cell->add(std::move(seats));
    auto foot = Ui::row(10);
    auto state = running ? Ui::paragraph("En juego desde el " + Ui::date(bx::Json(room.started_at)), 17, Ui::AMBER)
                         : Ui::paragraph("Empieza al llenarse", 17, Ui::GREEN);
    state->set_v_flags(bx::SIZE_SHRINK_CENTER);
    Ui::grow(foot->add(std::move(state)));
    // The handler outlives the list that room refers to, so it takes a copy of the id.
    const std::int64_t id = room.id;
    foot->add(Ui::button(running ? "Seguir" : "Ver sala",
                         [id] { App::current().push(std::make_unique<TournamentScreen>(id)); },
                         running ? "secondary" : "primary"));
    cell->add(std::move(foot));
    auto* panel = _grid->add(Ui::panel(std::move(cell), own ? Ui::PANEL_HI : Ui::PANEL, 14));
    panel->set_h_flags(bx::SIZE_EXPAND_FILL);
  }
  // Blank cells fill up the first row. One room gets two blanks and keeps to its own column; three
  // or more rooms get none.
  for (size_t i = rooms.size(); i < COLUMNS; ++i) {
    auto blank = Ui::spacer();
    blank->set_h_flags(bx::SIZE_EXPAND_FILL);
    _grid->add(std::move(blank));
  }
}

}  // namespace brelvano
