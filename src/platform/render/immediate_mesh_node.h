#pragma once
#include <memory>

#include "platform/base/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"

namespace bx {

// A triangle list built in code and rebuilt as often as wanted (every frame for effects):
// begin(), then set_color/set_uv/set_normal before each add_vertex, then end().
// Colours are sRGB with alpha and reach the surface as v_color (linear).
class ImmediateMeshNode : public Node3D {
 public:
  explicit ImmediateMeshNode(std::shared_ptr<Material> material = nullptr);

  void begin();
  void set_color(Color c) { _color = c.to_linear(); _color.a = c.a; }
  void set_uv(vec2 uv) { _uv = uv; }
  void set_normal(vec3 n) { _normal = n; }
  void add_vertex(vec3 p);
  void end();
  // Removes the drawing.
  void clear();

  const std::shared_ptr<Material>& material() const { return _material; }
  void set_material(std::shared_ptr<Material> m) { _material = std::move(m); }
  bool cast_shadow() const { return _cast_shadow; }
  void set_cast_shadow(bool on) { _cast_shadow = on; }
  // The last finished drawing.
  const MeshData& data() const { return _done; }
  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }

  std::string_view kind() const override { return "ImmediateMeshNode"; }
  void gather(DrawList& list, const mat4& world, const GatherContext& ctx) override;

 private:
  std::shared_ptr<Material> _material;
  bool _cast_shadow = false;
  MeshData _building, _done;
  bool _dirty = false;
  Color _color{1, 1, 1, 1};
  vec2 _uv{0};
  vec3 _normal{0, 1, 0};
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace bx
