/*
 * Draws the depth maps of the shadow-casting lights into squares of one shared depth texture and
 * fills in the frame values needed to look them up. render() collects the casters, gives each
 * light its slots and builds a view per slot, while a digest gathers what affects the result. The
 * maps are redrawn just when that digest differs from _drawn; the matrices and rectangles are
 * written either way. configure() must have made the framebuffer first, and a change of size or
 * depth format clears _drawn.
 */
#include "platform/render/shadow_atlas.h"

#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace bx {
namespace {

// FNV-1a over the bytes of plain values.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the object's own bytes: a pointer counts by its address, not by what it points to, and
  // a type with padding could differ between equal values.
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

}  // namespace

// Any depth other than 16 bits becomes 32. A size of zero or less leaves no framebuffer, and
// render() then returns early.
void ShadowAtlas::configure(int size, int bits) {
  size = std::max(size, 0);
  bits = bits == 16 ? 16 : 32;
  if (size == _size && bits == _bits) return;
  _size = size;
  _bits = bits;
  _fb.reset();
  _drawn = 0;
  if (_size > 0) {
    Framebuffer::Layout s;
    s.size = {_size, _size};
    s.color = std::nullopt;
    s.depth = _bits == 16 ? Texture::Format::DEPTH16 : Texture::Format::DEPTH32F;
    _fb = std::make_unique<Framebuffer>(s);
    // Shadow lookups compare in hardware and filter the comparison.
    glBindTexture(GL_TEXTURE_2D, _fb->depth()->id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
}

// Slot 0 takes a quarter of the atlas, slots 1 to 4 share the quarter beside it and later ones the
// quarter above it. At size 4096, slot 0 is 2048 wide, slot 4 is {3072, 1024, 1024, 1024} and slot
// 5 is {0, 2048, 1024, 1024}.
glm::ivec4 ShadowAtlas::slot_rect(int slot) const {
  int q = _size / 2, c = _size / 4;
  if (slot == 0) return {0, 0, q, q};
  if (slot <= 4) {
    int i = slot - 1;
    return {q + (i % 2) * c, (i / 2) * c, c, c};
  }
  int i = slot - 5;
  return {(i % 2) * c, q + (i / 2) * c, c, c};
}

void ShadowAtlas::render(std::vector<FrameLight>& lights, const std::vector<DrawItem>& items,
                         const std::array<vec3, 8>& slice, FrameUniforms& frame, RenderStats& stats) {
  // Stays 0 on every early return, so a texture id is set just when the maps are valid for this
  // frame.
  frame.shadow_texture = 0;
  if (!_fb || !_fb->complete()) return;
  std::vector<const DrawItem*> casters;
  vec3 lo(1e30f), hi(-1e30f);
  for (const DrawItem& it : items) {
    if (it.cast_shadow && it.material && !it.material->transparent()) casters.push_back(&it);
    else if (it.cast_shadow && !it.material) casters.push_back(&it);
    // The bounds cover all items with a known radius, not just casters. If there are none, lo
    // stays above hi and `bounded` is false.
    if (it.radius >= 0) {
      lo = glm::min(lo, it.center - vec3(it.radius));
      hi = glm::max(hi, it.center + vec3(it.radius));
    }
  }
  const bool bounded = lo.x <= hi.x;
  // The maps need drawing again only when what they would show changed: the light views (they
  // follow the camera for a directional light) and every caster's mesh, place and material.
  Digest digest;
  digest.add(gl_epoch());
  for (const DrawItem* it : casters) {
    digest.add(it->mesh);
    digest.add(it->mesh ? it->mesh->content_hash() : 0);
    digest.add(it->vao);
    digest.add(it->instances);
    digest.add(it->revision);
    digest.add(it->model);
    const Material* m = it->material;
    digest.add(m ? m->id() : 0);
    digest.add(m ? m->version() : 0);
    digest.add(m ? static_cast<const void*>(m->shader().get()) : nullptr);
    // A vertex hook may move the caster with time.
    if (m && m->shader() && m->shader()->has_vertex()) digest.add(frame.time);
  }
  // Views are held back until all lights are in the digest, since one change anywhere means
  // redrawing the whole atlas.
  struct Pending {
    std::vector<const DrawItem*> seen;
    ViewSetup view;
    glm::ivec4 rect;
  };
  std::vector<Pending> pending;
  int slot = 0;
  bool cleared = false;
  for (FrameLight& fl : lights) {
    Light* l = fl.light;
    if (!l->shadow() || slot >= SLOTS) continue;
    // An omni light needs six faces, one slot each.
    const int faces = l->type() == Light::Type::OMNI ? 6 : 1;
    // A light that no longer fits is passed over rather than ending the loop, so a later light
    // with one face can still take a free slot.
    if (slot + faces > SLOTS) continue;
    cleared = true;
    fl.shadow_slot = slot;
    for (int face = 0; face < faces; ++face, ++slot) {
      const vec3 pos = vec3(fl.world[3]);
      static const vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
      const vec3 dir = faces == 6 ? axes[face] : glm::normalize(-vec3(fl.world[2]));
      // lookAt breaks down when the view direction is parallel to up, so a nearly vertical light
      // uses another axis.
      const vec3 up = std::abs(dir.y) > 0.99f ? vec3(0, 0, -1) : vec3(0, 1, 0);
      glm::ivec4 r = slot_rect(slot);
      float texel_world = 0;
      float depth_bias = 0;
      ViewSetup v;
      if (l->type() == Light::Type::DIRECTIONAL) {
        vec3 center(0);
        for (const vec3& p : slice) center += p * 0.125f;
        mat4 look = glm::lookAt(center - dir, center, up);
        vec3 a(1e30f), b(-1e30f);
        for (const vec3& p : slice) {
          vec3 q = vec3(look * vec4(p, 1));
          a = glm::min(a, q);
          b = glm::max(b, q);
        }
        if (bounded) {
          // Clip the covered area to what the scene holds, and reach back to every caster.
          vec3 sa(1e30f), sb(-1e30f);
          for (int i = 0; i < 8; ++i) {
            vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            vec3 q = vec3(look * vec4(corner, 1));
            sa = glm::min(sa, q);
            sb = glm::max(sb, q);
          }
          a.x = std::max(a.x, sa.x);
          a.y = std::max(a.y, sa.y);
          b.x = std::min(b.x, sb.x);
          b.y = std::min(b.y, sb.y);
          // If the slice and the scene do not overlap, the clipped box is inverted: 0..10 against
          // 20..30 gives a.x = 20 and b.x = 10. The scene's own box is used then.
          if (a.x >= b.x || a.y >= b.y) a = sa, b = sb;
          b.z = std::max(b.z, sb.z);
          a.z = std::min(a.z, sa.z);
        }
        // View space looks down -z: near is -b.z, far is -a.z.
        float n = -b.z - 1.0f, f = -a.z + 1.0f;
        v.view = look;
        // With light-space z from -50 to -10, n is 9 and f is 51, one unit of slack at each end.
        v.projection = glm::ortho(a.x, b.x, a.y, b.y, n, f);
        texel_world = std::max(b.x - a.x, b.y - a.y) / float(r.z);
        // Orthographic depth is linear, so dividing by its range keeps the bias the same distance
        // in the world however deep the box gets.
        depth_bias = l->shadow_bias() / std::max(f - n, 1e-3f) * 0.5f;
        v.camera_pos = center - dir * 1000.0f;
      } else {
        // Whatever is neither directional nor omni is cast to SpotLight below, so a new light type
        // needs a branch of its own.
        float range = std::max(l->range(), 0.01f);
        float near = std::max(range * 0.01f, 0.02f);
        // A face of an omni light sees a little past 90 degrees, so filtering at its edges finds depth.
        float half = faces == 6 ? 46.0f : std::min(static_cast<SpotLight*>(l)->angle() + 1.0f, 85.0f);
        v.view = glm::lookAt(pos, pos + dir, up);
        v.projection = glm::perspective(glm::radians(half * 2.0f), 1.0f, near, range);
        // The size of a texel at 35% of the range. A spot angle of 44 makes `half` 45, so range 10
        // on a square of 1024 gives 7/1024.
        texel_world = 2.0f * std::tan(glm::radians(half)) * range * 0.35f / float(r.z);
        depth_bias = 0.00015f * (1.0f + l->shadow_bias() * 10.0f);
        v.camera_pos = pos;
      }
      v.view_proj = v.projection * v.view;
      Pending p{{}, v, r};
      p.seen.reserve(casters.size());
      for (const DrawItem* it : casters)
        if (SceneRenderer::visible(v.view_proj, it->center, it->radius)) p.seen.push_back(it);
      digest.add(slot);
      digest.add(v.view_proj);
      pending.push_back(std::move(p));
      const float s = 1.0f / float(_size);
      // Applied from the last call to the first: clip space goes to 0..1, then into the slot's
      // square. For slot 1 at size 4096, clip x from -1 to 1 lands on 0.5 to 0.75.
      mat4 to_atlas(1.0f);
      to_atlas = glm::translate(to_atlas, vec3(r.x * s, r.y * s, 0.5f));
      to_atlas = glm::scale(to_atlas, vec3(r.z * s, r.w * s, 1.0f));
      to_atlas = glm::translate(to_atlas, vec3(0.5f, 0.5f, 0.0f));
      to_atlas = glm::scale(to_atlas, vec3(0.5f, 0.5f, 0.5f));
      frame.shadow_matrix[slot] = to_atlas * v.view_proj;
      frame.shadow_rect[slot] = vec4(r.x * s, r.y * s, (r.x + r.z) * s, (r.y + r.w) * s);
      frame.shadow_params[slot] = vec4(depth_bias, texel_world * 1.5f + l->shadow_bias() * 0.25f,
                                       std::max(l->shadow_blur(), 0.0f), s);
    }
  }
  if (!cleared) {
    // Forgetting the digest makes the next frame with a shadowed light draw afresh.
    _drawn = 0;
    return;
  }
  if (digest.h != _drawn) {
    _fb->bind();
    // glClear obeys the depth mask, so with writes off the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Pending& p : pending) {
      glViewport(p.rect.x, p.rect.y, p.rect.z, p.rect.w);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pushes the stored depths away from the light, so a surface does not shadow itself through
      // rounding.
      glPolygonOffset(1.5f, 2.0f);
      SceneRenderer::draw(p.seen, SurfaceShader::Pass::DEPTH, p.view, frame, stats);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    _drawn = digest.h;
    ++drawn_frames;
  } else {
    ++kept_frames;
  }
  // The framebuffer and viewport set for a redraw are not restored here, so the caller must bind
  // its own target afterwards.
  frame.shadow_texture = _fb->depth()->id();
}

}  // namespace bx
