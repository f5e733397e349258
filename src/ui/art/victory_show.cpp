/*
 * Plays a timed animation by drawing each frame from the elapsed time alone. process() advances
 * the clock and asks for a redraw, draw() hands the clock and the current quality level to
 * paint(), and paint() derives the size scale and fade before picking a painter by key. Three
 * painters live here and five in VictoryArt. No coin, spark or paper is kept between frames: its
 * traits come from _seed() of its index and a salt, so changing a salt changes the look.
 */
#include "ui/art/victory_show.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/finish.h"
#include "platform/gui/canvas.h"
#include "ui/art/portrait.h"
#include "ui/art/victory_art.h"
#include "ui/ui.h"

namespace brelvano {
namespace {

using bx::Color;
using bx::vec2;
using A = VictoryArt;

constexpr float PI = 3.14159265358979f;

float s(int i, int salt) { return static_cast<float>(A::_seed(i, salt)); }
float fract(double x) { return static_cast<float>(x - std::floor(x)); }

// With y pointing down the screen, a positive angle turns clockwise: {1, 0} turned by PI / 2 gives
// {0, 1}, which points down.
vec2 turn(vec2 p, float a) {
  const float c = std::cos(a), sn = std::sin(a);
  return {p.x * c - p.y * sn, p.x * sn + p.y * c};
}

// An ellipse of radii (rx, ry) tilted by a, as points.
std::vector<vec2> ellipse(vec2 c, float rx, float ry, float a, int n) {
  // The last point stops one step short of the first, so an outline drawn from these has to be
  // closed by the caller, as coin_rain() does for its ring.
  std::vector<vec2> pts(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const float u = 2 * PI * static_cast<float>(j) / static_cast<float>(n);
    pts[static_cast<std::size_t>(j)] = c + turn({rx * std::cos(u), ry * std::sin(u)}, a);
  }
  return pts;
}

}  // namespace

bool VictoryShow::has(std::string_view key) {
  return std::any_of(ALL.begin(), ALL.end(), [&](const Show& s) { return s.key == key; });
}

VictoryShow::VictoryShow(std::string key) : _key(std::move(key)) {
  set_kind("victory_show");
  set_preset(bx::Preset::FULL_RECT);
  set_mouse_filter(bx::MouseFilter::IGNORE);
  set_process(true);
}

float VictoryShow::k_for(float height) { return std::clamp(height / 720.0f, 0.36f, 1.4f); }

float VictoryShow::fade_at(double t) { return static_cast<float>(std::clamp((LENGTH - t) / FADE, 0.0, 1.0)); }

float VictoryShow::amount(int level) { return level <= 0 ? 0.5f : level == 1 ? 0.75f : 1.0f; }

// With 26 sparks, level 0 gives 13 and level 1 gives 19, cut from 19.5.
int VictoryShow::count(int full, int level) { return static_cast<int>(static_cast<float>(full) * amount(level)); }

void VictoryShow::process(double dt) {
  if (!visible_in_tree()) return;
  _t += dt;
  // The node hides before queueing its own deletion, and draw() tests the same limit, so nothing
  // is painted past the end even if the node lives on for a moment.
  if (_t > LENGTH) {
    hide();
    queue_free();
    return;
  }
  queue_redraw();
}

void VictoryShow::draw(bx::Canvas& canvas) {
  if (_t > LENGTH) return;
  paint(canvas, _key, size(), _t, Finish::level);
}

void VictoryShow::paint(bx::Canvas& on, std::string_view key, vec2 size, double t, int level) {
  const float k = k_for(size.y);
  const float fade = fade_at(t);
  if (fade <= 0) return;
  if (key == "coin_rain") coin_rain(on, size, t, count(COINS, level), k, fade);
  else if (key == "fireworks") fireworks(on, size, t, count(SPARKS, level), k, fade);
  else if (key == "finale") finale(on, size, t, count(CONFETTI, level), k, fade);
  else if (key == "neon_rings") A::rings(on, size, t, k, fade);
  else if (key == "petals") A::petals(on, size, t, count(PETALS, level), k, fade);
  else if (key == "lasers") A::lasers(on, size, t, k, fade);
  else if (key == "lightning") A::storm(on, size, t, count(BOLT_SPARKS, level), k, fade);
  else if (key == "phoenix") A::phoenix(on, size, t, count(EMBERS, level), k, fade);
}

void VictoryShow::coin_rain(bx::Canvas& on, vec2 size, double t, int n, float k, float fade) {
  const Color edge = Color::rgb8(0xa9701a, fade), face = GOLD.with_alpha(fade), ring = Color::rgb8(0xfff0b8, fade);
  for (int i = 0; i < n; ++i) {
    // Counts passes down the screen. The subtracted part holds the coin back: at speed 0.5 with
    // s(i, 2) = 0.5 it sets off at 1.1 s and completes a pass at 3.1 s, when fract() sends it
    // round again. The slowest, most delayed coin starts by about 3.2 s.
    const double fall = t * A::lerp(0.34f, 0.6f, s(i, 1)) - 1.1 * s(i, 2);
    if (fall < 0) continue;  // not set off yet
    const float r = A::lerp(13, 24, s(i, 3)) * k;
    // Both ends of the path lie two radii outside the area, so the jump from bottom to top is not
    // seen.
    const vec2 c(s(i, 4) * size.x, A::lerp(-2 * r, size.y + 2 * r, fract(fall)));
    // The cosine narrows the coin as if it were spinning; the floor of 0.12 keeps a sliver visible
    // when it is edge-on.
    const float squeeze =
        std::max(std::abs(std::cos(static_cast<float>(t) * A::lerp(3, 7, s(i, 5)) + static_cast<float>(i))), 0.12f);
    const float tilt = (s(i, 6) - 0.5f) * 0.9f;
    on.polygon(ellipse(c, r * squeeze, r, tilt, 24), edge);
    on.polygon(ellipse(c, 0.86f * r * squeeze, 0.86f * r, tilt, 24), face);
    on.polyline(ellipse(c, 0.58f * r * squeeze, 0.58f * r, tilt, 20), ring, 0.12f * r, true);
  }
}

void VictoryShow::fireworks(bx::Canvas& on, vec2 size, double t, int n, float k, float fade) {
  static const std::array<Color, 5> TONES = {GOLD, Ui::CYAN, Color::rgb8(0xff6474), Color::rgb8(0xb58cff), Ui::GREEN};
  for (int b = 0; b < ROCKETS; ++b) {
    // Age of rocket b. The last one starts at 8 * 0.52 = 4.16 s and ends at 5.86 s, just inside
    // LENGTH; more rockets or a longer life could be cut off.
    const double a = t - ROCKET_STEP * b;
    if (a < 0 || a > ROCKET_LIFE) continue;
    const float x = A::lerp(0.12f, 0.88f, static_cast<float>(A::_seed(b, 1))) * size.x;
    const vec2 from(x, 1.05f * size.y);
    const vec2 burst(x, A::lerp(0.16f, 0.48f, static_cast<float>(A::_seed(b, 2))) * size.y);
    const Color tone = TONES[static_cast<std::size_t>(b % 5)];
    if (a < ROCKET_RISE) {
      const float u = A::eo(static_cast<float>(a / ROCKET_RISE), 2);
      on.line(from + (burst - from) * std::max(u - 0.18f, 0.0f), from + (burst - from) * u,
              tone.with_alpha(0.8f * fade), 4 * k);
      continue;
    }
    const float v = static_cast<float>((a - ROCKET_RISE) / (ROCKET_LIFE - ROCKET_RISE));
    const float glow = 1 - v;
    // The limit of 0.18 keeps 1 - 4 * v above zero: the flash shrinks to 0.28 of its radius, then
    // stops.
    if (v < 0.18f) on.disc(burst, 46 * k * (1 - 4 * v), Color(1, 1, 1, 0.5f * glow * fade));
    // Sparks shoot out and brake: at v = 0.5 they have covered 0.875 of their reach, while the
    // squared droop has made only a quarter of its drop.
    const float out = 190 * k * (1 - std::pow(1 - v, 3.0f));
    const vec2 droop(0, 90 * k * v * v);
    for (int i = 0; i < n; ++i) {
      const float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(n) + static_cast<float>(b);
      const vec2 dir = vec2(std::cos(angle), std::sin(angle)) * A::lerp(0.72f, 1, static_cast<float>(A::_seed(i, b)));
      const vec2 head = burst + dir * out + droop;
      on.line(head - dir * (24 * k * (1 - v)), head, tone.with_alpha(glow * fade), 3.2f * k);
      on.disc(head, 3.4f * k, tone.lightened(0.6f).with_alpha(glow * fade));
    }
  }
}

void VictoryShow::finale(bx::Canvas& on, vec2 size, double t, int n, float k, float fade) {
  const float tf = static_cast<float>(t);
  // Searchlights standing on the bottom edge.
  for (int i = 0; i < 4; ++i) {
    const vec2 foot((0.08f + 0.28f * static_cast<float>(i)) * size.x, size.y);
    const float swing = 0.42f * std::sin(1.3f * tf + 1.9f * static_cast<float>(i));
    const vec2 up = turn({0, -1}, swing), side(-up.y, up.x);
    const vec2 far = foot + up * (1.5f * size.y);
    const float half_far = 0.11f * size.x;
    const Color tone = i % 2 == 0 ? GOLD : Ui::BLUE;
    const vec2 pts[] = {foot - side * 6.0f, foot + side * 6.0f, far + side * half_far, far - side * half_far};
    const Color cols[] = {tone.with_alpha(0.5f * fade), tone.with_alpha(0.5f * fade), tone.with_alpha(0),
                          tone.with_alpha(0)};
    on.polygon(pts, cols);
  }
  // Confetti.
  for (int i = 0; i < n; ++i) {
    const double fall = t * A::lerp(0.22f, 0.42f, s(i, 1)) - 0.7 * s(i, 2);
    if (fall < 0) continue;
    const vec2 c(s(i, 3) * size.x + 0.02f * size.x * std::sin(2.1f * tf + static_cast<float>(i)),
                 A::lerp(-20, size.y + 20, fract(fall)));
    const float spin = tf * A::lerp(-2.5f, 2.5f, s(i, 5)) + static_cast<float>(i);
    // The size of flip narrows the paper and its sign tells which face shows; the back is drawn
    // darker.
    const float flip = std::cos(tf * A::lerp(4, 9, s(i, 4)) + static_cast<float>(i));
    const float across = std::max(std::abs(flip), 0.1f);
    Color paper = PAPERS[static_cast<std::size_t>(i % 4)];
    if (flip < 0) paper = paper.darkened(0.25f);
    const vec2 hw(8 * k * across, 4.5f * k);
    const vec2 pts[] = {c + turn({-hw.x, -hw.y}, spin), c + turn({hw.x, -hw.y}, spin), c + turn({hw.x, hw.y}, spin),
                        c + turn({-hw.x, hw.y}, spin)};
    on.polygon(pts, paper.with_alpha(fade));
  }
  // Five stars in an arch at the top, popping in one after another.
  const Color star = GOLD.lerp(Color::rgb8(0xfff0b8), 0.35f).with_alpha(fade);
  for (int i = 0; i < 5; ++i) {
    const float u = std::clamp((tf - (0.25f + 0.14f * static_cast<float>(i))) / 0.45f, 0.0f, 1.0f);
    const float d = u - 1;
    // Grows from 0 at d = -1 (1 - 2.2 + 1.2), overshoots to about 1.05 near u = 0.64 and settles
    // at 1 when d = 0. The test below skips stars that have not begun, whose scale may be a
    // rounding error away from zero.
    const float scale = 1 + 2.2f * d * d * d + 1.2f * d * d;
    if (scale <= 0.001f) continue;
    const float off = static_cast<float>(i - 2);
    const vec2 at(size.x / 2 + off * 104 * k, 66 * k + std::abs(off) * 22 * k);
    const float r = (i == 2 ? 46.0f : 33.0f) * k * scale;
    Portrait::star(on, at, r, star, 0.12f * std::sin(2 * tf + static_cast<float>(i)));
  }
}

}  // namespace brelvano
