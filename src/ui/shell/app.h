#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/current.h"
#include "platform/base/node.h"
#include "platform/base/signal.h"
#include "platform/base/task.h"
#include "core/request_ids.h"
#include "platform/io/json.h"
#include "ui/shell/shell_records.h"

namespace bx {
class Box;
class Control;
class GuiRoot;
class Label;
class PanelBox;
class Renderer;
class ShaderRect;
class Window;
}  // namespace bx

namespace brelvano {

class Api;
class ChallengeModal;
class Diagnostics;
class GraphicsQuality;
class Modal;
class Realtime;
class Screen;
class Session;
class Settings;
class Sfx;
class TableView;
struct ApiResult;

// What the application object works with; main.cpp and the test harness make them first.
struct AppPeers {
  Settings& settings;
  Session& session;
  Api& api;
  Realtime& realtime;
  Sfx& sfx;
  bx::Window* window = nullptr;      // input, size and focus; none: a root sized by hand
  bx::Renderer* renderer = nullptr;  // draws the 3D view and the interface; none: nothing drawn
  // Opens a web address in the system's browser; none: the platform's opener. Tests record instead.
  std::function<bool(const std::string&)> open_url = {};
};

enum class ToastKind { INFO, ERROR, GOOD };

// The root of everything shown. It owns the shared 3D view (`table`), the interface layer
// over it (backdrop, screens, dialogs, toasts, offline banner, bottom to top), the stack of
// screens, the graphics-quality governor and, while "diagnostics" is on, the performance
// overlay; it routes the application-wide realtime events and keeps the lobby state that
// several screens share. One instance for the run, reached as App::current(). It wires
// itself and starts the boot screen when it enters the tree.
class App : public bx::Node, public bx::Current<App> {
 public:
  static constexpr double FADE = 0.14;           // screen fade-in
  static constexpr double SLIDE = 0.2;           // screens over the backdrop also slide in
  static constexpr float SLIDE_PX = 36;
  static constexpr int MAX_TOASTS = 3;
  static constexpr double TOAST_TIME = 2.4;      // plus TOAST_PER_CHAR for each character
  static constexpr double TOAST_PER_CHAR = 0.035;
  static constexpr double TOAST_FADE = 0.3;
  static constexpr float TOAST_WRAP = 680;
  static constexpr double OFFLINE_DELAY = 1.2;
  static constexpr int CHAMPION_CHECKS = 60;
  static constexpr double CHAMPION_STEP = 0.25;
  static constexpr double CHAMPION_PAUSE = 0.8;

  explicit App(AppPeers peers);
  ~App() override;

  // Made on first use, or in the frame after the first one is presented, so that the boot
  // screen shows before the room, the table and the balls are built.
  TableView& table();
  GraphicsQuality& governor() const { return *_governor; }
  bx::GuiRoot& gui() const { return *_gui; }
  const AppPeers& peers() const { return _peers; }
  // The money operations' request ids, for the whole run.
  RequestIds& request_ids() { return _request_ids; }

  // ---- the stack ----
  // Replaces the whole stack with one screen (the old ones are freed at the frame's end).
  void go(std::unique_ptr<Screen> screen);
  // Hides the top (it keeps its state) and shows the new screen over it.
  void push(std::unique_ptr<Screen> screen);
  // The back action: the top dialog's dismiss; else the top screen's back; else a pop; at
  // the root it quits on Android only.
  void back();
  // Pops `screen` when it is the top and not the only one; otherwise goes home.
  void close(Screen* screen);
  Screen* top() const;
  template <class T>
  T* top_as() const {
    return dynamic_cast<T*>(top());
  }
  int depth() const { return static_cast<int>(_stack.size()); }
  // The top is a match screen that is not the practice table.
  bool in_match() const;

  // ---- dialogs and messages ----
  template <class T>
  T* show_modal(std::unique_ptr<T> modal) {
    T* raw = modal.get();
    add_modal(std::move(modal));
    return raw;
  }
  bool has_modal() const { return top_modal() != nullptr; }
  Modal* top_modal() const;
  // Frees every open dialog without a result; their waiters get null, `finished` is not
  // emitted. Forgets the shell's challenge dialog.
  void close_modals();
  // Yes (true) or no; back and close_modals count as no.
  bx::Task<bool> confirm(std::string title, std::string text, std::string yes, bool danger = false,
                         std::string no = "Volver");
  // A message at the top for a while; an empty text shows nothing; three at most.
  void toast(const std::string& text, ToastKind kind = ToastKind::INFO);
  // A good toast of `success` (when not empty) for an ok result, else an error toast of its message.
  bool report(const ApiResult& result, const std::string& success = "");
  bx::Box* toasts() const { return _toasts; }
  bool offline_banner_shown() const;
  // Hands a web address to the system's browser; false when it could not.
  bool open_url(const std::string& url);

  // ---- the table and the way home ----
  // The worn table (else `design`) in `room` (default: the worn room), with the worn balls.
  void dress(const std::string& design = {}, std::optional<std::string> room = std::nullopt);
  // The venue's room (else its design's own room) with the worn table (else the venue's design).
  void dress_match(const Venue& venue);
  // Dresses the table, then the code screen while the account is "PENDING", else the home screen.
  void home();
  // Nothing for "" or when that room's match is on top; else closes dialogs and opens it.
  void open_match(const std::string& room_id);

  // ---- lobby state ----
  const std::vector<TableStake>& tables() const { return _tables; }
  const std::vector<TournamentCategory>& categories() const { return _categories; }
  void set_categories(std::vector<TournamentCategory> list);
  const TournamentDetail& tournament() const { return _tournament; }
  const TournamentWatch& watched() const { return _watched; }
  // Follows a tournament or category; sent again whenever the connection comes back.
  void watch(TournamentWatch what);
  bx::Task<void> refresh_tournament();
  void update_tournament(const TournamentDetail& room);
  // Opens the outgoing challenge dialog and remembers it.
  void show_sent_challenge(const Challenge& challenge);
  ChallengeModal* challenge_dialog() const;

  bx::Signal<> tables_changed;
  bx::Signal<> categories_changed;
  bx::Signal<TournamentDetail> tournament_updated;
  bx::Signal<> tournament_changed;

  // The interface's lift above the on-screen keyboard, in units (phones).
  float lift() const { return _lift; }
  bool overlay_shown() const;

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  struct Route;
  static const std::vector<Route>& routes();

  void add_modal(std::unique_ptr<Modal> modal);
  void show_top(int direction);
  void apply_safe_area();
  void show_table(const Screen* screen);
  void update_lift();
  void switch_overlay();

  void on_event(const std::string& ns, const std::string& event, const bx::Json& payload);
  void on_online(bool online);
  bx::Task<void> show_banner_later();
  void on_session_end(const std::string& message);
  void on_mode();

  void on_wallet_balance(const bx::Json& p);
  void on_payout(const bx::Json& p);
  void on_mode_event(const bx::Json& p);
  void on_tables(const bx::Json& p);
  void on_categories(const bx::Json& p);
  void on_tournament_room(const bx::Json& p);
  void on_tournament_notice(const bx::Json& p);
  void on_error(const bx::Json& p);
  void on_table_joined(const bx::Json& p);
  void on_game_start(const bx::Json& p);
  void on_rematch(const bx::Json& p);
  void on_challenge_received(const bx::Json& p);
  void on_challenge_sent(const bx::Json& p);
  void on_challenge_pending(const bx::Json& p);
  void on_challenge_rejected(const bx::Json& p);
  void on_challenge_cancelled(const bx::Json& p);
  void on_challenge_expired(const bx::Json& p);
  void on_friend_request(const bx::Json& p);
  void on_friend_accepted(const bx::Json& p);

  void incoming_challenge(const Challenge& c);
  enum class ChallengeEnd { REJECTED, CANCELLED, EXPIRED };
  void close_challenge(ChallengeEnd how, const Challenge& c);
  bx::Task<void> crown(double prize, std::string currency);

  AppPeers _peers;
  TableView* _table = nullptr;
  RequestIds _request_ids;
  GraphicsQuality* _governor = nullptr;
  std::unique_ptr<GraphicsQuality> _governor_pending;
  bx::GuiRoot* _gui = nullptr;
  bx::Control* _ui = nullptr;  // everything of the interface; lifted above the keyboard
  bx::ShaderRect* _backdrop = nullptr;
  bx::Control* _screens = nullptr;
  bx::Control* _modals = nullptr;
  bx::Box* _toasts = nullptr;
  bx::PanelBox* _banner = nullptr;
  bx::Label* _banner_text = nullptr;
  bx::Weak<Diagnostics> _overlay;
  int _gui_pass = -1;
  int _sign_pass = -1;
  std::vector<Screen*> _stack;
  bool _focused = true;
  float _lift = 0;

  std::vector<TableStake> _tables;
  std::vector<TournamentCategory> _categories;
  TournamentDetail _tournament;
  TournamentWatch _watched;
  bx::Weak<ChallengeModal> _challenge;
  std::string _mode_seen;
  std::vector<bx::ScopedConnection> _links;
};

}  // namespace brelvano
