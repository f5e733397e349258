#pragma once
#include <array>
#include <utility>
#include <vector>

#include "game/mesh_builder.h"
#include "platform/base/math.h"
#include "platform/render/mesh_data.h"

namespace brelvano {

// Mesh builders every procedural model is assembled from. Each builder returns a new
// mesh; segment counts are arguments (nothing here reads the quality level) and nothing
// is cached. Front faces wind clockwise seen from the side their normals point to.
// Degenerate input (repeated points, zero-length segments) never yields NaN vertices.
class Shapes {
 public:
  Shapes() = delete;

  using Profile = std::vector<bx::vec2>;
  using Slope = std::pair<bx::vec2, bx::vec2>;  // normal at a segment's start, at its end

  // A three-pointed crown outline for `badge`; closes from the last point to the first.
  static const std::array<bx::vec2, 7> CROWN;

  // Two triangles facing along the given normals.
  static void quad(MeshBuilder& st, const std::array<bx::vec3, 4>& p, const std::array<bx::vec2, 4>& uv,
                   const std::array<bx::vec3, 4>& normals);
  // One triangle facing along n, UVs projected as (x + z, y).
  static void tri(MeshBuilder& st, bx::vec3 a, bx::vec3 b, bx::vec3 c, bx::vec3 n);
  static bx::MeshData done(MeshBuilder& st) { return st.commit(); }

  // Profile of (radius, height) points turned about y; (points - 1) * sides quads.
  static bx::MeshData lathe(const Profile& profile, int sides, float unit, bool flat = false, int flutes = 0,
                            float depth = 0.0f);
  // Per profile segment, its start and end normals in the (radius, height) plane;
  // neighbours blend where their flat normals' dot product exceeds `sharp`.
  static std::vector<Slope> slopes(const Profile& profile, float sharp = 0.8f);
  // Swept tube through a Catmull-Rom path, capped at both ends.
  static bx::MeshData tube(const std::vector<bx::vec3>& points, const std::vector<float>& radii, int sides,
                           int smooth_steps = 4, bool flat = false);
  // Box centred on the origin with flat 45-degree chamfers on every edge.
  static bx::MeshData box(bx::vec3 size, float bevel = 0.05f);
  // Low open pyramid with `points` tips, apex up, first tip on -z.
  static bx::MeshData star(float outer, float inner, int points, float height, float unit);
  // Low pyramid over a closed outline in the z = 0 plane, apex toward +z.
  static bx::MeshData badge(const std::vector<bx::vec2>& line, float size, float height);
};

}  // namespace brelvano
