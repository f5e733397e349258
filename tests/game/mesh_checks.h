#pragma once
// Geometry checks shared by the mesh tests of this suite.
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/mesh_data.h"

namespace meshcheck {

inline bool all_finite(const bx::MeshData& m) {
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    const auto& p = m.positions[i];
    const auto& n = m.normals[i];
    const auto& t = m.uvs[i];
    for (float f : {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y})
      if (!std::isfinite(f)) return false;
  }
  return true;
}

// Triangles whose clockwise front disagrees with their vertex normals (degenerate ones skipped).
inline int wrong_windings(const bx::MeshData& m, float min_area = 1e-10f) {
  int bad = 0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    const bx::vec3 f = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::length(f) < min_area) continue;
    const bx::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(f, n) >= 0) ++bad;
  }
  return bad;
}

// Edges (by rounded position) not used by exactly two triangles in opposite directions.
inline int open_edges(const bx::MeshData& m) {
  auto key = [&](std::uint32_t i) {
    const auto& p = m.positions[i];
    auto r = [](float f) { return std::lround(f * 1e5f); };
    return std::make_tuple(r(p.x), r(p.y), r(p.z));
  };
  using K = std::tuple<long, long, long>;
  std::map<std::pair<K, K>, int> directed;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      K a = key(m.indices[t + e]), b = key(m.indices[t + (e + 1) % 3]);
      if (a == b) continue;
      directed[{a, b}]++;
    }
  }
  int open = 0;
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (count != 1 || back == directed.end() || back->second != 1) ++open;
  }
  return open;
}

}  // namespace meshcheck
