#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/object.h"
#include "platform/base/task.h"
#include "ui/shell/screen.h"
#include "ui/wallet/wallet_records.h"

namespace bx {
class Box;
class Button;
}  // namespace bx

namespace brelvano {

class Field;

// "Retirar": the request of a payout of pesos to a BRE-B key or a bank account, checked
// here against the server's limits, fee and the balance and confirmed with its exact
// amounts, and beside it the player's payouts with their states. A request carries a
// request id (`solicitud`) kept until an answer settles it, so a retry is never paid twice.
class WithdrawScreen : public Screen {
 public:
  static constexpr const char* BREB = "BREB";
  static constexpr int MAX_ACCOUNT = 100;
  struct Gate {
    std::string_view missing;
    std::string_view heading;
    std::string_view text;
  };
  static constexpr std::array<Gate, 3> GATES{{
      {"PROFILE", "Completa tus datos",
       "Para retirar escribe tu nombre completo, tu documento, tu teléfono y tu correo en el perfil. Al guardarlos "
       "podrás pedir el retiro."},
      {"REVIEW", "Verifica tu identidad", "El equipo está revisando tu documento. Podrás retirar cuando lo apruebe."},
      {"REJECTED", "Verifica tu identidad", "No pudimos verificar tu documento. Escribe a soporte para corregirlo."},
  }};
  static constexpr const char* BAD_KEY = "Escribe tu llave BRE-B sin espacios.";
  static constexpr const char* BAD_ACCOUNT = "Escribe el número de cuenta, solo números.";
  static constexpr const char* NO_BANK = "Elige el banco.";
  static constexpr const char* OUT_OF_LIMITS = "Escribe un valor dentro de los límites.";

  // A destination as the form read it: the request's destination fields and how the
  // confirmation names it.
  struct Destination {
    PayoutRequest request;
    std::string description;
  };
  // The BRE-B key typed, without surrounding spaces; none unless it has 3 characters or more and no space.
  static std::optional<std::string> breb_key(std::string_view text);
  // The amount's problem ("" for none) for these options and pesos.
  static std::string amount_problem(std::int64_t amount, const PayoutOptions& options, std::int64_t pesos);

  WithdrawScreen();

  // Loads the options (and with them the form) and the list again.
  void resumed() override;
  // Fetches the list again and shows it at once; the shell calls it on every payout update
  // while this is on top. A failure changes nothing.
  bx::Task<void> updated();
  int updates() const { return _updates; }

  const PayoutOptions& options() const { return _options; }
  const std::vector<PayoutBank>& banks() const { return _banks; }
  const std::string& method() const { return _method; }

 protected:
  void entered_tree() override;

 private:
  using Reader = std::function<std::optional<Destination>()>;
  void build_form();
  void build_breb();
  void build_bank();
  bx::Task<void> load_banks(bx::Weak<bx::Box> box);
  void finish_form(Reader reader);
  bx::Task<void> request(Destination destination, std::int64_t amount);
  bx::Task<void> rebuild_later();
  void load_list();
  void show_list(const bx::Json& data);
  std::unique_ptr<bx::Control> entry(const Payout& payout);
  bx::Task<void> cancel(std::int64_t id);

  bx::Box* _form = nullptr;
  bx::Box* _list = nullptr;
  PayoutOptions _options;
  std::vector<PayoutBank> _banks;
  std::string _method;
  int _updates = 0;
};

}  // namespace brelvano
