#pragma once
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_stats.h"
#include "platform/render/surface_shader.h"

namespace bx {

class Light;
class Material;
class Node;
class ShaderProgram;

// A light as the frame sees it.
struct FrameLight {
  Light* light = nullptr;
  mat4 world{1.0f};
  int shadow_slot = -1;
};

// What every surface program of a frame reads: lights, shadows, ambient, sky, fog, time.
struct FrameUniforms {
  int light_count = 0;
  int shadowed_count = 0;  // the first lights, those with a shadow slot
  vec4 light_position[8]{};
  vec4 light_direction[8]{};
  vec4 light_color[8]{};
  vec4 light_params[8]{};
  mat4 shadow_matrix[8]{};
  vec4 shadow_rect[8]{};
  vec4 shadow_params[8]{};
  int shadow_taps = 9;  // 9: a 3x3 filter, 4: 2x2
  unsigned shadow_texture = 0;
  vec3 ambient{0.2f};
  float ambient_energy = 1;
  bool sky_on = false;
  unsigned sky_cube = 0;
  float sky_lod = 0;
  vec3 sky_irradiance[9]{};
  vec4 fog{0};
  bool fog_on = false;
  float time = 0;
};

struct ViewSetup {
  mat4 view{1.0f};
  mat4 projection{1.0f};
  mat4 view_proj{1.0f};
  vec3 camera_pos{0};
  // Where items marked `occluded` are hidden: target pixels (GL's origin, bottom left) from
  // x, y up to z, w, within a target of `target` pixels; empty unless z > x and w > y.
  glm::ivec4 hole{0};
  glm::ivec2 target{0};
};

// Gathers a scene's draws and lights, and draws lists of items with their materials.
// It keeps nothing between calls: what each program holds is noted on the program, and
// what a list binds (textures, blend and depth states) is known only while it draws, so
// passes in between need not tell it anything.
class SceneRenderer {
 public:
  static void gather(Node* root, const GatherContext& ctx, DrawList& list, std::vector<FrameLight>& lights);
  // Draws the items in the order given. The pass picks each material's program.
  static void draw(const std::vector<const DrawItem*>& items, SurfaceShader::Pass pass, const ViewSetup& view,
                   const FrameUniforms& frame, RenderStats& stats);
  // For a pass-wide draw of one program (the sky): uses it and uploads the frame's and
  // view's values and the material's inputs, whatever it held. The caller may then set
  // uniforms of its own; the program counts as holding nothing known afterwards.
  static void apply_pass(ShaderProgram& program, const ViewSetup& view, const FrameUniforms& frame,
                         SurfaceShader& shader, const Material& material);
  // Whether a sphere lies at least partly inside the view.
  static bool visible(const mat4& view_proj, vec3 center, float radius);
  static Material& default_material();
};

}  // namespace bx
