#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/color.h"
#include "platform/base/object.h"
#include "ui/shell/screen.h"
#include "ui/wallet/wallet_records.h"

namespace bx {
class Box;
}

namespace brelvano {

class Field;

// "Recargar": pesos added to the wallet on the provider's payment page. The server records
// the top-up and answers with the page's address, opened in the system's browser; each
// top-up then stands in the list with its state. Only while real money is on.
class DepositScreen : public Screen {
 public:
  struct State {
    std::string_view code;
    std::string_view label;
    bx::Color color;
  };
  static constexpr std::array<State, 7> STATES{{
      {"PENDING", "Pendiente", bx::Color::rgb8(0xf2c14e)},
      {"PROCESSING", "En proceso", bx::Color::rgb8(0xf2c14e)},
      {"APPROVED", "Aprobada", bx::Color::rgb8(0x55e3a4)},
      {"FAILED", "Fallida", bx::Color::rgb8(0xff6474)},
      {"REJECTED", "Rechazada", bx::Color::rgb8(0xff6474)},
      {"CANCELLED", "Cancelada", bx::Color::rgb8(0x9db0d3)},
      {"EXPIRED", "Vencida", bx::Color::rgb8(0x9db0d3)},
  }};
  static constexpr const char* BAD_AMOUNT = "Escribe un valor dentro de los límites, sin puntos.";

  static std::pair<std::string, bx::Color> state_of(std::string_view code);
  // The amount typed: digits with an optional leading sign, between `min` and `max`; none otherwise.
  static std::optional<std::int64_t> amount_of(std::string_view text, std::int64_t min, std::int64_t max);
  // The player's top-ups into `list`, each with "Pagar" while pending with an address and real money on.
  static void recharges(Screen& screen, bx::Box* list);

  DepositScreen();

  void resumed() override;
  Field* amount_field() const { return _amount.get(); }

 protected:
  void entered_tree() override;

 private:
  void build_form(const TopUpMethods& methods);
  void load_list();
  void on_wallet();

  bx::Box* _form = nullptr;
  bx::Box* _list = nullptr;
  bx::Weak<Field> _amount;
  std::int64_t _pesos = 0;
  bool _watching_wallet = false;
};

}  // namespace brelvano
