#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/color.h"
#include "platform/gui/control.h"
#include "ui/shell/shell_records.h"

namespace bx {
class Label;
class Picture;
}  // namespace bx

namespace brelvano {

class ModalityTag;

// The lobby card of one tournament category: its table picture over the name, state,
// entry, prize, players and the pips of the room now filling. Draws itself; `chosen` (0 to
// 1, written by the carousel) lifts it. Takes no pointer input: the carousel does.
class TableCard : public bx::Control {
 public:
  static constexpr bx::vec2 SIZE{340, 300};
  static constexpr float TEXTS = 142;  // the text block at the bottom
  static constexpr float INSET = 18;

  explicit TableCard(const TournamentCategory& data, std::string entry_title = "Inscripción", bx::vec2 size = SIZE);

  const TournamentCategory& data() const { return _data; }
  void show_data(const TournamentCategory& c);
  float chosen() const { return _chosen; }
  void set_chosen(float value);

  // The state label and its colour ("Abierta", "Llenándose", else as it comes).
  static std::pair<std::string, bx::Color> state(const TournamentCategory& c);
  // "Gratis" / "Sin premio" when free; else grouped by "." with "$" in front for pesos.
  static std::string entry_text(const TournamentCategory& c);
  static std::string prize_text(const TournamentCategory& c);
  // "%d esperando, %d en juego" or "%d esperando, %d cupos libres".
  static std::string players_text(const TournamentCategory& c);
  // The pips lit: the room filling now, `registered` modulo the seats.
  static std::int64_t lit(const TournamentCategory& c);
  // The picture assets/renders/table_<design>.webp, else the house table's; null when
  // neither file exists (the card then draws one).
  static std::shared_ptr<bx::Picture> photo(std::string_view design);

  bx::Color tone() const { return _tone; }
  bx::Label* title() const { return _title; }
  bx::Label* state_label() const { return _state; }
  bx::Label* players() const { return _players; }
  bx::Label* entry() const { return _entry; }
  bx::Label* prize() const { return _prize; }
  ModalityTag* tag() const { return _tag; }

  void draw(bx::Canvas& canvas) override;

 private:
  TournamentCategory _data;
  float _chosen = 0;
  bx::Color _tone;
  std::shared_ptr<bx::Picture> _picture;
  std::int64_t _lit = 0;
  std::int64_t _seats = 8;
  ModalityTag* _tag = nullptr;
  bx::Label* _title = nullptr;
  bx::Label* _state = nullptr;
  bx::Label* _entry = nullptr;
  bx::Label* _prize = nullptr;
  bx::Label* _players = nullptr;
};

}  // namespace brelvano
