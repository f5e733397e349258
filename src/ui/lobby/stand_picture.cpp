/*
 * Paints one of four pictures inside a given area. It looks for a ready-made image first and fits
 * it in the centre with its proportions kept; if there is none, it draws a simple version from
 * polygons, discs and lines. The drawn versions are measured from the width or height of a centred
 * 16:9 box, so they scale with the area. Nothing is stored between calls.
 */
#include "ui/lobby/stand_picture.h"

#include <array>
#include <cmath>
#include <vector>

#include "game/table_designs.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_cache.h"
#include "ui/art/item_art.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
constexpr float PI = 3.14159265f;

// A filled ellipse made of 40 points, one every 9 degrees, with separate radii across and down.
void ellipse(bx::Canvas& c, bx::vec2 at, bx::vec2 r, bx::Color color) {
  std::vector<bx::vec2> pts;
  for (int i = 0; i < 40; ++i) {
    const float a = 2 * PI * static_cast<float>(i) / 40.0f;
    pts.push_back(at + bx::vec2(std::cos(a) * r.x, std::sin(a) * r.y));
  }
  c.polygon(pts, color);
}

// The four points must follow the outline in order; swapping two neighbours would make the sides
// cross.
void quad(bx::Canvas& c, bx::vec2 a, bx::vec2 b, bx::vec2 d, bx::vec2 e, bx::Color color) {
  const std::array<bx::vec2, 4> pts{a, b, d, e};
  c.polygon(pts, color);
}
}  // namespace

void StandPicture::halo(bx::Canvas& canvas, bx::vec2 centre, bx::vec2 radii, bx::Color color) {
  ItemArt::paint_halo(canvas, centre, radii, color);
}

void StandPicture::paint(bx::Canvas& canvas, bx::Rect2 area, Kind kind, bx::Color tone, float alpha,
                         std::string_view design) {
  std::shared_ptr<bx::Picture> shown;
  switch (kind) {
    // The design matters only for the table, where an empty one falls back to the house design.
    // The other kinds ignore it.
    case Kind::TABLE: shown = ItemArt::prerendered("TABLE", design.empty() ? TableDesigns::HOUSE : design); break;
    case Kind::CUP: shown = bx::PictureCache::load(ItemArt::CUP); break;
    case Kind::BALLS: shown = ItemArt::prerendered("BALLS", ""); break;
    case Kind::CUE: shown = ItemArt::prerendered("CUE", ""); break;
  }
  // No image, or one with a zero side, falls through to the drawn version. The size test also
  // protects the divisions below.
  if (shown && shown->width() > 0 && shown->height() > 0) {
    const bx::vec2 p(static_cast<float>(shown->width()), static_cast<float>(shown->height()));
    // The smaller ratio wins so that the whole image fits. A 400 by 200 image in a 200 by 146 area
    // scales by 0.5 to 200 by 100 and is centred with 23 above and below.
    const bx::vec2 d = p * std::min(area.size.x / p.x, area.size.y / p.y);
    canvas.picture(*shown, {area.pos + (area.size - d) * 0.5f, d}, bx::Color(1, 1, 1, alpha));
    return;
  }
  // The largest 16:9 box that fits: an area of 180 by 146 is limited by its width and gives 180 by
  // 101.25.
  const float w = std::min(area.size.x, area.size.y / 0.5625f);
  const float h = w * 0.5625f;
  const bx::vec2 o = area.pos + (area.size - bx::vec2(w, h)) * 0.5f;
  const bx::vec2 mid = o + bx::vec2(w, h) * 0.5f;
  // Multiplies the colour's own alpha instead of replacing it, so a highlight at 0.5 drawn with
  // alpha 0.5 ends at 0.25 and stays fainter than the shape under it.
  auto a = [alpha](bx::Color c) { return c.with_alpha(c.a * alpha); };
  const bx::Color dark = Ui::INK;
  switch (kind) {
    case Kind::TABLE: {
      // Rails, felt and six pockets, in a slight perspective.
      const float top = 0.34f * w, bottom = 0.46f * w;
      // Returns top left, top right, bottom right and bottom left. The pockets rely on this order:
      // points 0 and 3 are the ends of the left side and 1 and 2 of the right, so their midpoints
      // are the two side pockets.
      auto corner = [&](float dy, float half_top, float half_bottom) {
        return std::array<bx::vec2, 4>{mid + bx::vec2(-half_top, -dy), mid + bx::vec2(half_top, -dy),
                                       mid + bx::vec2(half_bottom, dy), mid + bx::vec2(-half_bottom, dy)};
      };
      const auto rail = corner(h * 0.40f, top, bottom);
      quad(canvas, rail[0], rail[1], rail[2], rail[3], a(bx::Color::rgb8(0x4a2c1c)));
      const auto felt = corner(h * 0.32f, top * 0.9f, bottom * 0.9f);
      quad(canvas, felt[0], felt[1], felt[2], felt[3], a(bx::Color::rgb8(0x17744a).lerp(tone, 0.25f)));
      for (const bx::vec2& p : {felt[0], felt[1], felt[2], felt[3], (felt[0] + felt[3]) * 0.5f, (felt[1] + felt[2]) * 0.5f})
        canvas.disc(p, w * 0.022f, a(dark));
      canvas.disc(mid + bx::vec2(-w * 0.12f, 0), w * 0.02f, a(Ui::BALL_COLORS[0]));
      for (int i = 0; i < 3; ++i)
        canvas.disc(mid + bx::vec2(w * (0.1f + 0.035f * i), h * 0.04f * (i - 1)), w * 0.018f,
                    a(Ui::BALL_COLORS[static_cast<size_t>(1 + i * 2)]));
      break;
    }
    case Kind::CUP: {
      // The cup is measured from the height alone. Its bowl comes first and the pale highlight
      // last, so that it lies on top.
      const float s = h;
      ellipse(canvas, mid + bx::vec2(0, -0.12f * s), {0.2f * s, 0.22f * s}, a(tone));
      quad(canvas, mid + bx::vec2(-0.05f * s, 0.05f * s), mid + bx::vec2(0.05f * s, 0.05f * s),
           mid + bx::vec2(0.07f * s, 0.28f * s), mid + bx::vec2(-0.07f * s, 0.28f * s), a(tone.darkened(0.2f)));
      quad(canvas, mid + bx::vec2(-0.17f * s, 0.28f * s), mid + bx::vec2(0.17f * s, 0.28f * s),
           mid + bx::vec2(0.17f * s, 0.36f * s), mid + bx::vec2(-0.17f * s, 0.36f * s), a(tone.darkened(0.35f)));
      ellipse(canvas, mid + bx::vec2(-0.06f * s, -0.2f * s), {0.05f * s, 0.08f * s}, a(Ui::CREAM.with_alpha(0.5f)));
      break;
    }
    case Kind::BALLS: {
      const float r = h * 0.11f;
      // Runs on across the rows, giving 1, then 2 and 3, up to 10 in the fourth row, so each ball
      // has its own number for its colour.
      int n = 1;
      for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row; ++i, ++n) {
          // Taking off half the row number centres each row: the last one runs from -1.5 to 1.5
          // steps. A step of 2.05 radii leaves a thin gap between neighbours.
          const bx::vec2 p = mid + bx::vec2((static_cast<float>(i) - row * 0.5f) * 2.05f * r, (row - 1.5f) * 1.8f * r);
          canvas.disc(p, r, a(Ui::ball_color(n)));
          canvas.disc(p + bx::vec2(-0.3f * r, -0.3f * r), 0.25f * r, a(Ui::CREAM.with_alpha(0.55f)));
        }
      break;
    }
    case Kind::CUE: {
      const bx::vec2 from = mid + bx::vec2(-0.42f * w, 0.3f * h), to = mid + bx::vec2(0.42f * w, -0.3f * h);
      canvas.line(from, to, a(bx::Color::rgb8(0xd9b37a)), h * 0.06f);
      // Painted after the shaft and thicker, so it covers the first 38% as the grip.
      canvas.line(from, from + (to - from) * 0.38f, a(tone.darkened(0.3f)), h * 0.085f);
      canvas.disc(to + bx::vec2(0.05f * w, -0.04f * h), h * 0.07f, a(Ui::BALL_COLORS[0]));
      break;
    }
  }
}

}  // namespace brelvano
