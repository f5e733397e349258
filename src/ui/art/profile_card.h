#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/session_records.h"
#include "platform/gui/panel_box.h"

namespace brelvano {

// The player's profile card: their profile background, a large portrait in their frame,
// name, level badge and experience bar, the four statistics and the achievement badges.
// Complete when built; its owner builds a new one when the player or look changes.
class ProfileCard : public bx::PanelBox {
 public:
  struct Back {
    std::string_view key;
    int number;
  };
  // Profile-background key to backdrop number (below 5 the page program, from 5 the card's).
  static constexpr std::array<Back, 20> BACKS = {{
      {"felt", 1},       {"carbon", 2},     {"arena", 3},      {"marble", 4},       {"nebula", 5},
      {"hexgrid", 6},    {"deco", 7},       {"synthwave", 8},  {"aurora", 9},       {"liquid_gold", 10},
      {"city_rain", 11}, {"spotlight", 12}, {"tartan", 13},    {"blueprint", 14},   {"stadium", 15},
      {"layers", 16},    {"street_wall", 17}, {"velvet", 18},  {"data_tunnel", 19}, {"eclipse", 20},
  }};
  // The backdrop number of a background key; 0 (the page's own) for any other.
  static int back_number(std::string_view background);

  // badges: the titles of the player's completed achievements, in order.
  ProfileCard(const Account& u, const PlayerLook& look, const std::vector<std::string>& badges = {});
};

}  // namespace brelvano
