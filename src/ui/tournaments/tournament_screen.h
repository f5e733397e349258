#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/task.h"
#include "ui/shell/screen.h"
#include "ui/shell/shell_records.h"

namespace bx {
class Box;
class Label;
}  // namespace bx

namespace brelvano {

class BracketView;

// One tournament room: its conditions, the seats before the draw or the bracket after it,
// the one action that fits the player (register, withdraw, enter the match, see other
// rooms) and the line that counts down to the player's next match. It follows its room with
// a watch and shows the shell's updates of it once its first load came.
class TournamentScreen : public Screen {
 public:
  struct State {
    std::string_view key;
    std::string_view text;
  };
  static constexpr std::array<State, 4> STATES{{
      {"OPEN", "Abierto"},
      {"RUNNING", "En juego"},
      {"FINISHED", "Terminado"},
      {"CANCELLED", "Cancelado"},
  }};
  static constexpr float SEAT_GAP = 10;

  explicit TournamentScreen(std::int64_t id);
  ~TournamentScreen() override;

  // Sends the watch of this room again.
  void resumed() override;

  static std::string state_text(const std::string& status);
  // The paragraph under the conditions.
  static std::string rules(const TournamentDetail& room);
  // " en %d s" with the seconds rounded up; "" at 0.
  static std::string countdown(double seconds);

  std::int64_t id() const { return _id; }
  bool built() const { return _built; }
  const TournamentDetail& record() const { return _record; }
  const std::string& clock_text() const { return _clock_text; }
  double seconds_left() const { return _seconds; }
  bx::Label* clock() const { return _clock; }
  bx::Box* actions() const { return _actions; }
  BracketView* bracket() const { return _bracket; }

  // Shows a record of this room (the first load, updates, an action's answer).
  void show(const TournamentDetail& room);

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void build(const bx::Json& data);
  void build_conditions();
  void build_main();
  void build_actions();
  void running_actions();
  void draw_clock();
  bx::Task<void> act(std::string action, std::string success);
  bx::Task<void> fetch_again();
  void ask_register();
  void ask_leave();

  std::int64_t _id;
  bool _built = false;
  TournamentDetail _record;
  std::string _clock_text;
  double _seconds = 0;
  bx::Box* _body = nullptr;
  bx::Box* _conditions = nullptr;
  bx::Label* _clock = nullptr;
  bx::Box* _actions = nullptr;
  bx::Box* _main = nullptr;
  BracketView* _bracket = nullptr;
};

}  // namespace brelvano
