/*
 * Shows one tournament room and lets the player join it, leave it or get into a match. Entering
 * the tree subscribes to updates and loads the room; build() then creates the fixed frame once,
 * and show() refills its parts from `_record` for every new version of the room. The buttons run
 * coroutines that ask for confirmation, post the action and pass the answer on to App. A clock
 * line, ticked by process(), tells the player where they stand.
 */
#include "ui/tournaments/tournament_screen.h"

#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "ui/art/portrait.h"
#include "ui/lobby/tables_screen.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/tournaments/bracket_view.h"
#include "ui/tournaments/tournaments_screen.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"

namespace brelvano {

namespace {
// A power of two has a single bit set, so clearing the lowest one leaves 0: 8 & 7 is 0, but 12 &
// 11 is 8. Zero is ruled out first, as it would pass the bit test.
bool power_of_two(std::int64_t n) { return n > 0 && (n & (n - 1)) == 0; }
std::string money_of(const TournamentDetail& r, std::int64_t amount) {
  return Ui::money(bx::Json(amount), r.currency == "COP" ? "COP" : "COINS");
}
bool free_room(const TournamentDetail& r) { return ModalityTag::kind(r.stake()) == "FREE"; }
}  // namespace

// A status missing from STATES is shown as it came.
std::string TournamentScreen::state_text(const std::string& status) {
  for (const State& s : STATES)
    if (s.key == status) return std::string(s.text);
  return status;
}

// The sentence about resting in the first round appears only when the seats are no power of two,
// as with 6 or 12, where the players cannot all be paired down to one winner without a bye.
std::string TournamentScreen::rules(const TournamentDetail& r) {
  const bool free = free_room(r);
  return "Bola 8, eliminación directa. Empieza al ocuparse los " + std::to_string(r.seats) +
         " cupos y los cruces se sortean en ese momento." +
         (power_of_two(r.seats) ? "" : " Quien descansa en la primera ronda pasa directo a la segunda.") +
         " Quien pierde queda fuera" + (free ? "" : "; solo el campeón recibe el premio") + ". " +
         std::string(ModalityTag::of(r.stake()).note);
}

// Rounds up, so 12.5 s reads " en 13 s" and the last second shows 1, not 0. The tiny subtraction
// keeps a value a hair above a whole number, left by repeated subtraction of frame times, from
// jumping to the next one. At zero the suffix disappears.
std::string TournamentScreen::countdown(double seconds) {
  if (seconds <= 0) return "";
  return " en " + std::to_string(static_cast<long long>(std::ceil(seconds - 1e-9))) + " s";
}

TournamentScreen::TournamentScreen(std::int64_t id) : Screen("tournament_screen"), _id(id) {
  _body = layout("Torneo");
  if (title_label) {
    title_label->set_ellipsis(true);
    title_label->set_min_size({10, 0});
  }
}

TournamentScreen::~TournamentScreen() = default;

void TournamentScreen::entered_tree() {
  Screen::entered_tree();
  App& app = App::current();
  // An update can arrive before the first load has built the widgets, hence `_built`. The id is
  // compared at the time of the update, so the handler follows act() when it changes `_id`.
  app.tournament_updated.connect(this, [this](const TournamentDetail& room) {
    if (_built && room.id == _id) show(room);
  });
  // Changes made while the connection was down may not have reached this screen, so coming back
  // online fetches the room anew.
  Realtime::current().ready_changed.connect(this, [this](bool online) {
    if (online && _built) bx::spawn(this, fetch_again());
  });
  resumed();
  load_into(_body, "/tournaments/" + std::to_string(_id), [this](const bx::Json& data) { build(data); });
}

// Tells App which room this screen follows. act() calls it again after changing `_id`, or the
// watch would stay on the old room.
void TournamentScreen::resumed() { App::current().watch({.tournament_id = _id, .category_id = 0}); }

void TournamentScreen::build(const bx::Json& data) {
  auto columns = Ui::row(16);
  columns->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto left = Ui::column(12);
  auto conditions = Ui::column(8);
  // The raw pointer is taken before the column is moved into the scroll, which owns it from then
  // on.
  _conditions = conditions.get();
  auto* scroll = left->add(Ui::scroll(std::move(conditions)));
  scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  _clock = left->add(Ui::paragraph("", 20, Ui::AMBER));
  _clock->hide();
  _actions = left->add(Ui::column(10));
  auto* panel = Ui::grow(columns->add(Ui::panel(std::move(left))), 1.0f);
  panel->set_v_flags(bx::SIZE_EXPAND_FILL);
  panel->set_min_size({330, 0});
  _main = Ui::grow(columns->add(Ui::column(12)), 2.4f);
  _main->set_v_flags(bx::SIZE_EXPAND_FILL);
  _body->add(std::move(columns));
  // Must come before show(), which returns at once while this is false.
  _built = true;
  show(TournamentDetail::from(data));
}

void TournamentScreen::show(const TournamentDetail& room) {
  if (!_built) return;
  // Stored first because the build steps read `_record`, not the argument, and so do the button
  // handlers that run later.
  _record = room;
  title_label->set_text(room.category_name + ", " + room.name);
  build_conditions();
  build_main();
  build_actions();
}

// Rebuilt from nothing on each update, so a row that no longer applies cannot linger. The start
// and end dates get a row only once they are set.
void TournamentScreen::build_conditions() {
  const TournamentDetail& r = _record;
  Ui::clear(_conditions);
  _conditions->add(Ui::heading("Condiciones", 26));
  auto tag = Ui::row(0);
  tag->add(std::make_unique<ModalityTag>(r.stake(), true));
  _conditions->add(std::move(tag));
  const bool free = free_room(r);
  const StakeKind& kind = ModalityTag::of(r.stake());
  auto* facts = _conditions->add(Ui::column(6));
  ModalityTag::fact(facts, "Inscripción", Ui::price(bx::Json(r.amount), r.currency == "COP" ? "COP" : "COINS"));
  ModalityTag::fact(facts, "Premio", free ? "Sin premio" : money_of(r, r.prize), Ui::AMBER);
  ModalityTag::fact(facts, "Comisión", free ? "No tiene" : money_of(r, r.commission));
  ModalityTag::fact(facts, "Se paga con", std::string(kind.balance), kind.tone);
  ModalityTag::fact(facts, "Jugadores", std::to_string(r.players) + " de " + std::to_string(r.seats));
  ModalityTag::fact(facts, "Nivel mínimo", std::to_string(r.min_level));
  ModalityTag::fact(facts, "Estado", state_text(r.status));
  if (!r.started_at.empty()) ModalityTag::fact(facts, "Empezó", Ui::date(bx::Json(r.started_at)));
  if (!r.finished_at.empty()) ModalityTag::fact(facts, "Terminó", Ui::date(bx::Json(r.finished_at)));
  _conditions->add(Ui::paragraph(rules(r), 17));
}

// With matches the bracket is shown, otherwise the grid of seats. The BracketView survives updates
// and is only given the new matches; the first time, it replaces the seat grid.
void TournamentScreen::build_main() {
  const TournamentDetail& r = _record;
  if (!r.matches.empty()) {
    if (!_bracket) {
      Ui::clear(_main);
      auto view = std::make_unique<BracketView>();
      _bracket = view.get();
      // A bracket with few enough rounds is placed directly; a longer one goes into a scroll.
      if (BracketView::clamp_rounds(r.rounds) <= BracketView::FITS) {
        _main->add(std::move(view));
      } else {
        auto* scroll = _main->add(Ui::scroll(std::move(view)));
        scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
      }
    }
    _bracket->show_matches(r.matches, r.rounds);
    return;
  }
  // Clearing `_main` destroys the bracket view, so its pointer is dropped too. A later update with
  // matches then creates a fresh one.
  _bracket = nullptr;
  Ui::clear(_main);
  _main->add(Ui::heading("Participantes", 26));
  const int columns = r.seats > 8 ? 3 : 2;
  auto grid = std::make_unique<bx::GridBox>(columns, SEAT_GAP, SEAT_GAP);
  grid->set_h_flags(bx::SIZE_EXPAND_FILL);
  const std::int64_t me = Session::current().id();
  // Rooms far bigger than any the server opens show their first seats only.
  const std::int64_t seats = std::clamp<std::int64_t>(r.seats, 0, 256);
  // Seats count from 1. Each is looked up among the participants by number, not by list position,
  // so gaps stay visible as free seats.
  for (std::int64_t n = 1; n <= seats; ++n) {
    const TournamentParticipant* who = nullptr;
    for (const auto& p : r.participants)
      if (p.seat == n) who = &p;
    auto row = Ui::row(12);
    if (!who) {
      row->add(Ui::label("Cupo libre", 19, Ui::MUTED));
      auto* cell = grid->add(Ui::panel(std::move(row), Ui::PANEL, 14));
      cell->set_h_flags(bx::SIZE_EXPAND_FILL);
      cell->set_min_size({0, 86});
      cell->set_alpha(0.5f);
      continue;
    }
    const bool mine = who->id == me;
    row->add(Ui::avatar(bx::Json(who->avatar), 52));
    auto lines = Ui::column(2);
    auto name = Ui::label(who->username, 21, Ui::CREAM, Ui::FONT_BOLD);
    name->set_ellipsis(true);
    name->set_min_size({10, 0});
    lines->add(std::move(name));
    lines->add(Ui::label("Nivel " + std::to_string(who->level) + (mine ? ", tú" : ""), 17, mine ? Ui::AMBER : Ui::MUTED));
    lines->set_v_flags(bx::SIZE_SHRINK_CENTER);
    Ui::grow(row->add(std::move(lines)));
    auto* cell = grid->add(Ui::panel(std::move(row), mine ? Ui::PANEL_HI : Ui::PANEL, 14));
    cell->set_h_flags(bx::SIZE_EXPAND_FILL);
  }
  if (r.seats > 8) {
    auto* scroll = _main->add(Ui::scroll(std::move(grid)));
    scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  } else {
    _main->add(std::move(grid));
  }
}

// Chooses the clock text and the buttons from the room's status and from whether the player is in
// it. The resets come first so that no countdown or text from the previous version survives, and
// draw_clock() comes last, when both are settled.
void TournamentScreen::build_actions() {
  const TournamentDetail& r = _record;
  Ui::clear(_actions);
  _seconds = 0;
  set_process(false);
  _clock_text.clear();
  const TournamentParticipant* mine = r.participant(Session::current().id());
  auto others = [this] {
    // The handler captures nothing and reaches everything through App, so it touches no member of
    // this screen after home() has run.
    _actions->add(Ui::button("Ver otras salas", [] {
      App& app = App::current();
      app.home();
      app.push(std::make_unique<TournamentsScreen>());
    }, "primary"));
  };
  if (r.status == "OPEN") {
    if (mine) {
      // With 7 of 8 players this gives the singular "Falta 1 jugador."; with 5 it gives "Faltan 3
      // jugadores."
      const std::int64_t left = r.seats - r.players;
      _clock_text = left == 1 ? "Estás dentro. Falta 1 jugador." : "Estás dentro. Faltan " + std::to_string(left) + " jugadores.";
      _actions->add(Ui::button("Retirarme", [this] { ask_leave(); }, "secondary"));
    } else {
      // An empty reason means the player may enter and gets the button; otherwise the reason takes
      // the button's place.
      _clock_text = TablesScreen::entry_reason(r);
      if (_clock_text.empty()) _actions->add(Ui::button("Inscribirme", [this] { ask_register(); }, "primary"));
    }
  } else if (r.status == "RUNNING") {
    running_actions();
  } else if (r.status == "FINISHED") {
    if (mine && mine->status == "CHAMPION")
      _clock_text = "¡Ganaste el torneo!" + (r.prize != 0 ? " +" + money_of(r, r.prize) : std::string());
    else
      _clock_text = r.champion ? "Campeón: " + r.champion->username : "Torneo terminado";
    if (r.champion) {
      auto row = Ui::row(0);
      row->add(Ui::spacer());
      row->add(Ui::avatar(bx::Json(r.champion->avatar), 110));
      row->add(Ui::spacer());
      _actions->add(std::move(row));
    }
    others();
  } else {
    // Any status other than the three tested above ends up here. The refund is mentioned only if
    // there was an entry amount.
    _clock_text = "Torneo cancelado." + std::string(r.amount != 0 ? " Se devolvieron las inscripciones." : "");
    others();
  }
  draw_clock();
}

// Sets the text for a room in play. Spectators and eliminated players return early; for the others
// the waiting text stands unless one of their own matches is ready or being played.
void TournamentScreen::running_actions() {
  const TournamentDetail& r = _record;
  const std::int64_t me = Session::current().id();
  const TournamentParticipant* mine = r.participant(me);
  if (!mine) {
    _clock_text = "En juego";
    return;
  }
  if (mine->status == "ELIMINATED") {
    _clock_text = "Quedaste fuera. Puedes seguir las llaves.";
    return;
  }
  _clock_text = "Esperando a tu próximo rival";
  bool enter = false;
  for (const TournamentMatch& m : r.matches) {
    // both_known() has to be tested first, because the rest of the condition dereferences both
    // players.
    if (!m.both_known() || (m.player1->id != me && m.player2->id != me)) continue;
    if (m.status == "PLAYING") {
      _clock_text = "Tu partida está en curso";
      _seconds = 0;
      enter = true;
    } else if (m.status == "READY") {
      const TournamentSide& rival = m.player1->id == me ? *m.player2 : *m.player1;
      _clock_text = m.round_name + " contra " + rival.username;
      // Milliseconds become seconds: 12500 gives 12.5. A start time already past gives 0, which
      // shows no countdown.
      _seconds = std::max(0.0, m.starts_in_ms / 1000.0);
    }
  }
  // The button opens nothing itself; it only makes Realtime reconnect.
  if (enter)
    _actions->add(Ui::button("Entrar a la partida", [] { Realtime::current().reconnect(); }, "primary"));
  // build_actions() has switched processing off, so it runs only while there is something to count
  // down.
  if (_seconds > 0) set_process(true);
}

// The countdown is only a suffix: with an empty `_clock_text` the whole line is hidden.
void TournamentScreen::draw_clock() {
  if (!_clock) return;
  const std::string text = _clock_text + countdown(_seconds);
  _clock->set_text(text);
  _clock->set_visible(!_clock_text.empty());
}

void TournamentScreen::process(double dt) {
  if (_seconds <= 0) {
    set_process(false);
    return;
  }
  // Stops at exactly 0 and draws once more, so that the suffix is removed before processing ends.
  // Reaching zero does not change the match; that takes a new record.
  _seconds = std::max(0.0, _seconds - dt);
  draw_clock();
  if (_seconds <= 0) set_process(false);
}

// When this button is offered it is the first child of `_actions`. Should that child be something
// else, the cast passes null to once().
void TournamentScreen::ask_register() {
  bx::Button* button = _actions->child_count() > 0 ? dynamic_cast<bx::Button*>(_actions->child(0)) : nullptr;
  once(button, [this]() -> bx::Task<void> {
    // The screen may be destroyed while the dialog is open. The weak pointer is therefore taken
    // before the wait and tested first after it, ahead of leaving(), which needs a live screen.
    bx::Weak<TournamentScreen> me(this);
    Stake stake = _record.stake();
    stake.name = _record.category_name + ", " + _record.name;
    const std::string extra = _record.amount != 0
                                  ? "Si te retiras antes de que empiece, recuperas todo. Cuando la sala se llena, la "
                                    "inscripción ya no se devuelve."
                                  : "";
    const bool yes = co_await ModalityTag::ask(stake, "Inscribirte al torneo", "Inscribirme", extra);
    if (!me || leaving() || !yes) co_return;
    co_await act("register", "Inscripción lista. Te avisamos cuando empiece.");
  });
}

void TournamentScreen::ask_leave() {
  bx::Button* button = _actions->child_count() > 0 ? dynamic_cast<bx::Button*>(_actions->child(0)) : nullptr;
  once(button, [this]() -> bx::Task<void> {
    bx::Weak<TournamentScreen> me(this);
    // Read before the wait, since an update can replace `_record` while the dialog is open; the
    // question and the closing message then agree on whether money comes back.
    const bool paid = _record.amount != 0;
    const std::string back = paid ? " y recuperas " + money_of(_record, _record.amount) : "";
    const bool yes = co_await App::current().confirm("Retirarte de la sala", "Tu cupo queda libre" + back + ".",
                                                     "Retirarme", true, "Quedarme");
    if (!me || leaving() || !yes) co_return;
    co_await act("leave", std::string("Te retiraste.") + (paid ? " Recuperaste tu inscripción." : ""));
  });
}

// Posts the action for the current room and spreads the outcome. The strings are taken by value
// because the coroutine still needs them after its first suspension, when a caller's temporaries
// may be gone.
bx::Task<void> TournamentScreen::act(std::string action, std::string success) {
  bx::Weak<TournamentScreen> me(this);
  ApiResult r = co_await Api::current().post("/tournaments/" + std::to_string(_id) + "/" + action);
  if (!me || leaving()) co_return;
  App& app = App::current();
  // A failed call has no room to parse, so an empty record stands in for it.
  const TournamentDetail answer = r.ok ? TournamentDetail::from(r.data) : TournamentDetail();
  app.report(r, answer.moved ? "Esa sala se llenó. Quedaste en " + answer.name + "." : success);
  // Not awaited, so the room updates without waiting for the balance. It runs after a failure as
  // well.
  bx::spawn(this, Session::current().refresh_wallet());
  // A refusal can mean that the room on screen is out of date, so it is fetched again.
  if (!r.ok) {
    co_await fetch_again();
    co_return;
  }
  // The server may seat the player in another room: if 41 was full and the answer is 42, the
  // screen becomes that of 42. The id changes first, since resumed() and the update handler both
  // rely on it.
  if (answer.moved && answer.id != 0) {
    _id = answer.id;
    resumed();
    show(answer);
  }
  app.update_tournament(answer);
}

// A failed fetch leaves the room on screen as it is. A good one goes to App, not straight to
// show().
bx::Task<void> TournamentScreen::fetch_again() {
  bx::Weak<TournamentScreen> me(this);
  ApiResult r = co_await Api::current().fetch("/tournaments/" + std::to_string(_id));
  if (!me || leaving() || !r.ok) co_return;
  App::current().update_tournament(TournamentDetail::from(r.data));
}

}  // namespace brelvano
