/*
 * Turns a plate's fields and a rectangle into coloured geometry and puts it on a canvas. outline
 * gives the shape, paint derives the glow, fill, gloss and line from it, and draw sends the parts
 * that are not empty in back-to-front order. paint touches no canvas, so its result can be
 * examined without drawing. The layers rely on outline returning the same number of points, in the
 * same order, for a given plate whatever the growth.
 */
#include "ui/plate.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/canvas.h"

namespace brelvano {

namespace {
constexpr int ARC_POINTS = 6;  // 0, 18, 36, 54, 72 and 90 degrees
}

std::shared_ptr<Plate> Plate::make(Color a, Color b, Color edge, float pad, float cut) {
  auto p = std::make_shared<Plate>();
  p->top = a;
  p->bottom = b;
  p->edge_top = edge;
  Color low = edge.darkened(0.45f);
  // An edge alpha of 0.5 becomes 0.4 at the bottom. A transparent edge stays transparent, which
  // paint reads as having no outline of its own.
  p->edge_bottom = low.with_alpha(edge.a * 0.8f);
  p->cut = cut;
  p->set_margins(pad);
  return p;
}

Plate& Plate::with(std::string_view field, Value value) {
  // Exactly one of these two pointers is set, and the setters test theirs before writing. The
  // margin branches test f in the condition because they dereference it directly. An unknown name
  // falls through the whole chain and changes nothing.
  const float* f = std::get_if<float>(&value);
  const Color* c = std::get_if<Color>(&value);
  auto set_color = [&](Color& target) {
    if (c) target = *c;
  };
  auto set_real = [&](float& target) {
    if (f) target = *f;
  };
  if (field == "top") set_color(top);
  else if (field == "bottom") set_color(bottom);
  else if (field == "edge_top") set_color(edge_top);
  else if (field == "edge_bottom") set_color(edge_bottom);
  else if (field == "glow") set_color(glow);
  else if (field == "width") set_real(width);
  else if (field == "radius") set_real(radius);
  else if (field == "cut") set_real(cut);
  else if (field == "skew") set_real(skew);
  else if (field == "glow_size") set_real(glow_size);
  else if (field == "gloss") set_real(gloss);
  else if (f && field == "margin_left") set_margin(0, *f);
  else if (f && field == "margin_top") set_margin(1, *f);
  else if (f && field == "margin_right") set_margin(2, *f);
  else if (f && field == "margin_bottom") set_margin(3, *f);
  else if (f && field == "margin") set_margins(*f);
  return *this;
}

Plate& Plate::with(std::initializer_list<std::pair<std::string_view, Value>> changes) {
  for (const auto& [field, value] : changes) with(field, value);
  return *this;
}

std::vector<bx::vec2> Plate::outline(const bx::Rect2& rect, float grow) const {
  const float x0 = rect.left() - grow, y0 = rect.top() - grow;
  const float x1 = rect.right() + grow, y1 = rect.bottom() + grow;
  // Half the smaller side is the limit for corners, so two on one side cannot overlap: a 100 by 40
  // rectangle holds a radius of 30 down to 20. A negative growth larger than the rectangle gives
  // 0.
  const float most = std::max(0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
  const bool chamfer = cut > 0;
  const float d = std::min(cut + 0.4f * grow, most);
  const float k = std::min(std::max(radius + grow, 0.0f), most);

  std::vector<bx::vec2> pts;
  pts.reserve(chamfer ? 16 : 24);
  // Quarter circle from the arriving edge to the leaving edge; `dir` maps the angle to an offset.
  auto arc = [&](bx::vec2 centre, auto dir) {
    // All six points are pushed even when k is 0 and they coincide, which keeps the point count
    // fixed.
    for (int i = 0; i < ARC_POINTS; ++i) {
      const float a = bx::PI * 0.5f * static_cast<float>(i) / (ARC_POINTS - 1);
      pts.push_back(centre + k * dir(std::cos(a), std::sin(a)));
    }
  };
  // Top-left: arrives up the left edge, leaves along the top.
  if (chamfer) {
    pts.push_back({x0, y0 + d});
    pts.push_back({x0 + d, y0});
  } else {
    // Angle 0 maps to (-1, 0), on the left edge, and 90 degrees to (0, -1), on the top edge. The
    // other corners follow the same clockwise order.
    arc(bx::vec2{x0 + k, y0 + k}, [](float c, float s) { return bx::vec2{-c, -s}; });
  }
  // Top-right: arrives along the top, leaves down the right edge.
  arc(bx::vec2{x1 - k, y0 + k}, [](float c, float s) { return bx::vec2{s, -c}; });
  // Bottom-right: arrives down the right edge, leaves along the bottom.
  if (chamfer) {
    pts.push_back({x1, y1 - d});
    pts.push_back({x1 - d, y1});
  } else {
    arc(bx::vec2{x1 - k, y1 - k}, [](float c, float s) { return bx::vec2{c, s}; });
  }
  // Bottom-left: arrives along the bottom, leaves up the left edge.
  arc(bx::vec2{x0 + k, y1 - k}, [](float c, float s) { return bx::vec2{-s, c}; });

  if (skew != 0.0f) {
    const float ym = rect.top() + rect.size.y * 0.5f;
    // With a skew of 0.1 and a height of 40 the top edge moves 2 to the right and the bottom edge
    // 2 to the left. Grown outlines lean about the same centre, so the glow follows the body.
    for (auto& p : pts) p.x -= (p.y - ym) * skew;
  }
  return pts;
}

Plate::Paint Plate::paint(const bx::Rect2& rect) const {
  Paint out;
  // Besides skipping specks, this keeps the divisions by the height below away from zero.
  if (rect.size.x < 2.0f || rect.size.y < 2.0f) return out;

  const std::vector<bx::vec2> body = outline(rect, 0.0f);
  const size_t n = body.size();
  const bool own_edge = edge_top.a > 0.0f;
  std::vector<Color> fill(n), line(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = std::clamp((body[i].y - rect.top()) / rect.size.y, 0.0f, 1.0f);
    fill[i] = top.lerp(bottom, t);
    // Without its own edge the plate is lined in its fill colours, 1 wide, so the smoothed line
    // softens the border of the fill.
    line[i] = own_edge ? edge_top.lerp(edge_bottom, t) : fill[i];
  }

  if (glow_size > 0.0f && glow.a > 0.0f) {
    const std::vector<bx::vec2> outer = outline(rect, glow_size);
    const Color faded = glow.with_alpha(0.0f);
    out.glow_points.reserve(n * 6);
    out.glow_colors.reserve(n * 6);
    for (size_t i = 0; i < n; ++i) {
      // Each side of the body and its counterpart on the outer outline form a quad, split into two
      // triangles. The index wraps so that the last quad closes the ring.
      const size_t j = (i + 1) % n;
      const bx::vec2 tri[6] = {body[i], outer[i], outer[j], body[i], outer[j], body[j]};
      const Color col[6] = {glow, faded, faded, glow, faded, glow};
      out.glow_points.insert(out.glow_points.end(), std::begin(tri), std::end(tri));
      out.glow_colors.insert(out.glow_colors.end(), std::begin(col), std::end(col));
    }
  }

  if (top.a > 0.0f || bottom.a > 0.0f) {
    out.fill_points = body;
    out.fill_colors = fill;
  }

  if (gloss > 0.0f) {
    const float hm = rect.top() + 0.46f * rect.size.y;
    out.gloss_points.reserve(n);
    out.gloss_colors.reserve(n);
    for (const auto& p : body) {
      // Points below 46% of the height are lifted to that line, flattening the lower part of the
      // shape onto it. Opacity grows from 0.35 of gloss at the top to the full gloss at the line.
      const float y = std::min(p.y, hm);
      const float a = gloss * (0.35f + 0.65f * (y - rect.top()) / (hm - rect.top()));
      out.gloss_points.push_back({p.x, y});
      out.gloss_colors.push_back(Color(1, 1, 1, a));
    }
  }

  // Point 0 belongs to the top-left corner and point n / 2 starts the bottom-right one, with 24
  // points (12) and with 16 (8). Together they sample the upper and lower line colours.
  if (line[0].a > 0.0f || line[n / 2].a > 0.0f) {
    out.line_points = body;
    out.line_colors = std::move(line);
    out.line_width = own_edge ? width : 1.0f;
  }
  return out;
}

void Plate::draw(bx::Canvas& canvas, bx::Rect2 rect) const {
  const Paint p = paint(rect);
  if (!p.glow_points.empty()) canvas.triangles(p.glow_points, p.glow_colors);
  if (!p.fill_points.empty()) canvas.polygon(p.fill_points, p.fill_colors);
  if (!p.gloss_points.empty()) canvas.polygon(p.gloss_points, p.gloss_colors);
  if (!p.line_points.empty()) canvas.polyline(p.line_points, p.line_colors, p.line_width, true, true);
}

}  // namespace brelvano
