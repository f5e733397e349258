#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/framebuffer.h"
#include "platform/render/render_stats.h"
#include "platform/render/scene_renderer.h"

namespace bx {

// One depth texture holding the shadow maps of a frame's lights. The first quadrant holds one
// map at half the atlas size; the second and third quadrants hold smaller ones (a quarter of the
// atlas each side). A directional or spot light takes one slot, an omni light six (one per face).
class ShadowAtlas {
 public:
  static constexpr int SLOTS = 8;

  // size 0 turns shadows off; bits 16 or 32 (anything else counts as 32).
  void configure(int size, int bits);
  int size() const { return _size; }
  int bits() const { return _bits; }
  const Framebuffer* target() const { return _fb.get(); }
  // The atlas rectangle of a slot, in pixels (x, y, w, h).
  glm::ivec4 slot_rect(int slot) const;

  // Draws the shadow-casting items for every light that casts shadows (as far as slots last)
  // and fills the frame's shadow values. `slice` holds the 8 corners of the part of the camera's
  // view that directional shadows cover. When no light, caster or light view changed since the
  // last frame, the maps drawn then are kept.
  // Frames whose maps were drawn, and frames that kept the last ones (for checks).
  int drawn_frames = 0, kept_frames = 0;

  void render(std::vector<FrameLight>& lights, const std::vector<DrawItem>& items, const std::array<vec3, 8>& slice,
              FrameUniforms& frame, RenderStats& stats);

 private:
  int _size = 0;
  int _bits = 32;
  std::unique_ptr<Framebuffer> _fb;
  std::uint64_t _drawn = 0;  // what the maps hold: a digest of the lights' views and casters
};

}  // namespace bx
