/*
 * Declares sixteen frame painters that share one signature and pairs each with its text key in a
 * compile-time table. A caller finds a key in PAINTERS and calls the pointer beside it with a
 * canvas, centre, radius and time. The table offers no lookup of its own, so a key it lacks is the
 * caller's to handle. A new painter needs a declaration, a row and a larger array count.
 */
#pragma once
#include <array>
#include <string_view>

#include "platform/base/math.h"

namespace bx {
class Canvas;
}

namespace brelvano::frame_painters {

// One painter per animated frame key: (canvas, centre, radius, clock reading).
using Painter = void (*)(bx::Canvas&, bx::vec2, float, double);
struct Entry {
  // Views a string literal, which lives as long as the program, so an entry owns no text.
  std::string_view key;
  // A plain function pointer carries no captured state, so a call's canvas, place, size and time
  // come in as arguments.
  Painter paint;
};

// Must stand before PAINTERS, whose initialisers take the addresses of these functions.
void orbit(bx::Canvas& on, bx::vec2 c, float r, double t);
void deco(bx::Canvas& on, bx::vec2 c, float r, double t);
void frost(bx::Canvas& on, bx::vec2 c, float r, double t);
void blaze(bx::Canvas& on, bx::vec2 c, float r, double t);
void hologram(bx::Canvas& on, bx::vec2 c, float r, double t);
void wings(bx::Canvas& on, bx::vec2 c, float r, double t);
void serpent(bx::Canvas& on, bx::vec2 c, float r, double t);
void podium(bx::Canvas& on, bx::vec2 c, float r, double t);
void walnut(bx::Canvas& on, bx::vec2 c, float r, double t);
void line(bx::Canvas& on, bx::vec2 c, float r, double t);
void stadium(bx::Canvas& on, bx::vec2 c, float r, double t);
void graffiti(bx::Canvas& on, bx::vec2 c, float r, double t);
void clockwork(bx::Canvas& on, bx::vec2 c, float r, double t);
void diamonds(bx::Canvas& on, bx::vec2 c, float r, double t);
void plasma(bx::Canvas& on, bx::vec2 c, float r, double t);
void eclipse(bx::Canvas& on, bx::vec2 c, float r, double t);

// In the order of FrameArt::FRAMES.
inline constexpr std::array<Entry, 16> PAINTERS = {{{"orbit", orbit},
                                                     {"deco", deco},
                                                     {"frost", frost},
                                                     {"blaze", blaze},
                                                     {"hologram", hologram},
                                                     {"wings", wings},
                                                     {"serpent", serpent},
                                                     {"podium", podium},
                                                     {"walnut", walnut},
                                                     {"line", line},
                                                     {"stadium", stadium},
                                                     {"graffiti", graffiti},
                                                     {"clockwork", clockwork},
                                                     {"diamonds", diamonds},
                                                     {"plasma", plasma},
                                                     {"eclipse", eclipse}}};

}  // namespace brelvano::frame_painters
