#include "ui/social/challenge_modal.h"

#include <string>

#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

namespace brelvano {

ChallengeModal::ChallengeModal(Challenge challenge, bool incoming)
    : Modal(incoming ? "Te invitan a jugar" : "Invitación enviada", 560),
      challenge_id(challenge.id),
      incoming(incoming),
      _challenge(std::move(challenge)) {
  dismissable = false;
  const std::string& rival = incoming ? _challenge.challenger : _challenge.challenged;
  if (!rival.empty()) body->add(Ui::paragraph(rival, 21, Ui::CREAM));
  if (incoming) {
    add_action("Rechazar", [this] { dismiss(); });
    add_action("Aceptar y jugar", [this] { answer_server("accept"); }, "primary");
  } else {
    add_action("Cancelar invitación", [this] { dismiss(); });
  }
}

void ChallengeModal::dismiss() {
  if (incoming) {
    if (answer_server("reject")) finish(nullptr);
  } else {
    answer_server("cancel");  // stays open until the server answers
  }
}

bool ChallengeModal::answer_server(std::string_view action) {
  const std::string event = "game:challenge_" + std::string(action);
  if (Realtime::current().send("/game-challenge", event, {{"challengeId", challenge_id}})) return true;
  App::current().toast("Sin conexión. Espera un momento.", ToastKind::ERROR);
  return false;
}

}  // namespace brelvano
