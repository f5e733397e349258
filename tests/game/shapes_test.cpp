#include "game/shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mesh_checks.h"

using brelvano::MeshBuilder;
using brelvano::Shapes;
using bx::vec2;
using bx::vec3;

namespace {
const Shapes::Profile VASE = {{0.05f, 0.3f}, {0.08f, 0.2f}, {0.06f, 0.1f}, {0.09f, 0.0f}};

// Every vertex at the given position, for checks by place.
std::vector<std::size_t> at(const bx::MeshData& m, vec3 p, float tol = 1e-5f) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < m.positions.size(); ++i)
    if (glm::distance(m.positions[i], p) < tol) out.push_back(i);
  return out;
}

void expect_sound(const bx::MeshData& m) {
  EXPECT_TRUE(meshcheck::all_finite(m));
  EXPECT_EQ(meshcheck::wrong_windings(m), 0);
}
}  // namespace

TEST(Shapes, QuadAndTriFaceTheirNormals) {
  const std::array<vec3, 4> square = {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 0, 1), vec3(0, 0, 1)};
  const std::array<vec2, 4> uv = {vec2(0), vec2(1, 0), vec2(1), vec2(0, 1)};
  for (vec3 n : {vec3(0, 1, 0), vec3(0, -1, 0)}) {
    MeshBuilder st;
    Shapes::quad(st, square, uv, {n, n, n, n});
    Shapes::tri(st, vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 0, 1), n);
    const bx::MeshData m = Shapes::done(st);
    EXPECT_EQ(m.triangle_count(), 3u);
    EXPECT_EQ(meshcheck::wrong_windings(m), 0) << n.y;
  }
  // Shared corners are merged into one vertex each.
  MeshBuilder st;
  const vec3 up(0, 1, 0);
  Shapes::quad(st, square, uv, {up, up, up, up});
  EXPECT_EQ(Shapes::done(st).vertex_count(), 4u);
  // A triangle's UVs are the planar (x + z, y) of its corners.
  MeshBuilder t;
  Shapes::tri(t, vec3(1, 2, 3), vec3(2, 2, 3), vec3(1, 3, 3), vec3(0, 0, 1));
  const bx::MeshData tm = Shapes::done(t);
  EXPECT_EQ(tm.uvs[0], vec2(4, 2));
}

TEST(Shapes, SlopesBlendGentleBendsOnly) {
  auto bend = [](float degrees) {
    const float a = glm::radians(degrees);
    return Shapes::Profile{{0, 0}, {0, 1}, {std::sin(a), 1 + std::cos(a)}};
  };
  struct Case {
    float degrees, sharp;
    bool blended;
  };
  for (Case c : {Case{30, 0.8f, true}, Case{45, 0.8f, false}, Case{30, 0.4f, true}, Case{45, 0.4f, true}}) {
    SCOPED_TRACE(testing::Message() << c.degrees << " deg, sharp " << c.sharp);
    const auto s = Shapes::slopes(bend(c.degrees), c.sharp);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(glm::distance(s[0].second, s[1].first) < 1e-6f, c.blended);
    EXPECT_NEAR(glm::length(s[0].second), 1.0f, 1e-6f);
    // The open ends never blend.
    EXPECT_EQ(s[0].first, vec2(-1, 0));
  }
  // A profile that closes on itself keeps its first start and last end unblended.
  const auto loop = Shapes::slopes({{1, 0}, {1, 1}, {1.01f, 0.5f}, {1, 0}});
  EXPECT_EQ(loop.front().first, vec2(-1, 0));
}

TEST(Shapes, LatheCountsNormalsAndUvs) {
  struct Case {
    int sides;
    bool flat;
    int flutes;
    float depth;
  };
  for (Case c : {Case{28, false, 0, 0}, Case{6, true, 0, 0}, Case{48, false, 12, 0.12f}, Case{3, true, 0, 0}}) {
    SCOPED_TRACE(c.sides);
    const bx::MeshData m = Shapes::lathe(VASE, c.sides, 10.0f, c.flat, c.flutes, c.depth);
    EXPECT_EQ(m.triangle_count(), 2u * (VASE.size() - 1) * static_cast<unsigned>(c.sides));
    expect_sound(m);
    // Normals face away from the axis on a vase drawn top to bottom.
    for (std::size_t i = 0; i < m.vertex_count(); ++i) {
      const vec3 p = m.positions[i], n = m.normals[i];
      EXPECT_GT(n.x * p.x + n.z * p.z, 0.0f);
    }
  }
  // The same profile drawn upward gives the same outward normals.
  Shapes::Profile up(VASE.rbegin(), VASE.rend());
  const bx::MeshData m = Shapes::lathe(up, 16, 1.0f);
  expect_sound(m);
  for (std::size_t i = 0; i < m.vertex_count(); ++i)
    EXPECT_GT(m.normals[i].x * m.positions[i].x + m.normals[i].z * m.positions[i].z, 0.0f);
}

TEST(Shapes, LatheFacesAlongFlatRuns) {
  // Outward at one height faces up; inward faces down.
  for (auto [profile, want] : {std::pair{Shapes::Profile{{0, 0}, {1, 0}}, 1.0f},
                               std::pair{Shapes::Profile{{1, 0}, {0, 0}}, -1.0f}}) {
    const bx::MeshData m = Shapes::lathe(profile, 8, 1.0f);
    expect_sound(m);
    for (const vec3& n : m.normals) EXPECT_NEAR(n.y, want, 1e-6f);
  }
}

TEST(Shapes, LatheUvsAreLengths) {
  const float unit = 10.0f;
  const bx::MeshData m = Shapes::lathe(VASE, 40, unit);
  // Along the profile, u grows by the true length; around, v by the arc at the larger radius.
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const auto a = m.indices[t + e], b = m.indices[t + (e + 1) % 3];
      const vec2 du = m.uvs[b] - m.uvs[a];
      if (std::abs(du.y) < 1e-6f && std::abs(du.x) > 1e-6f) {
        EXPECT_NEAR(std::abs(du.x), glm::distance(m.positions[a], m.positions[b]), 1e-4f);
      }
    }
  const float max_v = [&] {
    float v = 0;
    for (auto uv : m.uvs) v = std::max(v, uv.y);
    return v;
  }();
  EXPECT_NEAR(max_v, bx::TAU * 0.09f * unit, 1e-4f);  // the widest segment's girth
}

TEST(Shapes, FlatLatheOfFourSidesHasCornersOnTheAxes) {
  const bx::MeshData m = Shapes::lathe({{1, 1}, {1, 0}}, 4, 1.0f, true);
  for (vec3 c : {vec3(1, 0, 0), vec3(0, 0, 1), vec3(-1, 0, 0), vec3(0, 0, -1)}) EXPECT_FALSE(at(m, c).empty());
  EXPECT_EQ(m.triangle_count(), 8u);
  // Flat facets: the normal halfway between two corners.
  for (const vec3& n : m.normals) EXPECT_NEAR(std::abs(n.x), std::sqrt(0.5f), 1e-5f);
}

TEST(Shapes, FlutesCarveGroovesAtTheirPhase) {
  const bx::MeshData m = Shapes::lathe({{1, 1}, {1, 0}}, 48, 1.0f, false, 12, 0.2f);
  // Deepest at angle 0, full radius halfway between two grooves.
  EXPECT_FALSE(at(m, vec3(0.8f, 0, 0)).empty());
  const float mid = bx::TAU / 24.0f;
  EXPECT_FALSE(at(m, vec3(std::cos(mid), 0, std::sin(mid))).empty());
}

TEST(Shapes, DegenerateInputsGiveNoNaN) {
  // Repeated points, zero sizes, grooves down to the axis, paths that turn back on themselves.
  const Shapes::Profile repeated = {{0.1f, 0.2f}, {0.1f, 0.2f}, {0.2f, 0.1f}, {0.2f, 0.1f}, {0, 0}};
  const bx::MeshData meshes[] = {
      Shapes::lathe(repeated, 12, 10.0f),
      Shapes::lathe({{0, 0}, {0, 0}}, 12, 10.0f),
      Shapes::lathe({{1, 0}, {1, 1}}, 48, 1.0f, false, 12, 1.0f),
      Shapes::lathe({{1, 0}, {1, 1}}, 2, 1.0f, true),
      Shapes::tube({vec3(0), vec3(0), vec3(1, 0, 0), vec3(1, 0, 0)}, {0.1f, 0.1f, 0.1f, 0.1f}, 6),
      Shapes::tube({vec3(0), vec3(0)}, {0.1f, 0.1f}, 6),
      Shapes::tube({vec3(0), vec3(0, 1, 0), vec3(1, 1, 0)}, {0.1f}, 4, 1),  // fewer radii than points
      Shapes::tube({vec3(0), vec3(1, 0, 0), vec3(0, 0, 0)}, {0.1f, 0.1f, 0.1f}, 5, 3),
      Shapes::tube({vec3(0), vec3(0, 0, 1), vec3(1, 0, 1)}, {0.1f, 0.1f, 0.1f}, 4, 1),  // turns onto its side vector
      Shapes::box(vec3(0), 0.05f),
      Shapes::star(0.02f, 0.0f, 5, 0.0f, 10.0f),
      Shapes::badge({vec2(0), vec2(0), vec2(0)}, 1.0f, 0.0f),
  };
  for (std::size_t i = 0; i < std::size(meshes); ++i) EXPECT_TRUE(meshcheck::all_finite(meshes[i])) << i;
  // Where a surface is left, it still faces its normals.
  EXPECT_EQ(meshcheck::wrong_windings(meshes[0]), 0);
  EXPECT_EQ(meshcheck::wrong_windings(meshes[8]), 0);
  EXPECT_TRUE(Shapes::lathe({{1, 0}}, 8, 1.0f).empty());
  EXPECT_TRUE(Shapes::tube({vec3(0)}, {1}, 8).empty());
}

TEST(Shapes, TubeCountsAndFrames) {
  const std::vector<vec3> path = {vec3(0, 0, 0), vec3(1, 0.2f, 0), vec3(2, 0, 0.5f), vec3(3, 0.5f, 0.5f)};
  const std::vector<float> radii = {0.2f, 0.15f, 0.1f, 0.12f};
  for (auto [steps, flat] : {std::pair{4, false}, std::pair{1, true}, std::pair{3, false}}) {
    SCOPED_TRACE(steps);
    const bx::MeshData m = Shapes::tube(path, radii, 8, steps, flat);
    EXPECT_EQ(m.triangle_count(), 2u * 3 * static_cast<unsigned>(steps) * 8 + 2 * 8);
    expect_sound(m);
    EXPECT_EQ(meshcheck::open_edges(m), 0);  // caps close the tube
  }
}

TEST(Shapes, TubePassesThroughItsPointsAndSquaresItsFaces) {
  // A straight horizontal tube of 4 sides has faces, not corners, along its side vector.
  const bx::MeshData sq = Shapes::tube({vec3(0), vec3(2, 0, 0)}, {1, 1}, 4, 1, true);
  // Side vector: T x up = (1,0,0) x (0,1,0) = +z; a face normal looks along it.
  bool faces_side = false;
  for (const vec3& n : sq.normals) faces_side |= glm::distance(n, vec3(0, 0, 1)) < 1e-5f;
  EXPECT_TRUE(faces_side);
  // A vertical tube takes -z as the reference: its first side vector is up x -z = -x... flat face along it.
  const bx::MeshData v = Shapes::tube({vec3(0), vec3(0, 2, 0)}, {1, 1}, 4, 1, true);
  bool faces_x = false;
  for (const vec3& n : v.normals) faces_x |= glm::distance(n, vec3(-1, 0, 0)) < 1e-5f;
  EXPECT_TRUE(faces_x);
  expect_sound(v);

  // Smoothed or not, the path goes through every control point: the cap centres and the
  // ring centres there sit on them.
  const std::vector<vec3> path = {vec3(0, 0, 0), vec3(1, 1, 0), vec3(2, 0, 1)};
  for (int steps : {1, 4}) {
    const bx::MeshData m = Shapes::tube(path, {0.1f, 0.1f, 0.1f}, 6, steps);
    EXPECT_FALSE(at(m, path.front()).empty());
    EXPECT_FALSE(at(m, path.back()).empty());
    // Around the middle point, ring vertices stand one radius away.
    int ring = 0;
    for (const vec3& p : m.positions) ring += std::abs(glm::distance(p, path[1]) - 0.1f) < 1e-4f;
    EXPECT_GE(ring, 6) << steps;
  }
  // UVs along the tube are the path length.
  const bx::MeshData straight = Shapes::tube({vec3(0), vec3(3, 0, 0), vec3(5, 0, 0)}, {0.5f, 0.5f, 0.5f}, 6, 1);
  float max_u = 0;
  for (std::size_t i = 0; i < straight.vertex_count(); ++i)
    if (std::abs(straight.normals[i].x) < 1e-6f) max_u = std::max(max_u, straight.uvs[i].x);  // not the caps
  EXPECT_NEAR(max_u, 5.0f, 1e-5f);
}

TEST(Shapes, BoxIsClosedWithChamfers) {
  for (auto [size, bevel] : {std::pair{vec3(2, 1, 0.5f), 0.05f}, std::pair{vec3(1, 1, 1), 0.0f},
                             std::pair{vec3(4, 0.2f, 3), 0.5f}}) {
    const bx::MeshData m = Shapes::box(size, bevel);
    EXPECT_EQ(m.triangle_count(), 44u);
    expect_sound(m);
    if (bevel > 0) {
      EXPECT_EQ(meshcheck::open_edges(m), 0);
    }
    for (const vec3& p : m.positions)
      for (int a = 0; a < 3; ++a) EXPECT_LE(std::abs(p[a]), size[a] / 2 + 1e-6f);
  }
  // A bevel wider than 0.9 of the smallest half size is held there.
  const bx::MeshData thin = Shapes::box(vec3(2, 0.2f, 2), 5.0f);
  EXPECT_FALSE(at(thin, vec3(1, 0.1f - 0.09f, 1 - 0.09f)).empty());
  // Face UVs are the face's own coordinates, its longer side along U.
  const bx::MeshData m = Shapes::box(vec3(4, 1, 2), 0.1f);
  for (std::size_t i = 0; i < m.vertex_count(); ++i) {
    if (glm::distance(m.normals[i], vec3(0, 1, 0)) > 1e-6f) continue;  // the top face: u = z?, v = x
    const vec3 p = m.positions[i];
    EXPECT_NEAR(std::abs(m.uvs[i].x), std::abs(p.x), 1e-6f);
    EXPECT_NEAR(std::abs(m.uvs[i].y), std::abs(p.z), 1e-6f);
  }
}

TEST(Shapes, StarAndBadge) {
  const bx::MeshData s = Shapes::star(0.014f, 0.006f, 5, 0.003f, 10.0f);
  EXPECT_EQ(s.triangle_count(), 10u);
  expect_sound(s);
  EXPECT_FALSE(at(s, vec3(0, 0, -0.14f)).empty());  // first tip on -z
  for (const vec3& n : s.normals) EXPECT_GT(n.y, 0.0f);
  const bx::MeshData lozenge = Shapes::star(1, 0.3f, 2, 0.1f, 1);
  EXPECT_FALSE(at(lozenge, vec3(0, 0, 1)).empty());

  const std::vector<vec2> crown(Shapes::CROWN.begin(), Shapes::CROWN.end());
  const bx::MeshData b = Shapes::badge(crown, 0.38f, 0.14f);
  EXPECT_EQ(b.triangle_count(), 7u);
  expect_sound(b);
  EXPECT_FALSE(at(b, vec3(0, -0.15f * 0.38f, 0.14f)).empty());
  for (const vec3& n : b.normals) EXPECT_GT(n.z, 0.0f);
}
