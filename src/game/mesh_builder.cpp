/*
 * Gathers loose triangle corners and, on commit, turns them into an indexed mesh in which equal
 * corners share one vertex. A quad added as six corners with four distinct ones comes out as four
 * vertices and six indices.
 */
#include "game/mesh_builder.h"

#include <cstring>
#include <unordered_map>

namespace brelvano {
namespace {
// Compared and hashed as raw bytes, so the floats must go through canon first: -0 and +0 are equal
// numbers with different bytes.
struct Key {
  float v[8];
  bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::size_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(k.v);
    for (std::size_t i = 0; i < sizeof k.v; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
  }
};
float canon(float f) { return f == 0.0f ? 0.0f : f; }  // -0 and +0 are one vertex
}  // namespace

void MeshBuilder::add(bx::vec3 position, bx::vec3 normal, bx::vec2 uv) {
  _raw.positions.push_back(position);
  _raw.normals.push_back(normal);
  _raw.uvs.push_back(uv);
}

bx::MeshData MeshBuilder::commit() const {
  bx::MeshData out;
  const std::size_t n = _raw.positions.size();
  out.indices.reserve(n);
  std::unordered_map<Key, std::uint32_t, KeyHash> seen;
  seen.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const bx::vec3& p = _raw.positions[i];
    const bx::vec3& nn = _raw.normals[i];
    const bx::vec2& t = _raw.uvs[i];
    Key k{{canon(p.x), canon(p.y), canon(p.z), canon(nn.x), canon(nn.y), canon(nn.z), canon(t.x), canon(t.y)}};
    // The count is read before add_vertex runs, so it is the index the new vertex is about to get.
    auto [it, fresh] = seen.try_emplace(k, out.vertex_count());
    if (fresh) out.add_vertex(p, nn, t);
    out.indices.push_back(it->second);
  }
  return out;
}

}  // namespace brelvano
