/*
 * Runs the interface as a stack of screens with dialogs, toasts and an offline banner above it and
 * the 3D table below. Realtime events enter through on_event, which looks up a handler in
 * routes(); handlers update session or lobby state and then signal listeners, open a screen or
 * dialog, or show a toast. Screen changes go through push or close, and show_top then brings the
 * table, backdrop and music in line with the new top. The constructor only builds the parts;
 * entered_tree connects the signals and opens the first screen.
 */
#include "ui/shell/app.h"

#include <algorithm>
#include <string_view>

#include "core/graphics_quality.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "game/finish.h"
#include "game/table_designs.h"
#include "game/balls/ball_set.h"
#include "game/view/sharp_sign.h"
#include "game/view/table_view.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "platform/base/tween.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/shader_rect.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "platform/os/device.h"
#include "platform/os/window.h"
#include "platform/render/renderer.h"
#include "platform/text/text_layout.h"
#include "ui/account/login_screen.h"
#include "ui/account/otp_screen.h"
#include "ui/diagnostics.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/waiting_screen.h"
#include "ui/shell/boot_screen.h"
#include "ui/shell/modal.h"
#include "ui/shell/screen.h"
#include "ui/social/challenge_modal.h"
#include "ui/store/item_screen.h"
#include "ui/store/store_screen.h"
#include "ui/tournaments/champion_modal.h"
#include "ui/tournaments/tournaments_screen.h"
#include "ui/ui.h"
#include "ui/wallet/coins_screen.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/wallet/wallet_screen.h"
#include "ui/wallet/withdraw_screen.h"

namespace brelvano {
namespace {

// A full-window layer that lets the pointer through to what it holds.
std::unique_ptr<bx::Control> layer(const char* name) {
  auto c = std::make_unique<bx::Control>(name);
  c->set_preset(bx::Preset::FULL_RECT);
  c->set_mouse_filter(bx::MouseFilter::IGNORE);
  return c;
}

bx::Color toast_color(ToastKind kind) {
  switch (kind) {
    case ToastKind::ERROR: return bx::Color::rgb8(0x7e2237);
    case ToastKind::GOOD: return bx::Color::rgb8(0x14604a);
    case ToastKind::INFO: break;
  }
  return Ui::PANEL_HI;
}

std::string message_of(const bx::Json& p) { return bx::text_field(p, "message"); }

// Fills the first "%s" only, and returns the pattern unchanged if it has none. The value is not
// scanned again, so a name that contains "%s" appears as written.
std::string replace(std::string_view pattern, const std::string& value) {
  std::string out(pattern);
  auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace

// One routed realtime event.
struct App::Route {
  std::string_view ns;
  std::string_view event;
  void (App::*handle)(const bx::Json& payload);
};

// Built on the first call and searched from the top for an exact match of namespace and event. A
// pair that is not listed is ignored. Several events share a handler: joining a table and
// reconnecting to one both end in on_table_joined.
const std::vector<App::Route>& App::routes() {
  static const std::vector<Route> table = {
      {"/wallet", "wallet:balance", &App::on_wallet_balance},
      {"/wallet", "payout:update", &App::on_payout},
      {"/wallet", "game.mode.changed", &App::on_mode_event},
      {"/game-table", "tables:update", &App::on_tables},
      {"/game-table", "tournament:categories", &App::on_categories},
      {"/game-table", "tournament:room", &App::on_tournament_room},
      {"/game-table", "tournament:notice", &App::on_tournament_notice},
      {"/game-table", "error", &App::on_error},
      {"/game-table", "table:joined", &App::on_table_joined},
      {"/game-table", "table:reconnected", &App::on_table_joined},
      {"/game-table", "game:start", &App::on_game_start},
      {"/game", "game:rematch_started", &App::on_rematch},
      {"/game-challenge", "game:challenge_game_start", &App::on_game_start},
      {"/game-challenge", "game:challenge_received", &App::on_challenge_received},
      {"/game-challenge", "game:challenge_sent", &App::on_challenge_sent},
      {"/game-challenge", "game:challenge_pending", &App::on_challenge_pending},
      {"/game-challenge", "game:challenge_rejected", &App::on_challenge_rejected},
      {"/game-challenge", "game:challenge_cancelled", &App::on_challenge_cancelled},
      {"/game-challenge", "game:challenge_expired", &App::on_challenge_expired},
      {"/game-challenge", "game:challenge_error", &App::on_error},
      {"/friends", "friend:request_received", &App::on_friend_request},
      {"/friends", "friend:request_accepted", &App::on_friend_accepted},
  };
  return table;
}

// Children added later lie over earlier ones, so the order here is the stacking order: backdrop,
// screens, dialogs, toasts, banner. The 3D table is not made here; table() creates it on first
// use.
App::App(AppPeers peers) : bx::Node("app"), _peers(peers) {
  _gui = make<bx::GuiRoot>(_peers.window);
  _gui->set_theme(Ui::theme());
  _ui = _gui->add(layer("interface"));
  _backdrop = _ui->add(Ui::backdrop(0));
  _screens = _ui->add(layer("screens"));
  _modals = _ui->add(layer("modals"));

  _toasts = _ui->add(Ui::column(8));
  _toasts->set_name("toasts");
  _toasts->set_mouse_filter(bx::MouseFilter::IGNORE);
  // Anchored to the top centre: the column widens to both sides and grows downwards as toasts are
  // added.
  _toasts->set_anchors(0.5f, 0, 0.5f, 0);
  _toasts->set_offsets(0, 14, 0, 14);
  _toasts->set_grow(bx::Grow::BOTH, bx::Grow::END);

  auto text = Ui::label("", 19, Ui::INK, Ui::FONT_BOLD);
  _banner_text = text.get();
  _banner = _ui->add(Ui::panel(std::move(text), Ui::AMBER, 8));
  _banner->set_name("offline_banner");
  _banner->set_mouse_filter(bx::MouseFilter::IGNORE);
  // On the bottom edge itself: any higher and it covers the labels of the home screen's bar.
  _banner->set_anchors(0.5f, 1, 0.5f, 1);
  _banner->set_offsets(0, 0, 0, 0);
  _banner->set_grow(bx::Grow::BOTH, bx::Grow::BEGIN);
  _banner->hide();

  GraphicsQuality::Options quality;
  quality.write_level = [](int level) { Finish::level = level; };
  quality.device = QualityDevice::this_machine(Finish::shared);
  quality.window = _peers.window;
  // It starts measuring once it is in the tree, which it joins after the wiring.
  _governor_pending = std::make_unique<GraphicsQuality>(_peers.settings, quality);
  // This plain pointer stays good when entered_tree moves the ownership into the tree, because the
  // object itself does not move.
  _governor = _governor_pending.get();
}

// The render passes call back into this object, so they are removed before it goes. The table lets
// go of the viewport only if it still holds the one that belongs to the renderer.
App::~App() {
  if (_peers.renderer && _gui_pass >= 0) _peers.renderer->remove_pass(_gui_pass);
  if (_peers.renderer && _sign_pass >= 0) _peers.renderer->remove_pass(_sign_pass);
  if (_table && _peers.renderer && &_peers.renderer->view() == _table->viewport()) _table->set_viewport(nullptr);
}

void App::entered_tree() {
  Settings& settings = _peers.settings;
  Session& session = _peers.session;
  Realtime& realtime = _peers.realtime;

  if (_peers.window) {
    // Closing the window quits at once; the system's back request only goes back.
    _links.emplace_back(_peers.window->close_requested.connect(this, [this] {
      if (loop()) loop()->quit();
    }));
    _links.emplace_back(_peers.window->focus_gained.connect(this, [this] { _focused = true; }));
    _links.emplace_back(_peers.window->focus_lost.connect(this, [this] { _focused = false; }));
  }
  _links.emplace_back(_gui->back_requested.connect(this, [this] { back(); }));
  // The pass at -1 comes before the one at 0, which puts the interface over the sign.
  if (_peers.renderer) {
    // The sign's words drawn sharp just over the 3D view, then the interface.
    _sign_pass = _peers.renderer->add_pass(-1, [this](bx::ivec2 size) {
      if (_table && _table->sign) _table->sign->render(size, loop() ? loop()->time() : 0.0);
    });
    _gui_pass = _peers.renderer->add_pass(0, [this](bx::ivec2) { _gui->render(loop() ? loop()->time() : 0.0); });
  }

  // The wiring, in this order.
  _links.emplace_back(realtime.received.connect(
      this, [this](const std::string& ns, const std::string& event, const bx::Json& p) { on_event(ns, event, p); }));
  _links.emplace_back(realtime.ready_changed.connect(this, [this](bool online) { on_online(online); }));
  _links.emplace_back(session.ended.connect(this, [this](const std::string& m) { on_session_end(m); }));
  _links.emplace_back(session.mode_changed.connect(this, [this] { on_mode(); }));
  // Not during a match: dress() without arguments would drop the design and room that dress_match
  // took from the venue.
  _links.emplace_back(session.look_changed.connect(this, [this] {
    if (!top_as<MatchScreen>()) dress();
  }));
  _links.emplace_back(_governor->changed.connect(this, [this](int level) {
    if (_table) _table->set_quality(level);
  }));
  // Holds back a change of quality level while the match on top reports movement.
  _governor->may_switch = [this] {
    auto* match = top_as<MatchScreen>();
    return !(match && match->is_moving());
  };
  // Frames count only while the table is visible and the window has the focus; otherwise the
  // timing would say little about drawing the table.
  _governor->measuring = [this] { return _table && _table->visible() && _focused; };
  if (_governor_pending) add(std::move(_governor_pending));
  _links.emplace_back(settings.changed.connect(this, [this](const std::string& key) {
    if (key == "diagnostics") switch_overlay();
  }));
  // The signal above reports changes only, so a panel already enabled in the settings needs this
  // first call.
  switch_overlay();
  if (_peers.window) _links.emplace_back(_peers.window->resized.connect(this, [this](bx::ivec2) { apply_safe_area(); }));

  // Nothing is simulated here: the server plays every shot, and no physics runs locally.
  if (bx::os::flags().mobile) bx::os::set_low_processor_mode(true);
  apply_safe_area();
  set_process(true);
  go(std::make_unique<BootScreen>());
  // The first resumption is still in the first frame; the second comes after it is presented.
  bx::spawn(this, [](App* self) -> bx::Task<void> {
    co_await bx::next_frame();
    co_await bx::next_frame();
    // The app arrives as a parameter, which is copied into the coroutine; a captured pointer would
    // be lost with the temporary closure. Calling table() here builds the view ahead of its first
    // use.
    self->table();
  }(this));
}

// Returns the one table view, making it on the first call. A new view takes over the renderer's
// viewport, the governor's current level and the visibility that the screen on top asks for, so
// callers may use it at any time.
TableView& App::table() {
  if (_table) return *_table;
  _table = make<TableView>();
  move_child(_table, 0);  // under the interface, as it was made first
  if (_peers.renderer) _table->set_viewport(&_peers.renderer->view());
  _table->set_quality(_governor->level());
  _links.emplace_back(_table->dressed.connect(this, [this] { _governor->settle(); }));
  show_table(top());
  return *_table;
}

// A null screen counts as one that shows no table. The renderer is told before the check on
// _table, so 3D drawing is switched off even while no table exists.
void App::show_table(const Screen* screen) {
  const bool shown = screen && screen->shows_table;
  if (_peers.renderer) _peers.renderer->set_3d_visible(shown);
  if (!_table) return;
  _table->set_visible(shown);
  if (screen) _table->set_covered_right(screen->covered_right);
}

void App::process(double) {
  if (bx::os::flags().mobile) update_lift();
}

// ---- the stack ----

void App::go(std::unique_ptr<Screen> screen) {
  // The old screens are hidden at once and queued for freeing. The stack is emptied before push,
  // so push finds no old top to hide. The new screen must not be null: push would return early and
  // leave the stack empty.
  for (Screen* s : _stack) {
    s->hide();
    s->queue_free();
  }
  _stack.clear();
  push(std::move(screen));
}

void App::push(std::unique_ptr<Screen> screen) {
  if (!screen) return;
  // The old top stays in the stack, hidden, so that close() can return to it with its state kept.
  if (Screen* old = top()) old->hide();
  Screen* raw = _screens->add(std::move(screen));
  _stack.push_back(raw);
  show_top(+1);
}

// Offers the request in order: the dialog on top is dismissed, or the screen handles it itself, or
// the screen is closed. With one screen left, only Android quits; elsewhere nothing happens.
void App::back() {
  if (Modal* m = top_modal()) {
    m->dismiss();
    return;
  }
  Screen* t = top();
  if (t && t->back()) return;
  if (depth() > 1) {
    close(t);
    return;
  }
  if (bx::os::flags().android && loop()) loop()->quit();
}

// Only the top of a stack of two or more is popped. A null screen, one that is covered, or the
// last one leads to home(), which replaces the whole stack.
void App::close(Screen* screen) {
  if (depth() <= 1 || !screen || screen != top()) {
    home();
    return;
  }
  _stack.pop_back();
  screen->hide();
  screen->queue_free();
  show_top(-1);
  // Called after show_top, so the uncovered screen is already visible when it is told.
  if (Screen* t = top()) t->resumed();
}

Screen* App::top() const { return _stack.empty() ? nullptr : _stack.back(); }

// Practice does not count, so invitations and waiting rooms may still open over it.
bool App::in_match() const {
  auto* match = top_as<MatchScreen>();
  return match && !match->practice;
}

// Shared end of push and close. The direction sets the side a screen slides in from: +1 starts
// SLIDE_PX to the right for a new screen, -1 the same distance to the left on the way back. Every
// screen fades in, but one that shows the table stays in place.
void App::show_top(int direction) {
  Screen* t = top();
  if (!t) return;
  t->show();
  _backdrop->set_visible(!t->shows_table);
  show_table(t);
  _governor->settle();

  t->set_alpha(0);
  bx::tween(t).prop<float>("alpha", [t] { return t->alpha(); }, [t](const float& a) { t->set_alpha(a); }, 1.0f, FADE);
  if (!t->shows_table) {
    auto slide = [t](const float& x) { t->set_offsets(x, 0, x, 0); };
    bx::tween(t)
        .prop<float>("slide", [t] { return t->offsets().x; }, slide, 0.0f, SLIDE)
        .from(SLIDE_PX * static_cast<float>(direction))
        .ease(bx::Trans::CUBIC, bx::EaseDir::OUT);
    // Puts the screen at its starting offset now, so it is not seen at rest before the tween first
    // runs.
    slide(SLIDE_PX * static_cast<float>(direction));
  } else {
    t->set_offsets(0, 0, 0, 0);
  }
  // Music plays only with an open session and no match on top, practice included.
  _peers.sfx.music(!top_as<MatchScreen>() && _peers.session.is_open());
}

// ---- dialogs and messages ----

void App::add_modal(std::unique_ptr<Modal> modal) {
  if (modal) _modals->add(std::move(modal));
}

// Searches from the newest child down and skips dialogs that are done but still in the layer, so a
// closing dialog does not take the back request meant for the one below.
Modal* App::top_modal() const {
  for (int i = _modals->child_count() - 1; i >= 0; --i) {
    auto* m = dynamic_cast<Modal*>(_modals->child(i));
    if (m && !m->done()) return m;
  }
  return nullptr;
}

void App::close_modals() {
  // Going backwards keeps the remaining indices right even if a dialog leaves the layer as it
  // closes.
  for (int i = _modals->child_count() - 1; i >= 0; --i) {
    if (auto* m = dynamic_cast<Modal*>(_modals->child(i))) m->close_quietly();
  }
  _challenge.reset();
}

// Shows the dialog and suspends until it is answered. Only an answer of true counts as yes; any
// other, null included, gives false. The layer owns the dialog after show_modal, and m is kept to
// reach it.
bx::Task<bool> App::confirm(std::string title, std::string text, std::string yes, bool danger, std::string no) {
  auto dialog = std::make_unique<Modal>(std::move(title), Modal::WIDTH);
  Modal* m = dialog.get();
  m->body->add(Ui::paragraph(std::move(text), 21));
  m->add_action(std::move(no), [m] { m->finish(false); }, "secondary");
  m->add_action(std::move(yes), [m] { m->finish(true); }, danger ? "danger" : "primary");
  show_modal(std::move(dialog));
  bx::Json answer = co_await m->answer();
  co_return answer == true;
}

void App::toast(const std::string& text, ToastKind kind) {
  // Callers may pass on an empty message, for example report() with no success text, and nothing
  // is shown.
  if (text.empty()) return;
  auto label = Ui::label(text, 20, Ui::CREAM);
  // Only text wider than the limit gets the fixed width and wraps; shorter toasts keep their
  // natural width.
  if (bx::TextLayout::line_width(*Ui::face(Ui::FONT), 20, text) > TOAST_WRAP) {
    label->set_wrap(true);
    label->set_min_size({TOAST_WRAP, 0});
  }
  auto* panel = _toasts->add(Ui::panel(std::move(label), toast_color(kind), 14));
  panel->set_name("toast");
  panel->set_mouse_filter(bx::MouseFilter::IGNORE);
  panel->set_h_flags(bx::SIZE_SHRINK_CENTER);
  // Child 0 is the oldest toast, so it goes first when there are too many.
  while (_toasts->child_count() > MAX_TOASTS) {
    std::shared_ptr<bx::Node> oldest(_toasts->remove_child(_toasts->child(0)));
    if (loop()) loop()->next_frame([oldest] {});  // freed once this call stack is done with it
  }
  // Longer texts stay longer. Characters are counted, not bytes: "Sin conexión" is 12 characters
  // but 13 bytes in UTF-8.
  const double stay = TOAST_TIME + TOAST_PER_CHAR * static_cast<double>(bx::utf8::length(text));
  bx::tween(panel)
      .prop<float>("alpha", [panel] { return panel->alpha(); }, [panel](const float& a) { panel->set_alpha(a); }, 0.0f,
                   TOAST_FADE)
      .delay(stay)
      .on_finished([panel] { panel->queue_free(); });
}

// Shows the outcome and returns it, so a caller can report and branch in one step.
bool App::report(const ApiResult& result, const std::string& success) {
  if (result.ok) {
    toast(success, ToastKind::GOOD);
  } else {
    toast(result.message, ToastKind::ERROR);
  }
  return result.ok;
}

bool App::offline_banner_shown() const { return _banner->visible(); }

bool App::overlay_shown() const { return static_cast<bool>(_overlay); }

// Keeps screens and dialogs clear of notches and rounded corners on the left and right. The
// backdrop, toasts and banner still use the full window.
void App::apply_safe_area() {
  if (!bx::os::flags().mobile || !_peers.window) return;
  const bx::ivec2 px = _peers.window->size_pixels();
  if (px.x <= 0) return;
  const bx::Rect2 safe = bx::os::safe_area(px);
  _gui->set_window_size(px);
  // Pixels become interface units. With 2400 pixels shown as 1200 units k is 0.5, so a safe area
  // from 100 to 2340 gives margins of 50 and 30. The interface gets the window size first because
  // k depends on it.
  const float k = _gui->size().x / static_cast<float>(px.x);
  const float left = safe.left() * k, right = (static_cast<float>(px.x) - safe.right()) * k;
  for (bx::Control* c : {_screens, _modals}) c->set_offsets(left, 0, -right, 0);
}

// Runs on each frame on mobile and raises the whole interface just enough to keep the focused text
// field above the keyboard. Without a focused field or a keyboard the lift returns to 0.
void App::update_lift() {
  float lift = 0;
  auto* field = dynamic_cast<bx::TextField*>(_gui->focus_owner());
  const float keyboard = std::max(_gui->keyboard_height(), bx::os::keyboard_height());
  const float window_h = static_cast<float>(_gui->window_size().y);
  if (field && keyboard > 0 && window_h > 0) {
    const float h = _gui->size().y;
    // The keyboard height is in window pixels and is scaled to interface units: 600 of 1440 pixels
    // on a height of 720 covers 300, leaving 420 visible.
    const float visible = h - keyboard * h / window_h;
    // The measured rectangle is already raised by the current lift, so that is added back. With
    // 420 visible, a field ending at 500 needs 520 - 420 = 100; on the next frame it ends at 400,
    // and 400 + 100 + 20 gives 100 again. Without the term the interface would jump up and down.
    const float bottom = field->global_rect().bottom() + _lift + 20;
    lift = std::max(0.0f, bottom - visible);
  }
  if (lift == _lift) return;
  _lift = lift;
  _ui->set_offsets(0, -lift, 0, -lift);
}

// Brings the overlay in line with the setting; calling it again without a change does nothing. The
// pointer is reset at once, so switching on again makes a new panel even if the old one is still
// waiting to be freed.
void App::switch_overlay() {
  const bool want = _peers.settings.read("diagnostics").as_bool();
  if (want && !_overlay) {
    auto* d = make<Diagnostics>(*_governor, _peers.renderer, _peers.window);
    d->follow(_peers.realtime);
    _overlay = d;
  } else if (!want && _overlay) {
    _overlay->queue_free();
    _overlay.reset();
  }
}

// ---- the table and the way home ----

void App::dress(const std::string& design, std::optional<std::string> room) {
  Session& s = _peers.session;
  const std::string worn = s.model("TABLE");
  // A table the player has equipped wins over the given design. With the room it is the other way
  // round: a given one wins, and only a missing optional falls back to the player's own.
  table().dress(worn.empty() ? design : worn, room ? *room : s.model("ROOM"));
  if (_table->balls) _table->balls->paint(s.model("BALLS"));
}

void App::dress_match(const Venue& venue) {
  // A venue without a scene takes the room that belongs to its design, even when the player's own
  // table replaces that design.
  dress(venue.design, venue.scene.empty() ? TableDesigns::of(venue.design).room : venue.scene);
}

void App::home() {
  // Dressing without a venue brings back the player's own look after a match.
  dress();
  if (_peers.session.user().status == "PENDING") {
    go(std::make_unique<OtpScreen>());
  } else {
    go(std::make_unique<MenuScreen>());
  }
}

void App::open_match(const std::string& room_id) {
  if (room_id.empty()) return;
  // Several events can announce the same room, such as the table being joined and the game
  // starting. The match already on top is kept, because a new screen would throw away its state.
  if (auto* match = top_as<MatchScreen>(); match && match->room_id == room_id) return;
  // Dialogs live in their own layer, which go() does not touch, so they would stay open over the
  // match.
  close_modals();
  go(std::make_unique<MatchScreen>(room_id));
}

// ---- lobby state ----

void App::set_categories(std::vector<TournamentCategory> list) {
  _categories = std::move(list);
  categories_changed.emit();
}

void App::watch(TournamentWatch what) {
  // Remembered as well as sent, so on_online can repeat the request after a reconnection.
  _watched = std::move(what);
  _peers.realtime.send("/game-table", "tournament:watch", _watched.to_json());
}

bx::Task<void> App::refresh_tournament() {
  ApiResult r = co_await _peers.api.fetch("/tournaments/active");
  // On failure the last known tournament stays, and listeners are not called.
  if (!r.ok) co_return;
  _tournament = TournamentDetail::from(bx::json_field(r.data, "tournament"));
  tournament_changed.emit();
}

// Keeps _tournament as the room the player is in. A room that lists the player replaces it; the
// same room without the player clears it; another room leaves it alone. Both signals go out in all
// three cases, so lists can follow rooms the player is not in.
void App::update_tournament(const TournamentDetail& room) {
  if (room.holds_player(_peers.session.id())) {
    _tournament = room;
  } else if (_tournament.id == room.id) {
    _tournament = TournamentDetail();
  }
  tournament_updated.emit(room);
  tournament_changed.emit();
}

void App::show_sent_challenge(const Challenge& challenge) {
  _challenge = show_modal(std::make_unique<ChallengeModal>(challenge, false));
}

// A dialog that was answered but still exists counts as none, so it is not finished twice.
ChallengeModal* App::challenge_dialog() const {
  ChallengeModal* c = _challenge.get();
  return c && !c->done() ? c : nullptr;
}

// ---- connection, session and mode ----

void App::on_online(bool online) {
  // Hidden in both cases: when the connection drops, the banner waits for the delay in
  // show_banner_later.
  _banner->hide();
  if (!online && _peers.session.is_open()) bx::spawn(this, show_banner_later());
  if (!online) return;
  // The watch is sent again and the tournament fetched, since events may have been missed while
  // offline.
  if (!_watched.empty()) _peers.realtime.send("/game-table", "tournament:watch", _watched.to_json());
  bx::spawn(this, refresh_tournament());
}

bx::Task<void> App::show_banner_later() {
  co_await bx::wait(OFFLINE_DELAY);
  // Checked again after the wait, so a short drop or a log-out in the meantime shows nothing.
  if (_peers.realtime.online() || !_peers.session.is_open()) co_return;
  _banner_text->set_text("Sin conexión. Reconectando…");
  _banner->show();
}

// Tournament and watch are cleared first, so the next session does not start with them and
// on_online does not repeat the old watch.
void App::on_session_end(const std::string& message) {
  _tournament = TournamentDetail();
  _watched = TournamentWatch();
  close_modals();
  _banner->hide();
  go(std::make_unique<LoginScreen>());
  toast(message);
}

bool App::open_url(const std::string& url) {
  return _peers.open_url ? _peers.open_url(url) : bx::os::open_url(url);
}

// Handles a mode change from the server. The wallet, store and table list are refreshed even if
// the pair is unchanged; only the toast depends on that.
void App::on_mode() {
  Session& s = _peers.session;
  const PlatformMode& mode = s.mode();
  // Real and virtual money are part of the comparison, so the same mode with the other kind of
  // money counts as new.
  const std::string pair = mode.mode + (mode.real_money ? "/real" : "/virtual");
  const bool fresh = pair != _mode_seen;
  _mode_seen = pair;
  // A change seen before the player is in (booting, signing in) is absorbed, never announced.
  if (!s.is_open() || mode == PlatformMode() || top_as<BootScreen>() || top_as<LoginScreen>()) return;
  if (fresh) {
    std::string told = mode.message;
    // The server's message comes first, then a sentence with the mode's label, and the general one
    // if both are empty.
    if (told.empty()) told = mode.label.empty() ? "El juego cambió de modo." : replace("El juego cambió a modo %s.", mode.label);
    toast(told);
  }
  bx::spawn(this, s.refresh_wallet());
  bx::spawn(this, s.refresh_store());
  _peers.realtime.send("/game-table", "tables:list");
  Screen* t = top();
  // Tournaments are resumed in place. Store pages lose their dialogs, which may show terms of the
  // old mode, and money screens have both done.
  if (top_as<TournamentsScreen>()) {
    t->resumed();
  } else if (top_as<StoreScreen>() || top_as<ItemScreen>()) {
    close_modals();
  } else if (top_as<WalletScreen>() || top_as<DepositScreen>() || top_as<WithdrawScreen>() || top_as<CoinsScreen>()) {
    close_modals();
    t->resumed();
  }
}

// ---- realtime routing ----

void App::on_event(const std::string& ns, const std::string& event, const bx::Json& payload) {
  for (const Route& r : routes()) {
    if (r.ns == ns && r.event == event) {
      (this->*r.handle)(payload);
      return;
    }
  }
}

void App::on_wallet_balance(const bx::Json& p) { _peers.session.set_wallet(p); }

void App::on_payout(const bx::Json& p) {
  const PayoutUpdate u = PayoutUpdate::from(p);
  // The two statuses on the way give no toast. Among the rest, an unknown status is shown as plain
  // information.
  if (u.status != "PENDING" && u.status != "SENDING") {
    ToastKind kind = ToastKind::INFO;
    if (u.status == "APPROVED") kind = ToastKind::GOOD;
    if (u.status == "REJECTED" || u.status == "FAILED") kind = ToastKind::ERROR;
    toast(u.message, kind);
  }
  // Told of any status, including the silent ones. The task is spawned on the withdraw screen
  // instead of the app, as it works on that screen.
  if (auto* w = top_as<WithdrawScreen>()) bx::spawn(w, w->updated());
}

void App::on_mode_event(const bx::Json& p) { _peers.session.set_mode(p); }

void App::on_tables(const bx::Json& p) {
  _tables = bx::list_field<TableStake>(p, "tables", TableStake::from);
  tables_changed.emit();
}

void App::on_categories(const bx::Json& p) { set_categories(bx::list_field<TournamentCategory>(p, "categories", TournamentCategory::from)); }

void App::on_tournament_room(const bx::Json& p) { update_tournament(TournamentDetail::from(p)); }

// Reacts to the type, then fetches the active tournament in every case, unknown types included.
void App::on_tournament_notice(const bx::Json& p) {
  const TournamentNotice n = TournamentNotice::from(p);
  if (n.type == "STARTED") {
    _peers.sfx.play("invite", 0.7);
    _peers.settings.vibrate(120);
    toast("Sala completa: el torneo empieza. Tu partida se abrirá sola.", ToastKind::GOOD);
  } else if (n.type == "MATCH") {
    open_match(n.room_id);
  } else if (n.type == "CHAMPION") {
    // Spawned, because crown() may wait for a match to end and the event handler must return.
    bx::spawn(this, crown(n.prize, n.currency));
  } else if (n.type == "CANCELLED") {
    std::string text = "El torneo se canceló.";
    // The refund sentence is added only for an amount above zero.
    if (n.amount > 0) text += " " + replace("Recuperaste %s.", Ui::money(n.amount, n.currency));
    toast(text);
  }
  bx::spawn(this, refresh_tournament());
}

// Waits for the match to settle before the celebration, checking at most CHAMPION_CHECKS times so
// a match that never settles cannot hold it forever. The currency is taken by value because the
// notice it comes from is gone after the first wait.
bx::Task<void> App::crown(double prize, std::string currency) {
  for (int i = 0; i < CHAMPION_CHECKS; ++i) {
    // Looked up again on each pass, since the screen may have been replaced during the wait.
    auto* match = top_as<MatchScreen>();
    if (!in_match() || (match && match->settled)) break;
    co_await bx::wait(CHAMPION_STEP);
  }
  co_await bx::wait(CHAMPION_PAUSE);
  // The player may have logged out during the waits, and then nobody is left to congratulate.
  if (!_peers.session.is_open()) co_return;
  _peers.sfx.play("champion");
  _peers.settings.vibrate(200);
  show_modal(std::make_unique<ChampionModal>(prize, currency));
}

void App::on_error(const bx::Json& p) { toast(message_of(p), ToastKind::ERROR); }

// A room id means the match can open now. Without one, the waiting screen opens, unless it is
// already on top or a match is being played; a repeated event therefore does not stack a second
// one.
void App::on_table_joined(const bx::Json& p) {
  const TableJoined j = TableJoined::from(p);
  if (!j.room_id.empty()) {
    open_match(j.room_id);
  } else if (j.waiting && !top_as<WaitingScreen>() && !in_match()) {
    push(std::make_unique<WaitingScreen>(j));
  }
}

void App::on_game_start(const bx::Json& p) { open_match(TableJoined::from(p).room_id); }

void App::on_rematch(const bx::Json& p) { open_match(bx::text_field(p, "newRoomId")); }

void App::on_challenge_received(const bx::Json& p) { incoming_challenge(Challenge::from(p)); }

void App::on_challenge_sent(const bx::Json& p) { show_sent_challenge(Challenge::from(p)); }

void App::on_challenge_pending(const bx::Json& p) {
  // They pass through one dialog: each accepted item finishes the one before, so the last stays
  // open.
  for (const Challenge& c : bx::list_field<Challenge>(p, "items", Challenge::from)) incoming_challenge(c);
}

void App::on_challenge_rejected(const bx::Json& p) { close_challenge(ChallengeEnd::REJECTED, Challenge::from(p)); }
void App::on_challenge_cancelled(const bx::Json& p) { close_challenge(ChallengeEnd::CANCELLED, Challenge::from(p)); }
void App::on_challenge_expired(const bx::Json& p) { close_challenge(ChallengeEnd::EXPIRED, Challenge::from(p)); }

void App::incoming_challenge(const Challenge& c) {
  // The player's own challenge and those that arrive during a match are dropped without a sound.
  if (c.challenger_id == _peers.session.id() || in_match()) return;
  // _challenge follows a single dialog, so the old one is finished before it is replaced.
  if (ChallengeModal* open = challenge_dialog()) open->finish(nullptr);
  _peers.sfx.play("invite");
  _peers.settings.vibrate(120);
  _challenge = show_modal(std::make_unique<ChallengeModal>(c, true));
}

// Closes the dialog only if it belongs to this challenge, so a late event about an older one
// leaves a newer invitation open. The toast names the other player and goes to the side that did
// not act: a rejection to the challenger, a cancellation to the challenged. An expiry is told to
// both in different words.
void App::close_challenge(ChallengeEnd how, const Challenge& c) {
  if (ChallengeModal* open = challenge_dialog(); open && open->challenge_id == c.id) open->finish(nullptr);
  const bool own = c.challenger_id == _peers.session.id();
  const std::string& rival = own ? c.challenged.username : c.challenger.username;
  switch (how) {
    case ChallengeEnd::REJECTED:
      if (own) toast(replace("%s rechazó la invitación.", rival));
      break;
    case ChallengeEnd::CANCELLED:
      if (!own) toast(replace("%s canceló la invitación.", rival));
      break;
    case ChallengeEnd::EXPIRED:
      toast(own ? replace("%s no respondió a tiempo.", rival) : replace("La invitación de %s expiró.", rival));
      break;
  }
}

void App::on_friend_request(const bx::Json& p) {
  _peers.sfx.play("invite", 0.5);
  toast(replace("%s quiere ser tu amigo.", FriendRequestNotice::from(p).requester));
}

void App::on_friend_accepted(const bx::Json& p) {
  const FriendRequestNotice n = FriendRequestNotice::from(p);
  // Only the player who sent the request is told.
  if (n.requester_id == _peers.session.id()) toast(replace("%s aceptó tu solicitud.", n.addressee), ToastKind::GOOD);
}

}  // namespace brelvano
