/*
 * Derives a light's world direction from its node transform, and its kind name from its type.
 */
#include "platform/render/light.h"

namespace bx {

vec3 Light::direction() const {
  mat4 g = global_transform();
  // Normalised because scale in the transform stretches the axis.
  return glm::normalize(-vec3(g[2]));
}

std::string_view Light::kind() const {
  switch (_type) {
    case Type::DIRECTIONAL: return "DirectionalLight";
    case Type::OMNI: return "OmniLight";
    default: return "SpotLight";
  }
}

}  // namespace bx
