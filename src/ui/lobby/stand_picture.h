#pragma once
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace bx {
class Canvas;
}

namespace brelvano {

// Pictures of the lobby's cards drawn in code until the pre-rendered item pictures exist:
// a table seen from above, a cup, a rack of balls or a cue, each in a tone. Static
// painters only; lengths are fractions of the rectangle they fill.
class StandPicture {
 public:
  enum class Kind { TABLE, CUP, BALLS, CUE };

  StandPicture() = delete;

  // Fills as much of `area` as keeps the picture's 16:9 shape, centred, at `alpha`.
  static void paint(bx::Canvas& canvas, bx::Rect2 area, Kind kind, bx::Color tone, float alpha = 1.0f);
  // A soft radial glow: `color` at the centre fading to nothing at the ellipse's edge.
  static void halo(bx::Canvas& canvas, bx::vec2 centre, bx::vec2 radii, bx::Color color);
};

}  // namespace brelvano
