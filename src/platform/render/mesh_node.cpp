#include "platform/render/mesh_node.h"

#include <algorithm>
#include <cmath>

#include "platform/render/primitives.h"

namespace bx {

MeshNode::MeshNode(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {}

Material* MeshNode::material() const {
  if (_material) return _material.get();
  return _mesh ? _mesh->material().get() : nullptr;
}

void MeshNode::gather(DrawList& list, const mat4& world, const GatherContext& ctx) {
  if (!_mesh || _mesh->index_count() == 0) return;
  // The longest axis keeps the radius large enough under uneven scale: scales of 1, 2 and 3
  // multiply it by 3.
  const float s = std::max({glm::length(vec3(world[0])), glm::length(vec3(world[1])), glm::length(vec3(world[2]))});
  const float radius = _mesh->bounds().radius() * s;
  const Mesh* mesh = _mesh.get();
  if (!_lods.empty()) {
    const float pixels = ctx.width_on_screen(vec3(world * vec4(_mesh->bounds().center(), 1.0f)), radius);
    for (const Lod& lod : _lods) {
      // Tried in list order, so a high limit placed first would hide the lower ones after it. When
      // none fits, the full mesh stays.
      if (lod.mesh && lod.mesh->index_count() > 0 && pixels <= lod.max_pixels) {
        mesh = lod.mesh.get();
        break;
      }
    }
  }
  DrawItem& it = list.add(*mesh, material(), world, _cast_shadow, this);
  it.radius = radius;
}

std::vector<MeshNode::Lod> sphere_stand_ins(float radius, int segments) {
  // A width on screen is judged by the bounding box, whose diagonal is the root of 3 times
  // the sphere's width.
  static constexpr int SEGMENTS[] = {12, 16, 24, 32, 44};
  const float box = std::sqrt(3.0f);
  std::vector<MeshNode::Lod> lods;
  for (int s : SEGMENTS) {
    // With segments = 32 this yields 12, 16 and 24; the first has a limit of 1.5 * 12 * 1.732,
    // about 31.2 pixels.
    if (s >= segments) break;
    lods.push_back({1.5f * static_cast<float>(s) * box, Mesh::make(Primitives::sphere(radius, s, s / 2))});
  }
  return lods;
}

}  // namespace bx
