/*
 * Collects vertices into a working list that end() publishes as the finished drawing; gather()
 * uploads it only when dirty, so several rebuilds between two gathers cost one upload.
 */
#include "platform/render/immediate_mesh_node.h"

namespace bx {

ImmediateMeshNode::ImmediateMeshNode(std::shared_ptr<Material> material) : _material(std::move(material)) {}

void ImmediateMeshNode::begin() {
  _building = MeshData{};
  _color = Color(1, 1, 1, 1);
  _uv = vec2(0);
  _normal = vec3(0, 1, 0);
}

// Index 5 completes the triangle 3, 4, 5; one or two vertices left over at the end stay unindexed
// and undrawn.
void ImmediateMeshNode::add_vertex(vec3 p) {
  std::uint32_t i = _building.add_vertex(p, _normal, _uv, vec4(_color.r, _color.g, _color.b, _color.a));
  // Every three vertices make a triangle, in the order given.
  if ((i + 1) % 3 == 0) _building.add_triangle(i - 2, i - 1, i);
}

void ImmediateMeshNode::end() {
  _done = std::move(_building);
  _building = MeshData{};
  _dirty = true;
}

void ImmediateMeshNode::clear() {
  _done = MeshData{};
  _dirty = true;
}

void ImmediateMeshNode::gather(DrawList& list, const mat4& world, const GatherContext&) {
  if (_dirty) {
    if (!_mesh) _mesh = Mesh::make(_done, true);
    else _mesh->update(_done);
    _dirty = false;
  }
  // After clear() the mesh has no indices, so nothing is listed.
  if (!_mesh || _mesh->index_count() == 0) return;
  list.add(*_mesh, _material.get(), world, _cast_shadow, this);
}

}  // namespace bx
