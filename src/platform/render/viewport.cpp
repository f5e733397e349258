/*
 * Draws a scene off screen, frame by frame, and can read the picture back. render() settles the
 * camera, readies the targets, gathers draws and lights, renders shadows, fills the uniforms, then
 * draws opaque surfaces, sky and transparent surfaces into an HDR target that post-processing
 * turns into the output. Size, scale and sample settings are only stored when set; ensure_targets
 * compares them with the existing framebuffers on the next frame and rebuilds what differs. The
 * output target is first made there, so texture() and target() need a rendered frame.
 */
#include "platform/render/viewport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/base/loop.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_memory.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/post_process.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/shadow_atlas.h"
#include "platform/render/sky_probe.h"
#include "platform/render/surface_shader.h"

namespace bx {
namespace {

// Walks the tree depth first and stops at the first camera marked current. `first` is filled on
// the way with the first camera met, so that the caller has a second choice when the result is
// null.
Camera* find_camera(Node* n, Camera*& first) {
  if (auto* c = dynamic_cast<Camera*>(n)) {
    if (c->current()) return c;
    if (!first) first = c;
  }
  for (const auto& ch : n->children())
    if (Camera* c = find_camera(ch.get(), first)) return c;
  return nullptr;
}

// Andrew's monotone chain: the convex hull, counter-clockwise.
std::vector<vec2> convex_hull(std::vector<vec2> pts) {
  // The two passes below need the points in order of x, then y: the first runs left to right along
  // the lower side, the second back along the upper side.
  std::sort(pts.begin(), pts.end(), [](vec2 a, vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Positive when o, a, b turn left. The loops drop the middle point on a result of 0 too, so
  // points along a straight edge do not stay in the hull.
  const auto cross = [](vec2 o, vec2 a, vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<vec2> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // t keeps this pass from popping the lower chain. The rightmost point is already in the hull, so
  // the walk starts at the one before it.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The second pass ends by adding the starting point again, which is dropped here: the corners of
  // a square leave k at 5 and a hull of 4.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// A point is inside when it is on or to the left of each edge, which holds only for a
// counter-clockwise convex hull. An empty hull would contain everything, so the caller turns away
// hulls of fewer than 3 points first.
bool inside(const std::vector<vec2>& hull, vec2 p) {
  for (size_t i = 0; i < hull.size(); ++i) {
    const vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
  }
  return true;
}

// A large rectangle of whole target pixels inside the outline of `box` on screen, a pixel or more
// short of it all round; empty when the box is not wholly in view depth or the camera is not above
// its bottom (then what lies below the box is not behind it).
glm::ivec4 occluder_hole(const Aabb& box, const ViewSetup& view, ivec2 target) {
  if (view.camera_pos.y <= box.min.y) return {};
  std::vector<vec2> pts;
  for (int i = 0; i < 8; ++i) {
    const vec3 c((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z);
    const vec4 p = view.view_proj * vec4(c, 1.0f);
    // At or behind the eye the division by w would blow up or mirror the corner, and the outline
    // would be meaningless.
    if (p.w <= 1e-4f) return {};
    const vec3 n = vec3(p) / p.w;
    if (n.z < -1.0f || n.z > 1.0f) return {};
    // From -1..1 to pixels: x = -0.5 on a target 1280 wide gives 0.25 * 1280 = 320.
    pts.push_back({(n.x * 0.5f + 0.5f) * float(target.x), (n.y * 0.5f + 0.5f) * float(target.y)});
  }
  const std::vector<vec2> hull = convex_hull(pts);
  // Corners that all fall on one line on screen enclose no area.
  if (hull.size() < 3) return {};
  vec2 lo(1e30f), hi(-1e30f), centre(0);
  for (vec2 p : hull) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    // The mean of the corners of a convex outline lies within it, which makes it a good place to
    // start the search.
    centre += p / float(hull.size());
  }
  const vec2 span = hi - lo;
  // The hull is convex, so when the four corners are inside, the whole rectangle is.
  const auto fits = [&](vec2 c, vec2 half) {
    return inside(hull, c - half) && inside(hull, c + half) && inside(hull, {c.x - half.x, c.y + half.y}) &&
           inside(hull, {c.x + half.x, c.y - half.y});
  };
  // Around the centroid, for each width the tallest rectangle that fits; the largest wins.
  float best = 0;
  vec2 best_c(0), best_half(0);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      // Fifteen centres are tried, up to 8% of the span aside and 16% up or down, since the widest
      // room in a skewed outline need not be at the centroid.
      const vec2 c = centre + vec2(dx * 0.08f, dy * 0.08f) * span;
      if (!inside(hull, c)) continue;
      for (int w = 1; w <= 16; ++w) {
        const float hx = span.x * 0.5f * float(w) / 16.0f;
        // Bisects the half height: a is the largest value known to fit, b the bound above it. This
        // works because any lower rectangle of the same width and centre fits too. Twelve steps
        // cut the range by 4096, so a span of 400 pixels is settled to about 0.05. If nothing
        // fits, a stays 0 and the width is passed over.
        float a = 0, b = span.y * 0.5f;
        for (int step = 0; step < 12; ++step) {
          const float m = (a + b) * 0.5f;
          (fits(c, {hx, m}) ? a : b) = m;
        }
        // The product is a quarter of the area, which is enough for comparing.
        if (a > 0 && hx * a > best) {
          best = hx * a;
          best_c = c;
          best_half = {hx, a};
        }
      }
    }
  if (best <= 0) return {};
  // Rounds inwards and gives up one more pixel on each side: a left edge at 100.3 becomes 102, a
  // right edge at 200.7 becomes 199. The last two values are the exclusive far corner.
  const glm::ivec4 r(int(std::ceil(best_c.x - best_half.x)) + 1, int(std::ceil(best_c.y - best_half.y)) + 1,
                     int(std::floor(best_c.x + best_half.x)) - 1, int(std::floor(best_c.y + best_half.y)) - 1);
  // A box partly off the screen keeps the part on it; one fully outside collapses to no width or
  // height and yields the empty rectangle.
  const glm::ivec4 clamped = glm::clamp(r, glm::ivec4(0), glm::ivec4(target, target));
  return clamped.z > clamped.x && clamped.w > clamped.y ? clamped : glm::ivec4(0);
}

// The highest world point of a draw's mesh.
float world_top(const DrawItem& it) {
  // A rotation can bring any corner to the top, so all eight are transformed. The box may reach
  // higher than the mesh itself, which errs towards drawing it in full.
  const Aabb& b = it.mesh->bounds();
  float top = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    top = std::max(top, (it.model * vec4(c, 1.0f)).y);
  }
  return top;
}

// Draws narrower than this on screen hide too little to pay for their vertices twice in a
// depth pre-pass.
constexpr float PREPASS_MIN_WIDTH = 128;

vec3 linear(Color c) {
  Color l = c.to_linear();
  return {l.r, l.g, l.b};
}

}  // namespace

Viewport::Viewport(ivec2 size)
    : _size(glm::max(size, ivec2(1))),
      _atlas(std::make_unique<ShadowAtlas>()),
      _sky(std::make_unique<SkyProbe>()),
      _post(std::make_unique<PostProcess>()) {}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
Viewport::~Viewport() = default;

void Viewport::set_size(ivec2 size) { _size = glm::max(size, ivec2(1)); }

Camera* Viewport::camera() const {
  // A camera set explicitly wins even if it is not marked current or not in the scene. It is a
  // plain pointer, so it must outlive its use here or be set back to null.
  if (_camera) return _camera;
  if (!_scene) return nullptr;
  Camera* first = nullptr;
  Camera* c = find_camera(_scene, first);
  return c ? c : first;
}

void Viewport::set_msaa(int samples) { _msaa = samples >= 4 ? 4 : samples >= 2 ? 2 : 0; }

void Viewport::set_render_scale(float scale) { _scale = std::clamp(scale, 0.25f, 1.0f); }

ivec2 Viewport::render_size() const {
  // 640x360 at 0.33 gives 211x119. The lower bound matters for tiny sizes: a side of 1 at 0.25
  // would round to 0.
  return glm::max(ivec2(glm::round(vec2(_size) * _scale)), ivec2(1));
}

void Viewport::set_shadow_atlas(int size, int bits) { _atlas->configure(std::min(size, 8192), bits); }
int Viewport::shadow_atlas_size() const { return _atlas->size(); }
int Viewport::shadow_atlas_bits() const { return _atlas->bits(); }

const std::shared_ptr<Texture>& Viewport::texture() const { return _out->color(); }

void Viewport::ensure_targets(bool read_depth) {
  if (!_out || _out->size() != _size) {
    Framebuffer::Layout s;
    s.size = _size;
    s.color = Texture::Format::RGBA8;
    s.depth = std::nullopt;
    _out = std::make_unique<Framebuffer>(s);
  }
  const ivec2 rs = render_size();
  // The capped count is the one compared with the layout below; comparing the requested one would
  // rebuild the target each frame on a driver that allows fewer.
  const int samples = std::min(_msaa, Framebuffer::max_samples());
  // An opaque picture needs no alpha from the scene.
  const Texture::Format color =
      Framebuffer::hdr_color(_transparent || _env.background == Environment::Background::CLEAR);
  if (!_hdr || _hdr->size() != rs || _hdr->layout().samples != samples || _hdr->layout().color != color) {
    Framebuffer::Layout s;
    s.size = rs;
    s.color = color;
    s.depth = Texture::Format::DEPTH24;
    s.samples = samples;
    _hdr = std::make_unique<Framebuffer>(s);
    // The resolved copy takes its layout from _hdr, so it goes with it. After a switch to 0
    // samples it stays null, which render() takes to mean that _hdr can be read directly.
    _hdr_resolved.reset();
  }
  // Multisampled, the scene is resolved into a single-sampled copy; its depth only while read.
  if (samples > 0 && (!_hdr_resolved || _hdr_resolved->layout().depth.has_value() != read_depth)) {
    Framebuffer::Layout s = _hdr->layout();
    s.samples = 0;
    if (!read_depth) s.depth = std::nullopt;
    _hdr_resolved = std::make_unique<Framebuffer>(s);
  }
}

void Viewport::render(double time) {
  const auto t0 = std::chrono::steady_clock::now();
  if (time < 0) {
    Loop* loop = Loop::current_or_null();
    time = loop ? loop->time() : 0.0;
  }
  Camera* cam = camera();
  // Only the far blur reads the scene's depth once it is drawn.
  const bool read_depth = cam && cam->dof().far_enabled && cam->dof().amount > 0;
  ensure_targets(read_depth);
  _stats = RenderStats{};
  const ivec2 rs = render_size();
  const float aspect = float(rs.x) / float(rs.y);

  ViewSetup view;
  float near = 0.05f, far = 100.0f;
  mat4 eye(1.0f);
  if (cam) {
    eye = cam->eye_transform();
    view.view = glm::inverse(eye);
    view.projection = cam->projection(aspect);
    near = cam->near_plane();
    far = cam->far_plane();
  } else {
    view.view = glm::lookAt(vec3(0, 0, 5), vec3(0), vec3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(70.0f), aspect, near, far);
    eye = glm::inverse(view.view);
  }
  view.view_proj = view.projection * view.view;
  // The fourth column of the camera's world transform is its position.
  view.camera_pos = vec3(eye[3]);

  DrawList list;
  std::vector<FrameLight> lights;
  GatherContext ctx;
  ctx.camera_world = eye;
  ctx.camera_pos = view.camera_pos;
  ctx.time = time;
  // Pixels covered by one unit at distance 1. For a 70 degree view 360 pixels high,
  // projection[1][1] is about 1.428, which gives about 257.
  ctx.pixel_scale = 0.5f * float(rs.y) * view.projection[1][1];
  SceneRenderer::gather(_scene, ctx, list, lights);
  _stats.objects = list.objects;

  FrameUniforms frame;
  frame.time = static_cast<float>(time);
  frame.shadow_taps = _shadow_taps;
  // Directional shadows cover the first part of the view.
  float shadow_far = far;
  for (const FrameLight& fl : lights) {
    if (fl.light->type() == Light::Type::DIRECTIONAL && fl.light->shadow())
      shadow_far = std::min(far, static_cast<DirectionalLight*>(fl.light)->shadow_max_distance());
  }
  std::array<vec3, 8> slice;
  {
    // A projection of its own, cut at shadow_far, whose inverse yields the slice of the view that
    // shadows have to cover. The far plane is kept at twice the near plane or more, as equal
    // planes would leave nothing to invert.
    mat4 inv = glm::inverse(glm::perspective(cam ? glm::radians(cam->fov()) : glm::radians(70.0f), aspect, near,
                                             std::max(shadow_far, near * 2)) *
                            view.view);
    // The bits of i pick the corner: i = 5 is x = 1, y = -1, z = 1, the lower right of the far
    // plane. Dividing by w brings it back to world space.
    for (int i = 0; i < 8; ++i) {
      vec4 p = inv * vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
      slice[static_cast<size_t>(i)] = vec3(p) / p.w;
    }
  }
  // Comes before the light loop, which reads each light's shadow_slot.
  _atlas->render(lights, list.items, slice, frame, _stats);

  // Shadowed lights first: programs loop over them apart, so the others skip the shadow lookups.
  std::stable_partition(lights.begin(), lights.end(), [](const FrameLight& fl) { return fl.shadow_slot >= 0; });
  int n = 0;
  for (const FrameLight& fl : lights) {
    // The uniform arrays hold 8 lights. Shadowed ones stand in front by now, so unshadowed lights
    // are the first to be left out.
    if (n >= 8) break;
    Light* l = fl.light;
    vec3 pos = vec3(fl.world[3]);
    // Lights shine along their local -Z axis; normalizing removes any scale in the transform.
    vec3 dir = glm::normalize(-vec3(fl.world[2]));
    float type = l->type() == Light::Type::DIRECTIONAL ? 0.0f : l->type() == Light::Type::OMNI ? 1.0f : 2.0f;
    frame.light_position[n] = vec4(pos, type);
    frame.light_direction[n] = vec4(dir, l->range());
    frame.light_color[n] = vec4(linear(l->color()) * l->energy(), l->specular());
    float cos_cone = 0, cone_att = 1;
    if (l->type() == Light::Type::SPOT) {
      auto* s = static_cast<SpotLight*>(l);
      // The clamp keeps the cone under 90 degrees and its cosine above 0; an angle of 60 gives
      // 0.5.
      cos_cone = std::cos(glm::radians(std::clamp(s->angle(), 0.1f, 89.9f)));
      cone_att = s->angle_attenuation();
    }
    frame.light_params[n] = vec4(cos_cone, cone_att, l->attenuation(), float(fl.shadow_slot));
    // Correct as a count only because the shadowed lights come first: slots 0, 1, -1 end with
    // shadowed_count 2 and light_count 3.
    if (fl.shadow_slot >= 0) frame.shadowed_count = n + 1;
    ++n;
  }
  frame.light_count = n;
  frame.ambient = linear(_env.ambient_color) * _env.ambient_energy;
  frame.ambient_energy = _env.ambient_energy;
  frame.fog_on = _env.fog;
  frame.fog = vec4(linear(_env.fog_color), _env.fog_density);
  // Updated whatever the background is, because the sky also supplies the irradiance and the cube
  // that surfaces are lit with.
  if (_env.sky) {
    _stats.draw_calls += _sky->update(*_env.sky, _env.sky_size, frame.time);
    frame.sky_on = _sky->cube() != 0;
    frame.sky_cube = _sky->cube();
    frame.sky_lod = _sky->max_lod();
    std::copy(_sky->irradiance(), _sky->irradiance() + 9, frame.sky_irradiance);
  }

  // The scene.
  _hdr->bind();
  const bool clear_bg = _transparent || _env.background == Environment::Background::CLEAR;
  vec3 bg = linear(_env.background_color);
  glClearColor(bg.x, bg.y, bg.z, clear_bg ? 0.0f : 1.0f);
  // glClear obeys the depth mask, so with writes left off the old depth would survive.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<const DrawItem*> opaque, transparent;
  if (_occluder) {
    // Measured in pixels of the scaled scene target, not of the output size.
    view.hole = occluder_hole(*_occluder, view, rs);
    view.target = rs;
  }
  const bool hole = view.hole.z > view.hole.x;
  for (DrawItem& it : list.items) {
    if (!SceneRenderer::visible(view.view_proj, it.center, it.radius)) continue;
    // Only meshes drawn as they are (a vertex hook may lift them) can be known to lie below.
    const Material* mat = it.material ? it.material : &SceneRenderer::default_material();
    // Instanced draws are left out because world_top looks at the one model matrix only. Comparing
    // the highest point with the box's bottom makes sure that the whole draw lies below it.
    it.occluded = hole && mat->cut_by_occluder() && it.mesh && it.instances == 0 &&
                  !(mat->shader() && mat->shader()->has_vertex()) && world_top(it) < _occluder->min.y;
    // The view looks along -Z, so the sign is turned to make larger values farther away.
    it.sort_depth = -(view.view * vec4(it.center, 1.0f)).z;
    Material* m = it.material ? it.material : &SceneRenderer::default_material();
    (m->transparent() ? transparent : opaque).push_back(&it);
  }
  // Grouping by shader and then by material saves state changes; within a material, near draws
  // come first so that the depth test can reject what they hide. The shader order by address has
  // no meaning beyond keeping equal ones together.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
    Material* ma = a->material ? a->material : &SceneRenderer::default_material();
    Material* mb = b->material ? b->material : &SceneRenderer::default_material();
    if (ma->shader() != mb->shader()) return ma->shader().get() < mb->shader().get();
    if (ma != mb) return ma->id() < mb->id();
    return a->sort_depth < b->sort_depth;
  });
  // Blending needs far surfaces first, within each priority. The stable sort keeps gathered order
  // on ties, so equal depths do not swap from frame to frame.
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem* a, const DrawItem* b) {
    if (a->material->priority() != b->material->priority()) return a->material->priority() < b->material->priority();
    return a->sort_depth > b->sort_depth;
  });
  if (_prepass) {
    std::vector<const DrawItem*> depth;
    depth.reserve(opaque.size());
    for (const DrawItem* it : opaque) {
      const Material* m = it->material ? it->material : &SceneRenderer::default_material();
      // A material that neither writes nor tests depth in the usual way must not lay any here, or
      // it would hide surfaces that should show behind it.
      if (m->depth_write() && m->depth_test() && ctx.width_on_screen(it->center, it->radius) >= PREPASS_MIN_WIDTH)
        depth.push_back(it);
    }
    // Only depth is wanted from this pass. The mask has to be opened again before the colour pass,
    // or nothing would appear.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    SceneRenderer::draw(depth, SurfaceShader::Pass::DEPTH, view, frame, _stats);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The rasteriser lays the depth while the colour pass is still being recorded.
    glFlush();
  }
  SceneRenderer::draw(opaque, SurfaceShader::Pass::COLOR, view, frame, _stats);
  // Drawn before the transparent surfaces, which have to blend over it.
  if (_env.sky && _env.background == Environment::Background::SKY && !_transparent) {
    _sky->draw_background(*_env.sky, view, frame, _env.fog ? _env.fog_sky_affect : 0.0f);
    ++_stats.draw_calls;
  }
  SceneRenderer::draw(transparent, SurfaceShader::Pass::COLOR, view, frame, _stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  const Framebuffer* resolved = _hdr.get();
  if (_hdr_resolved) {
    // A multisampled target cannot be sampled like a plain texture, so post-processing gets the
    // resolved copy; depth is copied only when something will read it.
    _hdr->blit_to(*_hdr_resolved, true, read_depth);
    resolved = _hdr_resolved.get();
  }
  PostProcess::Settings ps;
  ps.env = &_env;
  ps.near = near;
  ps.far = far;
  if (cam && cam->dof().far_enabled) {
    ps.dof = true;
    ps.dof_distance = cam->dof().far_distance;
    ps.dof_transition = cam->dof().far_transition;
    ps.dof_amount = cam->dof().amount;
  }
  _stats.draw_calls += _post->run(*resolved->color(), read_depth ? resolved->depth().get() : nullptr, ps, *_out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _stats.video_memory = GpuMemory::bytes();
  // Time spent issuing the frame on the CPU; the GPU may still be working on it.
  _stats.cpu_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

Image Viewport::read_pixels() const {
  Image img(_size.x, _size.y);
  if (!_out) return img;
  glBindFramebuffer(GL_FRAMEBUFFER, _out->id());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> rows(static_cast<size_t>(_size.x) * static_cast<size_t>(_size.y) * 4);
  // Reading into client memory waits until the GPU has finished the picture, so this is costly in
  // a frame loop.
  glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const size_t stride = static_cast<size_t>(_size.x) * 4;
  // GL's first row is the bottom one: at a height of 360, image row 0 is copied from row 359.
  for (int y = 0; y < _size.y; ++y)
    std::copy_n(&rows[static_cast<size_t>(_size.y - 1 - y) * stride], stride, img.data() + static_cast<size_t>(y) * stride);
  return img;
}

}  // namespace bx
