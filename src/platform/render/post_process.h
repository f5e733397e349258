#pragma once
#include <memory>
#include <vector>

#include "platform/render/environment.h"
#include "platform/render/framebuffer.h"

namespace bx {

class ShaderProgram;

// Turns the HDR scene into the finished picture: glow (bright pass, blurred levels), far
// depth-of-field (a blurred copy mixed in by distance), exposure, tone mapping, sRGB.
class PostProcess {
 public:
  struct Settings {
    const Environment* env = nullptr;
    bool dof = false;
    float near = 0.05f, far = 100.0f;
    float dof_distance = 10.0f, dof_transition = 5.0f, dof_amount = 0.1f;
  };
  PostProcess();
  ~PostProcess();

  // `scene` and `depth` at the 3D size; the picture goes into `out` (any size, scaled smoothly).
  // Returns the draw calls it made.
  int run(const Texture& scene, const Texture* depth, const Settings& s, const Framebuffer& out);

  // Draws a texture over the bound target's whole viewport.
  static void copy(const Texture& source, bool blend = false);

 private:
  // Glow reads colour only; the far blur keeps its weights in alpha.
  Framebuffer& target(std::vector<std::unique_ptr<Framebuffer>>& list, size_t i, ivec2 size, bool alpha);
  std::vector<std::unique_ptr<Framebuffer>> _glow, _glow_tmp, _dof;
};

}  // namespace bx
