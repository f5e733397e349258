/*
 * Turns a stream of vertices into triangles and can then merge duplicates. Call index() after the
 * last vertex, because triangles are closed by counting vertices in threes and merging changes
 * that count. The normal, UV and colour set last carry over past a commit.
 */
#include "platform/render/surface_builder.h"

#include <cstring>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace bx {

void SurfaceBuilder::add_vertex(vec3 p) {
  std::uint32_t i = _has_color ? _data.add_vertex(p, _normal, _uv, _color) : _data.add_vertex(p, _normal, _uv);
  // Vertex 5 closes triangle 3, 4, 5; one or two left over at the end form none.
  if ((i + 1) % 3 == 0) _data.add_triangle(i - 2, i - 1, i);
}

void SurfaceBuilder::index() {
  // Compared bit for bit with no tolerance, hence the zero signs evened out below.
  struct Key {
    float f[12];
    bool operator==(const Key& o) const { return std::memcmp(f, o.f, sizeof(f)) == 0; }
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      size_t h = 1469598103934665603ull;
      const auto* b = reinterpret_cast<const unsigned char*>(k.f);
      for (size_t i = 0; i < sizeof(k.f); ++i) h = (h ^ b[i]) * 1099511628211ull;
      return h;
    }
  };
  std::unordered_map<Key, std::uint32_t, Hash> seen;
  MeshData out;
  const bool colors = !_data.colors.empty();
  std::vector<std::uint32_t> remap(_data.vertex_count());
  for (std::uint32_t i = 0; i < _data.vertex_count(); ++i) {
    Key k{};
    vec3 p = _data.positions[i], n = _data.normals[i];
    vec2 uv = _data.uvs[i];
    vec4 c = colors ? _data.colors[i] : vec4(1);
    float v[12] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.x, c.y, c.z, c.w};
    for (float& x : v)
      if (x == 0.0f) x = 0.0f;  // -0 and +0 are the same vertex
    std::memcpy(k.f, v, sizeof(v));
    auto it = seen.find(k);
    if (it != seen.end()) {
      remap[i] = it->second;
      continue;
    }
    std::uint32_t j = colors ? out.add_vertex(p, n, uv, c) : out.add_vertex(p, n, uv);
    seen.emplace(k, j);
    remap[i] = j;
  }
  // Triangles keep their order: corners A B C A C D become 0 1 2 0 2 3 over four vertices.
  for (std::uint32_t idx : _data.indices) out.indices.push_back(remap[idx]);
  _data = std::move(out);
}

MeshData SurfaceBuilder::commit() {
  MeshData d = std::move(_data);
  _data = MeshData{};
  return d;
}

std::shared_ptr<Mesh> SurfaceBuilder::commit_mesh() { return Mesh::make(commit()); }

}  // namespace bx
