#pragma once
#include <type_traits>
#include <vector>

#include "platform/base/math.h"

namespace brelvano {

// Where one ball stands, as the aim guide and the cue stick read it.
struct BallSpot {
  int number = 0;
  bx::vec2 pos{0, 0};
  bool pocketed = false;
};
using BallSpots = std::vector<BallSpot>;

// The spots of a ball map (ball number -> a record, or a pointer to one, with `pos` and
// `pocketed`), in ball-number order when the map is ordered.
template <class BallMap>
BallSpots spots_of(const BallMap& balls) {
  BallSpots out;
  out.reserve(balls.size());
  for (const auto& [number, ball] : balls) {
    if constexpr (std::is_pointer_v<std::decay_t<decltype(ball)>>) {
      if (ball) out.push_back({static_cast<int>(number), bx::vec2(ball->pos), static_cast<bool>(ball->pocketed)});
    } else {
      out.push_back({static_cast<int>(number), bx::vec2(ball.pos), static_cast<bool>(ball.pocketed)});
    }
  }
  return out;
}
inline const BallSpots& spots_of(const BallSpots& spots) { return spots; }

}  // namespace brelvano
