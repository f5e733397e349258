/*
 * Follows a ball's centre along a straight line to the first cushion or ball it touches and turns
 * the outcome into coloured triangles. draw drops the previous guide, asks cast for the contact,
 * then emits lines and rings between begin and end; both end in vertex, which lifts flat points to
 * the height of the balls' centres. line and ring also record their arguments, so the recorded
 * lists follow the mesh. cast keeps no state and runs a second time for the bank. Directions must
 * be unit vectors, because distances along them are used directly as table units.
 */
#include "game/view/aim_guide.h"

#include <algorithm>
#include <cmath>

#include "game/table_geometry.h"
#include "platform/render/material.h"
#include "platform/render/shader_library.h"

namespace brelvano {
namespace {

constexpr float R = TableGeometry::BALL_RADIUS;
constexpr bx::Color CREAM{1.0f, 0.97f, 0.88f, 0.9f};
constexpr bx::Color WRONG = bx::Color::rgb8(0xff6b57);
constexpr bx::Color OBJECT = bx::Color::rgb8(0xffc24a);

bx::Color with_alpha(bx::Color c, float a) {
  c.a = a;
  return c;
}

bool finite(bx::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Unit vectors round the ring, the last equal to the first.
const std::array<bx::vec2, AimGuide::SIDES + 1>& ring_table() {
  static const auto table = [] {
    std::array<bx::vec2, AimGuide::SIDES + 1> t{};
    for (int i = 0; i <= AimGuide::SIDES; ++i) {
      const double a = i * 2.0 * M_PI / AimGuide::SIDES;
      t[static_cast<std::size_t>(i)] = bx::vec2(std::cos(a), std::sin(a));
    }
    // The computed sine of a full turn is not exactly 0, so the first entry is copied to close the
    // ring without a seam.
    t[AimGuide::SIDES] = t[0];
    return t;
  }();
  return table;
}

}  // namespace

AimGuide::AimGuide() {
  set_name("guide");
  auto material = bx::Material::make(bx::ShaderLibrary::get().program("aim_line"));
  material->set_unshaded(true);
  material->set_blend(bx::Material::Blend::ALPHA);
  // The quads wind the other way round from the meshes built in code.
  material->set_two_sided(true);
  material->set("half_width", _half_width);
  set_material(material);
  set_cast_shadow(false);
  ring_table();
}

void AimGuide::fit(float pixels_high) {
  _half_width = std::clamp(0.85f * pixels_high / 720.0f, 0.8f, 3.0f);
  // A NaN height passes through clamp, since its comparisons are false; an infinite one has
  // already been held to a limit.
  if (!std::isfinite(_half_width)) _half_width = 0.85f;
  material()->set("half_width", _half_width);
}

bool AimGuide::in_mouth(bx::vec2 p) {
  for (int i = 0; i < 6; ++i) {
    const float reach = i < 2 ? 0.09f : 0.1f;
    if (glm::distance(p, TableGeometry::POCKETS[static_cast<std::size_t>(i)]) < reach) return true;
  }
  return false;
}

AimGuide::Hit AimGuide::cast(bx::vec2 from, bx::vec2 dir, const BallSpots& balls, int skip) {
  Hit hit;
  // A centre stops one radius short of the cushion, so the walls are moved in by R.
  const float hx = TableGeometry::HALF_WIDTH - R, hy = TableGeometry::HALF_HEIGHT - R;
  if (std::abs(dir.x) > 0.000001f) {
    // Only the wall ahead is tried; a negative t means the start is already beyond it.
    const float s = dir.x > 0 ? 1.0f : -1.0f;
    const float t = (s * hx - from.x) / dir.x;
    if (t >= 0) {
      hit.distance = t;
      hit.normal = bx::vec2(-s, 0);
    }
  }
  if (std::abs(dir.y) > 0.000001f) {
    const float s = dir.y > 0 ? 1.0f : -1.0f;
    const float t = (s * hy - from.y) / dir.y;
    if (t >= 0 && t < hit.distance) {
      hit.distance = t;
      hit.normal = bx::vec2(0, -s);
    }
  }
  // Centres closer than two radii touch. The squared miss is taken from the cross product
  // (equal to |to|^2 - along^2 for a unit direction) so it does not cancel.
  const float touch = (2 * R) * (2 * R);
  for (const BallSpot& b : balls) {
    if (b.number == skip || b.pocketed) continue;
    const bx::vec2 to = b.pos - from;
    const float along = glm::dot(to, dir);
    const float off = to.x * dir.y - to.y * dir.x;
    const float miss = off * off;
    if (along <= 0 || miss >= touch) continue;
    // Steps back from the closest approach by half the chord. In units of R, a ball 10 ahead and
    // 1.2 aside gives touch 4, miss 1.44 and contact at 10 - 1.6 = 8.4.
    const float t = along - std::sqrt(touch - miss);
    if (t < hit.distance) {
      // Balls that already overlap give a negative t; contact is then at the start.
      hit.distance = std::max(t, 0.0f);
      hit.ball = b.number;
      hit.normal = bx::vec2(0);
    }
  }
  // With nothing met the distance is infinite and the point is unusable, so draw tests the
  // distance first.
  hit.point = from + dir * hit.distance;
  return hit;
}

void AimGuide::clear() {
  _lines.clear();
  _rings.clear();
  ImmediateMeshNode::clear();
}

void AimGuide::draw(bx::vec2 from, bx::vec2 dir, const BallSpots& balls, const std::vector<int>& legal) {
  // Cleared before the early returns, so an aim that cannot be drawn leaves no stale guide.
  clear();
  if (!finite(from) || !finite(dir)) return;
  const Hit hit = cast(from, dir, balls);
  // Nothing ahead (a ball outside the cushions aimed away from them): no guide at all.
  if (!std::isfinite(hit.distance)) return;
  begin();
  const bx::vec2 g = hit.point;
  if (hit.distance > R) line(from + dir * 1.1f * R, g - dir * R, CREAM, CREAM);
  if (hit.ball >= 0) {
    const bool fair = legal.empty() || std::find(legal.begin(), legal.end(), hit.ball) != legal.end();
    const bx::Color tint = fair ? CREAM : WRONG;
    ring(g, tint);
    if (!fair) {
      line(g + bx::vec2(-R, -R) * 0.6f, g + bx::vec2(R, R) * 0.6f, tint, tint);
      line(g + bx::vec2(-R, R) * 0.6f, g + bx::vec2(R, -R) * 0.6f, tint, tint);
    } else {
      bx::vec2 pos(0);
      for (const BallSpot& b : balls)
        if (b.number == hit.ball) pos = b.pos;
      const bx::vec2 towards = pos - g;
      const float gap = glm::length(towards);
      const bx::vec2 n = gap > 0 ? towards / gap : dir;
      // 1 for a full hit, falling to 0 for a graze; the object ball's line shortens with it, from
      // 0.32 to 0.06 past the ball's surface.
      const float cut = std::max(glm::dot(dir, n), 0.0f);
      line(pos + n * 1.05f * R, pos + n * (R + 0.06f + 0.26f * cut), OBJECT, with_alpha(OBJECT, 0.15f));
      // Taking away the part along n leaves the cue ball's course, with the sine of the cut angle
      // as its length. A cut of 0.8 gives size 0.6 and a line ending 0.12 outside R.
      const bx::vec2 tangent = dir - n * glm::dot(dir, n);
      const float size = glm::length(tangent);
      if (size > 0.05f) {
        const bx::vec2 t = tangent / size;
        line(g + t * R, g + t * (R + 0.2f * size), CREAM, with_alpha(CREAM, 0.1f));
      }
    }
  } else {
    ring(g, CREAM);
    if (!in_mouth(g)) {
      // Mirrors the aim in the cushion: (0.6, 0.8) against normal (0, -1) becomes (0.6, -0.8).
      const bx::vec2 b = dir - 2.0f * glm::dot(dir, hit.normal) * hit.normal;
      const Hit next = cast(g, b, balls);
      // The upper limit also makes an infinite distance drawable.
      const float reach = std::clamp(next.distance - R, R, 0.62f);
      line(g + b * R, g + b * reach, with_alpha(CREAM, 0.62f), with_alpha(CREAM, 0.0f));
    }
  }
  end();
}

void AimGuide::vertex(bx::vec2 p, bx::Color c, bx::vec2 uv) {
  set_color(c);
  set_uv(uv);
  add_vertex(TableGeometry::to_world(p, R));
}

void AimGuide::quad(bx::vec2 a0, bx::vec2 a1, bx::vec2 b1, bx::vec2 b0, bx::Color ca, bx::Color cb) {
  // The first uv value runs from -1 to 1 across the band; the ring's fill carries 1 in the second
  // instead.
  vertex(a0, ca, {-1, 0});
  vertex(a1, ca, {1, 0});
  vertex(b1, cb, {1, 0});
  vertex(a0, ca, {-1, 0});
  vertex(b1, cb, {1, 0});
  vertex(b0, cb, {-1, 0});
}

void AimGuide::line(bx::vec2 a, bx::vec2 b, bx::Color ca, bx::Color cb) {
  _lines.push_back({a, b, ca, cb});
  const bx::vec2 d = b - a;
  const float length = glm::length(d);
  // A line of no length stays a quad of no area rather than one with no direction.
  const bx::vec2 s = length > 1e-9f ? bx::vec2(d.y, -d.x) / length * BAND : bx::vec2(0);
  quad(a - s, a + s, b + s, b - s, ca, cb);
}

void AimGuide::ring(bx::vec2 c, bx::Color k) {
  _rings.push_back({c, k});
  const auto& u = ring_table();
  const bx::Color fill = with_alpha(k, 0.13f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(SIDES); ++i) {
    vertex(c, fill, {0, 1});
    vertex(c + u[i] * 0.96f * R, fill, {0, 1});
    vertex(c + u[i + 1] * 0.96f * R, fill, {0, 1});
    quad(c + u[i] * (R - BAND), c + u[i] * (R + BAND), c + u[i + 1] * (R + BAND), c + u[i + 1] * (R - BAND), k, k);
  }
}

}  // namespace brelvano
