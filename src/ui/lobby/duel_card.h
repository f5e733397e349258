#pragma once
#include <string>
#include <utility>

#include "platform/base/color.h"
#include "platform/gui/button.h"
#include "ui/lobby/table_stake.h"

namespace bx {
class Label;
class PictureRect;
}  // namespace bx

namespace brelvano {

class ModalityTag;

// One stake's card in the browser's grid: its picture over the name, entry, prize,
// players and state, with the modality chip in the corner. Draws itself.
class DuelCard : public bx::Button {
 public:
  static constexpr float H = 238;      // least height
  static constexpr float PHOTO = 116;  // the picture band above the texts
  static constexpr const char* LOCK = "lock";

  explicit DuelCard(const TableStake& t);

  const TableStake& data() const { return _data; }
  void show_data(const TableStake& t);
  bool chosen() const { return _chosen; }
  void set_chosen(bool on);
  bool blocked() const { return _blocked; }
  bx::Color accent() const { return _accent; }

  // The state's text and colour: full, upcoming, a rival waiting, or open.
  static std::pair<std::string, bx::Color> status(const TableStake& t);
  // "2 de 40 jugadores", or without a capacity "1 jugador" / "3 jugadores".
  static std::string players(const TableStake& t);
  // Entry and prize as the card writes them: "Gratis" / "Sin premio" for a free table,
  // "$" in front for pesos, thousands grouped by ".".
  static std::string entry_text(const TableStake& t);
  static std::string prize_text(const TableStake& t);

  void draw(bx::Canvas& canvas) override;
  void mouse_entered() override { queue_redraw(); }
  void mouse_exited() override { queue_redraw(); }
  void focus_entered() override { queue_redraw(); }
  void focus_exited() override { queue_redraw(); }

 private:
  TableStake _data;
  bool _chosen = false;
  bool _blocked = false;
  bx::Color _accent;
  ModalityTag* _tag = nullptr;
  bx::PictureRect* _lock = nullptr;
  bx::Label* _name = nullptr;
  bx::Label* _entry = nullptr;
  bx::Label* _prize = nullptr;
  bx::Label* _players = nullptr;
  bx::Label* _state = nullptr;
};

}  // namespace brelvano
