#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/signal.h"
#include "ui/shell/screen.h"
#include "ui/shell/shell_records.h"

namespace bx {
class Button;
class Label;
}  // namespace bx

namespace brelvano {

// Waiting at a one-against-one table for a rival, over the shared table in its menu camera:
// the table, its entry, a clock of the wait and "Cancelar". The server's "table:left" closes
// it (through `close` of App); "game:start" and a sign-out are the shell's to handle.
class WaitingScreen : public Screen {
 public:
  static constexpr double MAX_WAIT = 3600;  // a clock read from the seat's time starts at most here

  struct LeftReason {
    std::string_view reason;
    std::string_view opening;
  };
  static constexpr std::array<LeftReason, 4> LEFT_REASONS{{
      {"LEFT", ""},
      {"TOURNAMENT", "Tu torneo va a empezar. "},
      {"DEMO_MODE", "El juego pasó a modo DEMO. "},
      {"MODE_CHANGED", "El juego cambió de modo. "},
  }};
  static constexpr std::string_view NOBODY_CAME = "Nadie llegó a tiempo. ";

  explicit WaitingScreen(TableJoined seat);

  // Seconds between `since` (its first 19 characters, YYYY-MM-DDTHH:MM:SS, as UTC) and
  // `now` (Unix seconds), held within [0, MAX_WAIT]; 0 when `since` is empty or malformed.
  static double waited(std::string_view since, double now);
  // The toast of a "table:left" that released the seat.
  static std::string left_words(const TableLeft& left);

  // Cancels, as "Cancelar" does; always handled.
  bool back() override;

  const TableJoined& seat() const { return _seat; }
  double seconds() const { return _seconds; }
  const std::string& clock_text() const;
  bx::Button* cancel_button() const { return _cancel; }

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void cancel();
  void on_event(const std::string& ns, const std::string& event, const bx::Json& payload);

  TableJoined _seat;
  double _seconds = 0;
  bx::Label* _clock = nullptr;
  bx::Button* _cancel = nullptr;
  std::vector<bx::ScopedConnection> _links;
};

}  // namespace brelvano
