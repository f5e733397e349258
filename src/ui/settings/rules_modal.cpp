/*
 * Fills the rules dialog with one row for each entry of RULES, title on the left and text on the
 * right, and a button that closes it.
 */
#include "ui/settings/rules_modal.h"

#include <string>

#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "ui/ui.h"

namespace brelvano {

RulesModal::RulesModal() : Modal("Reglas de bola 8", 820) {
  auto list = Ui::column(12);
  for (const Rule& rule : RULES) {
    auto line = Ui::row(16);
    auto title = Ui::label(std::string(rule.title), 22, Ui::AMBER, Ui::FONT_HEAD);
    // The common minimum width makes the texts start at the same x.
    title->set_min_size({140, 0});
    title->set_v_flags(bx::SIZE_SHRINK_BEGIN);
    title->set_align(bx::HAlign::LEFT, bx::VAlign::TOP);
    line->add(std::move(title));
    line->add(Ui::paragraph(std::string(rule.text), 19, Ui::CREAM));
    list->add(std::move(line));
  }
  body->add(std::move(list));
  add_action(
      "Entendido", [this] { finish(); }, "primary");
}

}  // namespace brelvano
