/*
 * Renders a sky material into the six faces of a cube map, builds the mip chain, and condenses a
 * small level of it into nine diffuse light terms. update() does this only when its inputs differ
 * from the last capture, and calls project_irradiance() last because that reads the finished mips
 * through the same framebuffer. draw_background() uses the same shader pass but draws straight to
 * the target that is already bound, and needs no capture first. The GL names belong to the context
 * recorded in _epoch, so they are dropped rather than deleted once that context is gone.
 */
#include "platform/render/sky_probe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/framebuffer.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_memory.h"
#include "platform/render/material.h"
#include "platform/render/shader_program.h"

namespace bx {

SkyProbe::SkyProbe() = default;

SkyProbe::~SkyProbe() {
  // The byte count is given back even when the context is gone, since it was added outside GL; the
  // GL names below may only be deleted in the context that made them.
  GpuMemory::add_texture(-_bytes);
  if (!gl_owns(_epoch)) return;
  if (_cube) glDeleteTextures(1, &_cube);
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
}

int SkyProbe::update(Material& sky, int size, float time) {
  // Clamped before the comparison below, so a request for 1000 is compared as 512 and does not
  // capture again on each call.
  size = std::clamp(size, 4, 512);
  SurfaceShader& shader = *sky.shader();
  // The time is not compared: a sky that moves with it is captured again only when something else
  // here changes.
  if (_cube && _size == size && _material == sky.id() && _version == sky.version() && _shader == &shader) return 0;
  ShaderProgram* p = shader.program(SurfaceShader::Pass::SKY);
  // Leaves the stored keys as they were, so a later call tries again.
  if (!p) return 0;
  // Reflections and light read colour only: packed floats where the driver draws them.
  const Texture::Storage cube = Texture::storage(Framebuffer::hdr_color(false));
  if (_epoch != gl_epoch()) {
    _cube = _fbo = 0;  // made in a context that is gone
    _epoch = gl_epoch();
  }
  // A new material or version draws into the existing storage; only another size allocates again.
  if (!_cube || _size != size) {
    if (_cube) glDeleteTextures(1, &_cube);
    glGenTextures(1, &_cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, _cube);
    for (int f = 0; f < 6; ++f) {
      // Only level 0 is allocated here. The mipmapped filter needs the smaller levels too, which
      // glGenerateMipmap adds after the faces are drawn.
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, static_cast<GLint>(cube.internal), size, size, 0,
                   cube.format, cube.type, nullptr);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // OpenGL ES 3 filters across face edges without being asked and has no such switch.
    if (epoxy_is_desktop_gl()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    GpuMemory::add_texture(-_bytes);
    // The factor 4/3 covers the mip chain, as each level has a quarter of the texels above it. At
    // size 256 and 4 bytes a texel this gives 2097152.
    _bytes = std::int64_t(size) * size * 6 * cube.bytes * 4 / 3;
    GpuMemory::add_texture(_bytes);
    _size = size;
    _max_lod = std::floor(std::log2(float(size)));
  }
  if (!_fbo) glGenFramebuffers(1, &_fbo);
  // The viewport and the switches below are not restored, and framebuffer 0 is bound on return, so
  // a caller must set up its own target and state after a capture.
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, size, size);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  FrameUniforms frame;
  frame.time = time;
  ViewSetup v;
  v.camera_pos = vec3(0);
  SceneRenderer::apply_pass(*p, v, frame, shader, sky);
  p->set("u_sky_fog", 0.0f);
  // Cube faces in GL order, each looking along its axis with the conventional up vector.
  const vec3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const vec3 ups[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  // Six square views of 90 degrees meet exactly at their edges and cover the whole sphere.
  mat4 proj = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 10.0f);
  // A core profile needs a vertex array bound even for a draw that reads no attributes.
  glBindVertexArray(empty_vao());
  for (int f = 0; f < 6; ++f) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, _cube, 0);
    mat4 view = glm::lookAt(vec3(0), dirs[f], ups[f]);
    p->set("u_inv_view_proj", glm::inverse(proj * view));
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_CUBE_MAP, _cube);
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  project_irradiance();
  // Stored only after a full capture, so these keys describe what the cube really holds.
  _material = sky.id();
  _version = sky.version();
  _shader = &shader;
  return 6;
}

void SkyProbe::project_irradiance() {
  // Read a small mip level of each face back and project it onto the first nine harmonics.
  int level = 0, n = _size;
  // Halving with integer division follows GL's own mip sizes: 100 goes 50, 25, 12, 6 and stops at
  // level 4. A cube of size 4 is read at level 0.
  while (n > 8) {
    n /= 2;
    ++level;
  }
  const bool hdr = Framebuffer::float_color_renderable();
  std::vector<float> px(static_cast<size_t>(n) * static_cast<size_t>(n) * 4);
  std::vector<std::uint8_t> px8(px.size());
  vec3 sh[9]{};
  float total = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int f = 0; f < 6; ++f) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, _cube, level);
    if (hdr) {
      glReadPixels(0, 0, n, n, GL_RGBA, GL_FLOAT, px.data());
    } else {
      // Without float targets the faces hold bytes, so light is limited to the range 0 to 1.
      glReadPixels(0, 0, n, n, GL_RGBA, GL_UNSIGNED_BYTE, px8.data());
      for (size_t i = 0; i < px.size(); ++i) px[i] = px8[i] / 255.0f;
    }
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Texel centres mapped to -1..1: with n = 8, x = 0 gives -0.875.
        float sc = 2.0f * (x + 0.5f) / n - 1.0f, tc = 2.0f * (y + 0.5f) / n - 1.0f;
        vec3 d;
        // The inverse of GL's cube face lookup; a wrong sign here would light surfaces from a
        // mirrored sky.
        switch (f) {
          case 0: d = {1, -tc, -sc}; break;
          case 1: d = {-1, -tc, sc}; break;
          case 2: d = {sc, 1, tc}; break;
          case 3: d = {sc, -1, -tc}; break;
          case 4: d = {sc, -tc, 1}; break;
          default: d = {-sc, -tc, -1}; break;
        }
        float len2 = glm::dot(d, d);
        // Texels near a face's corner cover less of the sphere: with n = 8 a corner weighs about
        // 0.25 and one beside the centre about 0.95.
        float w = 1.0f / (len2 * std::sqrt(len2));  // the texel's solid angle, up to a constant
        d = glm::normalize(d);
        const float* p = &px[(static_cast<size_t>(y) * n + x) * 4];
        vec3 c(p[0], p[1], p[2]);
        const float basis[9] = {0.282095f,
                                0.488603f * d.y,
                                0.488603f * d.z,
                                0.488603f * d.x,
                                1.092548f * d.x * d.y,
                                1.092548f * d.y * d.z,
                                0.315392f * (3.0f * d.z * d.z - 1.0f),
                                1.092548f * d.x * d.z,
                                0.546274f * (d.x * d.x - d.y * d.y)};
        for (int i = 0; i < 9; ++i) sh[i] += c * (basis[i] * w);
        total += w;
      }
    }
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, _cube, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Normalise to the sphere's 4 pi, convolve with the cosine lobe, divide by pi.
  const float norm = total > 0 ? 4.0f * PI / total : 0.0f;
  const float band[9] = {PI, 2 * PI / 3, 2 * PI / 3, 2 * PI / 3, PI / 4, PI / 4, PI / 4, PI / 4, PI / 4};
  // For a uniform sky of colour c the first term becomes 0.282095 * 4 pi * c, about 3.545 c, and
  // multiplying by 0.282095 again on evaluation gives c back.
  for (int i = 0; i < 9; ++i) _sh[i] = sh[i] * norm * band[i] / PI;
}

void SkyProbe::draw_background(Material& sky, const ViewSetup& view, const FrameUniforms& frame, float fog_affect) {
  SurfaceShader& shader = *sky.shader();
  ShaderProgram* p = shader.program(SurfaceShader::Pass::SKY);
  if (!p) return;
  glEnable(GL_DEPTH_TEST);
  // LESS would reject a sky fragment whose depth equals the cleared value.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  SceneRenderer::apply_pass(*p, view, frame, shader, sky);
  p->set("u_sky_fog", fog_affect);
  // Without translation: the sky stands at infinity.
  mat4 rot = mat4(mat3(view.view));
  p->set("u_inv_view_proj", glm::inverse(view.projection * rot));
  // Has to follow apply_pass, which is handed the real camera; the matrix above has no
  // translation, so its points lie around the origin.
  p->set("u_camera_pos", vec3(0));
  glBindVertexArray(empty_vao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace bx
