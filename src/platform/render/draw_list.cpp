/*
 * Fills one draw item from a mesh and its placement, appends it and counts the object. The
 * returned reference lasts only until `items` next grows.
 */
#include "platform/render/draw_list.h"

#include "platform/render/mesh.h"

namespace bx {

DrawItem& DrawList::add(const Mesh& mesh, Material* material, const mat4& world, bool cast_shadow,
                        const Node3D* node) {
  DrawItem it;
  it.mesh = &mesh;
  it.material = material;
  it.model = world;
  it.cast_shadow = cast_shadow;
  it.center = vec3(world * vec4(mesh.bounds().center(), 1.0f));
  it.node = node;
  items.push_back(it);
  ++objects;
  return items.back();
}

}  // namespace bx
