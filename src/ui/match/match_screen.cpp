/*
 * Runs the match screen: it builds the HUD, turns the player's input into aim, cue ball placement
 * and shots, and follows the room through realtime events. Incoming states pass a sequence check,
 * then wait through _after while a shot is being played back, so the table changes after the balls
 * stop; _flush runs the waiting actions in order. _can_act gates the player's moves, and process
 * advances playback, clock, aim and recovery timers each frame. _aim is the direction shown and
 * shot, while _aim_goal is where input wants it. The screen must enter the tree before it has a
 * table or receives events.
 */
#include "ui/match/match_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/session.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "game/balls/ball_set.h"
#include "game/table_geometry.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/io/json_fields.h"
#include "platform/os/input_event.h"
#include "ui/history/history_detail_screen.h"
#include "ui/match/camera_gestures.h"
#include "ui/match/camera_panel.h"
#include "ui/match/cue_hand.h"
#include "ui/match/fine_dial.h"
#include "ui/match/match_chat.h"
#include "ui/match/match_settings.h"
#include "ui/match/player_card.h"
#include "ui/match/power_slider.h"
#include "ui/match/spin_control.h"
#include "ui/match/spin_panel.h"
#include "ui/shell/app.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/ui.h"
#include "ui/widgets/modality_tag.h"

namespace brelvano {

namespace {
constexpr std::string_view NS = "/game";

// Loop time in seconds, the common base of _held_until and of the arrival time kept with a waiting
// state.
double now() { return bx::Loop::current().time(); }

// Rounds up so the clock reads 0 when no time is left, not during the last second: 4.2 gives 5.
// The tiny subtraction keeps rounding noise such as 5.0000000001 from showing as 6.
int seconds_up(double s) { return static_cast<int>(std::ceil(std::max(0.0, s) - 1e-9)); }

std::string group_word(bool solids) { return solids ? "lisas" : "rayadas"; }

// The full-screen surface behind the HUD that hands the table's pointer input over, its
// points in root units as the table view measures them (the screen stands inside a phone's
// safe area, so its own space is shifted from the view's).
class TableSurface : public bx::Control {
 public:
  // Takes the handler by value and moves it into the surface, which then owns whatever the
  // callback captured.
  explicit TableSurface(std::function<void(const bx::InputEvent&)> handler)
      : bx::Control("table_input"), _handler(std::move(handler)) {
    set_mouse_filter(bx::MouseFilter::PASS);
  }
  bool gui_input(const bx::InputEvent& e) override {
    // Works on a copy, so the caller's event keeps its own local position while the handler gets
    // root units.
    bx::InputEvent root = e;
    root.pos = to_global(e.pos);
    _handler(root);
    // Buttons and wheel count as handled; motion is passed to the handler too but reported as
    // unhandled.
    return e.type == bx::InputEvent::Type::MOUSE_BUTTON || e.type == bx::InputEvent::Type::MOUSE_WHEEL;
  }

 private:
  std::function<void(const bx::InputEvent&)> _handler;
};

float length_of(bx::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Turns v by a radians with the standard rotation matrix; (1, 0) turned by a quarter turn becomes
// (0, 1). The length is kept, so a unit aim stays a unit aim.
bx::vec2 rotated(bx::vec2 v, double a) {
  const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Signed angle that turns a onto b, from the cross and dot products, so neither vector has to be
// of unit length. From (1, 0) to (0, 1) it is +pi/2. The result lies within half a turn either
// way, which makes callers take the shorter way round.
double angle_between(bx::vec2 a, bx::vec2 b) { return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y); }
}  // namespace

// Looks the foul type up in the FOUL_HINTS table and falls back to the message that came with the
// outcome when no entry matches.
std::string MatchScreen::foul_words(const ShotOutcome& outcome) {
  for (const FoulHint& h : FOUL_HINTS)
    if (h.type == outcome.foul_type) return std::string(h.words);
  return outcome.message;
}

// The room id "practice" switches the screen to practice mode, which also starts out settled. The
// HUD is built here, but the table and the realtime link are not touched until entered_tree.
MatchScreen::MatchScreen(std::string room)
    : Screen("match_screen"), room_id(std::move(room)), _playback(std::make_unique<ShotPlayback>()) {
  shows_table = true;
  practice = room_id == "practice";
  settled = practice;
  set_process(true);
  _build();
  _playback->event.connect(this, [this](const PhysicsEvent& e) { _on_physics_event(e); });
  // The end of a playback is what releases the actions that _after held back.
  _playback->finished.connect(this, [this] { _flush(); });
}

MatchScreen::~MatchScreen() = default;

// ---- the HUD ----

void MatchScreen::_build() {
  // Added first so that the later HUD children lie over it and get the pointer before the table
  // does.
  auto surface = std::make_unique<TableSurface>([this](const bx::InputEvent& e) { _on_table_input(e); });
  surface->set_preset(bx::Preset::FULL_RECT);
  add(std::move(surface));
  _hand = add(std::make_unique<CueHand>());
  auto own = std::make_unique<PlayerCard>(false);
  own->set_preset(bx::Preset::TOP_LEFT);
  own->set_offsets(14, 8, 14 + PlayerCard::W, 8 + PlayerCard::H);
  _own_card = add(std::move(own));
  auto rival = std::make_unique<PlayerCard>(true);
  rival->set_anchors(1, 0, 1, 0);
  rival->set_offsets(-14 - PlayerCard::W, 8, -14, 8 + PlayerCard::H);
  _rival_card = add(std::move(rival));

  // The top centre: the clock between a spacer and the settings button (so it stays centred),
  // the link, the modality and the status under it, and the terms of the stake.
  auto top = Ui::column(0);
  top->set_anchors(0.5f, 0, 0.5f, 0);
  top->set_offsets(0, 10, 0, 10);
  top->set_grow(bx::Grow::BOTH, bx::Grow::END);
  top->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto head = Ui::row(2);
  head->set_h_flags(bx::SIZE_SHRINK_CENTER);
  head->set_align(bx::Box::Align::CENTER);
  head->set_mouse_filter(bx::MouseFilter::IGNORE);
  // Same size as the settings button at the other end of the row, which keeps the clock in the
  // middle. Change both together.
  auto balance = std::make_unique<bx::Control>("spacer");
  balance->set_min_size({56, 48});
  balance->set_mouse_filter(bx::MouseFilter::IGNORE);
  head->add(std::move(balance));
  auto clock = Ui::label("", 38, Ui::CREAM, Ui::FONT_LOGO);
  clock->set_min_size({90, 0});
  clock->set_align(bx::HAlign::CENTER);
  clock->set_v_flags(bx::SIZE_SHRINK_CENTER);
  clock->set_mouse_filter(bx::MouseFilter::IGNORE);
  _clock = head->add(std::move(clock));
  auto gear = Ui::button("", [this] { _settings->toggle(); }, "quiet", "settings");
  gear->set_tooltip("Ajustes");
  gear->set_focus_mode(bx::FocusMode::NONE);
  gear->set_min_size({56, 48});
  head->add(std::move(gear));
  top->add(std::move(head));

  auto line = Ui::row(6);
  line->set_h_flags(bx::SIZE_SHRINK_CENTER);
  line->set_align(bx::Box::Align::CENTER);
  line->set_mouse_filter(bx::MouseFilter::IGNORE);
  _net_icon = line->add(Ui::icon("wifi", 22, Ui::CORAL));
  _tag = line->add(std::make_unique<ModalityTag>());
  _tag->set_visible(false);
  auto status = Ui::label("", 18, Ui::MUTED);
  status->set_v_flags(bx::SIZE_SHRINK_CENTER);
  status->set_mouse_filter(bx::MouseFilter::IGNORE);
  _status_line = line->add(std::move(status));
  top->add(std::move(line));

  auto terms = Ui::label("", 15, Ui::MUTED);
  terms->set_h_flags(bx::SIZE_SHRINK_CENTER);
  terms->set_align(bx::HAlign::CENTER);
  terms->set_mouse_filter(bx::MouseFilter::IGNORE);
  terms->set_visible(false);
  _terms = top->add(std::move(terms));
  add(std::move(top));

  auto leave = Ui::button("ABANDONAR PARTIDA", [this] { _surrender(); }, "danger", "exit");
  leave->set_font_size_override(17);
  leave->set_icon_max_width(20);
  leave->set_min_size({0, 44});
  leave->set_focus_mode(bx::FocusMode::NONE);
  leave->set_anchors(0, 1, 0, 1);
  leave->set_offsets(14, -56, 14, -12);
  leave->set_grow(bx::Grow::END, bx::Grow::BOTH);
  _leave = add(std::move(leave));

  _chat = add(std::make_unique<MatchChat>());
  _chat->avoid = [this] { return _ball_spots(); };
  _chat->sent.connect(this, [this](const std::string& text, const std::string& id) {
    // A message that could not be sent is handed back under its own client id, so the chat can
    // tell which one failed.
    if (!Realtime::current().send(NS, "game:chat", {{"text", text}, {"clientId", id}}))
      _chat->rejected({id, "Sin conexión. El mensaje no se envió."});
  });

  auto slider = std::make_unique<PowerSlider>();
  slider->set_anchors(0, 0.5f, 0, 0.5f);
  slider->set_offsets(14, -150, 90, 240);
  slider->changed.connect(this, [this](double value) { pull_power(value); });
  // While the slider is pulled its value only sets the shown power; letting go is what tries to
  // shoot.
  slider->released.connect(this, [this](double value) { _shoot(value); });
  _slider = add(std::move(slider));

  auto right = Ui::column(16);
  right->set_anchors(1, 0.5f, 1, 0.5f);
  right->set_offsets(-92, -150, -14, 240);
  right->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto dial = std::make_unique<FineDial>();
  dial->set_v_flags(bx::SIZE_EXPAND_FILL);
  dial->turned.connect(this, [this](double radians) {
    // The dial is scaled by the "precision" setting alone, while dragging, wheel and keys use
    // "cue_move".
    if (_can_act()) _turn(radians * _setting("precision"));
  });
  _dial = right->add(std::move(dial));
  auto spin = std::make_unique<SpinControl>();
  spin->set_h_flags(bx::SIZE_SHRINK_CENTER);
  spin->opened.connect(this, [this] { _toggle_spin(); });
  _spin = right->add(std::move(spin));
  add(std::move(right));
  _build_spin();

  auto text = Ui::label("", 30, Ui::CREAM, Ui::FONT_HEAD);
  text->set_align(bx::HAlign::CENTER);
  text->set_mouse_filter(bx::MouseFilter::IGNORE);
  // The raw pointer is taken before the label moves into the panel. It stays good because
  // ownership moves, not the object.
  _banner_label = text.get();
  auto banner = Ui::panel(std::move(text), Ui::PANEL_HI.with_alpha(0.94f), 14);
  banner->set_anchors(0.5f, 0, 0.5f, 0);
  banner->set_grow(bx::Grow::BOTH, bx::Grow::END);
  banner->set_offsets(0, BANNER_TOP, 0, BANNER_TOP);
  banner->set_mouse_filter(bx::MouseFilter::IGNORE);
  // Starts both transparent and hidden, the same state _hide_banner leaves, so _say can fade it in
  // from nothing.
  banner->set_alpha(0);
  banner->hide();
  _banner = add(std::move(banner));
  _build_hud();
}

void MatchScreen::_build_hud() {
  // The settings panel is told whether this is a real match rather than practice.
  auto settings = std::make_unique<MatchSettings>(!practice);
  settings->camera_asked.connect(this, [this] { _open_camera(); });
  _settings = add(std::move(settings));

  auto recall = Ui::button("Recuperar vista", [this] {
    if (_table) CameraGestures::recall(*_table);
  }, "secondary", "eye");
  recall->set_font_size_override(17);
  recall->set_icon_max_width(20);
  recall->set_min_size({0, 44});
  recall->set_focus_mode(bx::FocusMode::NONE);
  recall->set_anchors(1, 1, 1, 1);
  recall->set_offsets(-14, -12, -14, -12);
  recall->set_grow(bx::Grow::BEGIN, bx::Grow::BEGIN);
  recall->hide();
  _recall = add(std::move(recall));
}

void MatchScreen::_open_camera() {
  // The guard against a second panel also protects the insets: they grow once per opening and
  // _close_camera takes the same amount off once.
  if (_camera || !_table) return;
  if (_spin_panel) _spin_panel->close();
  auto panel = std::make_unique<CameraPanel>(*_table);
  panel->set_anchors(1, 0.5f, 1, 0.5f);
  panel->set_offsets(-100, 34, -100, 34);
  panel->set_grow(bx::Grow::BEGIN, bx::Grow::BOTH);
  panel->closed.connect(this, [this] { _close_camera(); });
  _camera = add(std::move(panel));
  // The panel's width plus a gap of 4 is added to the table's right inset, so the view keeps clear
  // of the panel. _close_camera subtracts the same expression, so the two must stay equal.
  TableView::Insets insets = _table->insets();
  insets.right += CameraPanel::WIDE + 4;
  _table->set_insets(insets);
  _on_view();
}

void MatchScreen::_close_camera() {
  // Can be called when no panel is open, as _close_panels and exited_tree do; then the insets are
  // left alone.
  if (!_camera) return;
  // Freed at the end of the frame: its own close button may be what asked.
  _camera->hide();
  _camera->queue_free();
  _camera = nullptr;
  if (_table) {
    TableView::Insets insets = _table->insets();
    insets.right -= CameraPanel::WIDE + 4;
    _table->set_insets(insets);
  }
  _on_view();
}

// Offers the recall button while the view differs from the saved one, except with the camera panel
// open or after the match. Must run again whenever one of those conditions changes.
void MatchScreen::_on_view() {
  if (!_recall) return;
  _recall->set_visible(!_camera && !_over && _table && !CameraGestures::is_saved(*_table));
}

// Closes whatever is open and tells whether anything was. The answer is worked out before closing,
// since afterwards everything would look closed; back() uses it to spend the first press on panels
// and the next on leaving.
bool MatchScreen::_close_panels() {
  const bool open = (_chat && _chat->is_open()) || (_settings && _settings->visible()) ||
                    (_spin_panel && _spin_panel->visible()) || _camera;
  _close_camera();
  if (_chat) _chat->close();
  if (_settings) _settings->close();
  if (_spin_panel) _spin_panel->close();
  return open;
}

void MatchScreen::_finish_hud() {
  _close_panels();
  if (_leave) _leave->hide();
  // The recall button goes away here if _over has been set by now, since _on_view reads it.
  _on_view();
}

void MatchScreen::_build_spin() {
  auto panel = std::make_unique<SpinPanel>();
  panel->set_anchors(1, 0.5f, 1, 0.5f);
  panel->set_offsets(-104, 240, -104, 240);
  panel->chosen.connect(this, [this](bx::vec2 e) { _set_effect(e); });
  _spin_panel = add(std::move(panel));
}

void MatchScreen::_toggle_spin() {
  if (_spin_panel) _spin_panel->toggle();
}

// Keeps the small HUD control and the picker in the panel showing the same spin, whichever of them
// changed it. _start_turn and _shoot also come here to put the spin back to the centre.
void MatchScreen::_set_effect(bx::vec2 effect) {
  _effect = effect;
  for (SpinControl* c : {_spin, _spin_panel ? _spin_panel->picker() : nullptr}) {
    if (!c) continue;
    c->set_effect(effect);
    c->queue_redraw();
  }
  _aim_dirty = true;
}

// ---- entering and leaving ----

void MatchScreen::entered_tree() {
  Screen::entered_tree();
  // Entering the tree again must not connect the signals a second time, or each event would be
  // handled twice.
  if (_entered) return;
  _entered = true;
  App& app = App::current();
  _table = &app.table();
  // The table belongs to the App and outlives this screen, so what an earlier user left showing is
  // cleared before the match uses it.
  _table->set_menu_mode(false);
  if (_table->cue) _table->cue->set_visible(false);
  if (_table->guide) _table->guide->clear();
  _table->show_spot(false);
  _table->show_pocket_choice(false);
  bx::spawn(this, _table->warm_up());
  _gestures = std::make_unique<CameraGestures>(*_table);
  // When a gesture takes the pointer over, the drag in progress is undone rather than left half
  // done.
  _gestures->took.connect(this, [this] { _cancel_drag(); });
  CameraGestures::recall(*_table, true);
  _links.emplace_back(_table->view_changed.connect(this, [this] { _on_view(); }));
  // The signal was connected after the view was recalled, so the button's first state has to be
  // worked out by hand.
  _on_view();

  Realtime& realtime = Realtime::current();
  _links.emplace_back(realtime.received.connect(
      this, [this](const std::string& ns, const std::string& event, const bx::Json& p) { _on_event(ns, event, p); }));
  _links.emplace_back(realtime.received_text.connect(
      this, [this](const std::string& ns, const std::string& event, std::string_view text) { _on_text_event(ns, event, text); }));
  _links.emplace_back(realtime.ready_changed.connect(this, [this](bool online) { _on_realtime(online); }));

  _set_controls(false);
  _say("Entrando a la mesa…", 0);
  // If the link is down now, _on_realtime joins as soon as it comes up.
  if (realtime.online()) _join();
}

void MatchScreen::exited_tree() {
  // Closing the camera panel first gives the shared table its insets back; otherwise the next
  // screen would see it pushed aside.
  _close_camera();
  _playback->cancel();
  if (_table) {
    if (_table->cue) _table->cue->set_visible(false);
    if (_table->guide) _table->guide->clear();
    _table->show_spot(false);
    _table->show_pocket_choice(false);
  }
  Screen::exited_tree();
}

bool MatchScreen::is_moving() const {
  // Covers a shot being played, a finger or button held on the table, and a pull on the power
  // slider.
  return _playback->active() || _press.has_value() || (_slider && _slider->is_pulling());
}

// Reports the press as handled in both cases, because leaving goes through _surrender and its
// confirmation.
bool MatchScreen::back() {
  if (_close_panels()) return true;
  _surrender();
  return true;
}

// ---- the operations the practice table replaces ----

void MatchScreen::_join() { Realtime::current().send(NS, "game:join", {{"roomId", room_id}}); }

// Returns whether the shot was sent; _shoot locks the controls only on true.
bool MatchScreen::_launch(const bx::Json& shot) { return Realtime::current().send(NS, "game:shot", shot); }

void MatchScreen::_tell_cue_ball(bx::vec2 at) {
  Realtime::current().send(NS, "game:place_cue_ball", {{"x", at.x}, {"y", at.y}});
}

// Sends the aim at most once per AIM_EVERY seconds. A change that comes too soon stays pending and
// goes out on a later frame with the values of that moment, so the last position of a movement is
// not lost.
void MatchScreen::_send_aim() {
  if (!_can_act()) {
    _aim_pending = false;
    return;
  }
  if (!_aim_pending || _since_aim < AIM_EVERY) return;
  _aim_pending = false;
  _since_aim = 0;
  const bx::vec2 c = _cue_ball();
  Realtime::current().send(NS, "game:aim", {{"angle", std::atan2(_aim.y, _aim.x)},
                                            {"power", _power * TableGeometry::MAX_POWER},
                                            {"x", c.x},
                                            {"y", c.y},
                                            {"holding", _moving_cue}});
}

void MatchScreen::_resync() {
  // Called once the wait for a sent shot has run out. _waiting_shot is already 0, so the controls
  // can come back while a fresh state is asked for.
  _set_controls(_can_act());
  Realtime::current().send(NS, "game:state", bx::Json::object());
}

void MatchScreen::_surrender() {
  if (_over) {
    _go_home();
    return;
  }
  // Before both players are seated there is no game to lose, so neither the ban on leaving nor the
  // loss of the entry applies outside a tournament.
  const bool played = _state.valid && _state.phase != "WAITING_PLAYERS";
  if (played && _state.abandon_mode == "FORBIDDEN") {
    App::current().toast("En esta modalidad no se puede abandonar la partida.");
    return;
  }
  std::string rule = "Tu rival gana la partida y pierdes la entrada.";
  // The tournament rule is tested first: it holds even where the modality would refund the entry
  // or play has not begun.
  if (_state.tournament_id > 0)
    rule = "Tu rival avanza y quedas fuera del torneo. La inscripción no se devuelve.";
  else if (!played || _state.abandon_mode == "REFUND")
    rule = "La partida se cancela y se devuelven las entradas.";
  // The lambda captures nothing and takes the screen and the text as parameters. Parameters are
  // copied into the coroutine's frame and survive the wait, while captures would die with the
  // temporary lambda.
  bx::spawn(this, [](MatchScreen* self, std::string rule) -> bx::Task<void> {
    bx::Weak<MatchScreen> me(self);
    const bool yes = co_await App::current().confirm(
        "Abandonar partida",
        "¿Estás seguro de que deseas abandonar esta partida? Si confirmas, se aplicarán las reglas de abandono "
        "correspondientes.\n\n" + rule,
        "ABANDONAR PARTIDA", true, "CANCELAR");
    // The dialog can stay open for a long time, so the screen may be gone by the answer; the weak
    // pointer is tested before it is used. The match may also have ended meanwhile, and then there
    // is nothing left to surrender.
    if (!yes || !me) co_return;
    if (me->_over) {
      me->_go_home();
      co_return;
    }
    if (!Realtime::current().send(NS, "game:leave", bx::Json::object()))
      App::current().toast("Sin conexión. Espera a reconectar para abandonar.", ToastKind::ERROR);
  }(this, rule));
}

void MatchScreen::_go_home() {
  // An open rematch is answered on the way out. Declining is tried before cancelling, so one
  // request at most is made.
  if (_rematch_status.valid && _rematch_status.can_decline)
    bx::spawn(this, _rematch("decline"));
  else if (_rematch_status.valid && _rematch_status.can_cancel)
    bx::spawn(this, _rematch("cancel"));
  App::current().home();
  if (_tournament() > 0) App::current().push(std::make_unique<TournamentScreen>(_tournament()));
}

// ---- the link and the events ----

void MatchScreen::_on_realtime(bool online) {
  if (online) {
    // Joining again after each reconnection brings a full state back. A finished match is not
    // joined again.
    if (!_over) _join();
  } else {
    // Forgetting the greeting lets the next join say that the player is back, and dropping the
    // shot wait keeps an unanswered shot from blocking the controls after reconnecting.
    _greeted = false;
    _waiting_shot = 0;
    _set_controls(false);
  }
  _chat->refresh();
}

void MatchScreen::_on_text_event(const std::string& ns, const std::string& event, std::string_view payload) {
  // Physics chunks arrive as raw text and are parsed straight from it, apart from the JSON events.
  // A chunk without a room id is accepted; one that names another room is dropped.
  if (ns != NS || event != "game:physics") return;
  const std::optional<PhysicsChunk> chunk = PhysicsChunk::from_text(payload);
  if (!chunk || (chunk->room_id && *chunk->room_id != room_id)) return;
  _playback->push(*chunk);
}

void MatchScreen::_on_event(const std::string& ns, const std::string& event, const bx::Json& p) {
  if (ns != NS) return;
  const bx::Json& room = bx::json_field(p, "roomId");
  // Events without a room id are taken as meant for this match, and those naming another room are
  // ignored.
  if (!room.is_null() && bx::json_text(room) != room_id) return;

  if (event == "game:joined") {
    _on_joined(MatchJoined::from(p));
  } else if (event == "game:join_error") {
    _on_join_error(MatchJoinError::from(p));
  } else if (event == "game:state") {
    _receive_state(MatchState::from(bx::json_field(p, "state")));
  } else if (event == "game:shot_started") {
    _on_shot_started(ShotStarted::from(p));
  } else if (event == "game:shot_result") {
    _on_shot_result(ShotResult::from(p));
  } else if (event == "game:shot_timer") {
    // The clock does not run during playback, so a timer arriving then is dropped. The state that
    // waits for the shot to end may bring its own remaining time.
    if (_playback->active()) return;
    const ShotTimer timer = ShotTimer::from(p);
    _deadline = std::max(0.0, timer.remaining_ms / 1000.0);
    // At least one second, because _update_clock divides by it.
    _turn_length = std::max(1.0, timer.limit_seconds);
  } else if (event == "game:shot_timeout") {
    // Waits for the shot on screen, then holds the banner so that the next turn's words do not
    // replace it at once.
    _after([this] {
      _say("Se acabó el tiempo. Bola en mano.");
      _held_until = now() + BANNER;
    });
  } else if (event == "game:aim") {
    _on_rival_aim(p);
  } else if (event == "game:chat") {
    _chat->receive(ChatMessage::from(p));
  } else if (event == "game:chat_error") {
    _chat->rejected(ChatError::from(p));
  } else if (event == "game:cue_ball_placed") {
    const bx::Json& seq = bx::json_field(p, "seq");
    // A placement raises the sequence number without carrying a state, so any older state still on
    // its way is dropped by _receive_state.
    if (seq.is_number()) _seq = std::max(_seq, bx::json_integer(seq));
  } else if (event == "game:player_disconnected") {
    if (!_is_rival(bx::integer_field(p, "userId"))) return;
    _rival_grace = std::max(0.0, bx::number_field(p, "reconnectGraceMs") / 1000.0);
  } else if (event == "game:player_joined") {
    if (!_is_rival(bx::integer_field(p, "userId"))) return;
    _rival_grace = 0;
    _rival_card->set_note("");
  } else if (event == "game:finished") {
    const GameFinished finished = GameFinished::from(p);
    // The end of the match may shorten a countdown that is already running but does not lengthen
    // it. If none is running, SAFETY_FINISH starts one, so a playback that never ends cannot hide
    // the result.
    _safety = _safety > 0 ? std::min(_safety, SAFETY_FINISH) : SAFETY_FINISH;
    _after([this, finished] { _finish(finished); });
  } else if (event == "game:rematch_status") {
    _on_rematch(RematchStatus::from(p));
  } else if (event == "game:error" || event == "game:rematch_error") {
    App::current().toast(bx::text_field(p, "message"), ToastKind::ERROR);
    // Cleared before _can_act is asked, since a pending shot would make it answer no.
    _waiting_shot = 0;
    _set_controls(_can_act());
  }
}

// Rebuilds the match from the server's snapshot, on the first join and on each later one. Old
// playback, waiting actions and sequence number go first, so nothing from before the join is
// applied over the new state.
void MatchScreen::_on_joined(const MatchJoined& joined) {
  if (!joined.state.valid) return;  // without the room's state there is nothing to rebuild from
  _playback->cancel();
  _queue.clear();
  // Lets the snapshot through _receive_state even if its number is below the last one seen.
  _seq = -1;
  _rival_grace = 0;
  _rival_card->set_note(joined.opponent_connected || joined.state.phase == "WAITING_PLAYERS" ? "" : "Sin conexión");
  _hide_banner();
  _receive_state(joined.state);
  if (joined.shot.valid && _table && _table->balls) {
    // Joins a shot already under way at its elapsed time, with the balls seeded as they are now.
    // For 1500 ms elapsed the seed is stamped 1.5 s plus SEED_OFFSET.
    _playback->start(joined.shot.shot_id, _table->balls, joined.shot.duration_ms, joined.shot.elapsed_ms);
    _playback->seed(joined.shot.elapsed_ms / 1000.0 + SEED_OFFSET, joined.shot.balls);
    _set_controls(false);
  } else if (joined.state.shot_number > 0 && !_greeted) {
    App::current().toast("De vuelta en la partida.", ToastKind::GOOD);
  }
  _greeted = true;
}

void MatchScreen::_on_join_error(const MatchJoinError& error) {
  // After the end the player may still be looking at the result, so a failed join does not throw
  // them out.
  if (_over) return;
  App& app = App::current();
  app.home();
  app.toast(error.message, ToastKind::INFO);
  if (error.code == "GAME_FINISHED" && error.game_id > 0) app.push(std::make_unique<HistoryDetailScreen>(error.game_id));
}

// ---- states ----

std::int64_t MatchScreen::_me() const { return Session::current().id(); }

bool MatchScreen::_is_rival(std::int64_t user) const {
  if (user == _me()) return false;
  // Before the first state the rival's seat is not known; anyone else is taken for them.
  return !_state.valid || _side(_state, false).user_id == 0 || _side(_state, false).user_id == user;
}

// The id 0 stands for nobody in turn and is ruled out separately, so it cannot match a session
// whose id is 0.
bool MatchScreen::_my_turn() const {
  return !_over && _state.phase == "AIMING" && _state.current_player_id != 0 && _state.current_player_id == _me();
}

// Stricter than _my_turn: the balls must be at rest, no sent shot may be awaiting its answer, and
// the link must be up.
bool MatchScreen::_can_act() const {
  return _my_turn() && !_playback->active() && _waiting_shot <= 0 && Realtime::current().online();
}

// Runs the action now if no shot is being played, otherwise queues it for _flush. Actions keep
// their arrival order, which lets a shot's result speak before the state that follows it.
void MatchScreen::_after(std::function<void()> action) {
  if (_playback->active())
    _queue.push_back(std::move(action));
  else
    action();
}

void MatchScreen::_flush() {
  // Playback is checked before each action, because one of them may start another shot; the rest
  // then wait for that one. The action is moved out and erased before it runs, so it may add to
  // the queue or clear it.
  while (!_queue.empty() && !_playback->active()) {
    auto action = std::move(_queue.front());
    _queue.erase(_queue.begin());
    action();
  }
}

void MatchScreen::_receive_state(const MatchState& state) {
  if (!state.valid) return;  // a payload without a state record says nothing
  // An equal number passes on purpose, since shot_started and cue_ball_placed raise _seq to their
  // own. With _seq at 12, state 11 is dropped and state 12 is applied.
  if (state.seq < _seq) return;
  _seq = state.seq;
  // The arrival time travels with the state, so time spent waiting for a playback can be taken off
  // the clock later.
  const double at = now();
  _after([this, state, at] { _apply_state(state, at); });
}

const MatchPlayer& MatchScreen::_side(const MatchState& state, bool mine) const {
  const bool first_is_me = state.player1.user_id == _me();
  return (first_is_me == mine) ? state.player1 : state.player2;
}

std::string MatchScreen::_effect_of(const MatchPlayer& player) { return player.look ? player.look->effect : ""; }

// Makes a state the current one and brings table, cards, clock and turn into line with it. The
// former state is kept until the end to tell a new turn from a repeat of the same one.
void MatchScreen::_apply_state(const MatchState& state, double received_at) {
  const MatchState previous = std::move(_state);
  _state = state;
  _legal = state.legal_balls;

  if (!_my_turn()) {
    // A press or carry cannot outlive the turn; left in place, it would resume on the player's
    // next turn.
    _press.reset();
    _moving_cue = false;
    if (_table) _table->show_spot(false);
  }
  // While the player carries the cue ball the server's positions are not applied, or the ball
  // would jump away from the pointer.
  if (!state.ball_positions.empty() && !_moving_cue && _table && _table->balls) _table->balls->apply(state.ball_positions);

  const MatchPlayer& mine = _side(state, true);
  const MatchPlayer& rival = _side(state, false);
  _own_card->set_player(mine);
  _rival_card->set_player(rival);
  if (!_over) _chat->set_players(mine, rival);

  if (_table && _table->cue && _table->balls) {
    // Both cues are prepared ahead of their turns. The pocket effect is set for each seat in
    // passing, then once more for the shooter below, so the shooter's is the last one set.
    for (const MatchPlayer* seat : {&mine, &rival}) {
      bx::spawn(this, _table->cue->prepare(seat->cue));
      _table->balls->set_pocket_effect(_effect_of(*seat));
    }
    if (state.current_player_id != 0) {
      const MatchPlayer& shooter = state.current_player_id == _me() ? mine : rival;
      _table->cue->paint(shooter.cue);
      _table->balls->set_pocket_effect(_effect_of(shooter));
    }
  }
  // An empty status differs from every word _update_clock can choose, which forces it to write the
  // line again with this state's venue.
  _status.clear();

  if (!previous.valid) {
    App::current().dress_match(state.venue.value_or(Venue{}));
    if (_table && _table->balls) {
      // On the first state the cue points from the cue ball to APEX. The length test avoids
      // dividing by zero if the ball lies on that point.
      const bx::vec2 cue = _table->balls->ball(0).pos;
      const bx::vec2 d = APEX - cue;
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len > 1e-6f) _aim = _aim_goal = d / len;
    }
  }
  _turn_length = std::max(1.0, state.shot_time_ms / 1000.0);
  // Takes off the time the state waited in the queue: 30000 ms left on arrival and 4 s of waiting
  // give 26 s.
  if (state.remaining_ms) _deadline = std::max(0.0, *state.remaining_ms / 1000.0 - (now() - received_at));
  _waiting_shot = 0;

  if (state.phase == "WAITING_PLAYERS") {
    _say("Esperando a " + rival.name + "…", 0);
    return;
  }
  // The wait's banner stays only while the seat is empty.
  if (previous.phase == "WAITING_PLAYERS") _hide_banner();
  // A state that repeats the same phase, shot number and player is not a new turn, so it leaves
  // the player's aim, spin, power and chosen pocket alone.
  const bool new_turn = previous.phase != "AIMING" || (previous.valid ? previous.shot_number : -1) != state.shot_number ||
                        previous.current_player_id != state.current_player_id;
  if (state.phase == "AIMING" && new_turn) _start_turn(rival);
  _set_controls(_can_act());
  _aim_dirty = true;
}

// Clears what belonged to the last turn and announces the new one. The aim direction is kept, but
// its goal is set equal to it so that no leftover turning goes on.
void MatchScreen::_start_turn(const MatchPlayer& rival) {
  _set_effect({0, 0});
  _aim_goal = _aim;
  _cue_settled = false;
  _pocket = -1;
  _power = 0;
  _last_tick = -1;
  _rival_active = false;
  _rival_ball.reset();
  _rival_holding = false;
  const bool mine = _my_turn();
  if (_table) _table->show_pocket_choice(mine && _state.must_declare_eight);
  std::string text;
  if (mine) {
    Sfx::current().play("turn", 0.7);
    Settings::current().vibrate(40);
    // Declaring the pocket for the 8 is asked for before ball in hand is mentioned, because _shoot
    // refuses to fire without it.
    if (_state.must_declare_eight)
      text = "Toca la tronera donde caerá la 8";
    else if (_state.ball_in_hand)
      text = std::string("Arrastra la blanca") + (_state.behind_head_string ? " detrás de la línea" : "") + " y tira";
    else
      text = "Tu turno: " + _goal();
  } else {
    text = "Turno de " + rival.name;
  }
  // A shot's result just said stands its time before the turn's banner replaces it.
  const std::uint64_t turn = ++_turn_serial;
  // Time left of a result or timeout banner. The serial lets the delayed text notice that a later
  // turn, a shot or a hidden banner has made it stale.
  const double hold = _held_until - now();
  if (hold <= 0) {
    _say(text);
    return;
  }
  bx::Loop::current().after(hold, [this, text, turn] {
    if (turn == _turn_serial && !_over) _say(text);
  }, this);
}

std::string MatchScreen::_goal() const {
  const MatchPlayer& mine = _side(_state, true);
  if (mine.group.empty()) return "mesa abierta";
  return "emboca las " + group_word(mine.solids());
}

// Switches slider, dial and spin together. Switching off also closes the spin panel, which would
// otherwise go on changing the spin of a turn that is over.
void MatchScreen::_set_controls(bool on) {
  _controls = on;
  if (_slider) _slider->set_enabled(on);
  if (_dial) _dial->set_enabled(on);
  if (_spin) {
    _spin->set_enabled(on);
    _spin->set_alpha(on ? 1.0f : 0.4f);
  }
  if (!on && _spin_panel) _spin_panel->close();
}

// ---- shots ----

void MatchScreen::_on_shot_started(const ShotStarted& shot) {
  _seq = std::max(_seq, shot.seq);
  // Ends the former shot before the phase is written. A waiting state that gets applied at this
  // point would otherwise put its older phase back over "SHOT".
  _playback->finish();
  // Set locally, without waiting for a state: _my_turn turns false at once, and the next AIMING
  // state counts as a new turn.
  _state.phase = "SHOT";
  ++_turn_serial;
  _held_until = 0;
  _waiting_shot = 0;
  // No time limit yet; the countdown begins when the result or the end of the match arrives.
  _safety = 0;
  _set_controls(false);
  _hide_banner();
  // A carry, drag or press of the table ends with the shot.
  _moving_cue = false;
  _dragging = false;
  _press.reset();
  if (!_table || !_table->balls) return;
  if (_table->guide) _table->guide->clear();
  _table->show_spot(false);
  BallSet& balls = *_table->balls;
  // Puts the cue ball where the shot really starts, which may differ from where this screen last
  // drew it when it was in hand.
  balls.place(0, shot.cue_ball, balls.ball(0).node->rotation(), false);
  if (_table->cue)
    _table->cue->aim(shot.cue_ball, shot.direction, static_cast<float>(shot.power / TableGeometry::MAX_POWER),
                     shot.effect, balls.balls());
  if (shot.declared_eight_pocket >= 0) _table->show_pocket_choice(true, shot.declared_eight_pocket);
  _playback->start(shot.shot_id, &balls, shot.duration_ms);
  if (_table->cue) _table->cue->strike(*_playback, balls.ball(0));
}

void MatchScreen::_on_shot_result(const ShotResult& result) {
  // Once the result is known the playback gets a limited time to finish, so that missing physics
  // cannot hold the result back for good.
  _safety = SAFETY_RESULT;
  const bool shooter_is_me = result.shooter_id == _me();
  const ShotOutcome outcome = result.result;
  _after([this, outcome, shooter_is_me] {
    if (_table) _table->show_pocket_choice(false);
    if (outcome.foul) {
      Sfx::current().play("foul", 0.7);
      _say("Falta: " + foul_words(outcome), BANNER_RESULT);
      _held_until = now() + BANNER_RESULT;
    } else if (!outcome.assigned_group.empty()) {
      const bool solid = outcome.assigned_group == "SOLID";
      // The assigned group is the shooter's, and the comparison turns it into mine. SOLID for my
      // shot gives lisas, SOLID for the rival's gives rayadas, and the other group for the rival's
      // gives lisas.
      _say("Vas con las " + group_word(solid == shooter_is_me), BANNER_RESULT);
      _held_until = now() + BANNER_RESULT;
    }
  });
  // Handed over after the result's action, so the turn that this state starts finds _held_until
  // set and waits for the result's banner.
  _receive_state(result.state);
}

void MatchScreen::_on_physics_event(const PhysicsEvent& e) {
  if (_table && _table->balls) _table->balls->hit(e.type, {e.x, e.y}, e.speed, e.a, e.b);
  Sfx& sfx = Sfx::current();
  switch (e.type) {
    case HitKind::STRIKE: {
      // The strike's sound is placed at the cue ball as the table shows it, and at the event's own
      // x when there are no balls.
      const float x = _table && _table->balls ? _table->balls->ball(0).pos.x : e.x;
      sfx.hit("cue", e.speed, x);
      break;
    }
    case HitKind::BALL:
      sfx.hit("ball", e.speed, e.x, e.a == 0 || e.b == 0);
      break;
    case HitKind::CUSHION:
      sfx.hit(e.rail ? "rail" : "jaw", e.speed, e.x, e.a == 0);
      break;
    // The pocket index is checked against the array before use; an index out of range falls back
    // to the event's own x.
    case HitKind::POCKET: {
      const float x = e.pocket >= 0 && e.pocket < static_cast<int>(TableGeometry::POCKETS.size())
                          ? TableGeometry::POCKETS[static_cast<std::size_t>(e.pocket)].x
                          : e.x;
      sfx.hit("pocket", e.speed, x, e.a == 0);
      Settings::current().vibrate(30);
      break;
    }
    case HitKind::OTHER:
      break;
  }
}

// ---- aiming ----

double MatchScreen::_setting(std::string_view key) {
  // Answers 1.0 when no settings exist. The callers multiply by it, so that leaves movements
  // unscaled.
  const Settings* settings = Settings::current_or_null();
  return settings ? settings->read(key).as_real() : 1.0;
}

bx::vec2 MatchScreen::_cue_ball() const {
  return _table && _table->balls ? bx::vec2(_table->balls->ball(0).pos) : bx::vec2(0, 0);
}

// Moves the goal, not the cue; _chase brings the shown direction after it. Marking the cue as
// settled also ends the hint that invites the player to place the ball.
void MatchScreen::_turn(double radians) {
  _aim_goal = rotated(_aim_goal, radians);
  _cue_settled = true;
  _aim_dirty = true;
}

void MatchScreen::_chase(double delta) {
  const double left = angle_between(_aim, _aim_goal);
  // Close enough counts as arrived, so a resting cue stops marking the aim as changed and no more
  // messages go out.
  if (std::fabs(left) < 1e-7) return;
  const double s = std::clamp(_setting("cue_speed"), 0.1, 1.0);
  // Turning speed in radians per second, times the frame's length. A setting of 0.5 gives 0.35 + 6
  // * 0.25 = 1.85, about 0.03 radians in a frame of 1/60 s. From 0.99 up the cue jumps straight to
  // the goal.
  const double step = (0.35 + 6 * s * s) * delta;
  _aim = (s >= 0.99 || std::fabs(left) <= step) ? _aim_goal : rotated(_aim, left > 0 ? step : -step);
  _aim_dirty = true;
}

void MatchScreen::_fine_keys(double delta) {
  if (!_can_act()) return;
  App& app = App::current();
  // The arrows belong to an open dialog or to the chat's text field before they turn the cue.
  if (app.has_modal() || (_chat && _chat->is_typing())) return;
  const bx::GuiRoot& gui = app.gui();
  const float value = gui.key_axis(bx::Key::LEFT, bx::Key::RIGHT);
  if (value == 0) return;
  // Scaled by the frame time, so holding a key turns at the same rate at any frame rate; shift
  // selects the finer rate.
  _turn(-value * delta * (gui.shift_held() ? KEY_TURN_FINE : KEY_TURN) * _setting("cue_move"));
}

void MatchScreen::_aim_own(double delta) {
  if (!_table || !_table->balls) return;
  // Keys and chase come before drawing, so cue and guide show this frame's direction and not the
  // last one's.
  _fine_keys(delta);
  _chase(delta);
  const bx::vec2 c = _cue_ball();
  if (_table->cue) _table->cue->aim(c, _aim, static_cast<float>(_power), _effect, _table->balls->balls());
  // The cue is posed every frame, but the guide is drawn again only after a change. The same flag
  // then marks the aim to be sent to the rival.
  if (_aim_dirty) {
    if (_table->guide) _table->guide->draw(c, _aim, _table->balls->balls(), _legal);
    _aim_dirty = false;
    _aim_pending = true;
  }
}

void MatchScreen::_on_rival_aim(const bx::Json& p) {
  _rival_active = true;
  const double a = bx::number_field(p, "angle");
  _rival_aim = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
  _rival_power = std::clamp(bx::number_field(p, "power") / TableGeometry::MAX_POWER, 0.0, 1.0);
  _rival_holding = bx::flag_field(p, "holding");
  // A message without x leaves the last known ball position in place; y is read only along with x.
  if (bx::json_field(p, "x").is_number())
    _rival_ball = bx::vec2(static_cast<float>(bx::number_field(p, "x")), static_cast<float>(bx::number_field(p, "y")));
}

void MatchScreen::_mirror_rival(double delta) {
  if (!_table || !_table->balls) return;
  if (_table->guide) _table->guide->clear();
  BallSet& balls = *_table->balls;
  bx::vec2 c = _cue_ball();
  // The rival's placement is followed only while the ball is in hand, so a late message cannot
  // move it at other times.
  if (_rival_ball && _state.ball_in_hand && length_of(*_rival_ball - c) > 0) {
    const bx::vec2 to = *_rival_ball;
    // Covers a share of the remaining way that depends on elapsed time, so the glide looks alike
    // at any frame rate. At 1/60 s the share is 1 - exp(-0.3), about 26 percent; within 0.001 it
    // snaps into place.
    bx::vec2 next = c + (to - c) * static_cast<float>(1 - std::exp(-18 * delta));
    if (length_of(to - next) < 0.001f) next = to;
    balls.place(0, next, balls.ball(0).node->rotation(), false);
    c = next;
  }
  // A hidden cue (the first aim of their turn) takes the rival's direction at once; a shown
  // one turns toward it smoothly.
  const double off = angle_between(_rival_shown, _rival_aim);
  const bool shown = _table->cue && _table->cue->visible();
  _rival_shown = shown && std::fabs(off) > 0.0004 ? rotated(_rival_shown, off * (1 - std::exp(-14 * delta))) : _rival_aim;
  // The rival's aim message carries no spin, so the cue is shown striking the centre.
  if (_table->cue) _table->cue->aim(c, _rival_shown, static_cast<float>(_rival_power), {0, 0}, balls.balls());
}

void MatchScreen::_on_table_input(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  // Camera gestures get each event first, and what they take does not reach the aim. They are also
  // told whether the power slider is being pulled.
  if (_gestures && _gestures->take(e, _slider && _slider->is_pulling())) return;
  if (!_can_act()) {
    // Losing the right to act in mid-drag, for instance when the link drops, drops the press so
    // that it cannot go on later.
    _press.reset();
    if (_moving_cue && _table) _table->show_spot(false);
    _moving_cue = false;
    return;
  }
  // The wheel may arrive as its own event type or as presses of two wheel buttons. Both give the
  // same step of 0.004 radians, times the setting.
  if (e.type == T::MOUSE_WHEEL || (e.type == T::MOUSE_BUTTON && e.pressed &&
                                   (e.button == bx::MouseButton::WHEEL_UP || e.button == bx::MouseButton::WHEEL_DOWN))) {
    const bool up = e.type == T::MOUSE_WHEEL ? e.delta.y > 0 : e.button == bx::MouseButton::WHEEL_UP;
    _turn((up ? 0.004 : -0.004) * _setting("cue_move"));
    return;
  }
  if (e.type == T::MOUSE_BUTTON && e.button == bx::MouseButton::LEFT) {
    if (e.pressed)
      _begin_drag(e.pos);
    else
      _end_drag(e.pos);
  } else if (e.type == T::MOUSE_MOTION && _press) {
    _drag(e.pos);
  }
}

// Starts a press that may become a tap, an aiming drag or a carry of the cue ball. The goal and
// ball position are remembered so that _cancel_drag can put them back.
void MatchScreen::_begin_drag(bx::vec2 at) {
  _press = at;
  _dragging = false;
  if (_chat) _chat->unfocus();
  if (_spin_panel) _spin_panel->close();
  const bx::vec2 pick = _table->pick(at);
  // A pick that misses the table gives a non-finite point. Without a first point _drag does
  // nothing for the rest of this press.
  _last_pick = std::isfinite(pick.x) ? std::optional<bx::vec2>(pick) : std::nullopt;
  _before_goal = _aim_goal;
  _before_ball = _cue_ball();
  // A press near the cue ball as the camera shows it carries it while it is in hand.
  _moving_cue = _state.ball_in_hand && length_of(at - _table->screen_of(_before_ball)) <= CARRY_REACH;
  if (_moving_cue) {
    // Keeps the distance between the grabbed point and the ball's centre, so the ball does not
    // jump under the pointer when the carry begins.
    _grip = _last_pick ? _before_ball - *_last_pick : bx::vec2(0, 0);
    _last_valid = _before_ball;
    Sfx::current().play("select", 0.6);
    _aim_dirty = true;
  }
}

void MatchScreen::_drag(bx::vec2 at) {
  if (!_dragging) {
    // Movement under 7 units still counts as a tap, so a shaky finger can choose a pocket or a
    // direction.
    if (length_of(at - *_press) < 7.0f) return;
    _dragging = true;
  }
  const bx::vec2 pick = _table->pick(at);
  if (!std::isfinite(pick.x) || !_last_pick) return;
  BallSet& balls = *_table->balls;
  if (_moving_cue) {
    const bx::vec2 target = TableGeometry::clamp_to_table(pick + _grip, _state.behind_head_string);
    std::map<int, BallSet::Ball> others = balls.balls();
    // The cue ball is left out of the obstacles, or it would block its own new place.
    others.erase(0);
    const bool valid = TableGeometry::can_place(target, others, _state.behind_head_string);
    // The ball follows the pointer over forbidden places too, and the spot shows whether it may
    // stay. The last allowed place is kept for _drop_cue_ball.
    if (valid) _last_valid = target;
    balls.place(0, target, balls.ball(0).node->rotation(), false);
    _table->show_spot(true, target, valid);
  } else {
    const bx::vec2 c = _cue_ball();
    const bx::vec2 a = *_last_pick - c, b = pick - c;
    const float la = length_of(a), lb = length_of(b);
    // Right beside the ball the angle is unstable, as a tiny movement can sweep half a turn, so
    // points within 0.02 are skipped.
    if (la > 0.02f && lb > 0.02f) {
      // Turns more gently near the ball: at a distance of 0.1 the factor is 0.4, from 0.25 outward
      // it is 1, and it does not go below 0.15.
      const double damping = std::clamp(std::min(la, lb) / 0.25, 0.15, 1.0);
      _turn(angle_between(a, b) * _setting("sensitivity") * _setting("cue_move") * damping);
    }
  }
  // Each motion adds just the angle since the last good pick, which lets the settings scale it
  // step by step.
  _last_pick = pick;
  _aim_dirty = true;
}

void MatchScreen::_end_drag(bx::vec2 at) {
  if (!_press) return;
  _press.reset();
  if (_moving_cue) {
    _moving_cue = false;
    _table->show_spot(false);
    _aim_dirty = true;
    // A press on the cue ball released without dragging changes nothing and sends nothing.
    if (_dragging) _drop_cue_ball();
    return;
  }
  if (_dragging) return;
  const bx::vec2 tap = _table->pick(at);
  if (!std::isfinite(tap.x)) return;
  // Pockets are tried before aiming, so choosing one does not swing the cue toward it. A tap
  // farther than 0.13 from every pocket goes on to aim.
  if (_state.must_declare_eight) {
    for (int i = 0; i < static_cast<int>(TableGeometry::POCKETS.size()); ++i) {
      if (length_of(TableGeometry::POCKETS[static_cast<std::size_t>(i)] - tap) <= 0.13f) {
        _pocket = i;
        _table->show_pocket_choice(true, i);
        Sfx::current().play("click");
        _hide_banner();
        return;
      }
    }
  }
  const bx::vec2 c = _cue_ball();
  const bx::vec2 d = tap - c;
  // A tap on the ball or right beside it gives no clear direction and is ignored. The limit also
  // keeps the division from meeting a zero length.
  if (length_of(d) > 1.5f * TableGeometry::BALL_RADIUS) {
    _aim_goal = d / length_of(d);
    _cue_settled = true;
    _aim_dirty = true;
  }
}

void MatchScreen::_drop_cue_ball() {
  BallSet& balls = *_table->balls;
  std::map<int, BallSet::Ball> others = balls.balls();
  others.erase(0);
  // A ball let go over a forbidden place returns to the last allowed one, or to where the carry
  // began if there was none. The place is sent after this correction, so the server hears the
  // final one.
  if (!TableGeometry::can_place(_cue_ball(), others, _state.behind_head_string))
    balls.place(0, _last_valid, balls.ball(0).node->rotation(), false);
  _cue_settled = true;
  _aim_dirty = true;
  _tell_cue_ball(_cue_ball());
}

void MatchScreen::_cancel_drag() {
  if (!_press) return;
  _press.reset();
  // Sets the shown direction as well as the goal, so the cue is back at once instead of turning
  // back slowly. A cancelled carry is not reported, since the server hears of a placement only
  // from _drop_cue_ball.
  _aim_goal = _aim = _before_goal;
  if (_moving_cue && _table && _table->balls) {
    _moving_cue = false;
    _table->show_spot(false);
    _table->balls->place(0, _before_ball, _table->balls->ball(0).node->rotation(), false);
  }
  _aim_dirty = true;
}

void MatchScreen::pull_power(double pull) {
  if (!_can_act()) return;
  // Changes just the pose of the cue; the shot's power comes from the value _shoot receives on
  // release.
  _power = std::clamp(pull, 0.0, 1.0);
  if (_power > 0) _cue_settled = true;
  _aim_dirty = true;
}

void MatchScreen::_shoot(double pull) {
  _power = 0;
  // A pull under 3 percent counts as letting go without shooting, which gives the player a way to
  // back out.
  if (pull < 0.03 || !_can_act()) {
    _aim_dirty = true;
    return;
  }
  if (_state.must_declare_eight && _pocket < 0) {
    _say("Primero toca la tronera donde caerá la 8");
    if (_table) _table->show_pocket_choice(true);
    return;
  }
  const bx::vec2 c = _cue_ball();
  // The shot uses the direction shown, not the goal, so a cue still turning shoots where it
  // points.
  bx::Json shot{{"direction", {{"x", _aim.x}, {"y", _aim.y}}},
                {"power", std::min(pull, 1.0) * TableGeometry::MAX_POWER},
                {"effect", {{"x", _effect.x}, {"y", _effect.y}}},
                {"declaredEightPocket", _state.must_declare_eight ? bx::Json(_pocket) : bx::Json(nullptr)}};
  // The ball's place is sent only while it is in hand.
  if (_state.ball_in_hand) shot["cueBall"] = {{"x", c.x}, {"y", c.y}};
  // If sending fails nothing is locked, and aim and spin stay as they were for another try.
  if (!_launch(shot)) {
    App::current().toast("Sin conexión. El tiro no se envió.", ToastKind::ERROR);
    return;
  }
  _aim_goal = _aim;
  // Makes _can_act false until the server answers. If no answer comes in SHOT_WAIT seconds,
  // process asks for the state through _resync.
  _waiting_shot = SHOT_WAIT;
  // The cue is posed with the full pull and spin before the spin is reset on the lines below; the
  // other order would show it striking the centre.
  if (_table && _table->cue && _table->balls)
    _table->cue->aim(c, _aim, static_cast<float>(std::min(pull, 1.0)), _effect, _table->balls->balls());
  _power = 0;
  _set_effect({0, 0});
  _set_controls(false);
}

// ---- every frame ----

void MatchScreen::process(double dt) {
  // Playback goes first, so that a shot ending in this frame applies its waiting state before
  // clock and aim are worked out.
  _playback->advance(dt);
  if (_playback->active() && _safety > 0) {
    _safety = std::max(0.0, _safety - dt);
    if (_safety <= 0) _playback->finish();
  }
  const bool online = Realtime::current().online();
  // Two kinds of standstill count: a playback short of data, and a shot that is over while its new
  // state has not come. Lasting longer than STALL_LIMIT, either leads to a new join, and the count
  // restarts so that retries are spaced out.
  const bool stalled = _playback->stalled() || (_state.phase == "SHOT" && !_playback->active() && !_over);
  _stall = stalled ? _stall + dt : 0;
  if (_stall > STALL_LIMIT && online) {
    _stall = 0;
    _join();
  }
  _update_clock(dt);
  _clear_banner();
  if (_dial) _dial->set_degrees(std::atan2(_aim.y, _aim.x) * 180 / std::numbers::pi);
  _net_icon->set_tint(online ? Ui::GREEN : Ui::CORAL);
  if (_hand && (_playback->active() || _over)) _hand->show_at({0, 0}, CueHand::Mode::OFF, 0);

  if (!_state.valid || _playback->active() || _over) return;
  // While a sent shot is unanswered, cue and guide stay as _shoot left them and no aim goes out.
  if (_waiting_shot > 0) {
    _waiting_shot = std::max(0.0, _waiting_shot - dt);
    if (_waiting_shot <= 0) _resync();
    return;
  }
  if (_my_turn())
    _aim_own(dt);
  else if (_state.phase == "AIMING" && _rival_active)
    _mirror_rival(dt);
  else if (_table) {
    if (_table->guide) _table->guide->clear();
    if (_table->cue) _table->cue->set_visible(false);
  }
  _since_aim += dt;
  _show_hand();
  // Comes after _aim_own, so a change made in this frame can go out in this frame.
  if (_aim_pending) _send_aim();
}

void MatchScreen::_show_hand() {
  if (!_hand) return;
  CueHand::Mode mode = CueHand::Mode::OFF;
  if (_state.phase == "AIMING" && _state.ball_in_hand && !_over) {
    if (_my_turn())
      mode = _moving_cue ? CueHand::Mode::HOLD : (!_cue_settled && _can_act() ? CueHand::Mode::INVITE : mode);
    else if (_rival_holding)
      mode = CueHand::Mode::RIVAL;
  }
  if (mode == CueHand::Mode::OFF || !_table) {
    _hand->show_at({0, 0}, CueHand::Mode::OFF, 0);
    return;
  }
  const bx::vec2 c = _cue_ball();
  const bx::vec2 at = _table->screen_of(c);
  // The ball's size on screen is measured by projecting its centre and a point one radius away, so
  // the hand follows the camera's zoom.
  const float radius = length_of(_table->screen_of(c + bx::vec2(TableGeometry::BALL_RADIUS, 0)) - at);
  _hand->show_at(to_local(at), mode, radius);
}

void MatchScreen::_update_clock(double delta) {
  if (!_state.valid) return;
  const bool running = _state.phase == "AIMING" && !_playback->active() && !_over;
  if (running) {
    // Counts down locally between timer messages, each of which corrects the value.
    _deadline = std::max(0.0, _deadline - delta);
    const int left = seconds_up(_deadline);
    _clock->set_text(std::to_string(left));
    const bool urgent = left <= URGENT;
    if (urgent != _urgent) {
      _urgent = urgent;
      _clock->set_color(urgent ? Ui::CORAL : Ui::CREAM);
    }
    // Ticks once for each of the last seconds: many frames share the same whole number, and
    // _last_tick lets only the first of them sound.
    if (_my_turn() && left >= 1 && left <= URGENT && left != _last_tick) {
      _last_tick = left;
      Sfx::current().play("tick", 0.8);
    }
  } else if (!_clock->text().empty()) {
    _clock->set_text("");
  }
  const double fraction = running ? std::clamp(_deadline / _turn_length, 0.0, 1.0) : 1.0;
  const bool mine_in_turn = !_over && _state.current_player_id != 0 && _state.current_player_id == _me();
  const bool rival_in_turn = !_over && _state.current_player_id != _me();
  _own_card->set_clock(mine_in_turn, fraction);
  _rival_card->set_clock(rival_in_turn && _state.current_player_id != 0, fraction);

  if (_rival_grace > 0) {
    _rival_grace = std::max(0.0, _rival_grace - delta);
    // Counts the rival's reconnection time down in the card's note, which stays at 0 s until they
    // join or a new join resets it.
    _rival_card->set_note("Reconectando, " + std::to_string(seconds_up(_rival_grace)) + " s");
  }

  std::string word = "En vivo";
  if (!Realtime::current().online())
    word = "Sin conexión";
  else if (_playback->stalled())
    word = "Señal débil";
  // The line is rewritten only when the word changes. _place also updates the tag and the terms,
  // so those change at the same moments.
  if (word != _status) {
    _status = word;
    _status_line->set_text(_place() + word);
  }
}

std::string MatchScreen::_place() {
  if (!_state.venue || _state.venue->name.empty()) {
    _tag->set_visible(false);
    _terms->set_visible(false);
    return "";
  }
  const Venue& v = *_state.venue;
  if (v.entry) {
    _tag->show_kind(ModalityTag::kind(v.stake()));
    _tag->set_visible(true);
    // A free table still shows its modality tag but no terms, while a venue without an entry value
    // shows neither.
    _terms->set_visible(*v.entry > 0);
    _terms->set_text("Entrada " + _short(v.entry) + ", premio " + _short(v.prize) + ", comisión " + _short(v.commission));
  } else {
    _tag->set_visible(false);
    _terms->set_visible(false);
  }
  return v.name + ".  ";
}

std::string MatchScreen::_short(const std::optional<double>& amount) const {
  // A missing amount is shown as a dash, so it is not mistaken for zero.
  if (!amount) return "—";
  const bool pesos = _state.venue && _state.venue->currency == "COP";
  return (pesos ? "$" : "") + Ui::number(*amount);
}

// Screen positions of the balls still on the table, which the chat asks for through its avoid
// callback.
std::vector<bx::vec2> MatchScreen::_ball_spots() const {
  std::vector<bx::vec2> out;
  if (!_table || !_table->balls) return out;
  for (const auto& [n, ball] : _table->balls->balls())
    if (!ball.pocketed) out.push_back(_table->screen_of(ball.pos));
  return out;
}

// ---- the banner ----

void MatchScreen::_say(const std::string& text, double seconds) {
  _banner_label->set_text(text);
  _banner->set_offsets(_banner_shift, BANNER_TOP, _banner_shift, BANNER_TOP);
  // The running tweens go before new ones start; a fade-out left from the last text would hide the
  // new one. With seconds at 0 or less no fade-out is added, and the banner stays until replaced
  // or hidden.
  bx::Loop::current().tweens().kill_all(_banner);
  bx::PanelBox* b = _banner;
  auto get = [b] { return b->alpha(); };
  auto set = [b](const float& a) { b->set_alpha(a); };
  b->show();
  auto& t = bx::tween(b).prop<float>("banner_in", get, set, 1.0f, BANNER_IN);
  // Faded out it is hidden too, so its words are not read out after their moment.
  if (seconds > 0)
    t.then().prop<float>("banner_out", get, set, 0.0f, BANNER_OUT).delay(seconds).then().call([b] { b->hide(); });
}

void MatchScreen::_clear_banner() {
  // The open chat panel is in the player's hands: a banner moves right of it, as far as the
  // screen allows, instead of covering its close button and heading.
  float shift = 0;
  if (_chat && _chat->is_open() && _banner->visible()) {
    const bx::Rect2 screen = global_rect();
    const float wide = _banner->size().x;
    const float centred = screen.center().x - wide / 2;
    // How far the banner can move before touching the right edge. On a screen 1000 wide starting
    // at 0, a banner of 300 sits at 350 and has 350 minus the edge gap to spare; a chat ending at
    // 400 asks for 50 plus that gap.
    const float room = std::max(0.0f, screen.size.x / 2 - wide / 2 - BANNER_EDGE);
    shift = std::clamp(_chat->panel_rect().right() + BANNER_EDGE - centred, 0.0f, room);
  }
  if (shift == _banner_shift) return;
  _banner_shift = shift;
  _banner->set_offsets(shift, BANNER_TOP, shift, BANNER_TOP);
}

void MatchScreen::_hide_banner() {
  // Makes a delayed turn text stale, so it cannot bring the banner back after it was hidden.
  ++_turn_serial;
  _held_until = 0;
  bx::Loop::current().tweens().kill_all(_banner);
  _banner->set_alpha(0);
  _banner->hide();
}

// The label keeps its last words after the banner is hidden, so read this together with
// banner_alpha to know whether they are on screen.
const std::string& MatchScreen::banner_text() const { return _banner_label->text(); }
float MatchScreen::banner_alpha() const { return _banner->alpha(); }
bx::Rect2 MatchScreen::banner_rect() const { return _banner->global_rect(); }
const std::string& MatchScreen::status_text() const { return _status_line->text(); }
const std::string& MatchScreen::clock_text() const { return _clock->text(); }

}  // namespace brelvano
