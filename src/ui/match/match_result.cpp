// The finish of a match: the result overlay and the rematch box of MatchScreen.
#include <algorithm>
#include <cmath>

#include "core/session.h"
#include "core/sfx.h"
#include "game/balls/ball_set.h"
#include "game/effects/pocket_effect.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/center_box.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "ui/history/history_detail_screen.h"
#include "ui/match/match_chat.h"
#include "ui/match/match_screen.h"
#include "ui/match/player_card.h"
#include "ui/art/portrait.h"
#include "ui/art/victory_show.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/burst.h"
#include "ui/widgets/modality_tag.h"

namespace brelvano {

namespace {
// Rounds up so that a countdown shows 1 until it reaches zero: 1.2 gives 2. The small subtraction
// absorbs floating-point residue, so 2.0000000001 gives 2 and not 3. Negative times give 0.
int seconds_up(double s) { return static_cast<int>(std::ceil(std::max(0.0, s) - 1e-9)); }

// Takes and returns ownership, so a label can be centred inside the call that adds it.
std::unique_ptr<bx::Label> centred(std::unique_ptr<bx::Label> label) {
  label->set_align(bx::HAlign::CENTER);
  return label;
}
}  // namespace

// Runs once per screen, since `_over` turns away a second finish. It shuts down the playing
// controls, shows the final balls and seats, and leaves the overlay to a task that waits first.
void MatchScreen::_finish(const GameFinished& finished) {
  if (_over) return;
  _over = true;
  App& app = App::current();
  _rival_grace = 0;
  _rival_card->set_note("");
  app.close_modals();
  _chat->finish();
  _set_controls(false);
  _finish_hud();
  _hide_banner();
  if (_table) {
    if (_table->cue) _table->cue->set_visible(false);
    if (_table->guide) _table->guide->clear();
    _table->show_pocket_choice(false);
    _table->show_spot(false);
  }
  // A finish without a usable state falls back to the last one held. An empty ball list leaves the
  // table as it stands instead of clearing it.
  const MatchState& last = finished.state.valid ? finished.state : _state;
  if (!last.ball_positions.empty() && _table && _table->balls) _table->balls->apply(last.ball_positions);
  _own_card->set_player(_side(last, true));
  _rival_card->set_player(_side(last, false));
  _update_clock(0);
  bx::spawn(this, Session::current().refresh_user());

  // The test against 0 matters: 0 means no winner, and must not match a player id that is itself
  // 0.
  const bool won = !finished.cancelled && finished.winner_id != 0 && finished.winner_id == _me();
  // Read before the delay and passed along, so the verdict does not depend on what the tournament
  // becomes meanwhile.
  const bool final_match = App::current().tournament().final_drawn();
  if (!finished.cancelled) Sfx::current().play(won ? "win" : "lose");
  bx::spawn(this, _finish_later(finished, won, final_match));
}

// The record is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the wait.
bx::Task<void> MatchScreen::_finish_later(GameFinished finished, bool won, bool final_match) {
  bx::Weak<MatchScreen> me(this);
  co_await bx::wait(RESULT_DELAY);
  // The weak handle is tested first, since `leaving()` may only be called while the screen still
  // exists.
  if (!me || leaving()) co_return;
  _show_result(finished, won, final_match);
}

// Builds the overlay from back to front: shade, then the centred card. Each raw pointer is kept
// because ownership moves into the tree while children are still being added.
void MatchScreen::_show_result(const GameFinished& finished, bool won, bool final_match) {
  auto layer = std::make_unique<bx::Control>("match_result");
  layer->set_preset(bx::Preset::FULL_RECT);
  bx::Control* root = layer.get();
  _result = add(std::move(layer));

  auto shade = std::make_unique<bx::ColorRect>(bx::Color::rgb8(0x03040a).with_alpha(0.76f));
  shade->set_preset(bx::Preset::FULL_RECT);
  root->add(std::move(shade));

  auto centre = std::make_unique<bx::CenterBox>();
  centre->set_preset(bx::Preset::FULL_RECT);
  bx::Control* holder = root->add(std::move(centre));

  const bx::Color tone = won ? Ui::AMBER : Ui::LINE;
  auto column = Ui::column(14);
  column->set_min_size({640, 0});
  bx::Box* card = column.get();
  auto panel = std::make_unique<bx::PanelBox>();
  auto look = Ui::plate(Ui::PANEL, 30, tone, 26);
  look->with({{"width", 2.0f}, {"edge_top", tone}, {"glow_size", 40.0f}, {"glow", tone.with_alpha(0.2f)}});
  panel->set_style_override("panel", look);
  panel->add(std::move(column));
  bx::PanelBox* plate = holder->add(std::move(panel));

  const MatchState& last = finished.state.valid ? finished.state : _state;
  const MatchPlayer& mine = _side(last, true);
  const MatchPlayer& rival = _side(last, false);

  // The winner's victory show, whoever won, over the shade and under the card; our own win
  // without one gets the burst.
  bool showing = false;
  if (!finished.cancelled) {
    const MatchPlayer& winner = won ? mine : rival;
    // The const reference keeps the temporary string alive to the end of the block.
    const std::string& show = winner.look ? PocketEffect::celebration(winner.look->effect) : std::string();
    if (VictoryShow::has(show)) {
      // The shade is child 0 and the card's holder child 1. The show is added as child 2, then
      // moved to 1, which puts it between them.
      root->move_child(root->add(std::make_unique<VictoryShow>(show)), 1);
      showing = true;
    }
  }
  if (won && !showing) root->add(std::make_unique<Burst>(Ui::AMBER, true, 60));  // slips under the card

  // The faces.
  auto faces = Ui::row(18);
  faces->set_align(bx::Box::Align::CENTER);
  // Dims the loser. A cancelled match leaves both faces bright, and a seat with id 0 is not lit by
  // a winner id of 0.
  auto face = [&](const MatchPlayer& p) {
    auto portrait = std::make_unique<Portrait>(p.avatar, p.look ? p.look->frame : std::string(), 118);
    const bool bright = finished.cancelled || (p.user_id != 0 && p.user_id == finished.winner_id);
    portrait->set_alpha(bright ? 1.0f : 0.45f);
    return portrait;
  };
  faces->add(face(mine));
  faces->add(Ui::label("contra", 22, Ui::MUTED, Ui::FONT_HEAD));
  faces->add(face(rival));
  card->add(std::move(faces));

  // The card enters: it fades in and grows a little past its size, about the screen's centre.
  plate->set_alpha(0);
  // The size is known only after layout and changes with the card's contents, so the pivot is set
  // again on each resize to keep the scaling centred.
  plate->resized.connect(plate, [plate] { plate->set_pivot(plate->size() * 0.5f); });
  bx::tween(plate)
      .prop<float>("alpha", [plate] { return plate->alpha(); }, [plate](const float& a) { plate->set_alpha(a); }, 1.0f,
                   CARD_FADE)
      .prop<bx::vec2>("scale", [plate] { return plate->scale(); }, [plate](const bx::vec2& s) { plate->set_scale(s); },
                      bx::vec2(1, 1), CARD_GROW)
      .from(bx::vec2(CARD_FROM, CARD_FROM))
      .ease(bx::Trans::BACK, bx::EaseDir::OUT);

  // Cancelled is tested first because `won` is false then too, and the text would otherwise
  // announce a loss.
  const std::string verdict = finished.cancelled ? "Partida cancelada" : won ? "¡Ganaste!" : "Perdiste";
  card->add(centred(Ui::label(verdict, 72, won ? Ui::AMBER : Ui::CREAM, Ui::FONT_LOGO)));
  if (!finished.message.empty()) {
    auto message = Ui::paragraph(finished.message, 21, Ui::CREAM);
    message->set_align(bx::HAlign::CENTER);
    card->add(std::move(message));
  }
  // Only the penalised player sees this line; a penalty of the rival is not shown.
  if (finished.penalty && finished.penalty->user_id == _me()) {
    auto line = Ui::paragraph("Abandonaste varias partidas. Podrás buscar otra en " +
                                  std::to_string(finished.penalty->minutes) + " min.",
                              20, Ui::CORAL);
    line->set_align(bx::HAlign::CENTER);
    card->add(std::move(line));
  }

  if (!finished.cancelled) {
    bx::Box* facts = card->add(Ui::row(12));
    const bx::Color outcome = won ? Ui::GREEN : Ui::CORAL;
    // A tournament match shows progress in place of money, so the settlement is not read here.
    if (_tournament() > 0) {
      _fact(facts, won ? (final_match ? "Campeón" : "Avanzas") : "Eliminado", "Torneo", outcome);
    } else {
      const MatchSettlement& money = finished.settlement;
      if (money.stake == 0) {
        _fact(facts, "Gratis", "Sin entrada ni premio", outcome);
      } else {
        // A win shows the profit and a loss the stake. Losing a stake of 5000 in COP gives "-$"
        // before the formatted 5000; other currencies get the sign without "$".
        const std::string value = std::string(won ? "+" : "-") + (money.currency == "COP" ? "$" : "") +
                                  Ui::number(won ? money.winner_profit : money.stake);
        _fact(facts, value, money.currency == "COINS" ? "Fichas virtuales" : "Saldo real", outcome);
      }
    }
    for (const MatchReward& r : finished.rewards) {
      if (r.user_id != _me()) continue;
      _fact(facts, "+" + std::to_string(r.xp), "Experiencia", Ui::CREAM);
      if (r.level_up)
        _fact(facts, "Nivel " + std::to_string(r.level), "Subiste, +" + Ui::number(r.coins) + " monedas", Ui::AMBER);
    }
    // With no entry for this player both facts are left out, rather than shown as zero.
    if (auto it = finished.stats.find(std::to_string(_me())); it != finished.stats.end()) {
      _fact(facts, std::to_string(it->second.pocketed), "Embocadas", Ui::CREAM);
      _fact(facts, std::to_string(it->second.fouls), "Faltas", Ui::CREAM);
    }
  }

  // The box is added even when no rematch is offered yet, because a later status is drawn into it.
  _rematch_box = card->add(Ui::column(8));
  if (finished.can_rematch) _draw_rematch();

  auto foot = Ui::row(12);
  // Copied so that the button captures the number; `finished` may be gone by the time it is
  // pressed.
  const std::int64_t game = finished.game_id;
  if (game > 0)
    Ui::grow(foot->add(Ui::button("Ver detalle", [game] { App::current().push(std::make_unique<HistoryDetailScreen>(game)); })));
  const bool tour = _tournament() > 0;
  Ui::grow(foot->add(Ui::button(tour ? "Volver al torneo" : "Volver al inicio", [this] { _go_home(); },
                                tour ? "primary" : "secondary")));
  card->add(std::move(foot));

  // A status that came during the delay was stored but had no box to be drawn in. Passing it
  // through again draws it and starts its countdown.
  if (_rematch_status.valid) _on_rematch(_rematch_status);
  settled = true;
}

void MatchScreen::_fact(bx::Box* row, const std::string& value, const std::string& title, bx::Color color) {
  auto column = Ui::column(2);
  column->add(centred(Ui::label(value, 38, color, Ui::FONT_HEAD)));
  column->add(centred(Ui::label(title, 17, Ui::MUTED)));
  Ui::grow(row->add(Ui::panel(std::move(column), Ui::PANEL_HI, 10)));
}

// The action completes the event name: "accept" sends "game:rematch_accept". Only "request" and
// "accept" can ask for confirmation, when the stake is real money; "decline" and "cancel" go
// straight out. Nothing is redrawn here: the box changes when a status arrives.
bx::Task<void> MatchScreen::_rematch(std::string action) {
  bx::Weak<MatchScreen> me(this);
  if ((action == "request" || action == "accept") && _state.venue && _state.venue->entry) {
    // A local copy, because `_state` may change while the question is open.
    const Stake stake = _state.venue->stake();
    if (ModalityTag::kind(stake) == "REAL_MONEY") {
      const bool yes = co_await ModalityTag::ask(stake, "Confirma la revancha", "Jugar la revancha");
      // The screen may close while the question is open, so `me` is checked before any member is
      // used again.
      if (!yes || !me) co_return;
    }
  }
  if (!Realtime::current().send("/game", "game:rematch_" + action, {{"roomId", room_id}}))
    App::current().toast("Sin conexión. Espera un momento.", ToastKind::ERROR);
}

void MatchScreen::_on_rematch(const RematchStatus& status) {
  _rematch_status = status;
  // From milliseconds to the seconds the countdown works in: 15000 becomes 15.
  _rematch_left = status.remaining_ms / 1000.0;
  if (status.status == "PENDING" && status.can_accept) Sfx::current().play("invite", 0.7);
  if (_rematch_box) _draw_rematch();
}

void MatchScreen::_draw_rematch() {
  Ui::clear(_rematch_box);
  // The label belonged to the content just cleared, so the pointer is dropped at once. The new run
  // number then makes an earlier countdown stop at its next check.
  _rematch_text = nullptr;
  ++_rematch_run;
  if (!_rematch_status.valid) {
    Ui::grow(_rematch_box->add(Ui::button("Pedir revancha", [this] { bx::spawn(this, _rematch("request")); }, "primary")));
    return;
  }
  const RematchStatus& s = _rematch_status;
  _rematch_text = _rematch_box->add(
      centred(Ui::label("", 22, s.status == "PENDING" ? Ui::AMBER : Ui::CREAM, Ui::FONT_HEAD)));
  _rematch_tick();
  bx::Box* row = _rematch_box->add(Ui::row(12));
  // Accepting takes precedence over cancelling. A status that matches no branch shows its message
  // without buttons.
  if (s.can_accept) {
    Ui::grow(row->add(Ui::button("Rechazar", [this] { bx::spawn(this, _rematch("decline")); }, "secondary")));
    Ui::grow(row->add(Ui::button("Aceptar revancha", [this] { bx::spawn(this, _rematch("accept")); }, "primary")));
  } else if (s.can_cancel) {
    Ui::grow(row->add(Ui::button("Cancelar solicitud", [this] { bx::spawn(this, _rematch("cancel")); }, "secondary")));
  } else if (s.status == "EXPIRED" || s.status == "CANCELLED") {
    Ui::grow(row->add(Ui::button("Pedir revancha", [this] { bx::spawn(this, _rematch("request")); }, "primary")));
  }
  // The countdown runs while this line stands and no other status replaced it.
  const std::uint64_t run = _rematch_run;
  // The lambda captures nothing on purpose: it is a temporary, gone after this statement, while
  // its parameters are stored in the coroutine and survive the waits.
  bx::spawn(this, [](MatchScreen* self, std::uint64_t run) -> bx::Task<void> {
    bx::Weak<MatchScreen> me(self);
    while (me && me->_rematch_run == run && me->_rematch_text && me->_rematch_left > 0) {
      co_await bx::wait(REMATCH_STEP);
      // All is checked again after the wait, as the screen may have closed or another status may
      // have replaced the label meanwhile.
      if (!me || me->_rematch_run != run || !me->_rematch_text) co_return;
      // Clamped at zero, where the loop ends after one last tick that removes the seconds.
      me->_rematch_left = std::max(0.0, me->_rematch_left - REMATCH_STEP);
      me->_rematch_tick();
    }
  }(this, run));
}

void MatchScreen::_rematch_tick() {
  if (!_rematch_text) return;
  std::string line = _rematch_status.message;
  // With 9.4 seconds left the message is followed by "10 s"; at zero it stands alone.
  if (_rematch_left > 0) line += "  " + std::to_string(seconds_up(_rematch_left)) + " s";
  _rematch_text->set_text(line);
}

}  // namespace brelvano
