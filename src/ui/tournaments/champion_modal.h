#pragma once
#include <memory>
#include <string>

#include "ui/shell/modal.h"

namespace bx {
class Control;
}

namespace brelvano {

// The tournament champion's dialog: a burst behind the card, the turning cup, the player's
// portrait and name, the modality of the prize and what was won, and "Seguir".
class ChampionModal : public Modal {
 public:
  static constexpr float WIDTH = 640;
  static constexpr float STAGE = 290;     // height of the cup's stage
  static constexpr double TURN = 9.0;     // seconds per full turn
  static constexpr double GROW = 0.7;     // the cup grows in over this
  static constexpr float GROW_FROM = 0.2f;
  static constexpr float LOWER = 1.3f;    // the cup hangs this far below the pivot
  static constexpr float DISTANCE = 9.0f; // of the stage's camera: the whole cup in the 290 px band

  ChampionModal(double prize, std::string currency);

  // "FREE" with no prize, else "REAL_MONEY" for pesos and "VIRTUAL_COINS" otherwise.
  static std::string modality(double prize, const std::string& currency);
  // "Torneo gratis: te llevas el título" or "Ganaste %s".
  static std::string prize_text(double prize, const std::string& currency);

  // The cup on its 3D stage, turning and growing in once shown.
  static std::unique_ptr<bx::Control> trophy_stage();

  const double prize;
  const std::string currency;
};

}  // namespace brelvano
