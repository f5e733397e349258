#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/balls/shot_playback.h"
#include "platform/base/math.h"
#include "platform/base/signal.h"
#include "platform/base/task.h"
#include "platform/io/json.h"
#include "ui/match/match_records.h"
#include "ui/shell/screen.h"

namespace bx {
struct InputEvent;
class Box;
class Button;
class Label;
class PanelBox;
class PictureRect;
}  // namespace bx

namespace brelvano {

class MatchChat;
class ModalityTag;
class PlayerCard;
class PowerSlider;
class CameraGestures;
class CameraPanel;
class CueHand;
class MatchSettings;
class FineDial;
class SpinControl;
class SpinPanel;
class TableView;

// One online match over the shared table. Joins the room on "/game", keeps the server's
// last state, decides only whether the local player may act now, plays back every shot the
// server streams, and shows the turn clock, banners, presence, the link's state and, at the
// end, the result with the rematch. The server decides every rule and outcome.
//
// States and the finish wait in a queue while a shot plays and run, in arrival order, once
// its last ball has come to rest. The practice table derives from this screen and replaces
// the virtual operations; every call through them, also from here, reaches its version.
class MatchScreen : public Screen {
 public:
  static constexpr double SHOT_WAIT = 3.0;         // for "game:shot_started" after a shot is sent
  static constexpr double SAFETY_RESULT = 2.5;     // a playback still running after the result ends
  static constexpr double SAFETY_FINISH = 1.2;     // ... after the finish
  static constexpr double STALL_LIMIT = 4.0;       // then join again
  static constexpr double AIM_EVERY = 0.06;        // at most one aim message per interval
  static constexpr float CARRY_REACH = 48;         // px around the cue ball on screen that pick it up
  static constexpr double KEY_TURN = 0.7;          // rad/s of a held arrow key
  static constexpr double KEY_TURN_FINE = 0.12;    // ... with Shift
  static constexpr double TURN_LENGTH = 30.0;      // until a state gives one
  static constexpr int URGENT = 5;                 // seconds: coral clock and ticks
  static constexpr double BANNER = 1.7;
  static constexpr float BANNER_TOP = 104;  // px from the top
  static constexpr float BANNER_EDGE = 8;   // px kept from the open chat panel and the screen's edge
  static constexpr double BANNER_RESULT = 2.4;
  static constexpr double BANNER_IN = 0.12;
  static constexpr double BANNER_OUT = 0.25;
  static constexpr double SEED_OFFSET = 0.3;       // added to a joined shot's elapsed time
  static constexpr double RESULT_DELAY = 0.7;
  static constexpr double CARD_FADE = 0.16;        // the result card's entrance
  static constexpr double CARD_GROW = 0.24;
  static constexpr float CARD_FROM = 0.94f;
  static constexpr double REMATCH_STEP = 0.25;
  static constexpr bx::vec2 APEX{0.56f, 0.0f};     // the rack's apex ball

  struct FoulHint {
    std::string_view type;
    std::string_view words;
  };
  static constexpr std::array<FoulHint, 5> FOUL_HINTS{{
      {"CUE_BALL_POCKETED", "La blanca cayó"},
      {"WRONG_BALL_FIRST", "Tocó primero otra bola"},
      {"NO_BALL_HIT", "No tocó ninguna bola"},
      {"NO_RAIL_CONTACT", "Ninguna bola tocó banda"},
      {"ILLEGAL_BREAK", "Saque no válido"},
  }};
  // The banner words of a foul: its hint, else the server's message.
  static std::string foul_words(const ShotOutcome& outcome);

  explicit MatchScreen(std::string room);
  ~MatchScreen() override;

  std::string room_id;
  // The practice table: not counted as a match by the shell.
  bool practice = false;
  // The final result is on screen (the shell waits for it before a champion's dialog).
  bool settled = false;

  // A shot is playing, a press is held on the table or the power is being pulled.
  virtual bool is_moving() const;
  bool back() override;

  // What tests and the HUD read.
  const MatchState& state() const { return _state; }
  std::int64_t seq() const { return _seq; }
  bool over() const { return _over; }
  double deadline() const { return _deadline; }
  double turn_length() const { return _turn_length; }
  double waiting_shot() const { return _waiting_shot; }
  double power() const { return _power; }
  double safety() const { return _safety; }
  double rival_grace() const { return _rival_grace; }
  std::size_t queued() const { return _queue.size(); }
  const std::vector<int>& legal() const { return _legal; }
  bool controls_on() const { return _controls; }
  const ShotPlayback& playback() const { return *_playback; }
  const std::string& banner_text() const;
  float banner_alpha() const;
  bx::Rect2 banner_rect() const;
  const std::string& status_text() const;
  const std::string& clock_text() const;
  bool clock_urgent() const { return _urgent; }
  PlayerCard* own_card() const { return _own_card; }
  PowerSlider* slider() const { return _slider; }
  FineDial* dial() const { return _dial; }
  SpinControl* spin() const { return _spin; }
  CueHand* hand() const { return _hand; }
  CameraGestures* gestures() const { return _gestures.get(); }
  CameraPanel* camera_panel() const { return _camera; }
  MatchSettings* settings_panel() const { return _settings; }
  bx::Button* recall_button() const { return _recall; }
  bx::Button* leave_button() const { return _leave; }
  SpinPanel* spin_panel() const { return _spin_panel; }
  bx::vec2 effect() const { return _effect; }
  PlayerCard* rival_card() const { return _rival_card; }
  MatchChat* chat() const { return _chat; }
  bx::Box* rematch_box() const { return _rematch_box; }
  const RematchStatus& rematch_status() const { return _rematch_status; }
  double rematch_left() const { return _rematch_left; }
  bx::vec2 aim() const { return _aim; }

 protected:
  void entered_tree() override;
  void exited_tree() override;
  void process(double dt) override;

  // ---- what the practice table replaces ----
  virtual void _build();
  virtual void _join();
  virtual void _on_event(const std::string& ns, const std::string& event, const bx::Json& payload);
  // The shot stream's events, read from their text (Realtime::received_text).
  virtual void _on_text_event(const std::string& ns, const std::string& event, std::string_view payload);
  // Sends a shot request; whether it went out.
  virtual bool _launch(const bx::Json& shot);
  virtual void _tell_cue_ball(bx::vec2 at);
  virtual void _send_aim();
  virtual void _resync();
  virtual void _update_clock(double delta);
  virtual void _surrender();
  virtual void _go_home();

  // ---- state and protocol ----
  void _on_realtime(bool online);
  bool _my_turn() const;
  bool _can_act() const;
  void _after(std::function<void()> action);
  void _flush();
  void _receive_state(const MatchState& state);
  void _apply_state(const MatchState& state, double received_at);
  static std::string _effect_of(const MatchPlayer& player);
  const MatchPlayer& _side(const MatchState& state, bool mine) const;
  void _start_turn(const MatchPlayer& rival);
  std::string _goal() const;
  void _set_controls(bool on);
  void _on_joined(const MatchJoined& joined);
  void _on_join_error(const MatchJoinError& error);
  void _on_shot_started(const ShotStarted& shot);
  void _on_shot_result(const ShotResult& result);
  void _on_physics_event(const PhysicsEvent& event);
  std::string _place();
  std::string _short(const std::optional<double>& amount) const;
  void _say(const std::string& text, double seconds = BANNER);
  // Where the camera shows the centres of the balls still on the table (the chat's bubbles
  // turn see-through over them).
  std::vector<bx::vec2> _ball_spots() const;
  void _hide_banner();
  // Keeps the banner off the open chat panel.
  void _clear_banner();
  std::int64_t _me() const;
  // Whether a presence event names the rival (never the local player, nor a stranger).
  bool _is_rival(std::int64_t user) const;

  // ---- aiming ----
  void _on_table_input(const bx::InputEvent& event);
  void _begin_drag(bx::vec2 at);
  void _drag(bx::vec2 at);
  void _end_drag(bx::vec2 at);
  void _drop_cue_ball();
  void _cancel_drag();
  void _turn(double radians);
  void _chase(double delta);
  // The left and right arrow keys turn the goal while held (slower with Shift).
  void _fine_keys(double delta);
  // The hand over the cue ball while it is in hand, by whose turn it is and who carries it.
  void _show_hand();
  void _aim_own(double delta);
  void _mirror_rival(double delta);
  void _on_rival_aim(const bx::Json& payload);
  bx::vec2 _cue_ball() const;
  static double _setting(std::string_view key);
  void _shoot(double pull);
  // The spin: kept here, shown on the button and the picker.
  void _build_spin();
  void _toggle_spin();
  void _set_effect(bx::vec2 effect);
  // The settings panel and the recall button, over everything else.
  void _build_hud();
  void _open_camera();
  void _close_camera();
  // The recall button shows while the view differs from the saved one.
  void _on_view();
  // Closes the camera, settings and spin panels and the chat; whether any was open.
  bool _close_panels();
  // The match is over: the panels close, the leave and recall buttons go.
  void _finish_hud();

 public:
  // The power control's side: the pull (0 to 1) while it is held, and its release, which
  // becomes a shot when strong enough and allowed.
  void pull_power(double pull);
  void release_power(double pull) { _shoot(pull); }

 protected:
  // ---- the finish and the rematch ----
  void _finish(const GameFinished& finished);
  bx::Task<void> _finish_later(GameFinished finished, bool won, bool final_match);
  void _show_result(const GameFinished& finished, bool won, bool final_match);
  void _fact(bx::Box* row, const std::string& value, const std::string& title, bx::Color color);
  std::int64_t _tournament() const { return _state.tournament_id; }
  bx::Task<void> _rematch(std::string action);
  void _on_rematch(const RematchStatus& status);
  void _draw_rematch();
  void _rematch_tick();

  // ---- held state ----
  TableView* _table = nullptr;  // App's, borrowed while in the tree
  std::unique_ptr<ShotPlayback> _playback;
  MatchState _state;
  std::int64_t _seq = -1;
  std::vector<std::function<void()>> _queue;
  bool _over = false;
  double _waiting_shot = 0;
  double _deadline = 0;
  double _turn_length = TURN_LENGTH;
  int _last_tick = -1;
  double _rival_grace = 0;
  std::vector<int> _legal;
  std::string _status;
  bool _urgent = false;
  double _safety = 0;
  double _stall = 0;
  bool _greeted = false;
  bool _controls = false;
  float _banner_shift = 0;          // px to the right, clear of the open chat panel
  double _held_until = 0;         // loop time until which a shot's result banner stands
  std::uint64_t _turn_serial = 0;  // rises with every turn banner; ends a held one

  // The aim, shared with the aiming input: the shown direction, where it chases to, and the
  // per-turn choices that a new turn resets.
  bx::vec2 _aim{1, 0};
  bx::vec2 _aim_goal{1, 0};
  bool _aim_dirty = false;
  bool _cue_settled = false;
  int _pocket = -1;
  double _power = 0;
  bx::vec2 _effect{0, 0};
  bool _moving_cue = false;
  bool _rival_active = false;
  std::optional<bx::vec2> _rival_ball;
  bool _rival_holding = false;
  bx::vec2 _rival_aim{1, 0};
  double _rival_power = 0;
  bx::vec2 _rival_shown{1, 0};
  double _since_aim = 0;
  bool _aim_pending = false;
  // The press held on the table, and what a carry of the cue ball keeps.
  std::optional<bx::vec2> _press;
  bool _dragging = false;
  std::optional<bx::vec2> _last_pick;
  bx::vec2 _grip{0, 0};
  bx::vec2 _last_valid{0, 0};
  bx::vec2 _before_goal{1, 0};
  bx::vec2 _before_ball{0, 0};

  // ---- the HUD ----
  PlayerCard* _own_card = nullptr;
  PlayerCard* _rival_card = nullptr;
  MatchChat* _chat = nullptr;
  PowerSlider* _slider = nullptr;
  FineDial* _dial = nullptr;
  SpinControl* _spin = nullptr;
  CueHand* _hand = nullptr;
  std::unique_ptr<CameraGestures> _gestures;  // made when the screen enters the tree
  CameraPanel* _camera = nullptr;             // while the camera panel is open
  MatchSettings* _settings = nullptr;
  bx::Button* _recall = nullptr;
  bx::Button* _leave = nullptr;
  SpinPanel* _spin_panel = nullptr;
  bx::PanelBox* _banner = nullptr;
  bx::Label* _banner_label = nullptr;
  bx::Label* _clock = nullptr;
  bx::Label* _status_line = nullptr;
  bx::Label* _terms = nullptr;
  ModalityTag* _tag = nullptr;
  bx::PictureRect* _net_icon = nullptr;
  bx::Control* _result = nullptr;

  // ---- the rematch ----
  bx::Box* _rematch_box = nullptr;
  RematchStatus _rematch_status;
  double _rematch_left = 0;
  bx::Label* _rematch_text = nullptr;
  std::uint64_t _rematch_run = 0;  // rises with every status; ends an older countdown

 private:
  std::vector<bx::ScopedConnection> _links;
  bool _entered = false;
};

}  // namespace brelvano
