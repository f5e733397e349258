#pragma once
#include <memory>
#include <optional>

#include "platform/base/math.h"
#include "platform/render/environment.h"
#include "platform/render/framebuffer.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/render/render_stats.h"

namespace bx {

class Camera;
class Node;
class PostProcess;
class ShadowAtlas;
class SkyProbe;

// Renders a 3D scene off-screen at its own size into a texture: shadows into the atlas, the
// scene into an HDR target (multisampled when asked, at `render_scale` of the size), then
// glow, depth of field and tone mapping into the picture. Every setting can change between frames.
class Viewport {
 public:
  explicit Viewport(ivec2 size = {640, 360});
  ~Viewport();
  Viewport(const Viewport&) = delete;
  Viewport& operator=(const Viewport&) = delete;

  ivec2 size() const { return _size; }
  void set_size(ivec2 size);
  // The scene's root (not owned); its Node3D subtree is drawn.
  void set_scene(Node* root) { _scene = root; }
  Node* scene() const { return _scene; }
  // The camera to draw with; without one, the scene's camera marked current, else the first found.
  void set_camera(Camera* camera) { _camera = camera; }
  Camera* camera() const;
  Environment& environment() { return _env; }
  const Environment& environment() const { return _env; }

  // 0, 2 or 4 samples (other values round down to those; capped by the driver).
  void set_msaa(int samples);
  int msaa() const { return _msaa; }
  // The 3D part is drawn at this fraction of the size (0.25 .. 1) and scaled up smoothly.
  void set_render_scale(float scale);
  float render_scale() const { return _scale; }
  ivec2 render_size() const;
  // Transparent: the background stays clear (alpha 0) whatever the environment says.
  void set_transparent_background(bool on) { _transparent = on; }
  bool transparent_background() const { return _transparent; }
  // Lays the opaque scene's depth first, so each covered pixel is shaded once: worth it when
  // costly surfaces overlap (a room's floor under a table), a waste on a light scene. Only draws
  // wide on screen go into it; small ones hide little and would pay for their vertices twice.
  void set_depth_prepass(bool on) { _prepass = on; }
  bool depth_prepass() const { return _prepass; }
  // An opaque world box, or a flat sheet (a table's cloth), that hides whatever lies wholly below
  // its bottom where it covers the picture: such draws leave out a rectangle inside the box's
  // outline. Multisampled, the rasteriser shades every covered sample however deep, so a floor
  // under a table would otherwise be shaded in full. Seen from above, the box's top must be
  // opaque throughout; none by default.
  void set_occluder(std::optional<Aabb> box) { _occluder = box; }
  const std::optional<Aabb>& occluder() const { return _occluder; }
  // Atlas side in pixels (0: no shadows) and depth bits (16 or 32).
  void set_shadow_atlas(int size, int bits = 32);
  int shadow_atlas_size() const;
  int shadow_atlas_bits() const;
  // Depth comparisons per shadowed point: 9 (a 3x3 filter, the softest edge) or 4 (2x2,
  // cheaper, a little harder); other values round to those.
  void set_shadow_taps(int taps) { _shadow_taps = taps >= 9 ? 9 : 4; }
  int shadow_taps() const { return _shadow_taps; }
  const ShadowAtlas& shadow_atlas() const { return *_atlas; }

  // Draws a frame. `time` is what programs read as u_time (the loop's clock when negative).
  void render(double time = -1);
  // The finished picture (RGBA8, sRGB colours, row 0 at the bottom as GL keeps it).
  const std::shared_ptr<Texture>& texture() const;
  const Framebuffer& target() const { return *_out; }
  // The picture read back, row 0 at the top.
  Image read_pixels() const;
  const RenderStats& stats() const { return _stats; }

 private:
  void ensure_targets(bool read_depth);
  ivec2 _size;
  Node* _scene = nullptr;
  Camera* _camera = nullptr;
  Environment _env;
  int _msaa = 0;
  float _scale = 1.0f;
  bool _transparent = false;
  bool _prepass = false;
  std::optional<Aabb> _occluder;
  int _shadow_taps = 9;
  std::unique_ptr<Framebuffer> _out, _hdr, _hdr_resolved;
  std::unique_ptr<ShadowAtlas> _atlas;
  std::unique_ptr<SkyProbe> _sky;
  std::unique_ptr<PostProcess> _post;
  RenderStats _stats;
};

}  // namespace bx
