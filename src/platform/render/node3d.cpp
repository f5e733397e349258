/*
 * Builds local matrices from position, rotation and scale, and walks up the parent chain for
 * answers in world terms. World setters run that walk, undo the parent frame and store a local
 * value. No matrix is cached, so moving an ancestor shows up in the next query.
 */
#include "platform/render/node3d.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

namespace bx {

Node3D::Node3D(std::string name) : Node(std::move(name)) {}

void Node3D::set_rotation_euler(vec3 r) {
  quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
  quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
  quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
  _rotation = qz * qy * qx;
}

mat4 Node3D::transform() const {
  mat4 m = glm::mat4_cast(_rotation);
  // Scaling the rotation's columns gives T * R * S: scale acts first, along the node's own axes.
  m[0] *= _scale.x;
  m[1] *= _scale.y;
  m[2] *= _scale.z;
  m[3] = vec4(_position, 1.0f);
  return m;
}

void Node3D::set_transform(const mat4& m) {
  vec3 skew;
  vec4 persp;
  glm::decompose(m, _scale, _rotation, _position, skew, persp);
}

mat4 parent_frame(const Node* node) {
  mat4 m(1.0f);
  for (const Node* p = node ? node->parent() : nullptr; p; p = p->parent()) {
    // Ancestors multiply on the left: parent P under G gives P, then G * P.
    if (auto* n3 = dynamic_cast<const Node3D*>(p)) m = n3->transform() * m;
  }
  return m;
}

mat4 Node3D::global_transform() const { return parent_frame(this) * transform(); }

void Node3D::set_global_position(vec3 p) {
  mat4 inv = glm::inverse(parent_frame(this));
  _position = vec3(inv * vec4(p, 1.0f));
}

void Node3D::look_at(vec3 target, vec3 up) {
  vec3 from = global_position();
  vec3 f = target - from;
  if (glm::length(f) < 1e-6f) return;
  f = glm::normalize(f);
  // An up parallel to f leaves lookAt no sideways axis. Looking straight down, f.y is -1, so up
  // becomes -z.
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.999f) up = std::abs(f.y) < 0.9f ? vec3(0, 1, 0) : vec3(0, 0, -1);
  // World rotation whose -z is f.
  mat4 view = glm::lookAt(from, target, up);
  quat world = glm::quat_cast(glm::inverse(mat3(view)));
  mat4 pf = parent_frame(this);
  vec3 ps, pt, skew;
  quat pr;
  vec4 persp;
  glm::decompose(pf, ps, pr, pt, skew, persp);
  _rotation = glm::normalize(glm::inverse(pr) * world);
}

bool Node3D::visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (auto* n3 = dynamic_cast<const Node3D*>(n); n3 && !n3->visible()) return false;
  }
  return true;
}

}  // namespace bx
