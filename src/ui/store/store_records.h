#pragma once
#include <string>

#include "platform/io/json.h"

namespace brelvano {

// One past purchase of "Mis compras", as GET /store/purchases lists it.
struct StorePurchase {
  std::string item_name;   // itemName
  std::string created_at;  // createdAt, ISO
  bool demo = false;       // paid with demo coins; false when missing
  std::string currency = "COINS";
  double price = 0;
  std::string refunded_at;  // refundedAt, ISO; "" while not refunded
  static StorePurchase from(const bx::Json& json);
  bool operator==(const StorePurchase&) const = default;
};

}  // namespace brelvano
