/*
 * Builds the dialog for one pending invitation and runs its countdown. The constructor lays out
 * the rival, the stake and the buttons; process() lowers the remaining seconds and redraws them.
 * The buttons go through answer_server(), which sends an event over the realtime link, and an
 * error event coming back enables the accept button again.
 */
#include "ui/social/challenge_modal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/progress_bar.h"
#include "ui/art/portrait.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"

namespace brelvano {

// challenge_id is declared before _challenge, so the id is read before the record is moved; _left
// then reads the member. 12500 ms gives 12.5 s, and a negative remainder gives 0.
ChallengeModal::ChallengeModal(Challenge challenge, bool incoming)
    : Modal(incoming ? "Te invitan a jugar" : "Invitación enviada", WIDTH),
      challenge_id(challenge.id),
      incoming(incoming),
      _challenge(std::move(challenge)),
      _left(std::max(0.0, _challenge.remaining_ms / 1000.0)) {
  dismissable = false;
  const ChallengePlayer& rival = incoming ? _challenge.challenger : _challenge.challenged;
  const Stake& stake = _challenge.stake;

  auto* who = body->add(Ui::row(18));
  who->add(Ui::avatar(rival.avatar, 84));
  auto* side = Ui::grow(who->add(Ui::column(4)));
  side->set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto* name = side->add(Ui::label(rival.username.empty() ? "Jugador" : rival.username, 34, Ui::CREAM, Ui::FONT_LOGO));
  name->set_ellipsis(true);
  name->set_min_size({10, 0});
  side->add(Ui::label("Nivel " + std::to_string(rival.level), 19, Ui::MUTED));
  auto* table = side->add(
      Ui::label(stake.name + ", entrada: " + Ui::price(Ui::json(stake.entry()), stake.currency), 19, Ui::CREAM));
  table->set_wrap(true);
  table->set_h_flags(bx::SIZE_EXPAND_FILL);

  auto* chip = body->add(std::make_unique<ModalityTag>(stake, true));
  chip->set_h_flags(bx::SIZE_SHRINK_BEGIN);
  if (incoming) {
    std::string text;
    if (stake.entry() != 0) text = "Al aceptar se reservan " + Ui::money(Ui::json(stake.entry()), stake.currency) + " de tu saldo. ";
    text += std::string(ModalityTag::of(stake).note);
    body->add(Ui::paragraph(std::move(text), 19));
  }

  // The range is at least 0.1, so an invitation that arrives with no time left still gets a bar
  // with a non-empty range.
  auto bar = std::make_unique<bx::ProgressBar>(0.0, std::max(_left, 0.1));
  bar->set_min_size({0, 8});
  bar->set_h_flags(bx::SIZE_EXPAND_FILL);
  bar->set_mouse_filter(bx::MouseFilter::IGNORE);
  _bar = body->add(std::move(bar));
  _line = body->add(Ui::label("", 19, Ui::MUTED));
  show_time();

  if (incoming) {
    add_action("Rechazar", [this] { dismiss(); });
    _accept = add_action("Aceptar y jugar", [this] { accept(); }, "primary");
  } else {
    // _accept stays null for a sent invitation, which is why accept() and on_event() test it.
    add_action("Cancelar invitación", [this] { dismiss(); });
  }
}

void ChallengeModal::entered_tree() {
  Modal::entered_tree();
  set_process(true);
  // The connection is made once, so entering the tree again does not add a second handler.
  if (_wired) return;
  _wired = true;
  Realtime::current().received.connect(
      this, [this](const std::string& ns, const std::string& event, const nlohmann::json&) { on_event(ns, event); });
}

void ChallengeModal::process(double dt) {
  Modal::process(dt);
  if (done()) return;
  const double before = _left;
  _left = std::max(0.0, _left - dt);
  // Once the clock rests at 0 nothing changes, so the bar and text are no longer redrawn.
  if (_left != before) show_time();
  if (_left <= 0 && !Realtime::current().online()) finish(nullptr);
}

void ChallengeModal::show_time() {
  _bar->set_value(_left);
  // Rounded up: 12.2 s reads as 13, and 0 appears only when the time has run out.
  _line->set_text(std::to_string(static_cast<long long>(std::ceil(_left))) + " s para responder");
}

void ChallengeModal::dismiss() {
  if (incoming) {
    // When the send fails the dialog stays open, so the player can press again.
    if (answer_server("reject")) finish(nullptr);
  } else {
    answer_server("cancel");  // stays open until the server answers
  }
}

void ChallengeModal::accept() {
  if (!_accept || _accept->disabled()) return;
  // Disabled only after a successful send; an offline press leaves the button usable.
  if (answer_server("accept")) _accept->set_disabled(true);
}

void ChallengeModal::on_event(const std::string& ns, const std::string& event) {
  // The server refused the accept (a balance, a table gone): the player may try again.
  if (ns == "/game-challenge" && event == "game:challenge_error" && _accept) _accept->set_disabled(false);
}

bool ChallengeModal::answer_server(std::string_view action) {
  const std::string event = "game:challenge_" + std::string(action);
  if (Realtime::current().send("/game-challenge", event, {{"challengeId", challenge_id}})) return true;
  App::current().toast("Sin conexión. Espera un momento.", ToastKind::ERROR);
  return false;
}

}  // namespace brelvano
