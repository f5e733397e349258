/*
 * Runs solo practice on top of MatchScreen, with the server working out the shots. _layout is the
 * table at rest, and _history keeps the table before each recent shot, marked as counted once its
 * result is in. A shot goes out through _launch(), its chunks feed the playback, and its result
 * replaces _layout. Undo, a failed shot and a rejoin go back to a stored table instead. These
 * paths end in _restore(), which rebuilds the match state, balls, card and controls from _layout,
 * so _layout must be set before it is called.
 */
#include "ui/match/practice_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/session.h"
#include "game/balls/ball_set.h"
#include "game/balls/shot_playback.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/io/json_fields.h"
#include "ui/match/match_settings.h"
#include "ui/match/player_card.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
constexpr std::string_view NS = "/game";

// The singular text brings its own number: 1 gives "1 bola", while 0 and 5 give "0 bolas" and "5
// bolas".
std::string counted(int n, const char* one, const char* many) {
  return n == 1 ? std::string(one) : std::to_string(n) + " " + many;
}
}  // namespace

PracticeScreen::PracticeScreen() : MatchScreen("practice") { _build_tools(); }

// ---- the HUD ----

void PracticeScreen::_build_tools() {
  _rival_card->set_visible(false);
  _clock->set_text("PRÁCTICA");
  _clock->set_font_size(30);
  if (_leave) _leave->set_text("SALIR DE LA PRÁCTICA");

  auto tools = Ui::row(8);
  tools->set_anchors(1, 0, 1, 0);
  tools->set_offsets(-14, 18, -14, 18);
  tools->set_grow(bx::Grow::BEGIN, bx::Grow::END);
  // Captures the row by reference, so it may be used only until the row is moved into the screen
  // below.
  auto tool = [&tools](const char* text, const char* icon, std::function<void()> action) {
    auto* b = tools->add(Ui::button(text, std::move(action), "secondary", icon));
    b->set_focus_mode(bx::FocusMode::NONE);
    b->set_min_size({0, 54});
    b->set_font_size_override(21);
    return b;
  };
  _undo = tool("Deshacer tiro", "undo", [this] { _undo_shot(); });
  _undo->set_disabled(true);
  tool("Reiniciar mesa", "rack", [this] { _rack(); });
  _tools = add(std::move(tools));
  // The settings panel covers the tools.
  if (_settings) move_child(_settings, child_count() - 1);
}

void PracticeScreen::_update_clock(double) {
  const std::string word = Realtime::current().online() ? "En vivo" : "Sin conexión";
  if (word == _status) return;
  _status = word;
  _status_line->set_text("Sin costo ni premio.  " + word);
}

// ---- the link and the events ----

void PracticeScreen::_join() {
  // An empty layout means no table has been received yet, so one is requested. Otherwise the held
  // table is kept, and a shot still without a result is taken back.
  if (_layout.empty()) {
    _rack();
    return;
  }
  _playback->cancel();
  _queue.clear();
  Realtime::current().send(NS, "practice:stop", bx::Json::object());
  _drop_pending();
  _restore();
}

void PracticeScreen::_rack() {
  // Nothing changes locally here; the table is replaced when the "practice:rack" event arrives, so
  // a failed send leaves the current one in play.
  if (!Realtime::current().send(NS, "practice:rack", bx::Json::object()))
    App::current().toast("Sin conexión. Espera un momento.", ToastKind::ERROR);
}

void PracticeScreen::_on_text_event(const std::string& ns, const std::string& event, std::string_view payload) {
  if (ns != NS || event != "practice:physics") return;
  if (const std::optional<PhysicsChunk> chunk = PhysicsChunk::from_text(payload)) _playback->push(*chunk);
}

void PracticeScreen::_on_event(const std::string& ns, const std::string& event, const bx::Json& p) {
  if (ns != NS) return;
  if (event == "practice:rack") {
    _playback->cancel();
    _queue.clear();
    // The history goes with the old table, so undo cannot bring back a position from before the
    // rack.
    _history.clear();
    _shots = 0;
    _layout = PracticeBall::from_list(bx::json_field(p, "balls"));
    _restore();
    _say("Coloca la blanca donde quieras y tira");
  } else if (event == "practice:shot_started") {
    // Events carry the id of their shot; one from an undone or dropped shot no longer matches and
    // is ignored.
    if (bx::integer_field(p, "shotId") != _shot_id) return;
    _on_shot_started(ShotStarted::from(p));  // a missing seq reads as 0
  } else if (event == "practice:result") {
    const PracticeResult result = PracticeResult::from(p);
    if (result.shot_id != _shot_id) return;
    _safety = SAFETY_RESULT;
    // The result is captured by value because the callback may run after this handler has
    // returned.
    _after([this, result] { _on_practice_result(result); });
  } else if (event == "practice:error" || event == "game:error") {
    App::current().toast(bx::text_field(p, "message"), ToastKind::ERROR);
    // While a playback is active the error is only shown; otherwise the unfinished shot is rolled
    // back so the player can shoot again.
    if (!_playback->active()) {
      _drop_pending();
      _restore();
    }
  }
}

// ---- shots ----

bool PracticeScreen::_launch(const bx::Json& shot) {
  // Raised before sending and kept even if the send fails, so no two attempts share an id.
  ++_shot_id;
  std::vector<PracticeBall> from = _current();
  bx::Json balls = bx::Json::array();
  for (const PracticeBall& b : from) balls.push_back(b.to_json());
  const bx::Json payload{{"shotId", _shot_id},
                         {"balls", std::move(balls)},
                         {"direction", bx::json_field(shot, "direction")},
                         {"power", bx::json_field(shot, "power")},
                         {"effect", bx::json_field(shot, "effect")}};
  // Layout and history are touched only after a successful send, so a failed one leaves nothing to
  // roll back.
  if (!Realtime::current().send(NS, "practice:shot", payload)) return false;
  _layout = from;
  // Saved as uncounted, with the cue ball where it was shot from. The copy into _layout has to
  // come first, since this move empties the vector.
  _history.push_back({std::move(from), false});
  if (_history.size() > MEMORY) _history.erase(_history.begin());
  _undo->set_disabled(false);
  return true;
}

void PracticeScreen::_resync() {
  Realtime::current().send(NS, "practice:stop", bx::Json::object());
  _drop_pending();
  _restore();
}

void PracticeScreen::_drop_pending() {
  // Takes back the last shot only if its result has not been handled; a counted one stays, so
  // calling this with nothing pending is harmless.
  if (!_history.empty() && !_history.back().counted) {
    _layout = std::move(_history.back().layout);
    _history.pop_back();
    ++_shot_id;  // its late start or result must not land on the restored table
  }
}

void PracticeScreen::_on_practice_result(const PracticeResult& result) {
  // Marked first, so a later rejoin or error does not take this shot for a pending one and undo
  // it.
  if (!_history.empty()) _history.back().counted = true;
  _layout = result.balls;
  ++_shots;
  _restore();
  // One message at most, the weightiest first: a shot that clears the table is announced as that
  // even if it also scratched, and a plain miss says nothing.
  if (result.cleared)
    _say("Mesa limpia. Sigue tirando o reinicia la mesa", BANNER_CLEARED);
  else if (result.scratched)
    _say("La blanca vuelve a la mesa");
  else if (result.pocketed.size() == 1)
    _say("Embocada");
  else if (result.pocketed.size() > 1)
    _say(std::to_string(result.pocketed.size()) + " embocadas");
}

void PracticeScreen::_undo_shot() {
  if (_history.empty()) return;
  Realtime::current().send(NS, "practice:stop", bx::Json::object());
  ++_shot_id;  // any late event of the undone shot is ignored
  _playback->cancel();
  _queue.clear();
  Taken last = std::move(_history.back());
  _history.pop_back();
  _layout = std::move(last.layout);
  // A shot without a result was never added to _shots. With two counted and a third running, the
  // first undo leaves 2 and the next gives 1.
  if (last.counted) _shots = std::max(0, _shots - 1);
  _restore();
}

std::vector<PracticeBall> PracticeScreen::_current() const {
  std::vector<PracticeBall> out = _layout;
  // The player may have moved the cue ball since the last layout, so its live position replaces
  // the stored one; the other balls are at rest and keep theirs.
  const bx::vec2 c = _cue_ball();
  for (PracticeBall& b : out)
    if (b.n == 0) {
      b.x = c.x;
      b.y = c.y;
    }
  return out;
}

void PracticeScreen::_restore() {
  // Has to be read before _state is overwritten below, which makes it valid for good.
  const bool first = !_state.valid;
  int left = 0;
  for (const PracticeBall& b : _layout)
    if (b.n > 0 && !b.pocketed) ++left;

  Session& session = Session::current();
  MatchState held;
  held.valid = true;
  held.phase = "AIMING";
  held.current_player_id = _me();
  held.shot_number = _shots;
  // Set at every restore, so the cue ball may be placed freely before any practice shot.
  held.ball_in_hand = true;
  held.player1.user_id = _me();
  _state = held;
  _legal.clear();
  // There are no groups here: each numbered ball still on the table is a legal target.
  for (const PracticeBall& b : _layout)
    if (b.n > 0 && !b.pocketed) _legal.push_back(b.n);
  _moving_cue = false;
  if (_table) _table->show_spot(false);
  _waiting_shot = 0;

  std::vector<BallPosition> positions;
  positions.reserve(_layout.size());
  for (const PracticeBall& b : _layout) positions.push_back(b.position());
  if (_table && _table->balls) _table->balls->apply(positions);

  MatchPlayer me;
  me.user_id = _me();
  me.name = session.user().username;
  me.avatar = session.user().avatar;
  me.level = 1;
  me.look = session.look();
  // With 14 balls left after one shot this reads "14 bolas en la mesa, 1 tiro".
  me.about = counted(left, "1 bola", "bolas") + " en la mesa, " + counted(_shots, "1 tiro", "tiros");
  _own_card->set_player(me);

  if (first) {
    App::current().dress();
    if (_table && _table->cue) _table->cue->paint(session.worn("CUE").design);
    if (_table && _table->balls) _table->balls->set_pocket_effect(session.model("EFFECT"));
    const bx::vec2 d = APEX - _cue_ball();
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The first aim points from the cue ball to APEX as a unit vector; if the two coincide there
    // is no direction, and the old aim stays.
    if (len > 1e-6f) _aim = d / len;
  }
  _aim_goal = _aim;
  // False on a fresh rack, where the history is empty, and true after a result or an undo that
  // leaves earlier shots.
  _cue_settled = !first && !_history.empty();
  _power = 0;
  _undo->set_disabled(_history.empty());
  _set_controls(_can_act());
  _aim_dirty = true;
}

// ---- leaving ----

void PracticeScreen::_go_home() { App::current().home(); }

void PracticeScreen::exited_tree() {
  MatchScreen::exited_tree();
  // The null-tolerant accessor is used because the connection object may already be gone when the
  // screen leaves the tree.
  if (Realtime* realtime = Realtime::current_or_null()) realtime->send(NS, "practice:stop", bx::Json::object());
}

}  // namespace brelvano
