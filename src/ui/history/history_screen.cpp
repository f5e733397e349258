/*
 * Shows the player's games and tournaments as pages of rows and supplies the texts, colours and
 * pager that go with them. Entering the tree, changing tab and picking a page all end in load(),
 * which empties the list, asks for _page of the current tab and fills the rows and pager when the
 * answer comes. The tag, figure and row builders are static and need no screen, and the game
 * detail borrows the reason and foul texts.
 */
#include "ui/history/history_screen.h"

#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "ui/art/portrait.h"
#include "ui/history/history_detail_screen.h"
#include "ui/history/history_records.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/store/item_kinds.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/ui.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

constexpr float TAG_WIDTH = 120;

// The shared minimum width makes what follows the tag start at the same place in each row.
std::unique_ptr<bx::Label> tag_label(const HistoryScreen::Figure& tag) {
  auto l = Ui::label(tag.text, 24, tag.color, Ui::FONT_HEAD);
  l->set_min_size({TAG_WIDTH, 0});
  l->set_v_flags(bx::SIZE_SHRINK_CENTER);
  return l;
}

std::unique_ptr<bx::Label> figure_label(const HistoryScreen::Figure& figure) {
  auto l = Ui::label(figure.text, 26, figure.color, Ui::FONT_HEAD);
  l->set_align(bx::HAlign::RIGHT);
  l->set_v_flags(bx::SIZE_SHRINK_CENTER);
  return l;
}

// The small minimum width lets a long name shrink to an ellipsis instead of pushing the figure and
// button out of the row.
std::unique_ptr<bx::Label> clipped(std::string text, float size, bx::Color color, std::string_view font = {}) {
  auto l = Ui::label(std::move(text), size, color, font);
  l->set_ellipsis(true);
  l->set_min_size({10, 0});
  return l;
}

std::unique_ptr<bx::Control> row_panel(std::unique_ptr<bx::Box> row, const std::string& name) {
  auto panel = Ui::panel(std::move(row), Ui::PANEL, 14);
  panel->set_accessible_name(name);
  return panel;
}

// The button at a row's end, kept to its own width and centred on the row.
bx::Button* row_button(bx::Box* row, std::string text, std::function<void()> action) {
  auto* b = row->add(Ui::button(std::move(text), std::move(action), "secondary"));
  b->set_v_flags(bx::SIZE_SHRINK_CENTER);
  return b;
}

}  // namespace

std::string HistoryScreen::reason(std::string_view key) {
  for (const Named& r : REASONS)
    if (r.key == key) return std::string(r.text);
  return "—";
}

// Unlike reason(), which hides an unknown key behind a dash, this returns the key itself, so a
// foul with no entry in FOULS still shows on the shot's line.
std::string HistoryScreen::foul(std::string_view key) {
  for (const Named& f : FOULS)
    if (f.key == key) return std::string(f.text);
  return std::string(key);
}

HistoryScreen::Figure HistoryScreen::figure(double net, std::optional<double> entry, std::string_view currency) {
  // A free game that paid something out shows what it paid; "+Gratis" would say nothing.
  if (entry && *entry == 0 && net == 0) return {"Gratis", Ui::MUTED};
  std::string text = Ui::money(net, currency);
  if (net > 0) text = "+" + text;
  return {text, net > 0 ? Ui::GREEN : net < 0 ? Ui::CORAL : Ui::MUTED};
}

HistoryScreen::Figure HistoryScreen::game_tag(std::string_view result) {
  if (result == "WON") return {"Ganaste", Ui::GREEN};
  if (result == "LOST") return {"Perdiste", Ui::CORAL};
  if (result == "CANCELLED") return {"Cancelada", Ui::MUTED};
  // Any other code, an empty one included, is taken as a game still being played.
  return {"En juego", Ui::AMBER};
}

HistoryScreen::Figure HistoryScreen::tournament_tag(std::string_view result) {
  if (result == "CHAMPION") return {"Campeón", Ui::AMBER};
  if (result == "ELIMINATED") return {"Eliminado", Ui::CORAL};
  if (result == "REFUNDED") return {"Devuelto", Ui::MUTED};
  if (result == "REGISTERED") return {"En espera", Ui::GREEN};
  if (result == "ACTIVE") return {"En juego", Ui::GREEN};
  // An unknown code is shown as it came, where game_tag would fall back to "En juego".
  return {std::string(result), Ui::MUTED};
}

// The buttons hold copies of `go` and `page`, so they keep working after this call returns. On
// page 3 of 3, "Anterior" asks for page 2 and "Siguiente" is disabled. The function changes no
// page itself; that is up to `go`.
void HistoryScreen::pager(bx::Box* box, std::int64_t page, std::int64_t pages, Go go) {
  if (!box) return;
  Ui::clear(box);
  // With a single page the box stays empty, having been cleared first so that no old buttons
  // remain.
  if (pages < 2) return;
  auto* back = box->add(Ui::button("Anterior", [go, page] { go(page - 1); }, "secondary"));
  back->set_disabled(page <= 1);
  auto* text = box->add(Ui::label("Página " + std::to_string(page) + " de " + std::to_string(pages), 19, Ui::MUTED));
  text->set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto* next = box->add(Ui::button("Siguiente", [go, page] { go(page + 1); }, "secondary"));
  next->set_disabled(page >= pages);
}

std::unique_ptr<bx::Control> HistoryScreen::game_row(const GameHistoryRow& g) {
  auto row = Ui::row(16);
  row->add(tag_label(game_tag(g.result)));
  auto* face = row->add(Ui::avatar(g.opponent ? g.opponent->avatar : "", 52));
  face->set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto* texts = Ui::grow(row->add(Ui::column(2)));
  texts->set_v_flags(bx::SIZE_SHRINK_CENTER);
  const std::string rival = g.opponent && !g.opponent->username.empty() ? g.opponent->username : "—";
  texts->add(clipped("contra " + rival, 22, Ui::CREAM, Ui::FONT_HEAD));
  texts->add(clipped(Ui::date(g.started_at) + ", duró " + Ui::duration(g.duration_seconds), 17, Ui::MUTED));
  row->add(figure_label(figure(g.net, g.stake, g.currency)));
  // The id is copied for the button because `g` belongs to a list that is gone once the load's
  // callback returns.
  const std::int64_t id = g.id;
  row_button(row.get(), "Detalle", [id] { App::current().push(std::make_unique<HistoryDetailScreen>(id)); });
  // The row is moved into its panel last; the button above still needs row.get().
  return row_panel(std::move(row), "Partida " + std::to_string(g.id));
}

std::unique_ptr<bx::Control> HistoryScreen::tournament_row(const TournamentHistoryRow& t) {
  auto row = Ui::row(16);
  row->add(tag_label(tournament_tag(t.result)));
  auto* texts = Ui::grow(row->add(Ui::column(2)));
  texts->set_v_flags(bx::SIZE_SHRINK_CENTER);
  texts->add(clipped(t.category_name + ", " + t.name, 22, Ui::CREAM, Ui::FONT_HEAD));
  std::string when = Ui::date(t.registered_at);
  // Only a tournament the player was knocked out of has a round name; otherwise the line is just
  // the date.
  if (!t.eliminated_round_name.empty()) when += ", salió en " + lowered(t.eliminated_round_name);
  texts->add(clipped(std::move(when), 17, Ui::MUTED));
  row->add(figure_label(figure(t.net, t.amount, t.currency)));
  const std::int64_t id = t.id;
  row_button(row.get(), "Ver sala", [id] { App::current().push(std::make_unique<TournamentScreen>(id)); });
  return row_panel(std::move(row), "Torneo " + std::to_string(t.id));
}

HistoryScreen::HistoryScreen() : Screen("history_screen") {
  bx::Box* page = layout("Historial");
  auto tabs = std::make_unique<Tabs>(std::vector<std::string>{"Partidas", "Torneos"});
  _tabs = page->add(std::move(tabs));
  _tabs->chosen.connect(this, [this](int) {
    // The page goes back to 1 before loading because both tabs share it, and page 7 of the games
    // may not exist among the tournaments.
    _page = 1;
    load();
  });
  auto list = Ui::column(10);
  // The raw pointer is taken before the column is moved into the scroll; the move changes the
  // owner and not the object, so it stays valid.
  _list = list.get();
  auto* scroll = page->add(Ui::scroll(std::move(list)));
  scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  _pager = page->add(Ui::row(14));
  _pager->set_h_flags(bx::SIZE_SHRINK_CENTER);
}

int HistoryScreen::tab() const { return _tabs->index(); }

void HistoryScreen::entered_tree() {
  Screen::entered_tree();
  load();
}

void HistoryScreen::_go(std::int64_t page) {
  _page = page;
  load();
}

void HistoryScreen::load() {
  // The pager is emptied at once and filled only by the answer, so the previous page's buttons
  // cannot be pressed while a load is under way.
  Ui::clear(_pager);
  Ui::clear(_list);
  // A box of its own per load: an answer for a tab or page left meanwhile finds its box freed.
  bx::Box* box = _list->add(Ui::column(10));
  const bool games = tab() == 0;
  const std::string path = (games ? "/game/history?page=" : "/tournaments/history?page=") + std::to_string(_page);
  // `games` is captured with the request, so the answer is decoded as the kind that was asked for.
  load_into(box, path, [this, box, games](const bx::Json& data) {
    std::vector<bx::Control*> rows;
    std::int64_t page = 1, pages = 1;
    if (games) {
      const auto list = PagedList<GameHistoryRow>::from(data);
      // Copied out because `list` ends with this branch, while the pager is built after it.
      page = list.page, pages = list.pages;
      if (list.items.empty()) box->add(notice("Aquí quedarán tus partidas. Juega la primera y vuelve a verla."));
      for (const GameHistoryRow& g : list.items) rows.push_back(box->add(game_row(g)));
    } else {
      const auto list = PagedList<TournamentHistoryRow>::from(data);
      page = list.page, pages = list.pages;
      if (list.items.empty()) box->add(notice("Todavía no has jugado torneos."));
      for (const TournamentHistoryRow& t : list.items) rows.push_back(box->add(tournament_row(t)));
    }
    // The answer has the last word on the page: if 9 was asked for and 4 came back, the next load
    // asks for 4. PagedList has already raised it to at least 1.
    _page = page;
    Ui::enter(rows);
    pager(_pager, page, pages, [this](std::int64_t p) { _go(p); });
  });
}

}  // namespace brelvano
