/*
 * Draws the box as one filled polygon, or, with a border, as an inner fill and a ring around it,
 * with further rings that fade to transparent for soft edges. All outlines of one draw come from
 * rounded() with the same detail, so they have equal point counts and ring() can join them index
 * by index.
 */
#include "platform/gui/style_box_flat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/canvas.h"

namespace bx {
namespace {

// The outline of a rectangle grown by g with rounded corners, clockwise from the top-left corner.
std::vector<vec2> rounded(Rect2 r, vec4 radius, float g, int detail) {
  r.pos -= vec2(g);
  r.size += vec2(2 * g);
  // No corner radius may exceed half the shorter side, or neighbouring arcs would cross.
  float most = std::max(std::min(r.size.x, r.size.y) * 0.5f, 0.0f);
  std::vector<vec2> pts;
  pts.reserve(static_cast<size_t>(4 * (detail + 1)));
  const vec2 corner[4] = {r.pos, r.pos + vec2(r.size.x, 0), r.pos + r.size, r.pos + vec2(0, r.size.y)};
  const vec2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const float start[4] = {PI, 1.5f * PI, 0, 0.5f * PI};
  for (int c = 0; c < 4; ++c) {
    // Growing the radius with the rectangle keeps the arc's centre in place, so the soft edge has
    // even width. A square corner stays square, but still yields detail + 1 coinciding points,
    // which keeps the count equal.
    float k = std::clamp(radius[c] > 0 ? radius[c] + g : 0.0f, 0.0f, most);
    vec2 center = corner[c] + inward[c] * k;
    for (int i = 0; i <= detail; ++i) {
      float a = start[c] + 0.5f * PI * i / detail;
      pts.push_back(center + vec2(std::cos(a), std::sin(a)) * k);
    }
  }
  return pts;
}

void ring(Canvas& cv, const std::vector<vec2>& out, const std::vector<vec2>& in, Color co, Color ci) {
  size_t n = std::min(out.size(), in.size());
  std::vector<vec2> p;
  std::vector<Color> c;
  p.reserve(n * 6);
  c.reserve(n * 6);
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    // Two triangles fill the strip between points i and j; j wraps to 0 to close the ring.
    p.insert(p.end(), {out[i], out[j], in[j], out[i], in[j], in[i]});
    c.insert(c.end(), {co, co, ci, co, ci, ci});
  }
  cv.triangles(p, c);
}

}  // namespace

StyleBoxFlat::StyleBoxFlat(Color bg_, float radius_, float margin, Color border_, float border_width_)
    : bg(bg_), border(border_), border_width(border_width_), radius(radius_) {
  set_margins(margin);
}

void StyleBoxFlat::draw(Canvas& cv, Rect2 r) const {
  if (r.size.x <= 0 || r.size.y <= 0) return;
  // Fewer points on small corners: they cannot show more.
  float rmax = std::max({radius.x, radius.y, radius.z, radius.w}) * cv.device_scale();
  // A radius of 6 at scale 1 gives ceil(2.4) = 3 segments per corner; at scale 2 it gives 5.
  int detail = std::clamp(static_cast<int>(std::ceil(rmax / 2.5f)), 1, std::max(corner_detail, 1));
  bool has_border = border.a > 0 && (border_width.x > 0 || border_width.y > 0 || border_width.z > 0 || border_width.w > 0);
  float px = aa > 0 ? std::max(aa, 1.0f) / cv.device_scale() : 0;  // one device pixel of soft edge
  auto outer = rounded(r, radius, 0, detail);
  if (!has_border) {
    if (bg.a > 0) cv.polygon(outer, bg, aa > 0);
    return;
  }
  Rect2 ir{r.pos + vec2(border_width.x, border_width.y),
           r.size - vec2(border_width.x + border_width.z, border_width.y + border_width.w)};
  // Borders wider than the rectangle leave an empty inside, not a negative size.
  ir.size = glm::max(ir.size, vec2(0));
  float bw = std::max({border_width.x, border_width.y, border_width.z, border_width.w});
  // The widest border counts for every corner: radius 6 with a border of 2 leaves 4 inside.
  vec4 inner_radius = glm::max(radius - vec4(bw), vec4(0));
  auto inner = rounded(ir, inner_radius, 0, detail);
  if (bg.a > 0) {
    Color c[1] = {bg};
    // No soft edge here, as the border ring begins exactly at this outline.
    cv.polygon(inner, c, {}, nullptr, false);
  } else if (px > 0) {
    // With no fill behind it, the border's inner edge must fade by itself.
    ring(cv, inner, rounded(ir, inner_radius, -px, detail), border, border.with_alpha(0));
  }
  ring(cv, outer, inner, border, border);
  if (px > 0) ring(cv, rounded(r, radius, px, detail), outer, border.with_alpha(0), border);
}

}  // namespace bx
