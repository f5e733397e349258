#pragma once
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/base/node.h"
#include "platform/render/draw_list.h"

namespace bx {

// A node placed in 3D: position, rotation and scale relative to the nearest Node3D above it
// (plain nodes in between pass their parent's frame through), and a visibility switch that
// hides the whole subtree.
class Node3D : public Node {
 public:
  explicit Node3D(std::string name = {});

  vec3 position() const { return _position; }
  void set_position(vec3 p) { _position = p; }
  quat rotation() const { return _rotation; }
  void set_rotation(quat q) { _rotation = q; }
  // Radians, turned about x first, then y, then z (the parent's fixed axes).
  void set_rotation_euler(vec3 radians);
  vec3 scale() const { return _scale; }
  void set_scale(vec3 s) { _scale = s; }
  void set_scale(float s) { _scale = vec3(s); }

  mat4 transform() const;  // local
  void set_transform(const mat4& m);
  mat4 global_transform() const;
  void set_global_position(vec3 p);
  vec3 global_position() const { return vec3(global_transform()[3]); }
  // Turns the node so its -z axis points at `target` (world), with `up` as the up hint.
  void look_at(vec3 target, vec3 up = vec3(0, 1, 0));

  bool visible() const { return _visible; }
  void set_visible(bool v) { _visible = v; }
  // Visible and every Node3D above it visible.
  bool visible_in_tree() const;

  // What kind of node this is, for scene dumps.
  virtual std::string_view kind() const { return "Node3D"; }
  // Adds this node's draws (not its children's) for a frame; `world` is its global transform.
  virtual void gather(DrawList& /*list*/, const mat4& /*world*/, const GatherContext& /*ctx*/) {}

 private:
  vec3 _position{0, 0, 0};
  quat _rotation{1, 0, 0, 0};
  vec3 _scale{1, 1, 1};
  bool _visible = true;
};

// The Node3D frame a node's children live in (identity at the root).
mat4 parent_frame(const Node* node);

}  // namespace bx
