#include "ui/social/player_modal.h"

#include <cmath>
#include <string>

#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "ui/ui.h"

namespace brelvano {

std::unique_ptr<bx::Control> PlayerModal::stats_row(const Account& u) {
  auto row = Ui::row(12);
  const struct {
    const char* title;
    std::string figure;
  } cells[] = {
      {"Jugadas", Ui::number(static_cast<double>(u.games_played))},
      {"Ganadas", Ui::number(static_cast<double>(u.games_won))},
      {"Perdidas", Ui::number(static_cast<double>(u.games_lost))},
      // The whole part, not the nearest: 57.9 reads 57 %.
      {"Victorias", std::to_string(static_cast<long long>(std::trunc(std::isfinite(u.win_rate) ? u.win_rate : 0))) + " %"},
  };
  for (const auto& c : cells) {
    auto cell = Ui::column(0);
    auto* figure = cell->add(Ui::label(c.figure, 34, Ui::AMBER, Ui::FONT_LOGO));
    figure->set_align(bx::HAlign::CENTER);
    auto* title = cell->add(Ui::label(c.title, 16, Ui::MUTED));
    title->set_align(bx::HAlign::CENTER);
    Ui::grow(row->add(std::move(cell)));
  }
  return row;
}

}  // namespace brelvano
