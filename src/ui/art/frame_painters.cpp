/*
 * Draws the animated profile frames as bands, shapes and lights around a portrait of radius r
 * centred at c. The painters share one signature, through which FrameArt::paint_at calls them by
 * key, and they keep no state: the picture follows from c, r and t. Within a painter the order of
 * calls is the layering, later shapes covering earlier ones. Irregular details come from
 * FrameArt::jitter, which depends on an index and not on time, so they stay put between redraws.
 */
#include "ui/art/frame_painters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gui/canvas.h"
#include "ui/art/frame_art.h"
#include "ui/art/portrait.h"
#include "ui/ui.h"

namespace brelvano::frame_painters {

using bx::Color;
using bx::vec2;

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float TAU = 2 * PI;

// y grows downward, so 0 points right, PI / 2 down and -PI / 2 up.
vec2 dir(float a) { return {std::cos(a), std::sin(a)}; }
vec2 polar(vec2 c, float radius, float a) { return c + radius * dir(a); }
// Keeps thin lines visible on small portraits, where a fraction of r would fall below one pixel.
float px1(float w) { return std::max(1.0f, w); }
// Takes a double so that phases such as 2.4 * t are worked out in full precision and only the
// result is narrowed.
float sinf_(double x) { return static_cast<float>(std::sin(x)); }
float h(double a, double b, double c, int i) { return static_cast<float>(FrameArt::jitter(a, b, c, i)); }
void ring(bx::Canvas& on, vec2 c, float radius, float width, Color colour) { on.circle(c, radius, colour, width, 64); }
// One colour per corner; blaze and eclipse use this to let a flame fade toward its tip.
void tri(bx::Canvas& on, vec2 a, vec2 b, vec2 d, Color ca, Color cb, Color cd) {
  const vec2 pts[] = {a, b, d};
  const Color cols[] = {ca, cb, cd};
  on.polygon(pts, cols, {}, nullptr, true);
}
// A glow drawn in passes, widest and faintest first.
void glow_arc(bx::Canvas& on, vec2 c, float radius, float a0, float a1, int points, Color colour, float r) {
  on.arc(c, radius, a0, a1, points, colour.with_alpha(0.15f), 0.2f * r);
  on.arc(c, radius, a0, a1, points, colour.with_alpha(0.35f), 0.1f * r);
  on.arc(c, radius, a0, a1, points, colour, 0.04f * r);
}
}  // namespace

void orbit(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.1f * r, 0.16f * r, Color::rgb8(0x0b1530));
  ring(on, c, 1.1f * r, px1(0.025f * r), Color::rgb8(0x31487e));
  const struct {
    Color colour;
    float phase;
  } lights[] = {{Ui::CYAN, 0}, {Ui::AMBER, PI}};
  // The two lights share a speed and sit half a turn apart, so they never meet. One round takes 2
  // * PI / 1.5, about 4.2 s.
  for (const auto& l : lights) {
    const float a = static_cast<float>(1.5 * t) + l.phase;
    for (int k = 0; k < 12; ++k) {
      // The tail thins and fades away from the head: at k = 6 the alpha is 0.5 to the power 1.6,
      // about 0.33, and the width 0.0625 r.
      const float alpha = std::pow(1 - k / 12.0f, 1.6f);
      // The extra 0.02 makes each piece overlap the one ahead of it, so no seams show along the
      // tail.
      on.arc(c, 1.1f * r, a - 0.12f * (k + 1), a - 0.12f * k + 0.02f, 4, l.colour.with_alpha(alpha),
             0.1f * (1 - k / 16.0f) * r);
    }
    const vec2 head = polar(c, 1.1f * r, a);
    on.disc(head, 0.16f * r, l.colour.with_alpha(0.35f));
    on.disc(head, 0.09f * r, Color(1, 1, 1, 1));
  }
}

void deco(bx::Canvas& on, vec2 c, float r, double t) {
  Portrait::_metal(on, c, 1.06f * r, 0.1f * r, Color::rgb8(0xffe9a8), Color::rgb8(0x8a5a14));
  const Color dark_ray = FrameArt::GOLD.darkened(0.35f), light_ray = Color::rgb8(0xfff3c4);
  for (int q = 0; q < 4; ++q) {
    // Quarter turns starting at the top: up, right, down, left.
    const float out = q * PI / 2 - PI / 2;
    const vec2 hub = polar(c, r, out);
    on.disc(hub, 0.3f * r, Color::rgb8(0x06251f));
    for (int ray = -2; ray <= 2; ++ray) {
      const int d = std::abs(ray);
      // The lag of 0.8 per step from the middle ray makes the light spread outward through the
      // fan, and q keeps the four fans out of step. b stays between 0.1 and 1.
      const float b = 0.55f + 0.45f * sinf_(2 * t - 0.8 * d + q);
      const float a = out + 0.42f * ray;
      // The middle ray is longest at 0.3 r and the outer two end at 0.26 r.
      on.line(polar(hub, 0.07f * r, a), polar(hub, (0.3f - 0.02f * d) * r, a), dark_ray.lerp(light_ray, b),
              px1(0.035f * r));
    }
    on.arc(hub, 0.3f * r, out - 1.5f, out + 1.5f, 20, FrameArt::GOLD, px1(0.03f * r));
    on.disc(hub, 0.075f * r, Color::rgb8(0xfff0b8));
  }
}

void frost(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.05f * r, 0.12f * r, Color::rgb8(0x2b6f9c));
  ring(on, c, 1.02f * r, px1(0.015f * r), Color::rgb8(0xdff6ff));
  for (int i = 0; i < 22; ++i) {
    const float hi = h(437.5, 12.9, 0, i);
    // Crystals are about 0.286 apart and shift by less than 0.12, so they look uneven yet keep
    // their order.
    const float a = TAU * i / 22 + 0.12f * hi;
    const vec2 root = polar(c, 1.04f * r, a), tip = polar(c, (1.16f + 0.17f * hi) * r, a);
    const vec2 side = (0.05f + 0.035f * hi) * r * dir(a + PI / 2);  // toward growing angles: clockwise
    const Color light = Color::rgb8(0xf1fcff), blue = Color::rgb8(0x6cc3ea);
    // Two facets share the edge from root to tip, the light one on the clockwise side, which gives
    // the crystal its fold.
    tri(on, root, root + side, tip, light, light, light);
    tri(on, root, tip, root - side, blue, blue, blue);
    // The high power turns a slow sine into a brief flash. Clamping first matters: an even power
    // would make the negative half flash as well.
    const float s = std::pow(std::max(sinf_(1.7 * t + 2.4 * i), 0.0f), 14.0f);
    if (s > 0.05f) FrameArt::glint(on, tip + 0.35f * (root - tip), 0.2f * s * r, Color(1, 1, 1, s));
  }
}

void blaze(bx::Canvas& on, vec2 c, float r, double t) {
  const Color layers[] = {Color::rgb8(0xc3200c), Color::rgb8(0xff7a12), Color::rgb8(0xffd650)};
  const float reach[] = {0.34f, 0.24f, 0.13f};
  // From the long red layer to the short yellow one, so the hotter colours stay visible on top.
  for (int l = 0; l < 3; ++l) {
    for (int i = 0; i < 30; ++i) {
      const float a = TAU * i / 30;
      // Two sines of unrelated speed give an irregular flicker between -0.1 and 1.
      const float lick = 0.45f + 0.35f * sinf_(4.1 * t + 2.4 * i) + 0.2f * sinf_(7.3 * t + 1.1 * i);
      // The factor with sin(a) is 1 at the top and 0.4 at the bottom, so the fire seems to rise.
      // At lick = 1 the red layer reaches 1.38 r above but only about 1.18 r below.
      const float len = (1.04f + reach[l] * lick * (0.7f - 0.3f * std::sin(a))) * r;
      const float turn = 0.08f * sinf_(5 * t + i);
      const vec2 tip = polar(c, len, a + turn);
      // The half width 0.14 exceeds half the spacing of about 0.21, so neighbouring flames overlap
      // at the base.
      tri(on, polar(c, 0.98f * r, a - 0.14f), polar(c, 0.98f * r, a + 0.14f), tip, layers[l], layers[l],
          layers[l].with_alpha(0.8f));
    }
  }
  // Drawn last to cover the inner ends of the flames.
  ring(on, c, r, 0.05f * r, Color::rgb8(0x3a0d05));
}

void hologram(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.1f * r, 0.24f * r, Color(0.02f, 0.08f, 0.16f, 0.85f));
  // One slow breath drives both sets of arcs in opposition: the outer ones grow from 0.35 to 0.9
  // while the inner ones shrink from 1.1 to 0.5. They also turn in opposite directions.
  const float o = 0.5f + 0.5f * sinf_(1.1 * t);
  for (int k = 0; k < 6; ++k) {
    const float a0 = TAU * k / 6 + static_cast<float>(0.5 * t);
    on.arc(c, 1.17f * r, a0, a0 + 0.35f + 0.55f * o, 10, Ui::CYAN.with_alpha(0.9f), 0.06f * r);
  }
  for (int k = 0; k < 4; ++k) {
    const float a0 = TAU * k / 4 - static_cast<float>(0.8 * t);
    on.arc(c, 1.06f * r, a0, a0 + 1.1f - 0.6f * o, 14, Color::rgb8(0xff5ad1, 0.85f), 0.04f * r);
  }
  for (int k = 0; k < 36; ++k) {
    const float a = TAU * k / 36;
    // Over 36 ticks the phase adds up to 12.6, almost exactly two turns, so two bright waves
    // circle without a visible seam.
    const float alpha = 0.35f + 0.45f * std::max(sinf_(3 * t - 0.35 * k), 0.0f);
    on.line(polar(c, 1.21f * r, a), polar(c, (k % 3 == 0 ? 1.3f : 1.25f) * r, a), Ui::CYAN.with_alpha(alpha),
            px1(0.02f * r));
  }
}

void wings(bx::Canvas& on, vec2 c, float r, double t) {
  const float flap = 0.1f * sinf_(1.6 * t);
  // Longest and darkest row first; the shorter, paler rows are laid over it.
  const struct {
    int count;
    float length;
    Color colour;
  } rows[] = {{7, 0.62f, Color::rgb8(0x8fa3c4)}, {6, 0.46f, Color::rgb8(0xc9d6ec)}, {4, 0.3f, Color(1, 1, 1, 1)}};
  for (int side : {-1, 1}) {
    for (const auto& row : rows) {
      for (int i = 0; i < row.count; ++i) {
        const vec2 root = c + r * vec2(side * 0.92f, 0.12f + 0.07f * i);
        // The angle above the horizontal. The first feather stands at 1.05 and each next one 0.22
        // lower, so the seventh points slightly down at -0.27. The flap weakens along the row, to
        // 0.4 of its swing there.
        const float raise = 1.05f - 0.22f * i - flap * (1 - 0.1f * i);
        // side mirrors only x, so both wings move together; the minus sign makes a positive angle
        // point up.
        const vec2 way = row.length * (1 - 0.075f * i) * r * vec2(side * std::cos(raise), -std::sin(raise));
        FrameArt::_feather(on, root, way, row.colour);
      }
    }
  }
  Portrait::_metal(on, c, 1.05f * r, 0.13f * r, Color::rgb8(0xf7fbff), Color::rgb8(0x6d7d9a));
  on.disc(c + vec2(0, 1.07f * r), 0.12f * r, Color::rgb8(0x3b5fa8));
  on.disc(c + r * vec2(-0.03f, 1.04f), 0.04f * r, Color::rgb8(0xdcecff));
}

void serpent(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.07f * r, 0.14f * r, Color::rgb8(0x0a2a1e));
  const float head = static_cast<float>(0.45 * t);
  // Counts down from tail to head so that each segment overlaps the one behind it.
  for (int k = 34; k >= 0; --k) {
    // The body covers 34 * 0.165 = 5.61 of the 6.28 in a full circle, which leaves a gap between
    // head and tail.
    const float a = head - 0.165f * k;
    const float radius = (1.1f + 0.045f * sinf_(0.75 * k - 3 * t)) * r;
    // Full width at the head, 0.18 of it at the tail. The power keeps the front thick: halfway
    // along, at k = 17, about 0.82 is left.
    const float w = 0.13f * (1 - 0.82f * std::pow(k / 34.0f, 2.2f)) * r;
    const vec2 p = polar(c, radius, a), out = dir(a);
    on.disc(p, w, Color::rgb8(0x0f5a3c));
    // Moved toward the centre, so the darker disc below remains as a rim on the outer side.
    on.disc(p - 0.2f * w * out, 0.72f * w, k % 2 == 0 ? Color::rgb8(0x2fb57a) : Color::rgb8(0x1d8a5a));
    if (k % 4 == 2) on.disc(p + 0.35f * w * out, 0.28f * w, FrameArt::GOLD);
  }
  const float ha = head + 0.1f;
  // Uses the wave of segment k = 0, so the head rides in and out together with the neck.
  const vec2 hp = polar(c, (1.1f + 0.045f * sinf_(-3 * t)) * r, ha);
  // f points along the direction of travel and s outward from the centre; the head is built from
  // these two and turns with the body.
  const vec2 f = dir(ha + PI / 2), s{f.y, -f.x};
  const float tongue = 0.3f + 0.04f * sinf_(9 * t);
  // Drawn before the head, whose snout reaches 0.23 r and hides the tongue's root at 0.2 r.
  on.line(hp + 0.2f * r * f, hp + tongue * r * f, Color::rgb8(0xe5384b), px1(0.03f * r));
  const vec2 shape[] = {hp + r * 0.23f * f, hp + r * (0.07f * f + 0.15f * s), hp + r * (-0.12f * f + 0.1f * s),
                        hp + r * (-0.12f * f - 0.1f * s), hp + r * (0.07f * f - 0.15f * s)};
  on.polygon(shape, Color::rgb8(0x37c98a));
  for (float side : {1.0f, -1.0f}) {
    on.disc(hp + r * (0.07f * f + side * 0.075f * s), 0.04f * r, Color::rgb8(0xffe14a));
    // The pupil sits 0.01 r farther forward than the eye, so the snake looks where it is going.
    on.disc(hp + r * (0.08f * f + side * 0.075f * s), 0.018f * r, Color::rgb8(0x08130d));
  }
}

void podium(bx::Canvas& on, vec2 c, float r, double t) {
  for (int side : {-1, 1}) {
    // side shifts the phase, so the two ribbons do not sway as mirror images.
    const float sway = 0.03f * sinf_(1.8 * t + side);
    const vec2 knot = c + r * vec2(side * 0.3f, 0.98f);
    const Color colour = side < 0 ? Color::rgb8(0xc8232f) : Color::rgb8(0x1a4fb4);
    // Mirrors x by side, so one set of corners serves both ribbons. Only the outer corners get the
    // sway; those at the knot stay fixed.
    auto p = [&](float x, float y) { return knot + r * vec2(side * x, y); };
    const vec2 a[] = {p(0, 0), p(0.6f, 0.08f + sway), p(0.48f, 0.19f + sway), p(0, 0.22f)};
    const vec2 b[] = {p(0, 0.1f), p(0.48f, 0.19f + sway), p(0.6f, 0.31f + sway), p(0, 0.24f)};
    on.polygon(a, colour);
    on.polygon(b, colour.darkened(0.15f));
  }
  Portrait::_metal(on, c, 1.1f * r, 0.2f * r, Color::rgb8(0xfff4c0), Color::rgb8(0xa9701a));
  const float shine = std::fmod(static_cast<float>(1.4 * t), TAU);
  on.arc(c, 1.1f * r, shine, shine + 0.5f, 8, Color(1, 1, 1, 0.6f), 0.16f * r);
  for (int i = 0; i < 5; ++i) {
    // Five stars spaced 0.46 apart, with i = 2 exactly at the top.
    const float a = -PI / 2 + (i - 2) * 0.46f;
    // Scaling by 1.6 before the clamp holds a star at full light while the sine is above 0.625.
    // The lag of 0.7 lights the stars one after another, about 0.32 s apart.
    const float l = std::clamp(1.6f * sinf_(2.2 * t - 0.7 * i), 0.0f, 1.0f);
    const vec2 at = polar(c, 1.13f * r, a);
    if (l > 0) on.disc(at, 0.22f * l * r, Color(1, 0.85f, 0.35f, 0.35f));
    Portrait::star(on, at, (i == 2 ? 0.19f : 0.15f) * (1 + 0.15f * l) * r,
                   Color::rgb8(0xc98a24).lerp(Color::rgb8(0xfff6d0), l), a + PI / 2);
  }
  const vec2 anchor = c + vec2(0, 1.08f * r);
  const vec2 plaque[] = {anchor + r * vec2(-0.34f, -0.15f), anchor + r * vec2(0.34f, -0.15f),
                         anchor + r * vec2(0.26f, 0.19f), anchor + r * vec2(-0.26f, 0.19f)};
  on.polygon(plaque, Color::rgb8(0xffe08a));
  const Color ink = Color::rgb8(0x6a3c0a);
  // Two strokes, an upright and a short slanted one at its top left, form the digit 1.
  on.line(anchor + r * vec2(0.01f, -0.1f), anchor + r * vec2(0.01f, 0.14f), ink, px1(0.075f * r));
  on.line(anchor + r * vec2(0.01f, -0.09f), anchor + r * vec2(-0.08f, -0.03f), ink, px1(0.055f * r));
}

void walnut(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.12f * r, 0.22f * r, Color::rgb8(0x4a2814));
  for (int k = 0; k < 40; ++k) {
    const float hk = h(91.7, 7.3, 0, k);
    const float a0 = TAU * k / 40;
    // Light and dark streaks alternate; the light ones also vary in opacity, using the same jitter
    // that sets their radius and length.
    const Color grain = k % 2 == 1 ? Color::rgb8(0x8a5228, 0.35f + 0.3f * hk) : Color::rgb8(0x27130a, 0.5f);
    on.arc(c, (1.04f + 0.16f * hk) * r, a0, a0 + 0.22f + 0.2f * hk, 6, grain, px1(0.018f * r));
  }
  // One metal band for each edge of the wood, inner and outer.
  for (float radius : {1.01f, 1.23f})
    Portrait::_metal(on, c, radius * r, 0.035f * r, Color::rgb8(0xffe9a8), Color::rgb8(0x8a5a14));
  for (int i = 0; i < 8; ++i) {
    const float a = -PI / 2 + TAU * i / 8;
    // 0.785 is about PI / 4, the spacing of the gems, so the flash travels round the frame in step
    // with their angles, once in about 4.8 s.
    const float g = std::pow(std::max(sinf_(1.3 * t - 0.785 * i), 0.0f), 8.0f);
    const vec2 m = polar(c, 1.12f * r, a), out = dir(a), across{-out.y, out.x};
    // Corners along and across the radius, longer along it, so each diamond points outward
    // wherever it sits.
    const vec2 gem[] = {m + 0.085f * r * out, m + 0.055f * r * across, m - 0.085f * r * out, m - 0.055f * r * across};
    on.polygon(gem, Color::rgb8(0xd8cdb8).lerp(Color(1, 1, 1, 1), g));
    if (g > 0.1f) FrameArt::glint(on, m, 0.14f * g * r, Color(1, 1, 1, g));
  }
}

void line(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.08f * r, 0.15f * r, Color::rgb8(0x10141d));
  Portrait::_metal(on, c, 1.13f * r, 0.03f * r, Color::rgb8(0xeef3fb), Color::rgb8(0x6d7688));
  // Between 0.4 and 1.4, less than half a turn, so the two opposite arcs never run into each
  // other.
  const float len = 0.9f + 0.5f * sinf_(0.9 * t);
  for (float phase : {0.0f, PI}) {
    const float mid = static_cast<float>(0.8 * t) + phase;
    glow_arc(on, c, 1.06f * r, mid - len / 2, mid + len / 2, 16, Color::rgb8(0xbfe8ff), r);
  }
}

void stadium(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.07f * r, 0.13f * r, Color::rgb8(0x1c7a3c));
  for (int s = 0; s < 12; ++s) {
    const float a0 = TAU * s / 12;
    // Each stripe fills half of its 30 degree sector, which leaves the darker green between
    // stripes.
    on.arc(c, 1.07f * r, a0, a0 + TAU / 24, 4, Color::rgb8(0x27994c), 0.13f * r, false);
  }
  ring(on, c, 1.07f * r, px1(0.015f * r), Color::rgb8(0xf4fff6, 0.9f));
  ring(on, c, 1.2f * r, 0.13f * r, Color::rgb8(0x17213c));
  const Color shirts[] = {Color::rgb8(0xe5384b), Color::rgb8(0xffd23c), Color::rgb8(0xdfe9ff)};
  for (int k = 0; k < 48; ++k) {
    const float a = TAU * k / 48;
    // The tenth power narrows the cosine to a small group of spectators around the moving angle.
    // Without the clamp a second wave would appear on the opposite side.
    const float u = std::pow(std::max(std::cos(a - static_cast<float>(1.5 * t)), 0.0f), 10.0f);
    // Two staggered rows; the wave pushes a spectator outward by up to 0.025 r and the next line
    // enlarges it as well.
    const float radius = (k % 2 == 0 ? 1.17f : 1.22f) + 0.025f * u;
    on.disc(polar(c, radius * r, a), (0.02f + 0.014f * u) * r, shirts[k % 3]);
  }
  // Floodlights on the four diagonals: a pulsing haze, the housing, then the lamp.
  for (int i = 0; i < 4; ++i) {
    const vec2 p = polar(c, 1.22f * r, PI / 4 + i * PI / 2);
    on.disc(p, (0.17f + 0.02f * sinf_(3 * t + i)) * r, Color(1, 0.97f, 0.8f, 0.28f));
    on.disc(p, 0.075f * r, Color::rgb8(0x31405f));
    on.disc(p, 0.05f * r, Color::rgb8(0xfffbe6));
  }
}

void graffiti(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.06f * r, 0.16f * r, Color::rgb8(0x0e0c18));
  for (int i = 0; i < 10; ++i) {
    const float hi = h(57.3, 31.7, 0, i);
    const float a0 = TAU * i / 10 + 0.5f * hi, radius = (1.05f + 0.1f * hi) * r;
    const Color ink = FrameArt::INKS[i % 5];
    // The wider dark stroke goes under the ink and leaves an outline that separates it from
    // strokes already drawn.
    on.arc(c, radius, a0, a0 + 0.75f, 12, Color::rgb8(0x0e0c18), 0.15f * r);
    on.arc(c, radius, a0, a0 + 0.75f, 12, ink, 0.105f * r);
    on.arc(c, radius + 0.035f * r, a0 + 0.05f, a0 + 0.7f, 12, ink.lightened(0.55f).with_alpha(0.8f), px1(0.02f * r));
  }
  for (int i = 0; i < 7; ++i) {
    // Angles from 0.35 to 2.75 lie on the lower half, so the drips hang from the underside of the
    // ring.
    const vec2 top = polar(c, 1.1f * r, 0.35f + 0.4f * i);
    const float len = static_cast<float>(FrameArt::graffiti_drip(i, t)) * r;
    const Color ink = FrameArt::INKS[(i + 2) % 5];
    // A drip of half a pixel or less gets no line; the drop below is still drawn, so the paint
    // does not vanish when the drip restarts.
    if (len > 0.5f) on.line(top, top + vec2(0, len), ink, px1(0.03f * r));
    on.disc(top + vec2(0, len), px1(0.03f * r), ink);
  }
  for (int i = 0; i < 14; ++i) {
    const float hi = h(313.1, 5.7, 0, i);
    // Steps of 2.4 radians, close to the golden angle, scatter the specks all round without lining
    // them up.
    on.disc(polar(c, (1.22f + 0.1f * hi) * r, 2.4f * i), (0.012f + 0.02f * hi) * r, FrameArt::INKS[i % 5]);
  }
}

void clockwork(bx::Canvas& on, vec2 c, float r, double t) {
  Portrait::_metal(on, c, 1.08f * r, 0.15f * r, Color::rgb8(0xd9a35c), Color::rgb8(0x5c3414));
  for (int k = 0; k < 60; ++k) {
    const float a = TAU * k / 60;
    // Every fifth tick starts farther in and is thicker, as on a clock face.
    const bool five = k % 5 == 0;
    on.line(polar(c, (five ? 1.03f : 1.06f) * r, a), polar(c, 1.13f * r, a), Color::rgb8(0x2a1608),
            px1((five ? 0.025f : 0.012f) * r));
  }
  // Speed goes inversely with the number of teeth, and neighbours turn in opposite directions as
  // meshing gears do: 12 * 1 equals 8 * 1.5, and 9 * 1.33 is about 12 too. Change teeth and speed
  // together.
  const struct {
    float angle, radius;
    int teeth;
    float speed;
  } gears[] = {{2.36f, 0.2f, 12, 1}, {2.82f, 0.14f, 8, -1.5f}, {-0.78f, 0.2f, 12, -1}, {-0.32f, 0.14f, 8, 1.5f},
               {0.78f, 0.15f, 9, 1.33f}};
  for (const auto& g : gears)
    FrameArt::_gear(on, polar(c, 1.12f * r, g.angle), g.radius * r, g.teeth, static_cast<float>(0.9 * t * g.speed),
                    Color::rgb8(0xf2c878), Color::rgb8(0x7a4a1c));
  // Drawn after the gears, so the hand passes over them.
  const float hand = static_cast<float>(FrameArt::clockwork_hand(t));
  on.line(polar(c, 1.0f * r, hand), polar(c, 1.24f * r, hand), Color::rgb8(0xff5a48), px1(0.03f * r));
}

void diamonds(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.12f * r, 0.22f * r, Color::rgb8(0x1c2233));
  for (float radius : {1.015f, 1.23f})
    Portrait::_metal(on, c, radius * r, 0.04f * r, Color(1, 1, 1, 1), Color::rgb8(0x8b97ad));
  const Color white(1, 1, 1, 1);
  for (int i = 0; i < 24; ++i) {
    const float a = TAU * i / 24;
    // i = 0, 6, 12 and 18 are large: right, bottom, left and top.
    const bool large = i % 6 == 0;
    const float g = (large ? 0.135f : 0.092f) * r;
    const vec2 m = polar(c, 1.122f * r, a);
    for (int f = 0; f < 8; ++f) {
      // Facet and stone both enter the phase, so facets brighten at different moments and the
      // stones seem to sparkle with nothing moving.
      const float light = 0.5f + 0.5f * sinf_(2.4 * t + 1.9 * f + 2.7 * i);
      const Color c0 = Color::rgb8(0x5f9fe0).lerp(Color::rgb8(0xf6fbff), light);
      const Color c1 = Color::rgb8(0xa9cdf5).lerp(white, light);
      tri(on, m, polar(m, g, a + TAU * f / 8), polar(m, g, a + TAU * (f + 1) / 8), white, c0, c1);
    }
    on.disc(m, 0.42f * g, Color::rgb8(0xeef8ff));
    // An even sharper peak than in frost, so a stone flares only briefly; the glint's size and
    // opacity both follow s.
    const float s = std::pow(std::max(sinf_(1.4 * t + 1.7 * i), 0.0f), 18.0f);
    if (s > 0.08f) FrameArt::glint(on, m, (large ? 0.26f : 0.18f) * s * r, Color(1, 1, 1, s));
  }
}

void plasma(bx::Canvas& on, vec2 c, float r, double t) {
  ring(on, c, 1.12f * r, 0.24f * r, Color::rgb8(0x12062e));
  ring(on, c, 1.01f * r, px1(0.015f * r), Color::rgb8(0x7a4cff));
  ring(on, c, 1.24f * r, px1(0.015f * r), Color::rgb8(0x7a4cff));
  const Color loops[] = {Color::rgb8(0xff5af0), Color::rgb8(0x4dc8ff), Color::rgb8(0xefe6ff)};
  std::array<vec2, 48> pts;
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 48; ++k) {
      const float hk = static_cast<float>(FrameArt::plasma_jitter(k, j, t));
      // The jitter is centred first, so the radius stays between 1.04 r and 1.21 r, within the two
      // thin rings.
      pts[k] = polar(c, (1.125f + 0.17f * (hk - 0.5f)) * r, TAU * k / 48);
    }
    // The same closed loop twice: a wide faint glow, then its thin core.
    on.polyline(pts, loops[j].with_alpha(0.2f), px1(0.08f * r), true);
    on.polyline(pts, loops[j], px1(0.018f * r), true);
  }
  for (int i = 0; i < 6; ++i) {
    // The knots drift smoothly with t while the loops jump twelve times a second.
    const vec2 p = polar(c, 1.125f * r, TAU * i / 6 + static_cast<float>(0.15 * t));
    on.disc(p, 0.12f * (0.6f + 0.4f * sinf_(6 * t + 2 * i)) * r, Color::rgb8(0xb48cff, 0.4f));
    on.disc(p, 0.05f * r, Color(1, 1, 1, 1));
  }
}

void eclipse(bx::Canvas& on, vec2 c, float r, double t) {
  // The tip colour has alpha 0, so each ray fades out instead of ending in a hard point.
  const Color base = Color::rgb8(0xffb04a), tip = Color::rgb8(0xff5a1e, 0);
  for (int k = 0; k < 48; ++k) {
    const float a = TAU * k / 48;
    // The weights add up so that lick stays between 0 and 1, and a ray ends between 1.16 r and
    // 1.34 r.
    const float lick = 0.5f + 0.3f * sinf_(1.3 * t + 1.9 * k) + 0.2f * sinf_(2.1 * t - 0.8 * k);
    const vec2 p = polar(c, 1.08f * r, a), across = 0.075f * r * dir(a + PI / 2);
    tri(on, p - across, p + across, polar(c, (1.16f + 0.18f * lick) * r, a), base, base, tip);
  }
  const Color halo = Color::rgb8(0xffe2a0);
  ring(on, c, 1.11f * r, 0.2f * r, halo.with_alpha(0.12f));
  ring(on, c, 1.11f * r, 0.1f * r, halo.with_alpha(0.3f));
  ring(on, c, 1.11f * r, px1(0.03f * r), halo);
  // The dark ring comes after rays and halo and covers their inner part, which makes the light
  // seem to come from behind it.
  ring(on, c, 1.04f * r, 0.11f * r, Color::rgb8(0x050308));
  const float glow = 0.85f + 0.15f * sinf_(4 * t);
  // Starts at the upper right and drifts clockwise, one round in about 18 s. The glow factor, 0.7
  // to 1, scales the discs and the glint alike, so the bead pulses as a whole.
  const vec2 bead = polar(c, 1.11f * r, static_cast<float>(0.35 * t) - 0.8f);
  on.disc(bead, 0.2f * glow * r, Color(1, 0.97f, 0.88f, 0.18f));
  on.disc(bead, 0.13f * glow * r, Color(1, 0.97f, 0.88f, 0.4f));
  on.disc(bead, 0.07f * glow * r, Color(1, 0.97f, 0.88f, 1));
  FrameArt::glint(on, bead, 0.23f * glow * r, Color(1, 1, 1, 0.85f));
}

}  // namespace brelvano::frame_painters
