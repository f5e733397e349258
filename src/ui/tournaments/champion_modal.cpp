#include "ui/tournaments/champion_modal.h"

#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "ui/ui.h"

namespace brelvano {

ChampionModal::ChampionModal(double prize_, std::string currency_)
    : Modal("Campeón del torneo", 640), prize(prize_), currency(std::move(currency_)) {
  const bool free = prize <= 0;
  body->add(Ui::paragraph(free ? "Torneo gratis: te llevas el título" : "Ganaste " + Ui::money(prize, currency), 24,
                          Ui::CREAM));
  add_action("Seguir", [this] { finish(nullptr); }, "primary");
}

}  // namespace brelvano
