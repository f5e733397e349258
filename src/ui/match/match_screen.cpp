#include "ui/match/match_screen.h"

#include "platform/gui/label.h"
#include "ui/ui.h"

namespace brelvano {

MatchScreen::MatchScreen(std::string room) : Screen("match_screen"), room_id(std::move(room)) {
  shows_table = true;
  practice = room_id == "practice";
  settled = practice;
  auto* title = add(Ui::label(practice ? "Práctica" : "Partida", 42, Ui::CREAM, Ui::FONT_LOGO));
  title->set_preset(bx::Preset::CENTER_TOP, 18);
}

}  // namespace brelvano
