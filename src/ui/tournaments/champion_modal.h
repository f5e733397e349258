#pragma once
#include <string>

#include "ui/shell/modal.h"

namespace brelvano {

// The tournament champion's dialog, with the prize won.
class ChampionModal : public Modal {
 public:
  ChampionModal(double prize, std::string currency);

  const double prize;
  const std::string currency;
};

}  // namespace brelvano
