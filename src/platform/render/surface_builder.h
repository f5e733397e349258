#pragma once
#include <memory>

#include "platform/render/mesh_data.h"

namespace bx {

class Mesh;

// Accumulates a triangle list vertex by vertex: set the normal, UV and colour, then add the
// vertex; every three vertices make a triangle in the order given. index() merges vertices equal
// in everything into one; commit() gives the mesh data (or uploads it).
class SurfaceBuilder {
 public:
  void set_normal(vec3 n) { _normal = n; }
  void set_uv(vec2 uv) { _uv = uv; }
  void set_color(vec4 linear_rgba) { _color = linear_rgba; _has_color = true; }
  void add_vertex(vec3 p);
  std::uint32_t vertex_count() const { return _data.vertex_count(); }

  void index();
  MeshData commit();
  std::shared_ptr<Mesh> commit_mesh();

 private:
  MeshData _data;
  vec3 _normal{0, 1, 0};
  vec2 _uv{0};
  vec4 _color{1};
  bool _has_color = false;
};

}  // namespace bx
