/*
 * Decides which portraits move and draws their motion as a function of time alone. paint and face
 * test the key first, then read the clock and hand over to paint_at and face_at, which look the
 * key up in a table of painters. The avatar overlays are written in a 128-unit box that at_unit
 * maps onto the portrait. The plain functions at the end supply repeatable motion and jitter, so
 * nothing has to be stored between two drawings.
 */
#include "ui/art/frame_art.h"

#include <algorithm>
#include <cmath>

#include "platform/base/loop.h"
#include "platform/gui/canvas.h"
#include "ui/art/frame_painters.h"
#include "ui/ui.h"

namespace brelvano {

using bx::Color;
using bx::vec2;

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr float PIF = static_cast<float>(PI);

// Maps the box centre (64, 64) to c and 64 units to r. With r = 32 the point (88, 62) lands at c +
// (12, -1).
vec2 at_unit(vec2 c, float r, float x, float y) { return c + vec2(x - 64, y - 64) * (r / 64); }
// Never thinner than one pixel: 4 units are 2 px at r = 32, but at r = 8 the 0.5 px is raised to
// 1.
float units(float r, float w) { return std::max(1.0f, w * r / 64); }

void visor(bx::Canvas& on, vec2 c, float r, double t) {
  const float b = static_cast<float>(0.5 + 0.5 * std::sin(2.2 * t));
  const Color cyan = Color::rgb8(0x3fe0ff);
  // Widest and faintest first, so the bright core ends up on top of its glow.
  const struct {
    float width, alpha;
  } passes[] = {{15, 0.16f}, {9, 0.35f}, {4, 0.9f}};
  for (const auto& p : passes)
    on.line(at_unit(c, r, 40, 62), at_unit(c, r, 88, 62), cyan.with_alpha(p.alpha * (0.3f + 0.7f * b)), units(r, p.width));
  // Runs from 42 to 86, which keeps the spot inside the bar drawn from 40 to 88.
  const float x = static_cast<float>(42 + 44 * (0.5 + 0.5 * std::sin(1.3 * t)));
  on.disc(at_unit(c, r, x, 62), 4 * r / 64, Color(1, 1, 1, 0.9f));
}

void code_rain(bx::Canvas& on, vec2 c, float r, double t) {
  const Color green = Color::rgb8(0x5dffa0);
  for (float lens : {47.0f, 81.0f}) {
    for (int i = 0; i < 16; ++i) {
      const int k = i % 4, row = i / 4;
      const float x = lens - 9 + 6.0f * k;
      // Four rows 6 apart fill the 24-unit wrap evenly, so a column has no gap as it falls.
      // Columns differ in speed: row 1, k = 2 at t = 1 gives 6 + 15 + 14 = 35, wrapped to 11.
      const float y = static_cast<float>(std::fmod(6.0 * row + (9 + 3 * k) * t + 7 * k, 24.0));
      // Position relative to an ellipse 13 by 12 units around the middle of the lens; marks near
      // or beyond its edge are skipped, which clips the rain to the lens.
      const float ex = (x - lens) / 13, ey = (y - 12) / 12;
      if (ex * ex + ey * ey >= 0.95f * 0.95f) continue;
      const vec2 tl = at_unit(c, r, x - 1.6f, 58 + y);
      on.rect({tl, vec2(3.2f, 2.6f) * (r / 64)}, green.with_alpha(0.35f + 0.65f * y / 24));
    }
  }
}

void neon_crown(bx::Canvas& on, vec2 c, float r, double t) {
  const float s = static_cast<float>(0.5 + 0.5 * std::sin(3.2 * t));
  // Cubing keeps the glow low for longer and sharpens its peak: s = 0.5 gives only 0.125.
  const float p = s * s * s;
  const vec2 pts[] = {at_unit(c, r, 30, 42), at_unit(c, r, 24, 14), at_unit(c, r, 44, 28), at_unit(c, r, 64, 7),
                      at_unit(c, r, 84, 28), at_unit(c, r, 104, 14), at_unit(c, r, 98, 42)};
  const Color pink = Color::rgb8(0xff5ad1);
  const struct {
    float width, alpha;
  } passes[] = {{11, 0.14f}, {6, 0.3f}, {2.2f, 1.0f}};
  for (const auto& q : passes) on.polyline(pts, pink.with_alpha(q.alpha * (0.35f + 0.65f * p)), units(r, q.width));
  // Indices 1, 3 and 5 are the upper corners of the zigzag.
  for (int tip : {1, 3, 5}) on.disc(pts[tip], (2.5f + 2.5f * p) * r / 64, Color::rgb8(0xd8fbff));
}

void eye_flames(bx::Canvas& on, vec2 c, float r, double t) {
  const Color tones[] = {Color::rgb8(0x1a5cff, 0.85f), Color::rgb8(0x3fc4ff, 0.95f), Color::rgb8(0xeafcff)};
  // The x of the eye also enters the sines as a phase, so the two flames do not flicker in step.
  for (float x : {48.0f, 80.0f}) {
    for (int i = 0; i < 3; ++i) {
      // The outer layer is 8 to 22 units high; the factor falls to 0.5 for i = 2, so the palest
      // layer stays within 4 to 11.
      const float h = static_cast<float>((15 + 7 * std::sin((6 + i) * t + x + 2 * i)) * (1 - 0.25 * i));
      const float w = 7.5f - 1.9f * i;
      const float sway = static_cast<float>(2.5 * std::sin(4 * t + x));
      const vec2 root = at_unit(c, r, x, 70);
      const float u = r / 64;
      // Up is negative y. The last corner lies below the root and rounds off the base.
      const vec2 shape[] = {root + u * vec2(-w, 0),          root + u * vec2(-0.6f * w, -0.5f * h),
                            root + u * vec2(sway, -h),       root + u * vec2(0.6f * w, -0.5f * h),
                            root + u * vec2(w, 0),           root + u * vec2(0, 0.6f * w)};
      on.polygon(shape, tones[i]);
    }
  }
}

struct Overlay {
  std::string_view id;
  void (*paint)(bx::Canvas&, vec2, float, double);
};
// An id must also be in FACES: face() returns early for others, and moves() would not ask for a
// redraw.
constexpr Overlay OVERLAYS[] = {
    {"avatar_27", visor}, {"avatar_28", code_rain}, {"avatar_31", neon_crown}, {"avatar_33", eye_flames}};

}  // namespace

bool FrameArt::animated_frame(std::string_view frame) {
  return std::find(FRAMES.begin(), FRAMES.end(), frame) != FRAMES.end();
}

bool FrameArt::animated_face(std::string_view id) { return std::find(FACES.begin(), FACES.end(), id) != FACES.end(); }

bool FrameArt::moves(const nlohmann::json& id, const nlohmann::json& frame) {
  // The type is tested first because get_ref throws on a value that is not a string.
  return (id.is_string() && animated_face(id.get_ref<const std::string&>())) ||
         (frame.is_string() && animated_frame(frame.get_ref<const std::string&>()));
}

double FrameArt::clock() {
  const auto* loop = bx::Loop::current_or_null();
  if (!loop) return 0;
  // The wrap keeps t small, so painters that narrow products of it to float still get fine steps.
  // Without a loop the reading is 0, a valid still picture.
  return std::fmod(std::max(0.0, loop->time()), 3600.0);
}

bool FrameArt::paint(bx::Canvas& on, vec2 c, float r, std::string_view frame) {
  if (!animated_frame(frame)) return false;  // static portraits never read the clock
  return paint_at(on, c, r, frame, clock());
}

bool FrameArt::paint_at(bx::Canvas& on, vec2 c, float r, std::string_view frame, double t) {
  for (const auto& p : frame_painters::PAINTERS) {
    if (p.key != frame) continue;
    p.paint(on, c, r, t);
    return true;
  }
  return false;
}

void FrameArt::face(bx::Canvas& on, vec2 c, float r, std::string_view id) {
  if (!animated_face(id)) return;
  face_at(on, c, r, id, clock());
}

void FrameArt::face_at(bx::Canvas& on, vec2 c, float r, std::string_view id, double t) {
  for (const auto& o : OVERLAYS)
    if (o.id == id) o.paint(on, c, r, t);
}

void FrameArt::glint(bx::Canvas& on, vec2 at, float r, Color colour) {
  const float w = std::max(1.0f, 0.14f * r);
  on.line(at - vec2(r, 0), at + vec2(r, 0), colour, w);
  on.line(at - vec2(0, r), at + vec2(0, r), colour, w);
}

void FrameArt::_dot(bx::Canvas& on, vec2 at, float r, Color colour) { on.disc(at, r, colour); }

void FrameArt::_feather(bx::Canvas& on, vec2 at, vec2 way, Color colour) {
  // Perpendicular to the shaft and 0.15 of its length: for way = (0, -10) it is (-1.5, 0).
  const vec2 side = 0.15f * vec2(way.y, -way.x);
  const vec2 tip = at + way;
  const vec2 pts[] = {at - 0.4f * side,        at + 0.55f * way - side,      at + 0.9f * way - 0.6f * side, tip,
                      at + 0.85f * way + 0.5f * side, at + 0.4f * way + 0.8f * side, at + 0.4f * side};
  // Not convex near the tip: fanned from the middle of the shaft, which sees every corner.
  const vec2 mid = at + 0.45f * way;
  // The modulo joins the last corner back to the first and closes the fan.
  for (int i = 0; i < 7; ++i) {
    const vec2 tri[] = {mid, pts[i], pts[(i + 1) % 7]};
    on.polygon(tri, colour, false);
  }
  on.polyline(pts, colour.darkened(0.4f), 1.0f, true);
}

void FrameArt::_gear(bx::Canvas& on, vec2 at, float s, int teeth, float spin, Color light, Color dark) {
  for (int i = 0; i < teeth; ++i) {
    const float a = spin + 2 * PIF * i / teeth;
    const vec2 d{std::cos(a), std::sin(a)};
    // The teeth start inside the rim, at 0.8 s, so the discs drawn next cover their inner ends and
    // no gap shows.
    on.line(at + 0.8f * s * d, at + 1.14f * s * d, dark, 0.3f * s);
  }
  on.disc(at, 0.95f * s, dark);
  // Shifted up and left but still within the dark disc, which leaves a thicker shadow at the lower
  // right.
  on.disc(at + vec2(-0.06f, -0.06f) * s, 0.84f * s, light);
  for (int i = 0; i < 4; ++i) {
    const float a = spin + i * PIF / 2;
    on.disc(at + 0.48f * s * vec2(std::cos(a), std::sin(a)), 0.17f * s, dark.darkened(0.5f));
  }
  on.disc(at, 0.2f * s, Color::rgb8(0xc8232f));
}

double FrameArt::clockwork_hand(double t) {
  const double whole = std::floor(t);
  // The step is done after an eighth of a second and then rests. t = 10.0625 gives 10 + 0.5, that
  // is 63 degrees from the top.
  const double n = whole + std::min(8 * (t - whole), 1.0);
  return 2 * PI * n / 60 - PI / 2;
}

double FrameArt::plasma_jitter(int k, int j, double t) {
  // n stays the same for a twelfth of a second, so redraws within that time give the same shape.
  const double n = std::floor(12 * t);
  const double v = 4375.5 * std::sin(12.9 * k + 78.2 * j + 3.7 * n);
  return v - std::floor(v);
}

double FrameArt::graffiti_drip(int i, double t) {
  const double h = jitter(91.3, 17.1, 2, i);
  // h sets both speed and starting point, so drips fall out of step. With h = 0.5 and t = 1, v is
  // 0.66 and the length 0.112.
  const double v = t * (0.12 + 0.08 * h) + h;
  return 0.17 * (v - std::floor(v));
}

double FrameArt::jitter(double a, double b, double c, int i) {
  const double v = a * std::sin(b * i + c);
  // Subtracting the floor keeps negative values in range too: -0.25 becomes 0.75, where fmod would
  // stay negative.
  return v - std::floor(v);
}

}  // namespace brelvano
