#pragma once
#include "platform/render/mesh_data.h"

namespace bx {

// Primitive meshes centred on the origin, y up, UVs running 0..1 over each surface, front
// faces clockwise seen from outside.
class Primitives {
 public:
  static MeshData box(vec3 size);
  static MeshData sphere(float radius, int segments = 32, int rings = 16);
  // Along y from -height/2 to +height/2; a top radius of 0 gives a cone.
  static MeshData cylinder(float top_radius, float bottom_radius, float height, int segments = 32, bool caps = true);
  // Lying flat about the y axis, its tube between `inner` and `outer` radius.
  static MeshData torus(float inner, float outer, int segments = 48, int sides = 12);
  // In the xz plane facing +y.
  static MeshData plane(vec2 size, int subdivisions = 0);
  // In the xy plane facing +z.
  static MeshData quad(vec2 size);

  // Adds a triangle turned so that its front faces the way its vertices' normals point.
  static void add_facing(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

}  // namespace bx
