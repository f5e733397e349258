#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/base/color.h"

namespace brelvano {

// The pictures that stamps and the pocket bursts' seals show, computed in code.
enum class Picture { WAVE, PUFF, SPLAT, BUBBLES, HOLE, GRID, BURST, SWIRL };

// One shot effect of the catalogue: the pocket burst, the in-shot parts and the victory
// show. Sizes and speeds are world units, times seconds.
struct EffectEntry {
  enum class Form { DOTS, FLAKES, PETAL, PAPER, BUBBLE };  // the burst's particles
  enum class Trail { NONE, CUE, ALL, EMBERS };
  enum class Hit { NONE, WAVE, BOLT, GRID, BURST, PUFF, SPLAT, BUBBLES };

  std::string key;
  bx::Color primary, secondary;
  int count = 0;        // particles at high quality; 0: none
  float ring = 0.5f;    // a ring scales from 0.9 to 1 + ring
  int rings = 1;
  float up = 0.0f;      // fastest launch speed; the slowest is 0.45 of it
  float gravity = 0.0f;
  float size = 0.0f;
  float life = 0.0f;
  Form form = Form::DOTS;
  bool swirl = false;   // the seal spins inward and shrinks
  std::optional<Picture> seal;
  Trail trail = Trail::NONE;
  float trail_life = 0.4f;
  float trail_wide = 0.9f;  // ribbon half-width in ball radii
  bool twin = false;        // two thin threads instead of a ribbon
  Hit hit = Hit::NONE;
  std::vector<bx::Color> inks;  // stamp colours drawn at random
  std::string win;              // the winner's victory show; "" for none

  // The picture under the burst: `seal`, or the swirl for a swirl without one.
  std::optional<Picture> seal_picture() const {
    if (seal) return seal;
    if (swirl) return Picture::SWIRL;
    return std::nullopt;
  }
  bool in_shot() const { return trail != Trail::NONE || hit != Hit::NONE; }
};

}  // namespace brelvano
