/*
 * Turns server ball orientations into world rotations, and tests or limits cue ball positions
 * against the cushions and the head string. can_place in the header asks inside_cushions first,
 * while clamp_to_table pulls a point to limits slightly tighter than the ones that test accepts.
 */
#include "game/table_geometry.h"

#include <algorithm>

namespace brelvano {

bx::quat TableGeometry::rotation(const std::vector<double>& q) {
  if (q.size() < 4) return bx::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return rotation_of({q[0], q[1], q[2], q[3]});
}

bx::quat TableGeometry::rotation_of(const std::array<double, 4>& q) {
  const bx::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(q[static_cast<size_t>(i)])) return identity;
  // Server z-up to world y-up: (x, y, z) -> (x, z, -y), as for points.
  const double x = q[0], y = q[2], z = -q[1], w = q[3];
  const double len2 = x * x + y * y + z * z + w * w;
  // Squares of huge finite parts can overflow to infinity, so the sum is tested again; lengths up
  // to about 0.707 give the identity.
  if (!std::isfinite(len2) || !(len2 > 0.5)) return identity;
  const double len = std::sqrt(len2);
  return bx::quat(static_cast<float>(w / len), static_cast<float>(x / len), static_cast<float>(y / len),
                  static_cast<float>(z / len));
}

bool TableGeometry::inside_cushions(bx::vec2 p, bool behind_head) {
  if (!(std::abs(p.x) <= HALF_WIDTH - BALL_RADIUS) || !(std::abs(p.y) <= HALF_HEIGHT - BALL_RADIUS))
    return false;
  if (behind_head && p.x > HEAD_STRING_X) return false;
  return true;
}

bx::vec2 TableGeometry::clamp_to_table(bx::vec2 p, bool behind_head) {
  // The 0.001 margin, 1.088 against 1.089, keeps rounding from failing inside_cushions.
  const float lim_x = HALF_WIDTH - BALL_RADIUS - 0.001f;
  const float lim_y = HALF_HEIGHT - BALL_RADIUS - 0.001f;
  const float upper = behind_head ? HEAD_STRING_X - 0.0005f : lim_x;
  // A NaN coordinate would pass through std::clamp; pin it to the centre line instead.
  const float x = std::isfinite(p.x) ? p.x : 0.0f;
  const float y = std::isfinite(p.y) ? p.y : 0.0f;
  return bx::vec2(std::clamp(x, -lim_x, upper), std::clamp(y, -lim_y, lim_y));
}

}  // namespace brelvano
