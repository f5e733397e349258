#pragma once
#include "platform/render/node3d.h"

namespace bx {

// A perspective camera looking down its -z axis. The field of view is vertical.
// `offset` shifts the view along the camera's own right and up axes (world units) without
// turning it; `frustum_offset` shifts the lens (a fraction of the view's half size), so the
// centre of projection moves off the picture's centre.
class Camera : public Node3D {
 public:
  explicit Camera(std::string name = {});

  float fov() const { return _fov; }  // degrees
  void set_fov(float degrees) { _fov = degrees; }
  float near_plane() const { return _near; }
  float far_plane() const { return _far; }
  void set_near(float n) { _near = n; }
  void set_far(float f) { _far = f; }
  vec2 offset() const { return _offset; }
  void set_offset(vec2 o) { _offset = o; }
  void set_h_offset(float h) { _offset.x = h; }
  vec2 frustum_offset() const { return _frustum_offset; }
  void set_frustum_offset(vec2 o) { _frustum_offset = o; }
  // The camera a viewport takes when none is given to it: the last made current in its scene.
  bool current() const { return _current; }
  void set_current(bool on) { _current = on; }

  // Far depth-of-field: beyond `far_distance` the picture blurs, fully after `far_transition`
  // more; `amount` sets the blur's reach, about amount x picture height / 12 pixels.
  struct DepthOfField {
    bool far_enabled = false;
    float far_distance = 10.0f;
    float far_transition = 5.0f;
    float amount = 0.1f;
  };
  DepthOfField& dof() { return _dof; }
  const DepthOfField& dof() const { return _dof; }

  // The camera's placement in the world with the offset applied.
  mat4 eye_transform() const;
  mat4 view() const;
  mat4 projection(float aspect) const;

  // Screen point (pixels, y down) of a world point in a view of `size`; z is the view depth.
  vec3 project(vec3 world, ivec2 size) const;
  bool is_behind(vec3 world) const;
  struct Ray {
    vec3 origin;
    vec3 direction;
  };
  Ray ray(vec2 screen, ivec2 size) const;

  std::string_view kind() const override { return "Camera"; }

 private:
  float _fov = 70.0f;
  float _near = 0.05f;
  float _far = 4000.0f;
  vec2 _offset{0, 0};
  vec2 _frustum_offset{0, 0};
  bool _current = false;
  DepthOfField _dof;
};

}  // namespace bx
