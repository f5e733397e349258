#pragma once
#include <memory>

#include "core/session_records.h"
#include "platform/gui/control.h"

namespace brelvano {

// A player's public profile. For now only its statistics row, which the profile card
// shares.
class PlayerModal {
 public:
  PlayerModal() = delete;

  // Four equal cells, each a large amber figure over a muted title: games played, won,
  // lost, and the whole part of the win rate in per cent.
  static std::unique_ptr<bx::Control> stats_row(const Account& u);
};

}  // namespace brelvano
