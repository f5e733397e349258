#pragma once
#include "platform/base/color.h"
#include "platform/render/node3d.h"

namespace bx {

// A light of the lighting core. Colour is sRGB; `energy` scales it; `specular` scales its
// highlight. Directional and spot lights shine along their -z axis.
class Light : public Node3D {
 public:
  enum class Type { DIRECTIONAL, OMNI, SPOT };

  Type type() const { return _type; }
  Color color() const { return _color; }
  void set_color(Color c) { _color = c; }
  float energy() const { return _energy; }
  void set_energy(float e) { _energy = e; }
  float specular() const { return _specular; }
  void set_specular(float s) { _specular = s; }

  // Shadows are drawn into the viewport's atlas. Bias is in world units along the light;
  // blur widens the PCF footprint (1 = one texel).
  bool shadow() const { return _shadow; }
  void set_shadow(bool on) { _shadow = on; }
  float shadow_bias() const { return _shadow_bias; }
  void set_shadow_bias(float b) { _shadow_bias = b; }
  float shadow_blur() const { return _shadow_blur; }
  void set_shadow_blur(float b) { _shadow_blur = b; }

  // Omni and spot: light reaches `range`; the falloff is (1 - d / range) ^ attenuation.
  float range() const { return _range; }
  void set_range(float r) { _range = r; }
  float attenuation() const { return _attenuation; }
  void set_attenuation(float a) { _attenuation = a; }

  vec3 direction() const;  // world, the way the light travels

  std::string_view kind() const override;

 protected:
  explicit Light(Type t, std::string name) : Node3D(std::move(name)), _type(t) {}

 private:
  Type _type;
  Color _color{1, 1, 1, 1};
  float _energy = 1.0f;
  float _specular = 0.5f;
  bool _shadow = false;
  float _shadow_bias = 0.03f;
  float _shadow_blur = 1.0f;
  float _range = 5.0f;
  float _attenuation = 1.0f;
};

class DirectionalLight : public Light {
 public:
  explicit DirectionalLight(std::string name = {}) : Light(Type::DIRECTIONAL, std::move(name)) {}
  // The shadow covers the view out to this distance from the camera.
  float shadow_max_distance() const { return _max_distance; }
  void set_shadow_max_distance(float d) { _max_distance = d; }

 private:
  float _max_distance = 100.0f;
};

class OmniLight : public Light {
 public:
  explicit OmniLight(std::string name = {}) : Light(Type::OMNI, std::move(name)) {}
};

// The cone's half angle is `angle` (degrees); across it the light falls off as t ^ angle_attenuation,
// t running from 0 at the rim to 1 on the axis.
class SpotLight : public Light {
 public:
  explicit SpotLight(std::string name = {}) : Light(Type::SPOT, std::move(name)) {}
  float angle() const { return _angle; }
  void set_angle(float degrees) { _angle = degrees; }
  float angle_attenuation() const { return _angle_attenuation; }
  void set_angle_attenuation(float a) { _angle_attenuation = a; }

 private:
  float _angle = 45.0f;
  float _angle_attenuation = 1.0f;
};

}  // namespace bx
