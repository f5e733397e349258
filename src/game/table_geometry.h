#pragma once
#include <array>
#include <cmath>
#include <vector>

#include "platform/base/math.h"

namespace brelvano {

// The pool table's measures and the map between table units and the 3D world.
// Table frame: origin at the cloth's centre, x along the table (+x toward the rack),
// y across, heights above the cloth. World: (x, height, -y) * SCALE, y up.
class TableGeometry {
 public:
  TableGeometry() = delete;

  static constexpr float SCALE = 10.0f;
  static constexpr float HALF_WIDTH = 1.12f;
  static constexpr float HALF_HEIGHT = 0.56f;
  static constexpr float BALL_RADIUS = 0.031f;
  static constexpr float HEAD_STRING_X = -0.56f;
  static constexpr float CORNER_MOUTH = 0.095f;
  static constexpr float SIDE_MOUTH = 0.07f;
  static constexpr float MAX_POWER = 2.0f;
  static constexpr float SIDE_HOLE = 0.056f;
  static constexpr float CORNER_HOLE = 0.073f;
  // Pocket centres; the index is the pocket number on the wire and everywhere else.
  static constexpr std::array<bx::vec2, 6> POCKETS = {
      bx::vec2(0.0f, 0.61f),     bx::vec2(0.0f, -0.61f),    bx::vec2(1.155f, 0.595f),
      bx::vec2(-1.155f, 0.595f), bx::vec2(1.155f, -0.595f), bx::vec2(-1.155f, -0.595f)};

  static float hole_radius(int index) { return index < 2 ? SIDE_HOLE : CORNER_HOLE; }
  static bx::vec3 to_world(bx::vec2 p, float height = 0.0f) {
    return bx::vec3(p.x, height, -p.y) * SCALE;
  }
  static bx::vec2 from_world(bx::vec3 v) { return bx::vec2(v.x, -v.z) / SCALE; }

  // A ball orientation from the server, [x, y, z, w] in its z-up frame, as a world rotation.
  // Anything short, not finite or near zero length gives the identity.
  static bx::quat rotation(const std::vector<double>& q);
  static bx::quat rotation_of(const std::array<double, 4>& q);

  // Whether the cue ball may be put down at p. `balls` maps ball numbers to records with
  // `pos` (table point) and `pocketed`; the cue ball (0) and pocketed balls never block.
  template <class BallMap>
  static bool can_place(bx::vec2 p, const BallMap& balls, bool behind_head) {
    if (!inside_cushions(p, behind_head)) return false;
    for (const auto& [number, ball] : balls) {
      if (number == 0) continue;
      const auto& b = deref(ball);
      if (b.pocketed) continue;
      if (glm::distance(p, bx::vec2(b.pos)) < 2.02f * BALL_RADIUS) return false;
    }
    return true;
  }

  // The nearest point where the cue ball may stand as far as the cushions and the head
  // string go; other balls are not considered.
  static bx::vec2 clamp_to_table(bx::vec2 p, bool behind_head);

 private:
  static bool inside_cushions(bx::vec2 p, bool behind_head);
  template <class T>
  static const T& deref(const T& v) {
    return v;
  }
  template <class T>
  static const T& deref(T* const& v) {
    return *v;
  }
};

}  // namespace brelvano
