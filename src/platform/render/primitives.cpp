/*
 * Generates vertex grids with normals and UVs and joins them into triangles. The shapes hand their
 * corners to add_facing(), which settles the winding from the normals, so the loops needn't care
 * about corner order but must give normals that point outward. Curved shapes repeat their first
 * column of vertices at the end, because the seam needs both u = 0 and u = 1. Segment counts are
 * raised to the least that encloses a shape.
 */
#include "platform/render/primitives.h"

#include <algorithm>

namespace bx {

// Summing the normals is enough, since only the sign of the dot product matters. For the quad's
// corners 0, 1, 2 the cross product points to +z, like the normals, so the triangle is stored as
// 0, 2, 1. A triangle without area gives 0 and keeps its order.
void Primitives::add_facing(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
  vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
  // Clockwise seen from the front: the corner order's right-hand normal points away.
  if (glm::dot(glm::cross(pb - pa, pc - pa), n) > 0) std::swap(b, c);
  m.add_triangle(a, b, c);
}

MeshData Primitives::box(vec3 size) {
  MeshData m;
  vec3 h = size * 0.5f;
  // Makes 24 vertices, four per face: a corner shared between faces could hold just one normal and
  // would shade as if rounded.
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      vec3 n(0);
      n[axis] = float(sign);
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::uint32_t base = m.vertex_count();
      for (int k = 0; k < 4; ++k) {
        // k walks round the face as (-,-), (+,-), (+,+), (-,+), so the triangles 0 1 2 and 0 2 3
        // meet along a diagonal without overlapping.
        float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
        float sv = (k >= 2) ? 1.0f : -1.0f;
        vec3 p(0);
        p[axis] = h[axis] * sign;
        p[u] = h[u] * su;
        p[v] = h[v] * sv;
        m.add_vertex(p, n, vec2(su * 0.5f + 0.5f, 0.5f - sv * 0.5f));
      }
      add_facing(m, base, base + 1, base + 2);
      add_facing(m, base, base + 2, base + 3);
    }
  }
  return m;
}

MeshData Primitives::sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    float v = float(r) / rings;
    float phi = v * PI;
    // The inclusive bounds give (segments + 1) * (rings + 1) vertices, 33 * 17 = 561 by default.
    for (int s = 0; s <= segments; ++s) {
      float u = float(s) / segments;
      float th = u * TAU;
      vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      m.add_vertex(n * radius, n, vec2(u, v));
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      // At the poles a whole row sits on one point, so one triangle of each cell would have no
      // area. The first ring leaves out a-b-d, the last a-d-c.
      if (r != 0) add_facing(m, a, b, d);
      if (r != rings - 1) add_facing(m, a, d, c);
    }
  }
  return m;
}

MeshData Primitives::cylinder(float top, float bottom, float height, int segments, bool caps) {
  segments = std::max(segments, 3);
  MeshData m;
  float h = height * 0.5f;
  // Tilts the side normals to stand square on the wall. For top 0, bottom 1 and height 2 the slope
  // is 0.5: the wall runs along (-1, 2) and the normal along (1, 0.5), whose dot product is 0. The
  // floor guards against a zero height.
  float slope = (bottom - top) / std::max(height, 1e-6f);
  for (int i = 0; i <= 1; ++i) {
    float y = i == 0 ? h : -h;
    float rad = i == 0 ? top : bottom;
    for (int s = 0; s <= segments; ++s) {
      float u = float(s) / segments;
      float th = u * TAU;
      vec3 n = glm::normalize(vec3(std::cos(th), slope, std::sin(th)));
      m.add_vertex(vec3(std::cos(th) * rad, y, std::sin(th) * rad), n, vec2(u, float(i)));
    }
  }
  const std::uint32_t row = segments + 1;
  for (int s = 0; s < segments; ++s) {
    std::uint32_t a = s, b = s + 1, c = s + row, d = s + row + 1;
    // At a cone's tip a and b coincide, so this triangle is left out; the other one still closes
    // the side.
    if (top > 0) add_facing(m, a, b, d);
    if (bottom > 0) add_facing(m, a, d, c);
  }
  if (caps) {
    for (int i = 0; i <= 1; ++i) {
      float rad = i == 0 ? top : bottom;
      if (rad <= 0) continue;
      float y = i == 0 ? h : -h;
      vec3 n(0, i == 0 ? 1 : -1, 0);
      // Caps need their own rim vertices, since their normals point along y rather than outward.
      // The fan below counts on the rim following directly after the centre c.
      std::uint32_t c = m.add_vertex(vec3(0, y, 0), n, vec2(0.5f));
      for (int s = 0; s <= segments; ++s) {
        float th = float(s) / segments * TAU;
        m.add_vertex(vec3(std::cos(th) * rad, y, std::sin(th) * rad), n,
                     vec2(0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)));
      }
      for (int s = 0; s < segments; ++s) add_facing(m, c, c + 1 + s, c + 2 + s);
    }
  }
  return m;
}

MeshData Primitives::torus(float inner, float outer, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  MeshData m;
  // R is the distance from the y axis to the tube's centre, r the tube's radius: inner 0.5 and
  // outer 1 give 0.75 and 0.25. Swapping inner and outer gives the same shape.
  float R = (inner + outer) * 0.5f, r = std::abs(outer - inner) * 0.5f;
  for (int i = 0; i <= segments; ++i) {
    float u = float(i) / segments;
    float th = u * TAU;
    vec3 dir(std::cos(th), 0, std::sin(th));
    for (int j = 0; j <= sides; ++j) {
      float v = float(j) / sides;
      float ph = v * TAU;
      vec3 n = dir * std::cos(ph) + vec3(0, std::sin(ph), 0);
      m.add_vertex(dir * R + n * r, n, vec2(u, v));
    }
  }
  const int row = sides + 1;
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < sides; ++j) {
      std::uint32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      add_facing(m, a, b, d);
      add_facing(m, a, d, c);
    }
  }
  return m;
}

MeshData Primitives::plane(vec2 size, int subdivisions) {
  // Subdivisions count the extra cuts per side: 0 gives one cell of two triangles, 3 gives 4x4
  // cells with 25 vertices and 32 triangles.
  int n = std::max(subdivisions, 0) + 1;
  MeshData m;
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      vec2 uv(float(x) / n, float(z) / n);
      m.add_vertex(vec3((uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y), vec3(0, 1, 0), uv);
    }
  }
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      add_facing(m, a, b, d);
      add_facing(m, a, d, c);
    }
  }
  return m;
}

MeshData Primitives::quad(vec2 size) {
  MeshData m;
  vec2 h = size * 0.5f;
  // v runs downward, so the lower corners have v = 1 and UV (0, 0) is the top left.
  m.add_vertex(vec3(-h.x, -h.y, 0), vec3(0, 0, 1), vec2(0, 1));
  m.add_vertex(vec3(h.x, -h.y, 0), vec3(0, 0, 1), vec2(1, 1));
  m.add_vertex(vec3(h.x, h.y, 0), vec3(0, 0, 1), vec2(1, 0));
  m.add_vertex(vec3(-h.x, h.y, 0), vec3(0, 0, 1), vec2(0, 0));
  add_facing(m, 0, 1, 2);
  add_facing(m, 0, 2, 3);
  return m;
}

}  // namespace bx
