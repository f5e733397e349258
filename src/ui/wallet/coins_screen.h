#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/object.h"
#include "platform/base/task.h"
#include "ui/shell/screen.h"
#include "ui/wallet/wallet_records.h"

namespace bx {
class Box;
class Button;
class Label;
}  // namespace bx

namespace brelvano {

class Field;
class Tabs;

// "Monedas virtuales": coin packages paid on the provider's page (tab 0), watched until the
// provider answers, and the conversion of pesos into coins at a live quote (tab 1), each
// beside its list. Purchases and conversions carry a request id kept until an answer
// settles them, so a retry after a lost answer is never charged twice.
class CoinsScreen : public Screen {
 public:
  struct State {
    std::string_view code;
    std::string_view label;
    bx::Color color;
  };
  static constexpr std::array<State, 10> STATES{{
      {"PENDING", "Pendiente", bx::Color::rgb8(0xf2c14e)},
      {"APPROVED", "Aprobada", bx::Color::rgb8(0x55e3a4)},
      {"REJECTED", "Rechazada", bx::Color::rgb8(0xff6474)},
      {"FAILED", "No se abrió", bx::Color::rgb8(0xff6474)},
      {"REVIEW", "En conciliación", bx::Color::rgb8(0xf2c14e)},
      {"REVERSED", "Reversada", bx::Color::rgb8(0x9db0d3)},
      {"PENDIENTE", "Pendiente", bx::Color::rgb8(0xf2c14e)},
      {"APROBADA", "Aprobada", bx::Color::rgb8(0x55e3a4)},
      {"RECHAZADA", "Rechazada", bx::Color::rgb8(0xff6474)},
      {"REVERSADA", "Reversada", bx::Color::rgb8(0x9db0d3)},
  }};
  static constexpr std::array<std::string_view, 2> TABS{"Comprar monedas virtuales", "Convertir dinero en monedas"};
  static constexpr double QUOTE_PAUSE = 0.35;
  static constexpr double POLL_EVERY = 4.0;
  static constexpr int POLLS = 90;
  static constexpr std::array<std::int64_t, 4> QUICK{1000, 5000, 10000, 20000};

  // Label and colour of a state code; the code itself in muted when the table lacks it.
  static std::pair<std::string, bx::Color> state_of(std::string_view code);
  // The quick amounts for these pesos and limits: labels and the amounts they write.
  static std::vector<std::pair<std::string, std::int64_t>> quick_amounts(std::int64_t pesos, std::int64_t min,
                                                                         std::int64_t max);
  // The operation keys of a package's purchase and of converting an amount.
  static std::string purchase_key(std::int64_t package_id);
  static std::string convert_key(std::int64_t amount);

  using Go = std::function<void(std::int64_t page)>;
  using Pay = std::function<void(const CoinPurchase&)>;
  // One page of the player's purchases into `list`, with the pager; "Pagar" (real money on,
  // an address given, still pending) calls `pay`.
  static void purchases(Screen& screen, bx::Box* list, bx::Box* pager, std::int64_t page, Go go, Pay pay);
  static void conversions(Screen& screen, bx::Box* list, bx::Box* pager, std::int64_t page, Go go);

  explicit CoinsScreen(int tab = 0);

  void resumed() override;

  int tab() const { return _tab; }
  std::int64_t page() const { return _page; }
  Tabs* tabs() const { return _tabs; }
  const std::optional<CoinOffer>& offer() const { return _offer; }
  std::int64_t watching() const { return _watching; }
  Field* amount_field() const { return _amount.get(); }
  const std::optional<CoinQuote>& quote() const { return _quote; }
  // How many quotes were asked of the server.
  int quotes_asked() const { return _quotes_asked; }

 protected:
  void entered_tree() override;

 private:
  void load();
  void forget_form();
  void build();
  void build_packages();
  void build_conversion();
  void load_list();
  void amount_changed();
  bx::Task<void> ask_quote(std::string asked);
  bx::Task<void> buy(bx::Weak<bx::Button> button, CoinPackage package);
  bx::Task<void> convert(bx::Weak<bx::Button> button, CoinQuote quote);
  void pay(const CoinPurchase& purchase);
  bx::Task<void> watch(std::int64_t id);
  // The confirmation: facts as label and value, a note and the yes text; true only for yes
  // while the screen still exists.
  bx::Task<bool> confirmed(std::string title, std::vector<std::pair<std::string, std::string>> facts,
                           std::string note, std::string yes);

  Tabs* _tabs = nullptr;
  bx::Box* _offer_box = nullptr;
  bx::Label* _list_title = nullptr;
  bx::Box* _list = nullptr;
  bx::Box* _pager = nullptr;
  int _tab = 0;
  std::int64_t _page = 1;
  std::optional<CoinOffer> _offer;
  std::int64_t _watching = 0;

  // The conversion form while it is built.
  bx::Weak<Field> _amount;
  bx::Weak<bx::Button> _convert;
  bx::Weak<bx::Label> _result;
  bx::Weak<bx::Label> _note;
  std::string _limits;
  std::optional<CoinQuote> _quote;
  int _quotes_asked = 0;
};

}  // namespace brelvano
