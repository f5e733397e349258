#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/io/json.h"

namespace brelvano {

// What a table, tournament, challenge, venue or waiting payload says about its stake.
// Decoded from any such record; a missing or mistyped field keeps its default.
struct Stake {
  std::string modality;                // "REAL_MONEY", "VIRTUAL_COINS", "FREE" or anything else
  std::optional<std::int64_t> amount;  // the entry: `amount`, else `entry`, else `stakeAmount`
  std::string currency;                // "COP" for pesos; coins otherwise
  std::optional<std::int64_t> prize;   // only when the record has the field
  std::optional<std::int64_t> commission;
  std::string name;

  static Stake from(const bx::Json& json);
  bool operator==(const Stake&) const = default;

  bool pesos() const { return currency == "COP"; }
  // The entry in whole units, 0 when none is known.
  std::int64_t entry() const { return amount.value_or(0); }
};

}  // namespace brelvano
