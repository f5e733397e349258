/*
 * Runs the full-screen passes that take the HDR scene to the output framebuffer. Glow builds a
 * chain of shrinking blurred levels and adds them back into the first; depth of field blurs a
 * half-size copy; a last pass combines both with the scene. Work targets are kept between frames
 * and remade when their size changes, while shader programs live in a cache tied to the GL
 * context. Passes share GL state, so blending is switched on just around the additive steps and
 * off again after them.
 */
#include "platform/render/post_process.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/base/resources.h"
#include "platform/render/gl.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/shader_program.h"

namespace bx {
namespace {

std::string text(const char* rel) {
  std::string t;
  read_resource(rel, t);
  return t;
}

// Builds a program on first use and keeps it until the context changes, when the old GL names lose
// their meaning. A failed build is cached as null too, so its error is printed once per context
// rather than every frame, and the caller gets null.
ShaderProgram* program(const char* fragment) {
  static std::unordered_map<std::string, std::unique_ptr<ShaderProgram>> programs;
  static std::uint32_t epoch = 0;
  if (epoch != gl_epoch()) {
    programs.clear();
    epoch = gl_epoch();
  }
  auto it = programs.find(fragment);
  if (it != programs.end()) return it->second.get();
  std::string err;
  auto p = ShaderProgram::build(text("shaders/render/post_vertex.glsl"), text(fragment), &err);
  if (!p) std::fprintf(stderr, "render: %s: %s\n", fragment, err.c_str());
  ShaderProgram* raw = p.get();
  programs.emplace(fragment, std::move(p));
  return raw;
}

void fullscreen() {
  // No vertex attributes feed this draw, but core GL still wants a vertex array bound.
  glBindVertexArray(empty_vao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// Depth testing, culling or leftover blending from scene drawing could drop or mix the full-screen
// triangle. Nothing here restores the earlier states, so later drawing has to set its own.
void post_states() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
}

}  // namespace

PostProcess::PostProcess() = default;
PostProcess::~PostProcess() = default;

Framebuffer& PostProcess::target(std::vector<std::unique_ptr<Framebuffer>>& list, size_t i, ivec2 size,
                                 bool alpha) {
  // Repeated halving of a narrow picture reaches 0, which is no usable framebuffer size.
  size = glm::max(size, ivec2(1));
  // Growing the list moves the pointers, not the framebuffers, so a reference returned earlier for
  // another index stays valid. run() relies on this when it holds two entries of _dof.
  if (list.size() <= i) list.resize(i + 1);
  if (!list[i] || list[i]->size() != size) {
    Framebuffer::Layout s;
    s.size = size;
    s.color = Framebuffer::hdr_color(alpha);
    s.depth = std::nullopt;
    list[i] = std::make_unique<Framebuffer>(s);
  }
  return *list[i];
}

void PostProcess::copy(const Texture& source, bool blend) {
  ShaderProgram* p = program("shaders/render/post_copy.glsl");
  if (!p) return;
  post_states();
  if (blend) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so coverage adds up properly: a source alpha of 0.5 over 0 leaves
    // 0.5, where the colour factors would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  p->use();
  source.bind(0);
  p->set("u_source", 0);
  fullscreen();
  glDisable(GL_BLEND);
}

int PostProcess::run(const Texture& scene, const Texture* depth, const Settings& s, const Framebuffer& out) {
  // Settings starts with a null env; the caller must set it before this dereference.
  const Environment& env = *s.env;
  int calls = 0;
  post_states();
  ShaderProgram* blur = program("shaders/render/post_blur.glsl");
  // At one-texel steps the same blur takes five filtered taps instead of nine.
  ShaderProgram* fine = program("shaders/render/post_blur_fine.glsl");
  // Both passes together leave the result in `a`; `tmp` must have the same size, as both steps are
  // derived from a.size(). A spread of 1 means one texel per step.
  auto blur_into = [&](Framebuffer& a, Framebuffer& tmp, float spread) {
    // a -> tmp horizontally, tmp -> a vertically.
    ShaderProgram* p = spread == 1.0f && fine ? fine : blur;
    p->use();
    p->set("u_source", 0);
    tmp.bind();
    a.color()->bind(0);
    p->set("u_direction", vec2(spread / a.size().x, 0));
    fullscreen();
    a.bind();
    tmp.color()->bind(0);
    p->set("u_direction", vec2(0, spread / a.size().y));
    fullscreen();
    calls += 2;
  };

  const bool glow = env.glow && env.glow_intensity > 0 && blur;
  if (glow) {
    ShaderProgram* bright = program("shaders/render/post_bright.glsl");
    ShaderProgram* cp = program("shaders/render/post_copy.glsl");
    const int levels = std::clamp(env.glow_levels, 1, 7);
    // Anything below 4 counts as 2. At 4, a 1920x1080 scene starts the chain at 480x270, followed
    // by 240x135 and 120x67.
    const int down = env.glow_downsample >= 4 ? 4 : 2;
    ivec2 size = scene.size() / down;
    for (int i = 0; i < levels; ++i) {
      Framebuffer& lv = target(_glow, static_cast<size_t>(i), size, false);
      Framebuffer& tmp = target(_glow_tmp, static_cast<size_t>(i), size, false);
      lv.bind();
      if (i == 0) {
        bright->use();
        scene.bind(0);
        bright->set("u_source", 0);
        // Four filtered taps cover the source pixels under each glow pixel.
        bright->set("u_texel", vec2(0.5f * down / scene.width(), 0.5f * down / scene.height()));
        bright->set("u_threshold", env.glow_threshold);
        bright->set("u_bloom", env.glow_bloom);
        bright->set("u_exposure", env.exposure);
      } else {
        cp->use();
        // Reads the previous level after its blur, so the softening accumulates and small levels
        // reach far with the same short kernel.
        _glow[static_cast<size_t>(i) - 1]->color()->bind(0);
        cp->set("u_source", 0);
      }
      fullscreen();
      ++calls;
      blur_into(lv, tmp, 1.0f);
      size = glm::max(size / 2, ivec2(1));
    }
    // Add the smaller levels up into the first.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    cp->use();
    cp->set("u_source", 0);
    // Goes from smallest to largest so that sums carry along: with three levels, 2 is added to 1,
    // then 1, now holding both, to 0. The final pass then needs level 0 alone.
    for (int i = levels - 1; i >= 1; --i) {
      _glow[static_cast<size_t>(i) - 1]->bind();
      _glow[static_cast<size_t>(i)]->color()->bind(0);
      fullscreen();
      ++calls;
    }
    glDisable(GL_BLEND);
  }

  const bool dof = s.dof && depth && blur && s.dof_amount > 0;
  if (dof) {
    ShaderProgram* coc = program("shaders/render/post_coc.glsl");
    Framebuffer& a = target(_dof, 0, scene.size() / 2, true);
    Framebuffer& b = target(_dof, 1, scene.size() / 2, true);
    a.bind();
    coc->use();
    scene.bind(0);
    coc->set("u_source", 0);
    depth->bind(1);
    coc->set("u_depth", 1);
    coc->set("u_dof", vec4(s.near, s.far, s.dof_distance, s.dof_transition));
    fullscreen();
    ++calls;
    // The blur's reach grows with the amount and the picture's height.
    float spread = std::max(0.5f, s.dof_amount * float(scene.height()) / 24.0f);
    blur_into(a, b, spread);
    blur_into(a, b, spread * 0.5f);
  }

  ShaderProgram* fin = program("shaders/render/post_final.glsl");
  out.bind();
  if (fin) {
    fin->use();
    scene.bind(0);
    fin->set("u_scene", 0);
    (depth ? *depth : *Texture::white()).bind(1);
    fin->set("u_depth", 1);
    (dof ? *_dof[0]->color() : *Texture::white()).bind(2);
    fin->set("u_blurred", 2);
    (glow ? *_glow[0]->color() : *Texture::white()).bind(3);
    fin->set("u_glow", 3);
    fin->set("u_dof_on", dof ? 1 : 0);
    fin->set("u_dof", vec4(s.near, s.far, s.dof_distance, s.dof_transition));
    fin->set("u_glow_on", glow ? 1 : 0);
    fin->set("u_glow_intensity", env.glow_intensity);
    fin->set("u_glow_screen", env.glow_blend == Environment::GlowBlend::SCREEN ? 1 : 0);
    fin->set("u_exposure", env.exposure);
    fin->set("u_tonemap", env.tonemap == Environment::ToneMap::AGX ? 1 : 0);
    fullscreen();
    ++calls;
  }
  return calls;
}

}  // namespace bx
