#pragma once
// Steps the road's tests share: what the server holds, and the controls a player reaches for.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gui/button.h"
#include "platform/gui/survey.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/shell/screen.h"
#include "ui/store/item_card.h"

namespace road {

// The coins the server holds for a player.
inline std::int64_t coins_of(const test::StandIn& server, std::int64_t user) {
  const nlohmann::json wallet = server.control("wallet", {{"userId", user}}).value("wallet", nlohmann::json::object());
  return wallet.value("coins", nlohmann::json::object()).value("available", std::int64_t{-1});
}

// A whole number as the interface writes it: "12.345".
inline std::string grouped(std::int64_t n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ".");
  return digits;
}

// The "Comprar" button on the store's card of `item`, or null.
inline bx::Button* buy_button(test::AppHarness& h, const std::string& item) {
  for (bx::Control* c : bx::shown_controls(*h.top())) {
    auto* card = dynamic_cast<brelvano::ItemCard*>(c);
    if (!card || card->item.name != item) continue;
    for (bx::Control* inside : bx::shown_controls(*card))
      if (auto* b = dynamic_cast<bx::Button*>(inside); b && b->text() == "Comprar") return b;
  }
  return nullptr;
}

}  // namespace road
