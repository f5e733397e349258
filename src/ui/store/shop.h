#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/session_records.h"
#include "platform/base/task.h"
#include "platform/io/json.h"

namespace bx {
class Box;
class Button;
class Control;
}  // namespace bx

namespace brelvano {

class Screen;
struct ApiResult;

// What every screen that sells or equips an item shares: the price chips, the buy and use
// buttons, the payment-choice dialog and its routes, the purchase with its celebration, and
// the equip call. The calls run under the screen's single-flight guard (`once`); `done`
// rebuilds the caller's view and is called only while the screen still exists.
class Shop {
 public:
  Shop() = delete;
  using Done = std::function<void()>;

  // The request id held for an operation key (made on first use), and its settling after
  // the answer; see RequestIds.
  static std::string request(const std::string& key);
  static void settle(const std::string& key, const ApiResult& result);
  // The key of buying this item in this currency.
  static std::string purchase_key(const StoreItem& item, std::string_view currency);

  // The item's price chips: coins in amber, then pesos in green outside demo; a row 14 px
  // apart, or a column without gaps when stacked. Empty for an item with neither price.
  static std::unique_ptr<bx::Box> price_tags(const StoreItem& item, float size = 24, bool stacked = false);
  // "Comprar", or the disabled "Solo en pesos" when nothing can pay for it now.
  static std::unique_ptr<bx::Button> buy_button(Screen& screen, const StoreItem& item, Done done);
  // "Equipar", "Dejar de usar" (back to the house look) or the disabled "En uso".
  static std::unique_ptr<bx::Button> use_button(Screen& screen, const StoreItem& item, Done done);

  // The answers of the payment-choice dialog.
  enum class Way { PAY_PESOS, PAY_COINS, TOP_UP, BUY_PACKAGES, CONVERT, EARN };

  // The payment-choice dialog, then the route the player picks; nothing without an answer.
  static bx::Task<void> open(Screen& screen, bx::Button* button, StoreItem item, Done done);
  // Wears the item (or the house look for an item without id); `button` and `done` may be null.
  static bx::Task<void> equip(Screen& screen, bx::Button* button, StoreItem item, Done done);

  // The item's picture (ItemArt), at least that high, as wide as it is given, with a drawing
  // in code where a pre-rendered picture is missing: every screen of the store takes its
  // pictures from here.
  static std::unique_ptr<bx::Control> picture(const StoreItem& item, float height);

 private:
  static bx::Task<void> pay(bx::Weak<Screen> screen, StoreItem item, std::string currency, std::int64_t price,
                            Done done);
  static bx::Task<void> celebrate(bx::Weak<Screen> screen, StoreItem item, Done done);
  static bx::Task<void> put_on(bx::Weak<Screen> screen, StoreItem item, Done done);
};

}  // namespace brelvano
