#pragma once
#include <cstdint>
#include <memory>

#include "platform/base/math.h"
#include "platform/render/scene_renderer.h"

namespace bx {

class Material;

// Draws a sky surface program: captured into a mipmapped cube map (ambient light from its
// smallest levels, reflections by roughness), and drawn as a background behind the scene.
class SkyProbe {
 public:
  SkyProbe();
  ~SkyProbe();
  SkyProbe(const SkyProbe&) = delete;
  SkyProbe& operator=(const SkyProbe&) = delete;

  // Captures again when the material, its values or the size changed. Returns draw calls made.
  int update(Material& sky, int size, float time);
  unsigned cube() const { return _cube; }
  float max_lod() const { return _max_lod; }
  // The sky's light on a surface facing each way, as nine spherical-harmonic terms
  // (already convolved with the cosine lobe and divided by pi: albedo * sum gives the diffuse).
  const vec3* irradiance() const { return _sh; }
  // Draws the sky over the bound target where the depth buffer is still clear.
  void draw_background(Material& sky, const ViewSetup& view, const FrameUniforms& frame, float fog_affect);

 private:
  unsigned _cube = 0;
  unsigned _fbo = 0;
  std::uint32_t _epoch = 0;
  int _size = 0;
  float _max_lod = 0;
  std::uint64_t _material = 0, _version = 0;
  const void* _shader = nullptr;
  std::int64_t _bytes = 0;
  vec3 _sh[9]{};
  void project_irradiance();
};

}  // namespace bx
