/*
 * Builds the basic solids as triangle meshes: turned profiles, tubes along a path, bevelled boxes,
 * stars and badges. Each shape works out corners, normals and UVs and hands them to `quad` or
 * `tri`, which settle the winding from the normals, so a builder need only get its normals right.
 * Points that coincide or have no direction are met with fallback normals. Input too short to form
 * a shape gives whatever `done` makes of an empty builder.
 */
#include "game/shapes.h"

#include <algorithm>
#include <cmath>

namespace brelvano {
namespace {
using bx::vec2;
using bx::vec3;

// Compared with squared lengths, so anything shorter than about a millionth counts as zero.
constexpr float EPS = 1e-12f;

vec3 safe_normalize(vec3 v, vec3 fallback) {
  const float len2 = glm::dot(v, v);
  // Written as a negated comparison so that NaN also takes the fallback; an infinite length is
  // caught by the second test.
  if (!(len2 > EPS) || !std::isfinite(len2)) return fallback;
  return v / std::sqrt(len2);
}
vec2 safe_normalize(vec2 v, vec2 fallback) {
  const float len2 = glm::dot(v, v);
  if (!(len2 > EPS) || !std::isfinite(len2)) return fallback;
  return v / std::sqrt(len2);
}

// Any unit vector perpendicular to t.
vec3 perpendicular(vec3 t) {
  // A direction within about 26 degrees of vertical is crossed with -z, since its cross product
  // with y would shrink toward zero.
  vec3 r = std::abs(t.y) > 0.9f ? vec3(0, 0, -1) : vec3(0, 1, 0);
  return safe_normalize(glm::cross(t, r), vec3(1, 0, 0));
}

vec3 facing(vec3 a, vec3 b, vec3 c, vec3 toward) {
  // A triangle without area takes `toward` itself, so the callers pass a unit vector there.
  vec3 n = safe_normalize(glm::cross(b - a, c - a), toward);
  return glm::dot(n, toward) < 0 ? -n : n;
}
}  // namespace

const std::array<bx::vec2, 7> Shapes::CROWN = {vec2(-0.8f, -0.5f), vec2(-1.0f, 0.45f), vec2(-0.5f, 0.0f),
                                               vec2(0.0f, 0.7f),   vec2(0.5f, 0.0f),   vec2(1.0f, 0.45f),
                                               vec2(0.8f, -0.5f)};

void Shapes::quad(MeshBuilder& st, const std::array<vec3, 4>& p, const std::array<vec2, 4>& uv,
                  const std::array<vec3, 4>& normals) {
  // The cross product of the diagonals still gives a direction when two neighbouring corners
  // coincide, as happens where a turned profile meets its axis.
  const vec3 f = glm::cross(p[2] - p[0], p[3] - p[1]);
  static constexpr int CW[6] = {0, 1, 2, 0, 2, 3};
  static constexpr int CCW[6] = {0, 2, 1, 0, 3, 2};
  // Front faces come out clockwise seen from the side the normals point to. For the unit square
  // (0,0), (1,0), (1,1), (0,1) with normal +z, f points to +z and the order becomes 0, 2, 1. Both
  // orders split along the same diagonal.
  const int* order = glm::dot(f, normals[0] + normals[2]) < 0 ? CW : CCW;
  for (int i = 0; i < 6; ++i) st.add(p[order[i]], normals[order[i]], uv[order[i]]);
}

void Shapes::tri(MeshBuilder& st, vec3 a, vec3 b, vec3 c, vec3 n) {
  // The same winding as in `quad`: after the swap the triangle's cross product points against n.
  if (glm::dot(glm::cross(b - a, c - a), n) >= 0) std::swap(b, c);
  for (const vec3& v : {a, b, c}) st.add(v, n, vec2(v.x + v.z, v.y));
}

// For each segment of the profile, the normal at its start and at its end, in the profile's own
// plane. `lathe` uses the pair to shade gentle bends smoothly and to keep edges hard.
std::vector<Shapes::Slope> Shapes::slopes(const Profile& profile, float sharp) {
  std::vector<Slope> out;
  if (profile.size() < 2) return out;
  const std::size_t n = profile.size() - 1;
  // Flat normals; a zero-length segment borrows its nearest real neighbour's.
  std::vector<vec2> flat(n);
  std::vector<bool> real(n, false);
  for (std::size_t k = 0; k < n; ++k) {
    vec2 d = profile[k + 1] - profile[k];
    float len2 = glm::dot(d, d);
    if (len2 > EPS && std::isfinite(len2)) {
      vec2 t = d / std::sqrt(len2);
      // The direction turned a quarter to the left: a segment going straight down, (0, -1), gives
      // (1, 0), away from the axis.
      flat[k] = vec2(-t.y, t.x);
      real[k] = true;
    }
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (real[k]) continue;
    vec2 pick(1, 0);
    // Looks outward one step at a time, the earlier neighbour first. If no segment has any length,
    // all get (1, 0).
    for (std::size_t j = 1; j <= n; ++j) {
      if (k >= j && real[k - j]) {
        pick = flat[k - j];
        break;
      }
      if (k + j < n && real[k + j]) {
        pick = flat[k + j];
        break;
      }
    }
    flat[k] = pick;
  }
  out.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    vec2 start = flat[k], end = flat[k];
    // `sharp` is a cosine: normals are blended only when neighbours bend less than that. Both
    // segments add the same two vectors, so they agree at the joint and no crease shows.
    if (k > 0 && glm::dot(flat[k], flat[k - 1]) > sharp) start = safe_normalize(flat[k] + flat[k - 1], flat[k]);
    if (k + 1 < n && glm::dot(flat[k], flat[k + 1]) > sharp)
      end = safe_normalize(flat[k] + flat[k + 1], flat[k]);
    out.emplace_back(start, end);
  }
  return out;
}

// Turns a profile of (radius, height) points round the y axis. `unit` scales the profile, and
// `flutes` and `depth` press grooves into the sides.
bx::MeshData Shapes::lathe(const Profile& profile, int sides, float unit, bool flat, int flutes, float depth) {
  MeshBuilder st;
  if (profile.size() < 2 || sides < 1) return done(st);
  // The slopes face outward for a profile listed from the top down; one listed upward is flipped.
  // A profile that ends at its starting height counts as downward, so a closed one has to go down
  // the outside and up the inside.
  const float turn = profile.back().y <= profile.front().y ? 1.0f : -1.0f;
  std::vector<Slope> sl = slopes(profile);
  for (Slope& s : sl) {
    s.first *= turn;
    s.second *= turn;
  }
  // One column more than there are sides: the last repeats the first position, so the seam can end
  // at its own texture coordinate instead of running back to 0.
  const auto count = static_cast<std::size_t>(sides) + 1;
  std::vector<vec2> dir(count), section(count);
  std::vector<float> w(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float th = static_cast<float>(i) * bx::TAU / static_cast<float>(sides);
    const float phi = static_cast<float>(flutes) * th;
    dir[i] = vec2(std::cos(th), std::sin(th));
    // The radius factor runs from 1 - depth in a groove to 1 on a ridge, and is 1 throughout when
    // depth is 0.
    w[i] = 1.0f - depth * (0.5f + 0.5f * std::cos(phi));
    // The outward normal of the fluted cross-section, the radius along `dir` less its rate of
    // change along the tangent. Without the second term the grooves would be shaded like a plain
    // cylinder.
    section[i] = safe_normalize(w[i] * dir[i] + 0.5f * depth * static_cast<float>(flutes) * std::sin(phi) *
                                                    vec2(std::sin(th), -std::cos(th)),
                                dir[i]);
  }
  float along = 0.0f;
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const vec2 p0 = profile[k] * unit, p1 = profile[k + 1] * unit;
    const vec2 m0 = sl[k].first, m1 = sl[k].second;
    const float step = glm::length(p1 - p0);
    // The width of one side at the segment's wider end. Used at both ends, it keeps the texture in
    // world units there and squeezes it at the narrow end.
    const float girth = bx::TAU * std::max(p0.x, p1.x) / static_cast<float>(sides);
    auto corner = [&](vec2 pp, std::size_t a) {
      return vec3(w[a] * pp.x * dir[a].x, pp.y, w[a] * pp.x * dir[a].y);
    };
    auto normal = [](vec2 n, vec2 m) { return safe_normalize(vec3(n.x * m.x, m.y, n.y * m.x), vec3(0, 1, 0)); };
    for (std::size_t i = 0; i < static_cast<std::size_t>(sides); ++i) {
      vec2 na = section[i], nb = section[i + 1];
      // Flat shading gives both corners the direction halfway between the columns, so each side
      // reads as one facet.
      if (flat) na = nb = safe_normalize(dir[i] + dir[i + 1], section[i]);
      const float v0 = static_cast<float>(i) * girth, v1 = static_cast<float>(i + 1) * girth;
      quad(st, {corner(p0, i), corner(p0, i + 1), corner(p1, i + 1), corner(p1, i)},
           {vec2(along, v0), vec2(along, v1), vec2(along + step, v1), vec2(along + step, v0)},
           {normal(na, m0), normal(nb, m0), normal(nb, m1), normal(na, m1)});
    }
    along += step;
  }
  return done(st);
}

bx::MeshData Shapes::tube(const std::vector<vec3>& points, const std::vector<float>& radii, int sides,
                          int smooth_steps, bool flat) {
  MeshBuilder st;
  if (points.size() < 2 || sides < 1) return done(st);
  const int steps = std::max(1, smooth_steps);
  // Missing radii repeat the last one given, and an empty list means 0.
  auto radius_at = [&](std::size_t i) {
    if (radii.empty()) return 0.0f;
    return radii[std::min(i, radii.size() - 1)];
  };
  // Path samples and their radii.
  std::vector<vec3> s;
  std::vector<float> r;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The curve passes through every point; at the ends, where a neighbour is lacking, the end
    // point is used twice.
    const vec3 P0 = points[i == 0 ? 0 : i - 1], P1 = points[i], P2 = points[i + 1];
    const vec3 P3 = points[i + 2 < n ? i + 2 : n - 1];
    // The segment's end is left to the next one, and the last point is added after the loop. Three
    // points with 4 steps give 2 * 4 + 1 = 9 samples.
    for (int k = 0; k < steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      const float t2 = t * t, t3 = t2 * t;
      s.push_back(0.5f * (2.0f * P1 + (P2 - P0) * t + (2.0f * P0 - 5.0f * P1 + 4.0f * P2 - P3) * t2 +
                          (3.0f * P1 - P0 - 3.0f * P2 + P3) * t3));
      r.push_back(radius_at(i) + (radius_at(i + 1) - radius_at(i)) * t);
    }
  }
  s.push_back(points.back());
  r.push_back(radius_at(n - 1));
  const std::size_t m = s.size();

  // Frames carried along the path; a sample with no direction keeps the last one.
  std::vector<vec3> T(m), X(m), Z(m);
  vec3 last_t(0, 1, 0);
  bool have_t = false;
  for (std::size_t j = 0; j < m; ++j) {
    // The direction is taken from the sample before to the one after, so a ring at a bend leans
    // halfway between the two pieces.
    vec3 d = s[std::min(j + 1, m - 1)] - s[j == 0 ? 0 : j - 1];
    if (glm::dot(d, d) > EPS) {
      last_t = glm::normalize(d);
      if (!have_t)
        for (std::size_t q = 0; q < j; ++q) T[q] = last_t;  // leading repeats take the first direction
      have_t = true;
    }
    T[j] = last_t;
  }
  const vec3 ref = std::abs(glm::dot(T[0], vec3(0, 1, 0))) > 0.9f ? vec3(0, 0, -1) : vec3(0, 1, 0);
  vec3 side = safe_normalize(glm::cross(T[0], ref), perpendicular(T[0]));
  for (std::size_t j = 0; j < m; ++j) {
    // The previous side vector is flattened into the plane across the new direction. Choosing a
    // new one at each sample could spin the rings against each other and twist the tube.
    vec3 x = side - T[j] * glm::dot(side, T[j]);
    // A turn onto the side vector itself: carry the third axis instead.
    vec3 fallback = j > 0 ? safe_normalize(Z[j - 1] - T[j] * glm::dot(Z[j - 1], T[j]), perpendicular(T[j]))
                          : perpendicular(T[j]);
    X[j] = safe_normalize(x, fallback);
    Z[j] = glm::cross(X[j], T[j]);
    side = X[j];
  }

  const float da = bx::TAU / static_cast<float>(sides);
  auto radial = [&](std::size_t j, float a) { return X[j] * std::cos(a) + Z[j] * std::sin(a); };
  auto ring = [&](std::size_t j, float a) { return s[j] + radial(j, a) * r[j]; };
  float along = 0.0f;
  for (std::size_t j = 0; j + 1 < m; ++j) {
    const float seg = glm::length(s[j + 1] - s[j]);
    const float g = bx::TAU * r[j] / static_cast<float>(sides);
    for (int k = 0; k < sides; ++k) {
      // Corners are offset by half a step, so with four sides the faces, not the edges, look along
      // the frame's axes.
      const float a0 = (static_cast<float>(k) + 0.5f) * da, a1 = (static_cast<float>(k) + 1.5f) * da;
      const float mid = 0.5f * (a0 + a1);
      const float na0 = flat ? mid : a0, na1 = flat ? mid : a1;
      const float v0 = static_cast<float>(k) * g, v1 = static_cast<float>(k + 1) * g;
      quad(st, {ring(j, a0), ring(j, a1), ring(j + 1, a1), ring(j + 1, a0)},
           {vec2(along, v0), vec2(along, v1), vec2(along + seg, v1), vec2(along + seg, v0)},
           {radial(j, na0), radial(j, na1), radial(j + 1, na1), radial(j + 1, na0)});
    }
    along += seg;
  }
  // A fan closes each end, facing out along the path.
  for (int k = 0; k < sides; ++k) {
    const float a0 = (static_cast<float>(k) + 0.5f) * da, a1 = (static_cast<float>(k) + 1.5f) * da;
    tri(st, s[0], ring(0, a0), ring(0, a1), -T[0]);
    tri(st, s[m - 1], ring(m - 1, a0), ring(m - 1, a1), T[m - 1]);
  }
  return done(st);
}

bx::MeshData Shapes::box(vec3 size, float bevel) {
  MeshBuilder st;
  const vec3 h = size * 0.5f;
  // The bevel is held to 0.9 of the smallest half-size so that each face keeps some width; a
  // negative one becomes 0.
  const float b = std::max(0.0f, std::min(bevel, 0.9f * std::min({h.x, h.y, h.z})));
  for (int a = 0; a < 3; ++a) {
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (float s : {1.0f, -1.0f}) {
      auto point = [&](float pa, float pu, float pv) {
        vec3 p(0);
        p[a] = pa;
        p[u] = pu;
        p[v] = pv;
        return p;
      };
      vec3 n(0);
      n[a] = s;
      const float eu = h[u] - b, ev = h[v] - b;
      std::array<vec3, 4> corners;
      std::array<vec2, 4> uvs;
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int c = 0; c < 4; ++c) {
        const float cu = su[c] * eu, cv = sv[c] * ev;
        corners[static_cast<size_t>(c)] = point(s * h[a], cu, cv);
        // The longer side of a face is laid along texture u, so a grain in that direction follows
        // the length.
        uvs[static_cast<size_t>(c)] = size[u] >= size[v] ? vec2(cu, cv) : vec2(cv, cu);
      }
      quad(st, corners, uvs, {n, n, n, n});
      // Only the two edges across u are bevelled here. As u moves on with the axis, the three axes
      // and two signs cover the 12 edges once each.
      for (float s2 : {1.0f, -1.0f}) {
        vec3 along_u(0);
        along_u[u] = s2;
        const vec3 sn = glm::normalize(n + along_u);
        quad(st,
             {point(s * h[a], s2 * eu, ev), point(s * h[a], s2 * eu, -ev), point(s * (h[a] - b), s2 * h[u], -ev),
              point(s * (h[a] - b), s2 * h[u], ev)},
             {vec2(ev, 0), vec2(-ev, 0), vec2(-ev, b), vec2(ev, b)}, {sn, sn, sn, sn});
      }
    }
  }
  for (float gx : {1.0f, -1.0f})
    for (float gy : {1.0f, -1.0f})
      for (float gz : {1.0f, -1.0f}) {
        const vec3 g(gx, gy, gz);
        // Multiplying by the signs mirrors the triangle for half of the corners; `tri` puts the
        // winding right from the normal.
        tri(st, g * vec3(h.x, h.y - b, h.z - b), g * vec3(h.x - b, h.y, h.z - b), g * vec3(h.x - b, h.y - b, h.z),
            g / std::sqrt(3.0f));
      }
  return done(st);
}

bx::MeshData Shapes::star(float outer, float inner, int points, float height, float unit) {
  MeshBuilder st;
  if (points < 1) return done(st);
  const vec3 apex(0, height * unit, 0);
  auto rim = [&](int i) {
    // Even rim points are tips, odd ones notches. Point 2 * points is even again and a full turn
    // on, so the last triangle closes the star. There is no underside.
    const float th = static_cast<float>(i) * bx::PI / static_cast<float>(points) - bx::PI / 2;
    const float rr = (i % 2 == 0 ? outer : inner) * unit;
    return vec3(rr * std::cos(th), 0, rr * std::sin(th));
  };
  for (int i = 0; i < 2 * points; ++i) {
    const vec3 a = rim(i), b = rim(i + 1);
    tri(st, apex, a, b, facing(apex, a, b, vec3(0, 1, 0)));
  }
  return done(st);
}

bx::MeshData Shapes::badge(const std::vector<vec2>& line, float size, float height) {
  MeshBuilder st;
  if (line.size() < 2) return done(st);
  // The raised centre lies a little below the origin, and each edge forms a triangle with it. The
  // outline must be visible from there in straight lines, or the triangles would overlap.
  const vec3 c(0, -0.15f * size, height);
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The modulo joins the last point to the first, so the outline need not repeat it.
    const vec2 p = line[i] * size, q = line[(i + 1) % line.size()] * size;
    const vec3 a(p, 0), b(q, 0);
    tri(st, c, a, b, facing(c, a, b, vec3(0, 0, 1)));
  }
  return done(st);
}

}  // namespace brelvano
