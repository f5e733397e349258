#pragma once
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/base/math.h"
#include "platform/render/gpu_buffer.h"
#include "platform/render/mesh_data.h"

namespace bx {

class Material;

struct Aabb {
  vec3 min{0, 0, 0};
  vec3 max{0, 0, 0};
  vec3 center() const { return (min + max) * 0.5f; }
  float radius() const { return glm::length(max - min) * 0.5f; }
  // The box around this one's eight corners moved by `m`.
  Aabb transformed(const mat4& m) const {
    Aabb out{vec3(INFINITY), vec3(-INFINITY)};
    for (int k = 0; k < 8; ++k) {
      const vec3 c((k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z);
      const vec3 w(m * vec4(c, 1.0f));
      out.min = glm::min(out.min, w);
      out.max = glm::max(out.max, w);
    }
    return out;
  }
  // The box around both.
  Aabb merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// Indexed triangles on the GPU, uploaded from MeshData (position, normal, uv, optional colour).
// A mesh may carry its own material, used where a node gives none.
class Mesh {
 public:
  explicit Mesh(const MeshData& data, bool dynamic = false);
  static std::shared_ptr<Mesh> make(const MeshData& data, bool dynamic = false) {
    return std::make_shared<Mesh>(data, dynamic);
  }
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Replaces the contents (meshes rebuilt every frame are made `dynamic`).
  void update(const MeshData& data);

  std::size_t triangle_count() const { return _index_count / 3; }
  std::uint32_t vertex_count() const { return _vertex_count; }
  bool has_colors() const { return _has_colors; }
  const Aabb& bounds() const { return _bounds; }
  // A hash of the uploaded data (equal data, equal hash), for scene dumps.
  std::uint64_t content_hash() const { return _hash; }
  static std::uint64_t hash(const MeshData& data);

  const std::shared_ptr<Material>& material() const { return _material; }
  void set_material(std::shared_ptr<Material> m) { _material = std::move(m); }

  // Binds the mesh's vertex array; with `instances`, a vertex array that also reads per-instance
  // transforms (4 columns) and colours from that buffer (20 floats per instance).
  void bind() const;
  unsigned make_instanced_vao(const GpuBuffer& instances) const;
  std::uint32_t index_count() const { return _index_count; }

 private:
  void setup_attributes() const;
  GpuBuffer _vertices;
  GpuBuffer _indices;
  unsigned _vao = 0;
  std::uint32_t _epoch = 0;
  std::uint32_t _index_count = 0;
  std::uint32_t _vertex_count = 0;
  bool _has_colors = false;
  Aabb _bounds;
  std::uint64_t _hash = 0;
  std::shared_ptr<Material> _material;
};

}  // namespace bx
