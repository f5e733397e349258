#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/shell/screen.h"
#include "ui/wallet/wallet_records.h"

namespace bx {
class Box;
class Control;
}  // namespace bx

namespace brelvano {

class Tabs;

// "Billetera": the two balance cards (coins and pesos) built from the server's summary, and
// six lists of movements, top-ups, coin packages, conversions and store purchases. The coin
// card follows the summary's own `demo`; the peso card's actions follow real money alone.
// It posts nothing: every action is a push of the coins, top-up or withdrawal screen.
class WalletScreen : public Screen {
 public:
  struct MoveType {
    std::string_view code;
    std::string_view title;
  };
  static constexpr std::array<MoveType, 25> TYPES{{
      {"DEPOSIT", "Recarga"},
      {"PAYOUT_HOLD", "Retiro en proceso"},
      {"PAYOUT", "Retiro pagado"},
      {"PAYOUT_RELEASE", "Retiro devuelto"},
      {"GAME_ENTRY", "Entrada a mesa"},
      {"GAME_WIN", "Partida ganada"},
      {"GAME_REFUND", "Entrada devuelta"},
      {"GAME_LOSS", "Partida perdida"},
      {"WELCOME_BONUS", "Bono de bienvenida"},
      {"DAILY_REWARD", "Premio diario"},
      {"MISSION_REWARD", "Misión cumplida"},
      {"ACHIEVEMENT_REWARD", "Logro"},
      {"LEVEL_REWARD", "Subida de nivel"},
      {"ADMIN_ADJUSTMENT", "Ajuste de administración"},
      {"TOURNAMENT_ENTRY", "Inscripción a torneo"},
      {"TOURNAMENT_REFUND", "Inscripción devuelta"},
      {"TOURNAMENT_LOSS", "Torneo perdido"},
      {"TOURNAMENT_WIN", "Torneo ganado"},
      {"STORE_PURCHASE", "Compra en la tienda"},
      {"STORE_REFUND", "Compra reembolsada"},
      {"COIN_PURCHASE", "Paquete de monedas"},
      {"COIN_PURCHASE_REVERSAL", "Paquete devuelto"},
      {"CONVERSION", "Conversión a monedas"},
      {"CONVERSION_REVERSAL", "Conversión reversada"},
      {"MODE_ADJUSTMENT", "Cambio de modo"},
  }};
  static constexpr std::array<std::string_view, 6> TABS{"Monedas", "Pesos",        "Recargas",
                                                        "Paquetes", "Conversiones", "Compras"};
  static constexpr const char* NO_MOVES = "No hay movimientos en esta cuenta.";

  // The title of a movement code; the code itself when the table lacks it.
  static std::string title_of(std::string_view code);
  // The two cards; the peso card's actions follow `real_money`.
  static std::unique_ptr<bx::Control> coins_card(const WalletSummary& summary);
  static std::unique_ptr<bx::Control> pesos_card(const WalletSummary& summary, bool real_money);
  // One movement's row: title, date and detail, and its free change signed and coloured.
  static std::unique_ptr<bx::Control> move_row(const WalletMovement& move);

  WalletScreen();

  // Loads the summary and the chosen list again, keeping tab and page.
  void resumed() override;

  int tab() const { return _tab; }
  std::int64_t page() const { return _page; }
  Tabs* tabs() const { return _tabs; }

 protected:
  void entered_tree() override;

 private:
  void load_summary();
  void load_moves();
  void go_to(std::int64_t page);

  bx::Box* _cards = nullptr;
  bx::Box* _list = nullptr;
  bx::Box* _pager = nullptr;
  Tabs* _tabs = nullptr;
  int _tab = 0;
  std::int64_t _page = 1;
};

}  // namespace brelvano
