#pragma once
#include <memory>
#include <vector>

#include "platform/base/color.h"
#include "platform/render/gpu_buffer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"

namespace bx {

// Many copies of one mesh, each with its own transform (relative to the node) and colour,
// drawn in a single instanced call. Instance colours are sRGB and multiply the vertex colour.
class MultiMeshNode : public Node3D {
 public:
  explicit MultiMeshNode(std::shared_ptr<Mesh> mesh = nullptr, std::shared_ptr<Material> material = nullptr);
  ~MultiMeshNode() override;

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void set_mesh(std::shared_ptr<Mesh> m);
  const std::shared_ptr<Material>& material_override() const { return _material; }
  void set_material_override(std::shared_ptr<Material> m) { _material = std::move(m); }
  Material* material() const;
  bool cast_shadow() const { return _cast_shadow; }
  void set_cast_shadow(bool on) { _cast_shadow = on; }

  int instance_count() const { return static_cast<int>(_transforms.size()); }
  void set_instance_count(int n);  // new instances: identity, white
  void set_instance_transform(int i, const mat4& m);
  mat4 instance_transform(int i) const;
  void set_instance_color(int i, Color c);
  Color instance_color(int i) const;
  // How many of the instances are drawn (-1: all).
  void set_visible_instance_count(int n) { _visible_count = n; }

  std::string_view kind() const override { return "MultiMeshNode"; }
  void gather(DrawList& list, const mat4& world, const GatherContext& ctx) override;

 private:
  void sync();
  std::shared_ptr<Mesh> _mesh;
  std::shared_ptr<Material> _material;
  bool _cast_shadow = true;
  std::vector<mat4> _transforms;
  std::vector<Color> _colors;
  int _visible_count = -1;
  bool _dirty = true;
  std::uint64_t _revision = 0;
  std::unique_ptr<GpuBuffer> _buffer;
  unsigned _vao = 0;
  std::uint32_t _vao_epoch = 0;
  const Mesh* _vao_mesh = nullptr;
  Aabb _local_bounds;
};

}  // namespace bx
