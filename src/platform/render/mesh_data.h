#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace bx {

// A triangle list on the CPU: every vertex has a position, a normal and one UV pair,
// optionally a colour (linear RGBA). Front faces wind clockwise seen from the front.
struct MeshData {
  std::vector<vec3> positions;
  std::vector<vec3> normals;
  std::vector<vec2> uvs;
  std::vector<vec4> colors;  // empty, or one per vertex
  std::vector<std::uint32_t> indices;

  std::uint32_t vertex_count() const { return static_cast<std::uint32_t>(positions.size()); }
  std::size_t triangle_count() const { return indices.size() / 3; }
  bool empty() const { return indices.empty(); }

  std::uint32_t add_vertex(vec3 p, vec3 n, vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    if (!colors.empty()) colors.emplace_back(1, 1, 1, 1);
    return vertex_count() - 1;
  }
  std::uint32_t add_vertex(vec3 p, vec3 n, vec2 uv, vec4 color) {
    if (colors.size() < positions.size()) colors.resize(positions.size(), vec4(1, 1, 1, 1));
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(color);
    return vertex_count() - 1;
  }
  void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // Appends another mesh moved by a transform (normals by its inverse transpose).
  void append(const MeshData& other, const mat4& xf = mat4(1.0f)) {
    const std::uint32_t base = vertex_count();
    const mat3 nx = glm::transpose(glm::inverse(mat3(xf)));
    const bool with_colors = !colors.empty() || !other.colors.empty();
    if (with_colors && colors.size() < positions.size()) colors.resize(positions.size(), vec4(1, 1, 1, 1));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
      positions.push_back(vec3(xf * vec4(other.positions[i], 1.0f)));
      vec3 n = nx * other.normals[i];
      float len = glm::length(n);
      normals.push_back(len > 0 ? n / len : n);
      uvs.push_back(other.uvs[i]);
      if (with_colors) colors.push_back(other.colors.empty() ? vec4(1, 1, 1, 1) : other.colors[i]);
    }
    for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
  }
};

}  // namespace bx
