#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/io/json.h"
#include "ui/widgets/stake.h"

namespace brelvano {

// One one-against-one stake of the server's live list ("tables:update"). Decoded once by
// `from`: a missing or mistyped field keeps the default written beside it.
struct TableStake {
  std::int64_t stake_id = 0;  // key of its card and of the selection; sent back to join
  std::string name;
  std::int64_t amount = 0;  // each player's entry in `currency`; 0 is a free table
  std::string currency;     // "COP" (pesos) or "COINS"
  double prize = 0;
  double commission = 0;
  double commission_percent = 0;
  std::string modality;  // read through ModalityTag::kind only
  bool available = true;
  std::string locked_reason;  // "FULL", "NOT_OPEN", other, or ""
  std::string opens_at;       // ISO date-time, "" when none
  std::string closes_at;
  std::int64_t min_level = 1;
  std::int64_t min_games = 0;
  std::string category;  // a key of TablesScreen::CATEGORIES, or ""
  bool waiting = false;  // a player is seated, waiting for a rival
  std::int64_t players = 0;
  std::optional<std::int64_t> max_players;  // none: no capacity shown
  std::string design;
  std::string scene;
  std::string description;

  static TableStake from(const bx::Json& json);
  bool operator==(const TableStake&) const = default;

  // What the modality tag, the shortage and the entry confirmation read.
  Stake stake() const;
  bool pesos() const { return currency == "COP"; }
};

}  // namespace brelvano
