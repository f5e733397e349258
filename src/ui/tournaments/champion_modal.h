#pragma once
#include <string>

#include "platform/io/json.h"
#include "ui/shell/modal.h"

namespace brelvano {

// The tournament champion's dialog, with the prize won.
class ChampionModal : public Modal {
 public:
  ChampionModal(bx::Json prize, std::string currency);

  const bx::Json prize;
  const std::string currency;
};

}  // namespace brelvano
