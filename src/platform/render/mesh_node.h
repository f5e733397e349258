#pragma once
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"

namespace bx {

// Draws one mesh with the node's material override, else the mesh's own material.
class MeshNode : public Node3D {
 public:
  explicit MeshNode(std::shared_ptr<Mesh> mesh = nullptr, std::shared_ptr<Material> material = nullptr);

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void set_mesh(std::shared_ptr<Mesh> m) { _mesh = std::move(m); }
  const std::shared_ptr<Material>& material_override() const { return _material; }
  void set_material_override(std::shared_ptr<Material> m) { _material = std::move(m); }
  // The material it draws with (override, else the mesh's), or nullptr.
  Material* material() const;
  bool cast_shadow() const { return _cast_shadow; }
  void set_cast_shadow(bool on) { _cast_shadow = on; }
  // Coarser stand-ins of the mesh for when it is small in the picture: the first whose
  // `max_pixels` reaches the mesh's width on screen is drawn in its place. A mesh cut finer
  // than the pixels it covers costs the rasteriser a shading pass per sliver of a pixel,
  // and looks no rounder. Give them in rising `max_pixels`, each of the mesh's own size.
  struct Lod {
    float max_pixels = 0;
    std::shared_ptr<Mesh> mesh;
  };
  void set_lods(std::vector<Lod> lods) { _lods = std::move(lods); }
  const std::vector<Lod>& lods() const { return _lods; }

  std::string_view kind() const override { return "MeshNode"; }
  void gather(DrawList& list, const mat4& world, const GatherContext& ctx) override;

 private:
  std::shared_ptr<Mesh> _mesh;
  std::shared_ptr<Material> _material;
  bool _cast_shadow = true;
  std::vector<Lod> _lods;
};

// Stand-ins for a sphere of that radius cut in `segments` around (rings half as many): coarser
// spheres, each for a picture up to 1.5 pixels wide per segment, where its outline strays from
// the circle by under a quarter of a pixel; none as fine as `segments`.
std::vector<MeshNode::Lod> sphere_stand_ins(float radius, int segments);

}  // namespace bx
