/*
 * Draws a hexagonal level badge whose metal and number size both follow from the level. The
 * control keeps just the level: set_level stores it and asks for a redraw, and draw hands it to
 * the static paint, which needs no control and takes its own centre and radius. The hexagons go
 * down before the digits, so a missing font still leaves a plain badge.
 */
#include "ui/art/level_badge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/gui/canvas.h"
#include "platform/text/font_face.h"
#include "ui/ui.h"

namespace brelvano {

using bx::Color;
using bx::vec2;

LevelBadge::LevelBadge(int value, float size) : bx::Control("level_badge"), _level(value) {
  set_min_size({size, size});
  set_v_flags(bx::SIZE_SHRINK_CENTER);
  set_mouse_filter(bx::MouseFilter::IGNORE);
}

void LevelBadge::set_level(int value) {
  _level = value;
  queue_redraw();
}

void LevelBadge::draw(bx::Canvas& canvas) { paint(canvas, size() * 0.5f, size().y * 0.5f, _level); }

// Integer division picks the decade: 9 gives entry 0, 10 gives 1, and 50 or more stays at 5.
// Negative levels clamp to 0.
Color LevelBadge::metal(int level) { return METALS[std::clamp(level / 10, 0, 5)]; }

float LevelBadge::font_size(float r, int level) { return std::floor(level < 100 ? r : 0.8f * r); }

void LevelBadge::paint(bx::Canvas& on, vec2 c, float r, int level) {
  if (r <= 0) return;
  const Color plain = metal(level);
  const float radii[] = {r, 0.86f * r};
  const Color tones[] = {plain, plain.darkened(0.72f)};
  for (int h = 0; h < 2; ++h) {
    std::array<vec2, 6> pts;
    std::array<Color, 6> colors;
    for (int k = 0; k < 6; ++k) {
      // Starting at 30 degrees puts one corner straight up and one straight down.
      const float a = 3.14159265f / 6 + k * 3.14159265f / 3;
      pts[k] = c + radii[h] * vec2(std::cos(a), std::sin(a));
      const float above = (c.y - pts[k].y) / r;  // height above the centre, in r
      colors[k] = above > 0.001f ? tones[h].lightened(0.25f * above) : tones[h];
    }
    on.polygon(pts, colors, {}, nullptr, true);
    on.polyline(pts, tones[h], 1.5f, true);
  }
  const auto face = Ui::face(Ui::FONT_LOGO);
  if (!face) return;
  const std::string digits = std::to_string(level);
  const float size = font_size(r, level);
  const float box = 2 * r - 2;
  const float width = face->advance_of(digits, size);
  on.text(*face, size, {c.x - r + (box - width) / 2, c.y + 0.36f * size}, digits, Ui::CREAM);
}

}  // namespace brelvano
