#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/shell/screen.h"

namespace bx {
class Box;
}

namespace brelvano {

struct GameDetail;
struct HistoryShot;

// One finished game in full: its facts and settlement, each player's statistics and every
// shot. Loads once, when it enters the tree.
class HistoryDetailScreen : public Screen {
 public:
  explicit HistoryDetailScreen(std::int64_t game_id);

  const std::int64_t game_id;

  // A fact: the caption and its value, in the order shown.
  struct Fact {
    std::string caption;
    std::string value;
    bool operator==(const Fact&) const = default;
  };
  // The facts panel's title ("Ganaste contra Ana") and its facts, for the player `me`.
  static std::string title(const GameDetail& game);
  static std::vector<Fact> facts(const GameDetail& game, std::int64_t me);
  // What one shot did: "Sin embocar", or "Embocó la blanca, la 3", then ". Falta: " and the
  // foul's text when there was one.
  static std::string shot_text(const HistoryShot& shot);

 protected:
  void entered_tree() override;

 private:
  void _build(const GameDetail& game);
};

}  // namespace brelvano
