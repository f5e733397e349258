/*
 * Decodes one JSON entry of the stake list into a TableStake, and narrows a TableStake to the
 * Stake that the modality, shortage and confirmation helpers take.
 */
#include "ui/lobby/table_stake.h"

#include "platform/io/json_fields.h"

namespace brelvano {

TableStake TableStake::from(const bx::Json& json) {
  TableStake t;
  // Anything but an object yields a default TableStake, whose stake_id is 0.
  if (!json.is_object()) return t;
  t.stake_id = bx::integer_field(json, "stakeId");
  t.name = bx::text_field(json, "name");
  t.amount = bx::integer_field(json, "amount");
  t.currency = bx::text_field(json, "currency");
  t.prize = bx::number_field(json, "prize");
  t.commission = bx::number_field(json, "commission");
  t.commission_percent = bx::number_field(json, "commissionPercent");
  t.modality = bx::text_field(json, "modality");
  // The fallbacks true here and 1 for minLevel repeat the struct's initialisers, because the
  // helper's result overwrites them; change both places together.
  t.available = bx::flag_field(json, "available", true);
  t.locked_reason = bx::text_field(json, "lockedReason");
  t.opens_at = bx::text_field(json, "opensAt");
  t.closes_at = bx::text_field(json, "closesAt");
  t.min_level = bx::integer_field(json, "minLevel", 1);
  t.min_games = bx::integer_field(json, "minGames");
  t.category = bx::text_field(json, "category");
  t.waiting = bx::flag_field(json, "waiting");
  t.players = bx::integer_field(json, "players");
  // Read by hand so that an absent or non-numeric cap stays empty instead of turning into 0.
  const bx::Json& cap = bx::json_field(json, "maxPlayers");
  if (cap.is_number()) t.max_players = bx::json_integer(cap);
  t.design = bx::text_field(json, "design");
  t.scene = bx::text_field(json, "scene");
  t.description = bx::text_field(json, "description");
  return t;
}

Stake TableStake::stake() const {
  // The casts cut toward zero: a prize of 950.75 becomes 950 here.
  return {.modality = modality,
          .amount = amount,
          .currency = currency,
          .prize = static_cast<std::int64_t>(prize),
          .commission = static_cast<std::int64_t>(commission),
          .name = name};
}

}  // namespace brelvano
