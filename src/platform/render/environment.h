#pragma once
#include <memory>

#include "platform/base/color.h"

namespace bx {

class Material;

// How a viewport fills its background, lights what no light reaches, and finishes the picture.
struct Environment {
  enum class Background { COLOR, SKY, CLEAR };  // CLEAR: transparent
  enum class ToneMap { LINEAR, AGX };
  enum class GlowBlend { ADD, SCREEN };

  Background background = Background::COLOR;
  Color background_color{0.05f, 0.05f, 0.06f, 1};

  // Without a sky, ambient light is this colour times the energy; with one, the sky's light.
  Color ambient_color{0.2f, 0.2f, 0.22f, 1};
  float ambient_energy = 1.0f;
  // A sky surface program (see shaders/include/surface.glsl); it lights and reflects on
  // materials whether or not it is the background. Captured at `sky_size` per cube face.
  std::shared_ptr<Material> sky;
  int sky_size = 64;

  ToneMap tonemap = ToneMap::LINEAR;
  float exposure = 1.0f;

  bool fog = false;
  Color fog_color{0.5f, 0.6f, 0.7f, 1};
  float fog_density = 0.01f;   // 1 - exp(-density * distance)
  float fog_sky_affect = 1.0f;  // how much fog covers a sky background

  bool glow = false;
  float glow_intensity = 0.8f;
  float glow_bloom = 0.0f;       // fraction of the whole picture that glows too
  float glow_threshold = 1.0f;   // HDR brightness above which pixels glow
  int glow_levels = 4;           // blur levels, each half the size of the one before
  int glow_downsample = 2;       // the first level's size: the picture's over 2 or over 4 (cheaper, coarser)
  GlowBlend glow_blend = GlowBlend::SCREEN;
};

}  // namespace bx
