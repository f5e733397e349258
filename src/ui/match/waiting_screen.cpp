/*
 * Shows the wait for a rival and lets the player give up the seat. The constructor builds the
 * labels from the seat and reads the starting wait from its timestamp; from then on process adds
 * frame time to it. Cancelling only sends a request: the screen stays until the server's answer
 * arrives in on_event, which closes it or makes the button usable again. The subscription is made
 * on entering the tree, so answers are heard from that moment.
 */
#include "ui/match/waiting_screen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "game/view/table_view.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/center_box.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/label.h"
#include "platform/os/device.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"

namespace brelvano {

namespace {
constexpr std::string_view NS = "/game-table";

// Replaces the first "%s" only, and does not scan the inserted value again. A pattern without one
// comes back unchanged.
std::string fill(std::string_view pattern, const std::string& value) {
  std::string out(pattern);
  if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// The digits of text[from, from + count), or -1 when any is not a digit.
int digits(std::string_view text, std::size_t from, std::size_t count) {
  int v = 0;
  // There is no bounds check here; the caller must make sure that from + count lies within the
  // text.
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

double WaitingScreen::waited(std::string_view since, double now) {
  // The length test comes first so that the fixed positions below can be read. Text after the 19th
  // character is ignored, so a fraction or a zone offset does not change the result.
  if (since.size() < 19 || since[4] != '-' || since[7] != '-' || since[10] != 'T' || since[13] != ':' ||
      since[16] != ':')
    return 0;
  const int year = digits(since, 0, 4), month = digits(since, 5, 2), day = digits(since, 8, 2);
  const int hour = digits(since, 11, 2), minute = digits(since, 14, 2), second = digits(since, 17, 2);
  // Month and day are tested only for the -1 of a failed read, which must not reach the unsigned
  // casts; date.ok() checks their real range. Second 60 is let through for a leap second.
  if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 60)
    return 0;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok()) return 0;
  // Whole days since the Unix epoch become seconds, then the time of day is added. A seat time 65
  // seconds after the epoch with now at 100 gives a wait of 35.
  const double at = static_cast<double>(sys_days(date).time_since_epoch().count()) * 86400.0 + hour * 3600.0 +
                    minute * 60.0 + second;
  // A NaN would pass through clamp unchanged, because its comparisons are all false.
  if (!std::isfinite(now)) return 0;
  // A seat time ahead of the local clock gives 0 instead of a negative wait.
  return std::clamp(now - at, 0.0, MAX_WAIT);
}

std::string WaitingScreen::left_words(const TableLeft& left) {
  // A reason that is not in the table keeps this opening. "LEFT" is in the table with an empty
  // opening, so a player who left sees just the second sentence. "TOURNAMENT" with amount 0 gives
  // "Tu torneo va a empezar. Saliste de la sala."
  std::string_view opening = NOBODY_CAME;
  for (const LeftReason& r : LEFT_REASONS)
    if (r.reason == left.reason) opening = r.opening;
  const std::string refund =
      left.amount > 0 ? fill("Te devolvimos %s.", Ui::money(left.amount, left.currency)) : "Saliste de la sala.";
  return trimmed(std::string(opening) + refund);
}

WaitingScreen::WaitingScreen(TableJoined seat) : Screen("waiting_screen"), _seat(std::move(seat)) {
  // The parameter has been moved from by now, so everything below reads _seat.
  shows_table = true;
  set_process(true);

  auto* shade = make<bx::ColorRect>(Ui::BG.with_alpha(0.72f));
  shade->set_preset(bx::Preset::FULL_RECT);
  shade->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* centre = make<bx::CenterBox>();
  centre->set_preset(bx::Preset::FULL_RECT);
  centre->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* column = centre->add(Ui::column(14));
  column->set_mouse_filter(bx::MouseFilter::IGNORE);

  // The rounded amount serves the stake and its tag; the entry text below prints the seat's own
  // unrounded amount.
  const Stake stake{_seat.modality, static_cast<std::int64_t>(std::llround(_seat.stake_amount)), _seat.currency};
  const StakeKind& kind = ModalityTag::of(stake);
  const bool free = kind.key == "FREE";
  auto* tag = column->add(std::make_unique<ModalityTag>(stake, true));
  tag->set_h_flags(bx::SIZE_SHRINK_CENTER);

  auto centred = [column](std::unique_ptr<bx::Label> label) {
    label->set_align(bx::HAlign::CENTER);
    return column->add(std::move(label));
  };
  centred(Ui::label("Buscando rival", 52, Ui::CREAM, Ui::FONT_LOGO));
  const std::string entry = free ? "entrada gratis" : fill("entrada de %s", Ui::money(_seat.stake_amount, _seat.currency));
  centred(Ui::label(_seat.table_name + ", " + entry, 22, Ui::MUTED));
  _clock = centred(Ui::label("0:00", 64, Ui::AMBER, Ui::FONT_LOGO));
  const std::string note = free ? "No se usa ninguno de tus saldos."
                                : fill("Tu entrada queda reservada de %s. Si cancelas, vuelve completa.",
                                       std::string(kind.mine));
  centred(Ui::label(note, 20, Ui::MUTED));

  _cancel = column->add(Ui::button("Cancelar", [this] { cancel(); }, "secondary"));
  _cancel->set_min_size({240, 0});
  _cancel->set_h_flags(bx::SIZE_SHRINK_CENTER);

  // The system clock is read just once, here, so a later change to it does not make the count
  // jump. Without a seat time the wait starts at 0. MAX_WAIT limits this start, not the counting
  // after it.
  if (!_seat.waiting_since.empty()) _seconds = waited(_seat.waiting_since, bx::os::unix_time());
  _clock->set_text(Ui::duration(_seconds));
}

const std::string& WaitingScreen::clock_text() const { return _clock->text(); }

void WaitingScreen::entered_tree() {
  Screen::entered_tree();
  App::current().table().set_menu_mode(true);
  // Entering the tree again sets the menu mode again but must not connect twice, or each event
  // would be handled twice.
  if (!_links.empty()) return;
  // While the player waits, not in the match's first frame.
  App::current().table().prepare_programs();
  _links.emplace_back(Realtime::current().received.connect(
      this, [this](const std::string& ns, const std::string& event, const bx::Json& p) { on_event(ns, event, p); }));
}

void WaitingScreen::process(double dt) {
  _seconds += dt;
  const std::string text = Ui::duration(_seconds);
  // This runs every frame while the words change about once a second, so the label is written only
  // when they differ.
  if (text != _clock->text()) _clock->set_text(text);
}

bool WaitingScreen::back() {
  cancel();
  return true;
}

void WaitingScreen::cancel() {
  // After a successful send the button stays disabled until the server answers, which prevents
  // repeated clicks. When the send fails nothing is pending, so the button stays usable and the
  // player is told.
  if (Realtime::current().send(NS, "table:leave", bx::Json::object()))
    _cancel->set_disabled(true);
  else
    App::current().toast("Sin conexión. Espera un momento.", ToastKind::ERROR);
}

void WaitingScreen::on_event(const std::string& ns, const std::string& event, const bx::Json& p) {
  if (ns != NS || leaving()) return;
  if (event == "table:left") {
    const TableLeft left = TableLeft::from(p);
    App& app = App::current();
    // The screen closes whether or not the seat was released; the toast needs a release. What
    // follows the close uses locals and a static function, not this screen's members.
    app.close(this);
    if (left.released) app.toast(left_words(left));
  } else if (event == "error") {
    // The event's content is not examined: an error in this namespace gives the player the button
    // back.
    _cancel->set_disabled(false);
  }
}

}  // namespace brelvano
