#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace bx {

class Material;
class Mesh;
class Node3D;

// One draw the scene asks for: a mesh (or an instanced vertex array) with a material.
struct DrawItem {
  const Mesh* mesh = nullptr;
  unsigned vao = 0;         // an instanced vertex array, else the mesh's own
  int instances = 0;        // 0: not instanced
  Material* material = nullptr;
  mat4 model{1.0f};
  bool cast_shadow = true;
  float sort_depth = 0;     // filled by the renderer
  vec3 center{0};           // world centre, for sorting and culling
  float radius = -1;        // world bounding radius, < 0 when unknown (never culled)
  const Node3D* node = nullptr;
  bool occluded = false;    // filled by the renderer: drawn only around the view's `hole`
  // Instanced draws: changes whenever their instance data may have changed (0: never does).
  std::uint64_t revision = 0;
};

// What a gathering node may know of the view: billboards face the camera.
struct GatherContext {
  mat4 camera_world{1.0f};
  vec3 camera_pos{0};
  double time = 0;
  // Picture pixels that one world unit spans at distance 1 from the camera; 0 when unknown.
  float pixel_scale = 0;

  // The width in picture pixels of a sphere of bounds at `centre`; unbounded when the radius or
  // the scale is not known, or when the camera is within the sphere.
  float width_on_screen(vec3 centre, float radius) const {
    const float distance = glm::length(centre - camera_pos);
    if (radius < 0 || pixel_scale <= 0 || distance <= radius) return 1e30f;
    return 2.0f * radius * pixel_scale / distance;
  }
};

// The draws of one frame, gathered from the visible nodes.
struct DrawList {
  std::vector<DrawItem> items;
  int objects = 0;  // visible drawable nodes

  // One node's draw of `mesh` at `world`, centred on the mesh's bounds and of unknown
  // radius; the caller may set the radius once it knows the scale.
  DrawItem& add(const Mesh& mesh, Material* material, const mat4& world, bool cast_shadow, const Node3D* node);
};

}  // namespace bx
