// The pictures of stamps and seals, computed from their formulas once per run.
#include <cmath>
#include <map>

#include "game/effects/ball_fx.h"
#include "game/effects/pocket_effect.h"

namespace brelvano {

namespace {

// picture_image() divides by 64, half this size, so the two must change together.
constexpr int SIZE = 128;

// Eased ramp from 0 at e0 to 1 at e1, flat outside: smoothstep(0.35, 0.95, 0.65) is 0.5. The edges
// must differ, as their distance is the divisor.
double smoothstep(double e0, double e1, double v) {
  const double u = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return u * u * (3.0 - 2.0 * u);
}
// Unlike std::fmod, the result is not negative for a positive m: fposmod(-0.25, 1) is 0.75.
double fposmod(double v, double m) { return v - m * std::floor(v / m); }
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Smooth noise from three layers of bent sine waves. The weights add up to 0.5, so around the base
// of 0.5 the sum spans at most 0 to 1.
double cloud(bx::vec2 q) {
  double sum = 0.5;
  const double pairs[3][2] = {{1.0, 0.26}, {2.3, 0.15}, {4.7, 0.09}};
  for (const auto& [f, k] : pairs) {
    const double x = f * q.x, y = f * q.y;
    sum += k * std::sin(2.1 * x + 1.7 * std::sin(1.3 * y)) * std::cos(2.4 * y - 1.3 * std::sin(1.7 * x));
  }
  return std::clamp(sum, 0.0, 1.0);
}

double len(double x, double y) { return std::sqrt(x * x + y * y); }

struct Pixel {
  bx::Color color{1, 1, 1, 1};
  double alpha = 0;
};

// Takes a point with both coordinates between -1 and 1 and works from its distance d and angle th.
// Alpha may leave 0 to 1 here; picture_image() clamps it.
Pixel shade(Picture kind, bx::vec2 p) {
  const double d = glm::length(p);
  const double th = std::atan2(p.y, p.x);
  Pixel out;
  double& alpha = out.alpha;
  switch (kind) {
    case Picture::PUFF: {
      // The noise moves the edge in or out by up to 0.35, which makes the outline ragged.
      const double n = cloud(p * 2.6f);
      alpha = (1 - smoothstep(0.35, 0.95, d + 0.7 * (n - 0.5))) * lerp(0.35, 0.85, n) * smoothstep(0, 0.35, d + 0.2);
      break;
    }
    case Picture::SPLAT: {
      // Whole multiples of th let the rim close without a seam where atan2 jumps from pi to -pi.
      const double rim = 0.5 + 0.07 * std::sin(5 * th + 1) + 0.05 * std::sin(11 * th) + 0.04 * std::sin(17 * th + 2);
      alpha = 1 - smoothstep(rim - 0.04, rim + 0.02, d);
      // Eleven loose drops around the blot, between 0.66 and 0.91 from the centre. Taking the
      // maximum keeps overlaps from adding up.
      for (int i = 0; i <= 10; ++i) {
        const double r = 0.66 + 0.25 * fposmod(0.618 * i, 1);
        const double sx = std::cos(2.4 * i) * r, sy = std::sin(2.4 * i) * r;
        alpha = std::max(alpha, 1 - smoothstep(0.025, 0.05, len(p.x - sx, p.y - sy) - 0.035 * fposmod(0.382 * i, 1)));
      }
      alpha *= 0.8 + 0.2 * cloud(p * 9.0f);
      break;
    }
    case Picture::BUBBLES: {
      for (int i = 0; i <= 12; ++i) {
        // The square root spreads the bubbles evenly by area instead of crowding them at the
        // centre. The farthest centre is at about 0.80 and the largest radius is below 0.15, so
        // none is cut off by the border.
        const double k = 0.82 * std::sqrt((i + 0.5) / 13.0);
        const double sx = std::cos(2.4 * i) * k, sy = std::sin(2.4 * i) * k;
        const double r = 0.07 + 0.08 * fposmod(0.618 * i, 1);
        const double o = len(p.x - sx, p.y - sy);
        alpha = std::max(alpha, 1 - smoothstep(0.012, 0.03, std::abs(o - r)));
        alpha = std::max(alpha, 0.2 * (1 - smoothstep(r - 0.02, r, o)));
      }
      break;
    }
    case Picture::HOLE: {
      // The logarithm of the distance winds two arms into a spiral; the lower limit of 0.02 keeps
      // it finite at the centre.
      const double arm = 0.5 + 0.5 * std::cos(2 * th + 7 * std::log(std::max(d, 0.02)));
      const double disc = smoothstep(0.3, 0.36, d) * (1 - smoothstep(0.42, 0.95, d));
      alpha = std::max(disc * (0.35 + 0.65 * arm), 1 - smoothstep(0.3, 0.33, d));
      bx::Color c = bx::Color::rgb8(0xfff2d8).lerp(bx::Color::rgb8(0xff7a2c), static_cast<float>(smoothstep(0.36, 0.55, d)));
      c = c.lerp(bx::Color::rgb8(0x7a2cff), static_cast<float>(smoothstep(0.55, 0.9, d)));
      // Black up to 0.29 and fully coloured from 0.34, so the core stays dark while its alpha is
      // 1.
      out.color = bx::Color(0, 0, 0, 1).lerp(c, static_cast<float>(smoothstep(0.29, 0.34, d)));
      break;
    }
    case Picture::GRID: {
      const double qx = 4 * p.x, qy = 4 * p.y;
      // Hexagon centres form two interleaved rectangular lattices. The cell offset is taken from
      // whichever has the nearer centre, and the lines are drawn where the hexagonal distance
      // nears its border value of 0.5.
      const double ax = fposmod(qx, 1) - 0.5, ay = fposmod(qy, 1.732) - 0.866;
      const double bx_ = fposmod(qx - 0.5, 1) - 0.5, by = fposmod(qy - 0.866, 1.732) - 0.866;
      const bool use_a = ax * ax + ay * ay < bx_ * bx_ + by * by;
      const double hx = std::abs(use_a ? ax : bx_), hy = std::abs(use_a ? ay : by);
      alpha = smoothstep(0.4, 0.48, std::max(0.5 * hx + 0.866 * hy, hx)) * (1 - smoothstep(0.35, 0.85, d));
      // Added after the fade above, so the ring at 0.9 keeps full strength.
      alpha = std::max(alpha, 1 - smoothstep(0.015, 0.04, std::abs(d - 0.9)));
      break;
    }
    case Picture::BURST: {
      // High powers narrow the cosines into rays: eight strong ones and fourteen weaker ones
      // between them.
      const double ray = std::pow(std::abs(std::cos(4 * th)), 14) + 0.6 * std::pow(std::abs(std::cos(7 * th + 0.6)), 22);
      const double core = std::clamp(1 - 1.5 * d, 0.0, 1.0);
      alpha = std::clamp((1 - d) * ray, 0.0, 1.0) + core * core;
      alpha = std::max(alpha, 0.6 * (1 - smoothstep(0.02, 0.07, std::abs(d - 0.82))));
      break;
    }
    case Picture::SWIRL: {
      const double arm = 0.5 + 0.5 * std::cos(3 * th + 5.5 * std::log(std::max(d, 0.02)));
      alpha = std::pow(arm, 2.5) * smoothstep(0, 0.25, d) * (1 - smoothstep(0.6, 0.98, d));
      break;
    }
    // Gives a blank pixel; picture_image() returns its gradient before it gets here.
    case Picture::WAVE:
      break;
  }
  return out;
}

// Paired by index with the alphas below; the peak at 0.88 forms the ring.
const std::vector<float> WAVE_AT = {0.0f, 0.55f, 0.8f, 0.88f, 1.0f};
const std::vector<float> WAVE_ALPHA = {0.0f, 0.05f, 0.4f, 1.0f, 0.0f};

}  // namespace

bx::Image BallFx::picture_image(Picture kind) {
  if (kind == Picture::WAVE) return PocketEffect::halo_image(WAVE_AT, WAVE_ALPHA);
  bx::Image img(SIZE, SIZE);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      // Samples pixel centres: column 0 maps to -0.992 and column 127 to 0.992, symmetric about
      // the middle.
      const bx::vec2 p((static_cast<float>(x) + 0.5f) / 64.0f - 1.0f, (static_cast<float>(y) + 0.5f) / 64.0f - 1.0f);
      const Pixel px = shade(kind, p);
      img.set_pixel(x, y, px.color.with_alpha(static_cast<float>(std::clamp(px.alpha, 0.0, 1.0))));
    }
  }
  return img;
}

std::shared_ptr<bx::Texture> BallFx::_picture(Picture kind) {
  if (kind == Picture::WAVE) return PocketEffect::halo(WAVE_AT, WAVE_ALPHA);
  static std::map<Picture, std::shared_ptr<bx::Texture>> pictures;
  // A first request inserts a null entry, and the reference lets the new texture be stored in it.
  // Later calls share that texture.
  auto& t = pictures[kind];
  if (!t) {
    bx::Texture::Options o;
    o.mipmaps = false;
    t = bx::Texture::from_image(picture_image(kind), o);
  }
  return t;
}

std::optional<Picture> BallFx::picture_named(std::string_view name) {
  static const std::pair<const char*, Picture> names[] = {
      {"wave", Picture::WAVE}, {"puff", Picture::PUFF},   {"splat", Picture::SPLAT}, {"bubbles", Picture::BUBBLES},
      {"hole", Picture::HOLE}, {"grid", Picture::GRID},   {"burst", Picture::BURST}, {"swirl", Picture::SWIRL}};
  for (const auto& [n, p] : names)
    if (name == n) return p;
  return std::nullopt;
}

}  // namespace brelvano
