/*
 * Turns a camera node's world placement and lens settings into matrices, and maps points between
 * world and screen. view() inverts eye_transform(), and project(), is_behind() and ray() all start
 * from view(), computed anew on each call.
 */
#include "platform/render/camera.h"

namespace bx {

Camera::Camera(std::string name) : Node3D(std::move(name)) {}

mat4 Camera::eye_transform() const {
  mat4 g = global_transform();
  // Without scale: a scaled parent must not squash the view.
  mat4 m(1.0f);
  m[0] = vec4(glm::normalize(vec3(g[0])), 0);
  m[1] = vec4(glm::normalize(vec3(g[1])), 0);
  m[2] = vec4(glm::normalize(vec3(g[2])), 0);
  m[3] = g[3] + m[0] * _offset.x + m[1] * _offset.y;
  return m;
}

mat4 Camera::view() const { return glm::inverse(eye_transform()); }

mat4 Camera::projection(float aspect) const {
  // Half the height of the near plane: 70 degrees with a near distance of 0.05 gives 0.05 *
  // tan(35), about 0.035.
  float t = _near * std::tan(glm::radians(_fov) * 0.5f);
  float r = t * aspect;
  vec2 shift = _frustum_offset * vec2(r, t);
  return glm::frustum(-r + shift.x, r + shift.x, -t + shift.y, t + shift.y, _near, _far);
}

vec3 Camera::project(vec3 world, ivec2 size) const {
  float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
  vec4 v = view() * vec4(world, 1.0f);
  vec4 c = projection(aspect) * v;
  // A point in the camera's own plane has w near 0 and no finite screen position, so the divide is
  // skipped.
  if (std::abs(c.w) < 1e-9f) return vec3(0, 0, -v.z);
  vec3 ndc = vec3(c) / c.w;
  return vec3((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, -v.z);
}

bool Camera::is_behind(vec3 world) const { return (view() * vec4(world, 1.0f)).z > -_near; }

Camera::Ray Camera::ray(vec2 screen, ivec2 size) const {
  float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
  mat4 inv = glm::inverse(projection(aspect) * view());
  vec2 ndc(screen.x / std::max(size.x, 1) * 2.0f - 1.0f, 1.0f - screen.y / std::max(size.y, 1) * 2.0f);
  vec4 a = inv * vec4(ndc, -1.0f, 1.0f);
  vec4 b = inv * vec4(ndc, 1.0f, 1.0f);
  // NDC z of -1 is the near plane, so the ray starts there and not at the eye.
  vec3 pa = vec3(a) / a.w, pb = vec3(b) / b.w;
  return {pa, glm::normalize(pb - pa)};
}

}  // namespace bx
