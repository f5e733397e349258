/*
 * Reads one purchase from JSON field by field, giving a missing currency the same "COINS" default
 * as the struct so both ways of making one agree.
 */
#include "ui/store/store_records.h"

#include "platform/io/json_fields.h"

namespace brelvano {

StorePurchase StorePurchase::from(const bx::Json& j) {
  StorePurchase p;
  p.item_name = bx::text_field(j, "itemName");
  p.created_at = bx::text_field(j, "createdAt");
  p.demo = bx::flag_field(j, "demo");
  p.currency = bx::text_field(j, "currency", "COINS");
  p.price = bx::number_field(j, "price");
  p.refunded_at = bx::text_field(j, "refundedAt");
  return p;
}

}  // namespace brelvano
