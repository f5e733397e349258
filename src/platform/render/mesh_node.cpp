#include "platform/render/mesh_node.h"

#include <algorithm>

namespace bx {

MeshNode::MeshNode(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {}

Material* MeshNode::material() const {
  if (_material) return _material.get();
  return _mesh ? _mesh->material().get() : nullptr;
}

void MeshNode::gather(DrawList& list, const mat4& world, const GatherContext&) {
  if (!_mesh || _mesh->index_count() == 0) return;
  DrawItem& it = list.add(*_mesh, material(), world, _cast_shadow, this);
  float s = std::max({glm::length(vec3(world[0])), glm::length(vec3(world[1])), glm::length(vec3(world[2]))});
  it.radius = _mesh->bounds().radius() * s;
}

}  // namespace bx
