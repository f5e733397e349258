#pragma once
#include <functional>
#include <string>

#include "core/session_records.h"
#include "platform/base/color.h"
#include "platform/gui/panel_box.h"

namespace brelvano {

class Screen;

// One item on a shelf, graded by its rarity: the picture (a button that opens the item),
// its name and rarity, a short text and a bottom line to buy it or to wear it. In the owned
// view the text names its category and whether it is the player's, and an item not owned
// is dimmed under a lock. Purchases and equips run under `screen`'s guard; `done` rebuilds
// the owner's view after one.
class ItemCard : public bx::PanelBox {
 public:
  static constexpr float PICTURE = 168;
  static constexpr float FOOT = 52;
  static constexpr float TEXT = 44;  // two lines of the card's text

  ItemCard(Screen& screen, const StoreItem& item, std::function<void()> open, std::function<void()> done,
           bool owned_view = false);

  // How a rarity grades a card: edge, glow and, from "LEGENDARY" on, the sheen's period.
  struct Grade {
    bx::Color edge;
    float edge_width = 1.5f;
    bx::Color glow;
    float glow_size = 4;
    float sheen = 0;  // seconds per pass; 0 for none
  };
  static Grade grade(const std::string& rarity);
  // The card's text: the description in the store view; in the owned view the category,
  // then ". Bloqueado: cómpralo para usarlo" or ". Tuyo desde el <day month>".
  static std::string text(const StoreItem& item, bool owned_view);
  // The day and month of an ISO date ("3 ene"), the part of Ui::date before its comma.
  static std::string day(const std::string& iso);

  const StoreItem item;
};

}  // namespace brelvano
