/*
 * Paints victory effects as pure functions of time: nothing is kept between frames, and a
 * particle's position, size and tone are worked out again from its index and t. _seed supplies
 * repeatable random traits, with the salt telling one trait from another. The public painters
 * build on shared helpers: _neon for glowing lines, _fan for filled shapes, _flame for swaying
 * tongues and _halo for soft light. In all of them k scales pixel sizes and fade multiplies the
 * opacity.
 */
#include "ui/art/victory_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gui/canvas.h"
#include "ui/art/item_art.h"
#include "ui/ui.h"

namespace brelvano {
namespace {

using bx::Color;
using bx::vec2;

constexpr float PI = 3.14159265358979f;

float s(int i, int salt) { return static_cast<float>(VictoryArt::_seed(i, salt)); }
// The floor is taken in double before narrowing, which keeps the fraction accurate as time grows.
// Negative input still gives a positive fraction: -0.25 becomes 0.75.
float fract(double x) { return static_cast<float>(x - std::floor(x)); }

// Turns clockwise on screen, since y grows downward: (0, -r) turned by PI/2 becomes (r, 0).
vec2 turn(vec2 p, float a) {
  const float c = std::cos(a), sn = std::sin(a);
  return {p.x * c - p.y * sn, p.x * sn + p.y * c};
}

}  // namespace

// The same pair gives the same value in 0..1 on every call, so a particle keeps its traits from
// frame to frame without being stored. Changing a salt or an index formula reshuffles the effect.
double VictoryArt::_seed(double i, double salt) {
  const double v = std::sin(12.9898 * i + 78.233 * salt) * 43758.5453;
  return v - std::floor(v);
}

// Fast start, slow finish: x = 0.5 with e = 2 gives 0.75. The clamp matters beyond the ends too,
// as a negative base with a fractional exponent would give NaN.
float VictoryArt::eo(float x, float e) { return 1.0f - std::pow(1.0f - std::clamp(x, 0.0f, 1.0f), e); }

void VictoryArt::_neon(bx::Canvas& on, std::span<const vec2> pts, Color c, float width, bool closed) {
  if (c.a <= 0 || pts.size() < 2) return;
  // Two wide faint strokes make the glow and a narrow lightened one the core, in that order so the
  // core stays on top. Both glow strokes scale with the colour's own alpha, so they fade along
  // with it.
  on.polyline(pts, c.with_alpha(c.a * 0.12f), 4 * width, closed);
  on.polyline(pts, c.with_alpha(c.a * 0.3f), 2 * width, closed);
  on.polyline(pts, c.lightened(0.5f), 0.8f * width, closed);
}

void VictoryArt::_halo(bx::Canvas& on, vec2 at, float r, Color tint) { ItemArt::paint_halo(on, at, {r, r}, tint); }

// Fills an outline that may be concave, provided every edge can be seen from centre; otherwise
// triangles spill outside or overlap. The modulo closes the shape from the last point back to the
// first.
void VictoryArt::_fan(bx::Canvas& on, vec2 centre, std::span<const vec2> outline, Color colour) {
  std::vector<vec2> tris;
  tris.reserve(outline.size() * 3);
  for (std::size_t j = 0; j < outline.size(); ++j) {
    tris.push_back(centre);
    tris.push_back(outline[j]);
    tris.push_back(outline[(j + 1) % outline.size()]);
  }
  const Color cols[] = {colour};
  on.triangles(tris, cols);
}

void VictoryArt::_flame(bx::Canvas& on, vec2 root, vec2 length, float w, double t, float salt, Color colour) {
  const float l = glm::length(length);
  // A zero length has no direction, and the division below would produce NaN.
  if (l <= 0) return;
  const vec2 along = length / l;
  const vec2 side(along.y, -along.x);
  // The sway is scaled by 0.4, 1.0 and 1.6 toward the tip, so the root stays put while the tip
  // moves up to 1.12w. The salt shifts the phase so that neighbouring flames don't move in step.
  const float bend = 0.7f * w * std::sin(5.0f * static_cast<float>(t) + salt);
  const vec2 a = root + length * 0.35f + side * (0.4f * bend);
  const vec2 b = root + length * 0.7f + side * (1.0f * bend);
  const vec2 tip = root + length + side * (1.6f * bend);
  const std::array<vec2, 7> pts = {root + side * (0.5f * w), a + side * w, b + side * (0.5f * w), tip,
                                   b - side * (0.5f * w),    a - side * w, root - side * (0.5f * w)};
  // The hub follows the bend as well, to stay inside the swaying outline.
  _fan(on, root + length * 0.3f + side * (0.3f * bend), pts, colour);
}

void VictoryArt::rings(bx::Canvas& on, vec2 size, double t, float k, float fade) {
  static const std::array<Color, 4> TONES = {Ui::CYAN, Color::rgb8(0xff5ad1), Ui::AMBER, Color::rgb8(0x7a6bff)};
  const vec2 c(0.5f * size.x, 0.42f * size.y);
  const float reach = 0.62f * glm::length(size);
  const float tf = static_cast<float>(t);
  std::vector<vec2> pts;
  for (int i = 0; i < 12; ++i) {
    // Rings start 0.42 s apart and live 1.9 s, so at most five show at once. At t = 2, ring 3 is
    // at (2 - 1.26) / 1.9 = 0.39 of its life. The last one ends at about 6.5 s.
    const float a = (tf - 0.42f * static_cast<float>(i)) / 1.9f;
    if (a < 0 || a > 1) continue;
    const float r = reach * eo(a, 1 / 0.55f);
    const Color tone = TONES[static_cast<std::size_t>(i % 4)].with_alpha((1 - a) * fade);
    pts.clear();
    // Every third ring is a slowly turning triangle instead of a circle.
    if (i % 3 == 2) {
      for (int j = 0; j < 3; ++j) pts.push_back(c + turn({0, -r}, 0.5f * tf + 2 * PI * static_cast<float>(j) / 3));
    } else {
      for (int j = 0; j < 48; ++j) {
        const float u = 2 * PI * static_cast<float>(j) / 48;
        pts.push_back(c + vec2(std::cos(u), std::sin(u)) * r);
      }
    }
    _neon(on, pts, tone, 5 * k, true);
  }
  for (int i = 0; i < 20; ++i) {
    // Each dot travels outward again and again, about 2.9 s per trip. Its opacity follows sin(PI *
    // d), near zero at both ends, which hides the jump back to the centre.
    const float d = fract(s(i, 2) + 0.35 * t);
    const float angle = 2 * PI * static_cast<float>(i) / 20 + 0.4f * tf;
    const vec2 at = c + vec2(std::cos(angle), std::sin(angle)) * (reach * d);
    on.disc(at, 3.5f * k, TONES[static_cast<std::size_t>(i % 4)].lightened(0.4f).with_alpha(std::sin(PI * d) * fade));
  }
}

void VictoryArt::petals(bx::Canvas& on, vec2 size, double t, int count, float k, float fade) {
  static const std::array<Color, 4> TONES = {Color::rgb8(0xff9fc0), Color::rgb8(0xffc4d6), Color::rgb8(0xf2769f),
                                             Color::rgb8(0xfff0f4)};
  const float tf = static_cast<float>(t);
  std::vector<vec2> outline;
  for (int i = 0; i < count; ++i) {
    // Speed is in screen heights per second and the second term delays the start: at 0.2 with a
    // seed of 0.4, fall reaches 0 after 1.1 s. Past 1 the petal starts again from the top.
    const double fall = t * lerp(0.16f, 0.3f, s(i, 1)) - 0.55 * s(i, 2);
    if (fall < 0) continue;
    const float y = fract(fall);
    float x = s(i, 3) + 0.09f * std::sin(1.1f * tf + 1.7f * static_cast<float>(i) + 5 * y) + 0.16f * y;
    // Wraps x into -0.05..1.05, so a petal drifting off the right comes back on the left: 1.08
    // becomes -0.02.
    x = -0.05f + fract((x + 0.05f) / 1.1f) * 1.1f;
    const vec2 c(x * size.x, lerp(-0.08f * size.y, 1.07f * size.y, y));
    const float r = lerp(12, 24, s(i, 4)) * k;
    const float spin = tf * lerp(-1.2f, 1.2f, s(i, 6)) + static_cast<float>(i);
    const float flutter = std::cos(tf * lerp(1.6f, 3.6f, s(i, 5)) + static_cast<float>(i));
    // Narrowing the petal by the cosine makes it seem to tumble. The floor of 0.18 keeps it from
    // vanishing edge-on, and a negative cosine shows the darker back.
    const float across = std::max(std::abs(flutter), 0.18f);
    Color tone = TONES[static_cast<std::size_t>(i % 4)];
    if (flutter < 0) tone = tone.darkened(0.12f);
    // A petal 2r long along its own y: round at the base, widest past the middle, a notch at the tip.
    outline.clear();
    constexpr int SIDE = 8;
    for (int j = 0; j <= SIDE; ++j) {
      const float u = static_cast<float>(j) / SIDE;                  // base to tip
      const float half = 0.55f * r * std::sin(PI * std::pow(u, 0.8f)) * across;
      outline.push_back(c + turn({half, r - 2 * r * u}, spin));
    }
    // Replaces the last point of the first side, where the width has run out, with one lobe of the
    // tip. The notch and the other lobe follow, and the loop then returns down the opposite side
    // to the base.
    outline.back() = c + turn({0.18f * r * across, -0.92f * r}, spin);
    outline.push_back(c + turn({0, -0.78f * r}, spin));  // the notch
    outline.push_back(c + turn({-0.18f * r * across, -0.92f * r}, spin));
    for (int j = SIDE - 1; j >= 0; --j) {
      const float u = static_cast<float>(j) / SIDE;
      const float half = 0.55f * r * std::sin(PI * std::pow(u, 0.8f)) * across;
      outline.push_back(c + turn({-half, r - 2 * r * u}, spin));
    }
    _fan(on, c, outline, tone.with_alpha(0.95f * fade));
    on.line(c + turn({0, 0.85f * r}, spin), c + turn({0, -0.6f * r}, spin), tone.darkened(0.25f).with_alpha(0.7f * fade),
            std::max(1.0f, 0.08f * r));
  }
}

void VictoryArt::lasers(bx::Canvas& on, vec2 size, double t, float k, float fade) {
  static const std::array<Color, 4> TONES = {Color::rgb8(0x19ff9c), Ui::CYAN, Color::rgb8(0xff3d8b),
                                             Color::rgb8(0x8a6bff)};
  const float tf = static_cast<float>(t);
  const float spread = 0.5f + 0.5f * std::sin(1.7f * tf);
  // The beams shoot out to the full screen diagonal within the first half second.
  const float length = glm::length(size) * eo(tf / 0.5f, 1 / 0.4f);
  // Moves the beam colours on by one tone every half second. t must not be negative, because a
  // negative remainder would index outside TONES.
  const int step = static_cast<int>(std::floor(t / 0.5));
  for (int side = 0; side < 2; ++side) {
    const vec2 foot((side == 0 ? 0.04f : 0.96f) * size.x, 1.02f * size.y);
    for (int i = 0; i < 7; ++i) {
      // Angle from straight up. The gap between beams opens and closes from 0.06 to 0.18 rad, and
      // the whole fan sways; the right side mirrors the left.
      const float lean = 0.2f + static_cast<float>(i) * (0.06f + 0.12f * spread) +
                         0.35f * std::sin(2.3f * tf + static_cast<float>(side));
      const vec2 dir(side == 0 ? std::sin(lean) : -std::sin(lean), -std::cos(lean));
      const Color tone = TONES[static_cast<std::size_t>((i + step) % 4)].with_alpha(
          std::clamp(0.7f + 0.3f * std::sin(5 * tf + 1.3f * static_cast<float>(i)), 0.0f, 1.0f) * fade);
      const vec2 pts[] = {foot, foot + dir * length};
      _neon(on, pts, tone, 2.6f * k);
    }
    _halo(on, foot, 120 * k, Color(1, 1, 1, 0.5f * fade));
  }
  const float y = (0.5f + 0.42f * std::sin(1.4f * tf)) * size.y;
  on.line({0, y}, {size.x, y}, Color::rgb8(0x19ff9c, 0.5f * fade), 2 * k);
}

void VictoryArt::storm(bx::Canvas& on, vec2 size, double t, int count, float k, float fade) {
  std::vector<vec2> bolt, branch;
  for (int b = 0; b < 8; ++b) {
    // Strikes come 0.68 s apart and last 0.55 s, so they never overlap and the screen rests about
    // 0.13 s between them. The eighth ends near 5.46 s.
    const double age = t - (0.15 + 0.68 * b);
    if (age < 0 || age > 0.55) continue;
    const float glow = std::pow(1.0f - static_cast<float>(age / 0.55), 1.5f);
    on.rect({{0, 0}, size}, Color(0.45f, 0.6f, 1.0f, 0.1f * glow * fade));
    bolt.clear();
    vec2 p(lerp(0.1f, 0.9f, static_cast<float>(_seed(b, 1))) * size.x, -10);
    bolt.push_back(p);
    for (int st = 0; st < 9; ++st) {
      // Multiplying the strike by 16 gives its nine steps seeds of their own. The bolt stops at
      // 9/11 of the height, where the sparks burst.
      p.x += (s(b * 16 + st, 4) - 0.5f) * 130 * k;
      p.y = static_cast<float>(st + 1) / 11.0f * size.y;
      bolt.push_back(p);
    }
    branch.clear();
    // The branch forks from the bolt's fourth point, so the bolt must be complete first.
    vec2 q = bolt[3];
    branch.push_back(q);
    const float lean = (static_cast<float>(_seed(b, 3)) - 0.5f) * 150 * k;
    for (int st = 0; st < 4; ++st) {
      q += vec2(lean + (s(b * 16 + st, 5) - 0.5f) * 60 * k, 46 * k);
      branch.push_back(q);
    }
    _neon(on, bolt, Color::rgb8(0x8fb4ff, glow * fade), 5 * k);
    _neon(on, branch, Color::rgb8(0xb08cff, 0.8f * glow * fade), 3 * k);
    const vec2 end = bolt.back();
    const float a = static_cast<float>(age);
    for (int j = 0; j < count; ++j) {
      const float angle = PI + PI * s(b * 32 + j, 6);  // the upper half
      // Strikes are 32 seeds apart, so up to 32 sparks each share none with the next strike.
      const float speed = 2 * lerp(60, 190, s(b * 32 + j, 7)) * k;
      const vec2 vel = vec2(std::cos(angle), std::sin(angle)) * speed;
      const vec2 at = end + vel * a + vec2(0, 320 * k * a * a);
      // Velocity at this age, the derivative of the path above (320 * a * a gives 640 * a). The
      // streak trails 0.03 s behind along it and bends downward as the spark falls.
      const vec2 back = vel + vec2(0, 640 * k * a);
      on.line(at - back * 0.03f, at, Color::rgb8(0xdfe9ff, glow * fade), 2.5f * k);
    }
  }
}

void VictoryArt::phoenix(bx::Canvas& on, vec2 size, double t, int count, float k, float fade) {
  const float tf = static_cast<float>(t);
  // The bird rises and grows for 1.3 s, from below the screen to 0.46 of its height, then stays
  // there with its wings beating.
  const float u = eo(tf / 1.3f, 1 / 0.35f);
  const vec2 c(0.5f * size.x, lerp(1.15f, 0.46f, u) * size.y);
  const float span = lerp(0.3f, 0.6f, u) * size.y;
  const float beat = 0.16f * std::sin(2.6f * tf);
  _halo(on, c, 1.3f * span, Color(1.0f, 0.45f, 0.1f, 0.4f * fade));

  static const std::array<float, 3> SIZES = {1.0f, 0.78f, 0.52f};
  static const std::array<Color, 3> TONES = {Color::rgb8(0xc8260c), Color::rgb8(0xff7a14), Color::rgb8(0xffcf48)};
  // Large dark red first, then orange, then small yellow, so the brighter layers form the hot
  // core.
  for (std::size_t layer = 0; layer < 3; ++layer) {
    const float sc = SIZES[layer] * span;
    const Color tone = TONES[layer].with_alpha(0.9f * fade);
    for (int side : {-1, 1}) {
      const float sx = static_cast<float>(side);
      const vec2 shoulder = c + vec2(0.06f * sc * sx, -0.08f * sc);
      // Nine feathers fanned up and out; the longest near the fourth.
      for (int j = 0; j < 9; ++j) {
        const float fan = -1.25f + 0.16f * static_cast<float>(j) + beat;  // from steeply up to below level
        // Feather 3 is the longest at 0.62 of the layer size; feather 8 has 0.395. Each also
        // pulses by 6%.
        const float reach = sc * (0.62f - 0.045f * std::abs(static_cast<float>(j) - 3.0f)) *
                            (1 + 0.06f * std::sin(7 * tf + static_cast<float>(j) * 1.3f));
        const vec2 way(sx * std::cos(fan), std::sin(fan));
        _flame(on, shoulder + vec2(sx * 0.02f * sc * static_cast<float>(j), 0.015f * sc * static_cast<float>(j)),
               way * reach, 0.07f * sc, t, static_cast<float>(j) + 9 * static_cast<float>(layer) + sx, tone);
      }
      // Three tail feathers hanging down.
      for (int j = 0; j < 3; ++j) {
        const float hang = PI / 2 - sx * (0.12f + 0.16f * static_cast<float>(j));
        _flame(on, c + vec2(0, 0.18f * sc), vec2(std::cos(hang), std::sin(hang)) * (0.5f * sc - 0.06f * sc * j),
               0.06f * sc, t, 3.7f * static_cast<float>(j) + sx, tone);
      }
      // Half of the mirrored body.
      const vec2 half[] = {c + vec2(0, -0.22f * sc), c + vec2(0.09f * sx * sc, -0.1f * sc),
                           c + vec2(0.1f * sx * sc, 0.05f * sc), c + vec2(0.04f * sx * sc, 0.24f * sc),
                           c + vec2(0, 0.28f * sc)};
      // The outline starts and ends on the centre line through c, so its closing triangle has no
      // area. The two halves meet there without overlapping, which would show as a denser patch in
      // this translucent tone.
      _fan(on, c, half, tone);
    }
    const vec2 head = c + vec2(0, -0.27f * sc);
    on.disc(head, 0.075f * sc, tone);
    if (layer == 0) {
      // Crest, beak and eyes on the outer layer, which is drawn first: they show through.
      for (int j = 0; j < 5; ++j) {
        const float a = -PI / 2 + (static_cast<float>(j) - 2) * 0.28f;
        _flame(on, head + vec2(std::cos(a), std::sin(a)) * (0.05f * sc),
               vec2(std::cos(a), std::sin(a)) * (0.13f * sc), 0.03f * sc, t, 2.1f * static_cast<float>(j),
               (j % 2 ? Color::rgb8(0xffcf48) : Color::rgb8(0xff7a14)).with_alpha(0.9f * fade));
      }
    }
    // The beak and eyes wait for the last layer so that no flame covers them. They are measured in
    // span to fit this layer's head, whose radius is 0.039 * span.
    if (layer == 2) {
      const vec2 beak[] = {head + vec2(-0.03f * span, 0.02f * span), head + vec2(0.03f * span, 0.02f * span),
                           head + vec2(0, 0.085f * span)};
      on.polygon(beak, Color::rgb8(0x7a1606, fade));
      on.disc(head + vec2(-0.022f * span, -0.008f * span), 0.011f * span, Color(1, 1, 1, fade));
      on.disc(head + vec2(0.022f * span, -0.008f * span), 0.011f * span, Color(1, 1, 1, fade));
    }
  }
  // Embers rising about the bird.
  for (int i = 0; i < count; ++i) {
    const float rate = lerp(0.3f, 0.6f, s(i, 1));
    // Embers loop from below the bird to above it, shrinking as they go. The sine makes them
    // invisible at the moment they jump back down.
    const float life = fract(t * rate + s(i, 2));
    const vec2 at(c.x + (s(i, 3) - 0.5f) * 2.2f * span, lerp(c.y + 0.7f * span, c.y - 0.8f * span, life));
    on.disc(at, lerp(5, 1, life) * k, Color::rgb8(0xffb030, std::sin(PI * life) * fade));
  }
}

}  // namespace brelvano
