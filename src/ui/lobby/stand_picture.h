#pragma once
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace bx {
class Canvas;
}

namespace brelvano {

// Pictures of the lobby's cards: the pre-rendered item pictures, and where one is missing a
// picture drawn in code (a table seen from above, a cup, a rack of balls or a cue) in a tone.
// Static painters only; lengths are fractions of the rectangle they fill.
class StandPicture {
 public:
  enum class Kind { TABLE, CUP, BALLS, CUE };

  StandPicture() = delete;

  // Fills as much of `area` as keeps the picture's shape, centred, at `alpha`: the item's
  // pre-rendered picture where there is one (a table of `design`, the champion's cup, the
  // house balls and cue), else the picture drawn here in the tone.
  static void paint(bx::Canvas& canvas, bx::Rect2 area, Kind kind, bx::Color tone, float alpha = 1.0f,
                    std::string_view design = "");
  // A soft radial glow (the items' shared halo): `color` at the centre fading to nothing at the ellipse's edge.
  static void halo(bx::Canvas& canvas, bx::vec2 centre, bx::vec2 radii, bx::Color color);
};

}  // namespace brelvano
