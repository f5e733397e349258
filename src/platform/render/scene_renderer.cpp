/*
 * Turns a node tree into a flat list of draws and lights, then draws such lists with as few GL
 * calls as the order of the items allows. Two kinds of memory make this work. Uniform values live
 * in each program, so the program's held() notes which draw and which material version it was last
 * given, and this lasts across lists. Texture units and blend, cull and depth states belong to the
 * context, which other code may change, so they are tracked in a GlState that lives for one list.
 * For each item, draw selects the program, then sends frame values, material values and states,
 * and last the item's own uniforms.
 */
#include "platform/render/scene_renderer.h"


#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"
#include "platform/render/shader_program.h"

namespace bx {
namespace {

// The shadow and sky units lie just past the material range of 0 to 9, so binding a material's
// textures leaves them alone.
constexpr int SHADOW_UNIT = 10;
constexpr int SKY_UNIT = 11;
constexpr int FIRST_MATERIAL_UNIT = 0;
constexpr int MAX_MATERIAL_UNITS = 10;

// A new number for every list drawn, so a program's held frame values tell one draw from
// another whoever drew.
std::uint64_t next_draw() {
  static std::uint64_t last = 0;
  // Numbers start at 1, because apply_frame takes 0 to mean that the values must be sent
  // regardless.
  return ++last;
}

// A one-texel depth texture for lists without shadows. Compare mode is on because reading a shadow
// sampler without it is undefined, and the nearest filter is needed because the default one
// expects mipmaps. Creating it binds it to the active unit, so the caller selects the unit first.
unsigned dummy_depth() {
  return once_per_context([] {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    return t;
  });
}

// An opaque black cube for lists without a sky. All six faces are filled, since a cube map lacking
// one is incomplete and cannot be sampled properly.
unsigned dummy_cube() {
  return once_per_context([] {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_CUBE_MAP, t);
    const std::uint8_t px[4] = {0, 0, 0, 255};
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
  });
}

// Walks depth first, with world = parent * local. A hidden 3D node returns before its children, so
// its whole subtree, lights included, drops out. A node that is not a Node3D passes its parent's
// transform on unchanged. Lights start with shadow slot -1, meaning none.
void walk(Node* n, const mat4& parent, const GatherContext& ctx, DrawList& list, std::vector<FrameLight>& lights) {
  mat4 world = parent;
  if (auto* n3 = dynamic_cast<Node3D*>(n)) {
    if (!n3->visible()) return;
    world = parent * n3->transform();
    n3->gather(list, world, ctx);
    if (auto* l = dynamic_cast<Light*>(n3)) lights.push_back({l, world, -1});
  }
  for (const auto& c : n->children()) walk(c.get(), world, ctx, list, lights);
}

// Flattens a value to floats for an input; colours turn linear where the input is a colour.
void flatten(const ShaderValue& v, bool color, int n, std::vector<float>& out) {
  // n is the component count of the target uniform: at 3 alpha is dropped, otherwise it follows
  // the colour. Alpha is taken from the unconverted colour, as it is a coverage and not a light
  // value.
  auto col = [&](const Color& c) {
    Color l = color ? c.to_linear() : c;
    out.insert(out.end(), {l.r, l.g, l.b});
    if (n != 3) out.push_back(c.a);
  };
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Ints and bools travel as floats and are rounded back in upload; a float holds whole
        // numbers exactly up to 2^24. A texture matches no branch and adds nothing.
        if constexpr (std::is_same_v<T, float>) out.push_back(x);
        else if constexpr (std::is_same_v<T, int>) out.push_back(float(x));
        else if constexpr (std::is_same_v<T, bool>) out.push_back(x ? 1.0f : 0.0f);
        else if constexpr (std::is_same_v<T, vec2>) out.insert(out.end(), {x.x, x.y});
        else if constexpr (std::is_same_v<T, vec3>) out.insert(out.end(), {x.x, x.y, x.z});
        else if constexpr (std::is_same_v<T, vec4>) out.insert(out.end(), {x.x, x.y, x.z, x.w});
        else if constexpr (std::is_same_v<T, Color>) col(x);
        else if constexpr (std::is_same_v<T, mat4>) out.insert(out.end(), glm::value_ptr(x), glm::value_ptr(x) + 16);
        else if constexpr (std::is_same_v<T, std::vector<float>>) out.insert(out.end(), x.begin(), x.end());
        else if constexpr (std::is_same_v<T, std::vector<vec2>>) {
          for (auto& e : x) out.insert(out.end(), {e.x, e.y});
        } else if constexpr (std::is_same_v<T, std::vector<vec3>>) {
          for (auto& e : x) out.insert(out.end(), {e.x, e.y, e.z});
        } else if constexpr (std::is_same_v<T, std::vector<vec4>>) {
          for (auto& e : x) out.insert(out.end(), {e.x, e.y, e.z, e.w});
        } else if constexpr (std::is_same_v<T, std::vector<Color>>) {
          for (auto& e : x) col(e);
        }
      },
      v);
}

// Floats per array element of a uniform type. 0 stands for types not listed here, samplers among
// them, and makes upload leave the uniform alone.
int components(GLenum type) {
  switch (type) {
    case GL_FLOAT: case GL_INT: case GL_BOOL: case GL_UNSIGNED_INT: return 1;
    case GL_FLOAT_VEC2: case GL_INT_VEC2: case GL_BOOL_VEC2: return 2;
    case GL_FLOAT_VEC3: case GL_INT_VEC3: case GL_BOOL_VEC3: return 3;
    case GL_FLOAT_VEC4: case GL_INT_VEC4: case GL_BOOL_VEC4: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
  }
}

// Fits the values to the whole uniform array before sending, so GL does not read past the vector:
// a vec4[8] wants 4 * 8 = 32 floats, so 12 given floats are followed by 20 zeros, and a longer
// list is cut. The caller's vector is resized in place. The program must be in use.
void upload(const ShaderProgram::UniformInfo& u, std::vector<float>& f) {
  int n = components(u.type);
  if (n == 0) return;
  size_t want = static_cast<size_t>(n) * static_cast<size_t>(u.size);
  f.resize(want, 0.0f);
  GLsizei count = u.size;
  switch (u.type) {
    case GL_FLOAT: glUniform1fv(u.location, count, f.data()); break;
    case GL_FLOAT_VEC2: glUniform2fv(u.location, count, f.data()); break;
    case GL_FLOAT_VEC3: glUniform3fv(u.location, count, f.data()); break;
    case GL_FLOAT_VEC4: glUniform4fv(u.location, count, f.data()); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(u.location, count, GL_FALSE, f.data()); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, count, GL_FALSE, f.data()); break;
    default: {
      std::vector<GLint> iv(f.size());
      // Rounds rather than truncates, so 2.9999 becomes 3 and not 2.
      for (size_t i = 0; i < f.size(); ++i) iv[i] = static_cast<GLint>(std::lround(f[i]));
      if (n == 1) glUniform1iv(u.location, count, iv.data());
      else if (n == 2) glUniform2iv(u.location, count, iv.data());
      else if (n == 3) glUniform3iv(u.location, count, iv.data());
      else glUniform4iv(u.location, count, iv.data());
    }
  }
}

bool is_sampler(GLenum t) { return t == GL_SAMPLER_2D || t == GL_SAMPLER_CUBE || t == GL_SAMPLER_2D_SHADOW; }

// What one list has set since it began; -1: not known.
struct GlState {
  int blend = -1, cull = -1, depth_test = -1, depth_write = -1;
  std::uint64_t bound_material = 0, bound_version = 0;  // whose textures the units hold
  bool generic_set = false;  // the identity instance attributes
};

// Brings the context to the states this material and pass need, calling GL just for those that
// differ from what the list set before. The -1 in a fresh GlState equals no cull or depth value
// computed here, so the first item sets these whatever was on. Blending is for the COLOR pass
// alone.
void set_states(GlState& gl, const Material& m, SurfaceShader::Pass pass) {
  int blend = pass == SurfaceShader::Pass::COLOR ? static_cast<int>(m.blend()) : 0;
  if (blend != gl.blend) {
    gl.blend = blend;
    if (blend == 0) glDisable(GL_BLEND);
    else {
      glEnable(GL_BLEND);
      // Colour is weighted by source alpha, but alpha itself by one, so an opaque target stays
      // opaque: source alpha 0.25 gives 0.25 + 1 * 0.75 = 1. The additive case below keeps the
      // target's alpha untouched.
      if (blend == 1) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
  }
  int cull = m.two_sided() ? 0 : 1;
  if (cull != gl.cull) {
    gl.cull = cull;
    if (cull) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    } else {
      glDisable(GL_CULL_FACE);
    }
  }
  int dt = m.depth_test() ? 1 : 0;
  if (dt != gl.depth_test) {
    gl.depth_test = dt;
    if (dt) {
      glEnable(GL_DEPTH_TEST);
      // Equal depth passes, so a surface can be coloured over its own depth from an earlier pass;
      // GL_LESS would reject it.
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
  }
  // The depth pass turns writing on even for materials that ask for none.
  int dw = pass == SurfaceShader::Pass::DEPTH ? 1 : (m.depth_write() ? 1 : 0);
  if (dw != gl.depth_write) {
    gl.depth_write = dw;
    glDepthMask(dw ? GL_TRUE : GL_FALSE);
  }
}

// Sends the values shared by a whole list, once for each program in it. Uniforms survive a switch
// of program, so items using programs A, B, A cost two uploads and not three. The program must
// already be in use, since glUniform calls write to the current one.
void apply_frame(ShaderProgram& p, std::uint64_t draw, const ViewSetup& view, const FrameUniforms& f) {
  ShaderProgram::Held& held = p.held();
  if (draw != 0 && held.draw == draw) return;
  held.draw = draw;
  const auto& u = p.uniforms();
  // A uniform that is not active in the program gives -1, a location that GL's uniform calls
  // ignore.
  auto loc = [&](const char* n) {
    auto it = u.find(n);
    return it == u.end() ? -1 : it->second.location;
  };
  ShaderProgram::set(loc("u_view_proj"), view.view_proj);
  ShaderProgram::set(loc("u_camera_pos"), view.camera_pos);
  ShaderProgram::set(loc("u_time"), f.time);
  ShaderProgram::set(loc("u_light_count"), f.light_count);
  ShaderProgram::set(loc("u_shadowed_count"), f.shadowed_count);
  // All eight slots of these arrays are sent whatever the light count, so the arrays in
  // FrameUniforms must keep at least eight entries.
  if (int l = loc("u_light_position"); l >= 0) glUniform4fv(l, 8, glm::value_ptr(f.light_position[0]));
  if (int l = loc("u_light_direction"); l >= 0) glUniform4fv(l, 8, glm::value_ptr(f.light_direction[0]));
  if (int l = loc("u_light_color"); l >= 0) glUniform4fv(l, 8, glm::value_ptr(f.light_color[0]));
  if (int l = loc("u_light_params"); l >= 0) glUniform4fv(l, 8, glm::value_ptr(f.light_params[0]));
  if (int l = loc("u_shadow_matrix"); l >= 0) glUniformMatrix4fv(l, 8, GL_FALSE, glm::value_ptr(f.shadow_matrix[0]));
  if (int l = loc("u_shadow_rect"); l >= 0) glUniform4fv(l, 8, glm::value_ptr(f.shadow_rect[0]));
  if (int l = loc("u_shadow_params"); l >= 0) glUniform4fv(l, 8, glm::value_ptr(f.shadow_params[0]));
  // Sampler units are set even with shadows or sky off: samplers of different types left on the
  // same unit make the draw fail.
  ShaderProgram::set(loc("u_shadow_atlas"), SHADOW_UNIT);
  ShaderProgram::set(loc("u_shadow_taps"), f.shadow_taps);
  ShaderProgram::set(loc("u_sky_cube"), SKY_UNIT);
  ShaderProgram::set(loc("u_ambient"), f.ambient);
  ShaderProgram::set(loc("u_ambient_energy"), f.ambient_energy);
  ShaderProgram::set(loc("u_sky_on"), f.sky_on ? 1 : 0);
  ShaderProgram::set(loc("u_sky_lod"), f.sky_lod);
  if (int l = loc("u_sky_sh"); l >= 0) glUniform3fv(l, 9, glm::value_ptr(f.sky_irradiance[0]));
  ShaderProgram::set(loc("u_fog"), f.fog);
  ShaderProgram::set(loc("u_fog_on"), f.fog_on ? 1 : 0);
}

// Sends a material's inputs, skipping what is still in place. Values are remembered by the program
// and textures by the list, so the two can go stale separately: after material M with program P,
// then N with Q, a return to M with P finds the values in P but N's textures on the units, and
// just the textures are bound again. The shader's input list decides what is looked up; inputs the
// program lacks are passed over.
void apply_material(ShaderProgram& p, GlState& gl, const SurfaceShader& shader, const Material& m) {
  ShaderProgram::Held& held = p.held();
  const bool values_current = held.material == m.id() && held.version == m.version();
  const bool textures_current = gl.bound_material == m.id() && gl.bound_version == m.version();
  if (values_current && textures_current) return;
  int unit = FIRST_MATERIAL_UNIT;
  std::vector<float> f;
  for (const ShaderInput& in : shader.inputs()) {
    auto it = p.uniforms().find(in.name);
    if (it == p.uniforms().end()) continue;
    const ShaderProgram::UniformInfo& u = it->second;
    const ShaderValue* v = m.get(in.name);
    if (is_sampler(u.type)) {
      if (unit >= FIRST_MATERIAL_UNIT + MAX_MATERIAL_UNITS) continue;
      // An input that is unset, holds no texture or holds a null one reads the white texture.
      const Texture* tex = Texture::white().get();
      if (v) {
        if (auto* t = std::get_if<std::shared_ptr<Texture>>(v); t && *t) tex = t->get();
      }
      if (u.type == GL_SAMPLER_2D) tex->bind(unit);
      if (!values_current) glUniform1i(u.location, unit);
      // The unit advances whether or not values are current. Numbering has to depend on the input
      // list and the program alone, or a later pass that skips glUniform1i would bind textures to
      // units the samplers do not read.
      ++unit;
      continue;
    }
    if (values_current) continue;
    f.clear();
    // A texture stored under the name of a plain uniform counts as unset, and the default is used.
    if (v && !std::holds_alternative<std::shared_ptr<Texture>>(*v)) {
      flatten(*v, in.color, components(u.type), f);
    } else if (in.color && in.defaults.size() >= 3) {
      // Colour defaults are converted to linear like set colours; three numbers are enough, with
      // alpha then 1.
      Color c = Color(in.defaults[0], in.defaults[1], in.defaults[2], in.defaults.size() > 3 ? in.defaults[3] : 1.0f);
      flatten(c, true, components(u.type), f);
    } else {
      // Defaults may be shorter than the uniform or empty: upload fills the rest with zeros.
      f = in.defaults;
    }
    upload(u, f);
  }
  held.material = m.id();
  held.version = m.version();
  gl.bound_material = m.id();
  gl.bound_version = m.version();
}

}  // namespace

// Lights are appended to what the caller's vector already holds. A null root adds nothing.
void SceneRenderer::gather(Node* root, const GatherContext& ctx, DrawList& list, std::vector<FrameLight>& lights) {
  if (!root) return;
  walk(root, parent_frame(root), ctx, list, lights);
}

// Made on first use and shared by all items without a material, so changing it changes every one
// of them.
Material& SceneRenderer::default_material() {
  static std::shared_ptr<Material> m = Material::standard();
  return *m;
}

// Tests the sphere against the six planes of the view. It may keep a sphere that lies just outside
// near a corner, but does not drop one that reaches in. A negative radius means no known bounds
// and counts as visible.
bool SceneRenderer::visible(const mat4& m, vec3 c, float r) {
  if (r < 0) return true;
  // glm indexes by column first, so each row is collected across the four columns.
  const vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is inside when -w <= x, y, z <= w in clip space, and each plane is one of these six
  // conditions. With an identity matrix, row3 - row0 is (-1, 0, 0, 1): a centre at x = 3 gives -3
  // + 1 = -2, so radius 1 is hidden and radius 2.5 is kept.
  const vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (const vec4& p : planes) {
    float len = glm::length(vec3(p));
    // A projection with an infinite far plane yields a plane without direction; it bounds nothing,
    // and dividing by its length would fail.
    if (len <= 0) continue;
    if ((glm::dot(vec3(p), c) + p.w) / len < -r) return false;
  }
  return true;
}

void SceneRenderer::apply_pass(ShaderProgram& p, const ViewSetup& view, const FrameUniforms& frame,
                               SurfaceShader& shader, const Material& material) {
  p.use();
  GlState gl;
  p.held() = {};
  // Draw number 0 forces the upload and belongs to no list, so a later list sends its own values.
  apply_frame(p, 0, view, frame);
  if (!shader.fallback(SurfaceShader::Pass::SKY)) apply_material(p, gl, shader, material);
  // Cleared again because uniforms the caller sets next are not recorded in held().
  p.held() = {};
}

// Items keep their order, and neighbours that share a program, material and states skip the
// repeated work, so the caller's sorting decides how many GL calls are made.
void SceneRenderer::draw(const std::vector<const DrawItem*>& items, SurfaceShader::Pass pass, const ViewSetup& view,
                         const FrameUniforms& frame, RenderStats& stats) {
  // Every list may come with another view, and anything may have been bound since the last.
  const std::uint64_t draw = next_draw();
  GlState gl;
  glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
  // Programs may declare these samplers even when the feature is off, so a complete texture of the
  // right kind is bound in any case.
  glBindTexture(GL_TEXTURE_2D, frame.shadow_texture ? frame.shadow_texture : dummy_depth());
  glActiveTexture(GL_TEXTURE0 + SKY_UNIT);
  glBindTexture(GL_TEXTURE_CUBE_MAP, frame.sky_on && frame.sky_cube ? frame.sky_cube : dummy_cube());
  ShaderProgram* current = nullptr;
  for (const DrawItem* it : items) {
    Material* m = it->material ? it->material : &default_material();
    SurfaceShader& shader = *m->shader();
    ShaderProgram* p = shader.program(pass);
    // Without a program for this pass the item is skipped and adds nothing to the stats.
    if (!p) continue;
    const bool fallback = shader.fallback(pass);
    if (p != current) {
      p->use();
      current = p;
    }
    apply_frame(*p, draw, view, frame);
    if (!fallback) apply_material(*p, gl, shader, *m);
    set_states(gl, *m, pass);
    const auto& u = p->uniforms();
    auto loc = [&](const char* n) {
      auto f = u.find(n);
      return f == u.end() ? -1 : f->second.location;
    };
    ShaderProgram::set(loc("u_model"), it->model);
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5,
    // 1, 0), whose dot product is still 0.
    ShaderProgram::set(loc("u_normal_matrix"), glm::transpose(glm::inverse(mat3(it->model))));
    ShaderProgram::set(loc("u_unshaded"), (m->unshaded() || fallback) ? 1 : 0);
    ShaderProgram::set(loc("u_two_sided"), m->two_sided() ? 1 : 0);
    const auto issue = [&] {
      if (it->instances > 0) {
        glBindVertexArray(it->vao);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(it->mesh->index_count()), GL_UNSIGNED_INT, nullptr,
                                it->instances);
        // Drawing with these attributes read from arrays can leave their constant values
        // undefined, so the next plain mesh sets them again.
        gl.generic_set = false;
        stats.primitives += static_cast<std::int64_t>(it->mesh->triangle_count()) * it->instances;
      } else {
        if (!gl.generic_set) {
          // Meshes without an instance stream read one identity transform and white.
          glVertexAttrib4f(ShaderProgram::INSTANCE0 + 0, 1, 0, 0, 0);
          glVertexAttrib4f(ShaderProgram::INSTANCE0 + 1, 0, 1, 0, 0);
          glVertexAttrib4f(ShaderProgram::INSTANCE0 + 2, 0, 0, 1, 0);
          glVertexAttrib4f(ShaderProgram::INSTANCE0 + 3, 0, 0, 0, 1);
          glVertexAttrib4f(ShaderProgram::INSTANCE_COLOR, 1, 1, 1, 1);
          gl.generic_set = true;
        }
        it->mesh->bind();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it->mesh->index_count()), GL_UNSIGNED_INT, nullptr);
        stats.primitives += static_cast<std::int64_t>(it->mesh->triangle_count());
      }
    };
    const glm::ivec4& h = view.hole;
    // A 100x80 target with a hole from (20, 10) to (60, 50) gives strips of 100x10, 100x30, 20x40
    // and 40x40 pixels: 6400 in all, which is 8000 less the hole's 1600. The strips do not
    // overlap, so a blended item touches no pixel twice.
    if (it->occluded && h.z > h.x && h.w > h.y) {
      // Around the hole: the full-width strips below and above it, then its left and right.
      const glm::ivec4 strips[4] = {{0, 0, view.target.x, h.y},
                                    {0, h.w, view.target.x, view.target.y - h.w},
                                    {0, h.y, h.x, h.w - h.y},
                                    {h.z, h.y, view.target.x - h.z, h.w - h.y}};
      glEnable(GL_SCISSOR_TEST);
      for (const glm::ivec4& r : strips) {
        // A hole that touches or passes the target's edge leaves an empty or negative strip, and
        // glScissor rejects negative sizes.
        if (r.z <= 0 || r.w <= 0) continue;
        glScissor(r.x, r.y, r.z, r.w);
        issue();
      }
      // Left on, the scissor would also clip later draws and clears.
      glDisable(GL_SCISSOR_TEST);
    } else {
      issue();
    }
    // Counts items, not GL calls: one drawn in strips adds one here, while its triangles are added
    // for each strip.
    ++stats.draw_calls;
  }
  // Keeps a later index buffer bind from being recorded in the last mesh's vertex array. Blend,
  // cull and depth states stay as the last item left them.
  glBindVertexArray(0);
}

}  // namespace bx
