#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
class Control;
}  // namespace bx

namespace brelvano {

class Tabs;
struct GameHistoryRow;
struct TournamentHistoryRow;

// The player's past games and tournaments, a page at a time, and the pager every paged list
// of the client shows under itself. The two tabs share one page number, back to 1 on every
// change of tab; the list loads again on every change of tab or page.
class HistoryScreen : public Screen {
 public:
  struct Named {
    std::string_view key;
    std::string_view text;
  };
  // Why a game ended.
  static constexpr std::array<Named, 11> REASONS{{
      {"EIGHT_BALL", "Bola 8 en la tronera cantada"},
      {"EIGHT_BALL_EARLY", "La 8 cayó antes de tiempo"},
      {"EIGHT_BALL_WRONG_POCKET", "La 8 cayó en otra tronera"},
      {"SURRENDER", "Abandono de la mesa"},
      {"ABANDONED", "Pérdida de conexión"},
      {"INACTIVITY", "Turnos sin jugar"},
      {"OPPONENT_NEVER_JOINED", "Faltó un jugador por entrar"},
      {"BOTH_DISCONNECTED", "Ambos perdieron la conexión"},
      {"CANCELLED", "Partida cancelada"},
      {"ADMIN", "Decisión de administración"},
      {"DEMO_MODE", "Anulada al pasar a modo DEMO"},
  }};
  // What a foul was, as a shot's line says it.
  static constexpr std::array<Named, 8> FOULS{{
      {"CUE_BALL_POCKETED", "blanca embocada"},
      {"WRONG_BALL_FIRST", "tocó primero una bola ajena"},
      {"NO_BALL_HIT", "no tocó ninguna bola"},
      {"NO_RAIL_CONTACT", "sin banda tras el contacto"},
      {"ILLEGAL_BREAK", "saque no válido"},
      {"SHOT_TIMEOUT", "tiempo agotado"},
      {"EIGHT_BALL_EARLY", "8 antes de tiempo"},
      {"EIGHT_BALL_WRONG_POCKET", "8 en otra tronera"},
  }};
  // The text of a finish reason; "—" for a missing or unknown one.
  static std::string reason(std::string_view key);
  // The text of a foul; an unknown key as it comes.
  static std::string foul(std::string_view key);

  HistoryScreen();

  // Empties `box` and, with two pages or more, fills it with "Anterior", "Página %d de %d"
  // and "Siguiente", each end disabled at its edge; `go` gets the page the player picks.
  using Go = std::function<void(std::int64_t page)>;
  static void pager(bx::Box* box, std::int64_t page, std::int64_t pages, Go go);

  // A row's money figure: "Gratis" for an entry of 0 with nothing won or lost, else the net
  // with "+" in front when positive; green above 0, coral below, muted at 0.
  struct Figure {
    std::string text;
    bx::Color color;
  };
  static Figure figure(double net, std::optional<double> entry, std::string_view currency);
  // The result tags of the two lists, with their colours.
  static Figure game_tag(std::string_view result);
  static Figure tournament_tag(std::string_view result);

  // One row of each list; "Detalle" and "Ver sala" push their screens.
  static std::unique_ptr<bx::Control> game_row(const GameHistoryRow& row);
  static std::unique_ptr<bx::Control> tournament_row(const TournamentHistoryRow& row);

  int tab() const;
  std::int64_t page() const { return _page; }
  // Loads the current tab's page again.
  void load();

 protected:
  void entered_tree() override;

 private:
  void _go(std::int64_t page);

  Tabs* _tabs = nullptr;
  bx::Box* _list = nullptr;
  bx::Box* _pager = nullptr;
  std::int64_t _page = 1;
};

}  // namespace brelvano
