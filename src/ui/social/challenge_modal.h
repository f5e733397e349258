#pragma once
#include <cstdint>
#include <string_view>

#include "ui/shell/modal.h"
#include "ui/shell/shell_records.h"

namespace bx {
class Button;
class Label;
class ProgressBar;
}  // namespace bx

namespace brelvano {

// An invitation to a match while its time runs: one the player received ("Rechazar",
// "Aceptar y jugar") or one they sent ("Cancelar invitación"). The shell opens and closes
// it by `challenge_id`. Back answers the server instead of closing quietly: a reject closes
// at once, a cancel or an accept waits for the server. "Aceptar y jugar" stays disabled once
// the accept is sent, until the server reports a challenge error, so a second press cannot
// reserve the stake twice. At 0 s the dialog waits for the server's expiry while the
// realtime link is up, and closes by itself while it is down.
class ChallengeModal : public Modal {
 public:
  static constexpr float WIDTH = 560;

  ChallengeModal(Challenge challenge, bool incoming);

  const std::int64_t challenge_id;
  const bool incoming;

  // "reject" for an incoming challenge, "cancel" for a sent one.
  void dismiss() override;

  double seconds_left() const { return _left; }
  bx::Button* accept_button() const { return _accept; }
  bx::Label* clock_line() const { return _line; }

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  // "game:challenge_" + action on "/game-challenge"; false (with a toast) when offline.
  bool answer_server(std::string_view action);
  void accept();
  void show_time();
  void on_event(const std::string& ns, const std::string& event);

  Challenge _challenge;
  double _left = 0;
  bx::Button* _accept = nullptr;
  bx::ProgressBar* _bar = nullptr;
  bx::Label* _line = nullptr;
  bool _wired = false;
};

}  // namespace brelvano
