#pragma once
#include <cstdint>
#include <string_view>

#include "ui/shell/modal.h"
#include "ui/shell/shell_records.h"

namespace brelvano {

// An invitation to a match: one the player received (accept or reject) or one they sent
// (cancel). Back answers the server instead of closing quietly; `finish` with null from the
// shell closes it without an answer.
class ChallengeModal : public Modal {
 public:
  ChallengeModal(Challenge challenge, bool incoming);

  const std::int64_t challenge_id;
  const bool incoming;

  // Sends the reject (incoming) or cancel (sent) answer.
  void dismiss() override;

 private:
  // "game:challenge_" + action on "/game-challenge"; false (with a toast) when offline.
  bool answer_server(std::string_view action);

  Challenge _challenge;
};

}  // namespace brelvano
