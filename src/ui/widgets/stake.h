#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/io/json.h"

namespace brelvano {

// What a table, tournament, challenge, venue or waiting payload says about its stake.
// Decoded from any such record; missing or mistyped fields stay empty.
struct Stake {
  std::string modality;                // "REAL_MONEY", "VIRTUAL_COINS", "FREE" or anything else
  std::optional<std::int64_t> amount;  // the entry: `amount`, else `entry`, else `stakeAmount`
  bool has_amount = false;             // one of those fields is present, even when null
  std::string currency;                // "COP" for pesos; coins otherwise
  std::optional<std::int64_t> prize;
  std::optional<std::int64_t> commission;
  std::string name;

  static Stake from(const bx::Json& record);
  bool pesos() const { return currency == "COP"; }
  // The entry in whole units, 0 when none is known.
  std::int64_t entry() const { return amount.value_or(0); }
};

}  // namespace brelvano
