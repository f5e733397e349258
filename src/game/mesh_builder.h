#pragma once
#include <memory>

#include "platform/base/math.h"
#include "platform/render/mesh_data.h"

namespace brelvano {

// Accumulates triangle-list vertices (position, normal, UV) for one surface; `commit`
// shares vertices equal in all three through the index list.
class MeshBuilder {
 public:
  void add(bx::vec3 position, bx::vec3 normal, bx::vec2 uv);
  std::size_t vertex_count() const { return _raw.positions.size(); }
  bx::MeshData commit() const;

 private:
  bx::MeshData _raw;
};

}  // namespace brelvano
