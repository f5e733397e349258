/*
 * Gives GLM's vector, matrix and quaternion types short aliases and adds float circle constants
 * and a rectangle stored as corner plus size.
 */
#pragma once
// The one math library of the code base: GLM, with these short names.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace bx {
using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using ivec2 = glm::ivec2;
using mat3 = glm::mat3;
using mat4 = glm::mat4;
using quat = glm::quat;

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float TAU = 2.0f * PI;

struct Rect2 {
  vec2 pos{0, 0};
  vec2 size{0, 0};
  float left() const { return pos.x; }
  float top() const { return pos.y; }
  float right() const { return pos.x + size.x; }
  float bottom() const { return pos.y + size.y; }
  vec2 center() const { return pos + size * 0.5f; }
  // Left and top edges are inside, right and bottom outside: with x 0 and width 10, 0 is in and 10
  // is not.
  bool contains(vec2 p) const { return p.x >= pos.x && p.y >= pos.y && p.x < right() && p.y < bottom(); }
  bool operator==(const Rect2&) const = default;
};
}  // namespace bx
