#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/signal.h"
#include "platform/gui/panel_box.h"

namespace bx {
class Label;
}

namespace brelvano {

// One balance of the session (coins, or pesos while real money is on) in a pill of the
// page head. It follows the session's wallet and mode while in the tree and counts to a
// new value in COUNT seconds; the first value is written at once.
class BalancePill : public bx::PanelBox {
 public:
  static constexpr double COUNT = 0.5;

  // "COINS" or "COP".
  explicit BalancePill(std::string_view currency = "COINS");

  bool pesos() const { return _pesos; }
  bx::Label* amount() const { return _amount; }
  // The value shown last (-1 before the first).
  std::int64_t shown() const { return _shown; }
  // How a value is written: grouped, with "$" in front for pesos.
  std::string written(double value) const;

 protected:
  void entered_tree() override;
  void exited_tree() override;

 private:
  void refresh();

  bool _pesos;
  bx::Label* _amount = nullptr;
  std::int64_t _shown = -1;
  double _counting = 0;
  bx::ScopedConnection _wallet_link, _mode_link;
};

}  // namespace brelvano
