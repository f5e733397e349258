/*
 * Records 2D drawing as triangles in device pixels and groups them into runs that share texture,
 * clip and stencil state. A shape fills _item through push_vertex, then commit moves it into an
 * existing run or a new one; flatten later joins the runs into one vertex list with a batch for
 * each. begin starts a frame and resets the transform, clip and mask state that later calls read.
 * Points are transformed as they are recorded, so a new transform affects only later calls. The
 * scratch vectors are shared between shapes and overwritten by the next one.
 */
#include "platform/gui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/picture.h"
#include "platform/gui/style_box.h"
#include "platform/text/font_face.h"
#include "platform/text/glyph_atlas.h"

namespace bx {
namespace {
vec4 v4(Color c) { return {c.r, c.g, c.b, c.a}; }
vec2 perp(vec2 d) { return {-d.y, d.x}; }
}  // namespace

void Canvas::begin(vec2 device_size) {
  _device = device_size;
  _xf = mat3(1);
  _dscale = 1;
  _mod = Color(1, 1, 1, 1);
  _clips.clear();
  _clip = {false, {0, 0}, {0, 0}};
  _level = 0;
  _stencil = StencilOp::OFF;
  _masks.clear();
  _item.clear();
  // Runs keep their slots and vertex lists: the next frame fills them again in much the
  // same order and sizes, so a steady screen records without allocating.
  for (std::size_t i = 0; i < _used; ++i) _runs[i].verts.clear();
  _used = 0;
  _barrier = 0;
  _flat_valid = false;
}

void Canvas::set_transform(const mat3& m) {
  _xf = m;
  // The root of the determinant is a single average scale for line widths and text: scaling by 2
  // and 8 gives 4. The floor below it keeps glyphs() from dividing by zero under a flat transform.
  _dscale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
  if (_dscale <= 0) _dscale = 1e-6f;
}

// A clip is an upright box in whole device pixels, so a rotated rectangle clips to its bounding
// box. Edges move outward to full pixels: 10.3 and 20.2 become 10 and 21. The previous clip is
// saved for pop_clip.
void Canvas::push_clip(Rect2 local) {
  _clips.push_back(_clip);
  vec2 c[4] = {to_device(local.pos), to_device(local.pos + vec2(local.size.x, 0)),
               to_device(local.pos + local.size), to_device(local.pos + vec2(0, local.size.y))};
  vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  ivec2 a(static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)));
  ivec2 b(static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y)));
  if (_clip.on) {
    a = glm::max(a, _clip.pos);
    b = glm::min(b, _clip.pos + _clip.size);
  }
  // Clips that do not meet give a size of 0 here, not a negative one.
  _clip = {true, a, glm::max(b - a, ivec2(0))};
}

void Canvas::pop_clip() {
  if (_clips.empty()) return;
  _clip = _clips.back();
  _clips.pop_back();
}

// Masks follow a fixed order: begin_mask, the mask's shape, end_mask, the masked content,
// pop_mask. The shape is recorded as WRITE_UP; end_mask then raises the level and switches to
// TEST, so content carries level 1 under one mask and 2 under two nested ones.
void Canvas::begin_mask() {
  _masks.push_back({_used});
  _stencil = StencilOp::WRITE_UP;
  // Nothing recorded from here on may join a run from before the mask, or the shape would fall
  // outside the range that pop_mask replays.
  _barrier = _used;
}

void Canvas::end_mask() {
  if (_masks.empty()) return;
  _masks.back().end = _used;
  ++_level;
  _stencil = StencilOp::TEST;
  _barrier = _used;
}

void Canvas::pop_mask() {
  if (_masks.empty()) return;
  Mask m = _masks.back();
  _masks.pop_back();
  // Draw the mask's shape again, taking it back out of the stencil (colour writes off).
  std::size_t n = _used;
  for (std::size_t i = m.start; i < m.end && i < n; ++i) {
    if (_runs[i].batch.stencil != StencilOp::WRITE_UP) continue;
    Run& r = new_run();  // may move the runs: index the source after
    const Run& src = _runs[i];
    r.batch = src.batch;
    r.batch.stencil = StencilOp::WRITE_DOWN;
    // The level still counts this mask; it drops only after the loop.
    r.batch.stencil_level = _level;
    r.lo = src.lo;
    r.hi = src.hi;
    r.verts.assign(src.verts.begin(), src.verts.end());
  }
  --_level;
  _stencil = _level > 0 ? StencilOp::TEST : StencilOp::OFF;
  _barrier = _used;
  // The runs added above bypass commit, which otherwise marks the flattened list as stale.
  _flat_valid = false;
}

// Reuses a slot from an earlier frame when there is one. Growing _runs can move every run, so a
// reference taken before this call must not be used after it.
Canvas::Run& Canvas::new_run() {
  if (_used == _runs.size()) _runs.emplace_back();
  Run& r = _runs[_used++];
  r.verts.clear();
  return r;
}

// Colours are multiplied by _mod here, so a vertex keeps the modulation in force when it was
// recorded. The mode tells vertices apart within a mixed run: callers pass 0 for plain colour, 1
// for a picture, 2 for atlas glyphs and 3 for a shader rectangle.
void Canvas::push_vertex(vec2 p, vec2 uv, Color c, float mode) {
  _item.push_back({p, uv, v4(c * _mod), mode});
}

// A run takes an item only under the same clip, stencil operation and level. Textures agree when
// they are equal or when either side has none, since the mode of each vertex lets plain shapes sit
// in a textured run.
bool Canvas::joins(const CanvasBatch& b, CanvasTexture tex) const {
  return !b.shader && b.clipped == _clip.on && (!_clip.on || (b.clip_pos == _clip.pos && b.clip_size == _clip.size)) &&
         b.stencil == _stencil && b.stencil_level == _level &&
         (tex.none() || b.texture.none() || b.texture == tex);
}

// Takes the whole of _item as one unit with one texture and leaves it empty for the next shape.
void Canvas::commit(CanvasTexture tex, const RectShader* shader, float aspect) {
  if (_item.empty()) return;
  vec2 lo = _item[0].pos, hi = lo;
  for (auto& v : _item) {
    lo = glm::min(lo, v.pos);
    hi = glm::max(hi, v.pos);
  }
  if (_clip.on) {  // what a clip hides cannot overlap anything
    lo = glm::max(lo, vec2(_clip.pos));
    hi = glm::min(hi, vec2(_clip.pos + _clip.size));
  }
  // Join the earliest run that takes this state, passing back over later runs only while
  // they do not overlap this item: the picture stays the same, with far fewer runs.
  Run* target = nullptr;
  // A shader item gets a run of its own, because the shader and its aspect belong to the batch.
  if (!shader) {
    // Looks at no more than the last 24 runs and not past the barrier; the size test keeps the
    // unsigned subtraction from wrapping.
    std::size_t stop = _used > 24 ? std::max(_barrier, _used - 24) : _barrier;
    for (std::size_t i = _used; i-- > stop;) {
      Run& r = _runs[i];
      // Joining is tested before overlap because vertices appended to a run come after those
      // already in it, so overlapping the run being joined is fine. Going further back would put
      // the item underneath: with text run A followed by picture run B, new text clear of B joins
      // A, while text touching B gets a new run.
      if (joins(r.batch, tex)) target = &r;
      bool overlap = lo.x < r.hi.x && hi.x > r.lo.x && lo.y < r.hi.y && hi.y > r.lo.y;
      if (overlap) break;
    }
  }
  if (!target) {
    Run& r = new_run();
    r.batch = CanvasBatch{};
    r.batch.texture = tex;
    r.batch.clipped = _clip.on;
    r.batch.clip_pos = _clip.pos;
    r.batch.clip_size = _clip.size;
    r.batch.stencil = _stencil;
    r.batch.stencil_level = _level;
    r.batch.shader = shader;
    r.batch.shader_aspect = aspect;
    r.lo = lo;
    r.hi = hi;
    target = &r;
  }
  // A run begun by plain shapes adopts the first texture that joins it; from then on only that
  // texture or none fits.
  if (target->batch.texture.none()) target->batch.texture = tex;
  target->lo = glm::min(target->lo, lo);
  target->hi = glm::max(target->hi, hi);
  target->verts.insert(target->verts.end(), _item.begin(), _item.end());
  _item.clear();
  _flat_valid = false;
}

// Rebuilds the joined list only after a change. first and count are in vertices: runs of 6 and 12
// give batches starting at 0 and 6.
void Canvas::flatten() const {
  if (_flat_valid) return;
  _flat.clear();
  _flat_batches.clear();
  for (std::size_t i = 0; i < _used; ++i) {
    const Run& r = _runs[i];
    if (r.verts.empty()) continue;
    CanvasBatch b = r.batch;
    b.first = _flat.size();
    b.count = r.verts.size();
    _flat.insert(_flat.end(), r.verts.begin(), r.verts.end());
    _flat_batches.push_back(b);
  }
  _flat_valid = true;
}

void Canvas::triangles(std::span<const vec2> pts, std::span<const Color> colors, std::span<const vec2> uvs,
                       const Picture* pic) {
  // Points beyond the last full triangle are dropped: 8 points give 6 vertices.
  std::size_t n = pts.size() / 3 * 3;
  if (n == 0) return;
  CanvasTexture tex;
  tex.picture = uvs.empty() ? nullptr : pic;
  float mode = tex.picture ? 1.0f : 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // A single colour covers the whole shape, and a list shorter than the points repeats its last
    // entry.
    Color c = colors.empty() ? Color(1, 1, 1, 1) : colors[colors.size() == 1 ? 0 : std::min(i, colors.size() - 1)];
    push_vertex(to_device(pts[i]), uvs.empty() ? vec2(0) : uvs[std::min(i, uvs.size() - 1)], c, mode);
  }
  commit(tex);
}

// Fills the outline as a fan from point 0, so the fill is exact only when each point can be
// reached from point 0 in a straight line inside the shape, as in a convex one.
void Canvas::polygon(std::span<const vec2> pts, std::span<const Color> colors, std::span<const vec2> uvs,
                     const Picture* pic, bool aa) {
  std::size_t n = pts.size();
  if (n < 3) return;
  CanvasTexture tex;
  tex.picture = uvs.empty() ? nullptr : pic;
  float mode = tex.picture ? 1.0f : 0.0f;
  auto col = [&](std::size_t i) {
    return colors.empty() ? Color(1, 1, 1, 1) : colors[colors.size() == 1 ? 0 : std::min(i, colors.size() - 1)];
  };
  auto uv = [&](std::size_t i) { return uvs.empty() ? vec2(0) : uvs[std::min(i, uvs.size() - 1)]; };
  _scratch.resize(n);
  for (std::size_t i = 0; i < n; ++i) _scratch[i] = to_device(pts[i]);
  // Winding, so the soft edge goes outward.
  float area = 0;
  // Sums twice the signed area, whose sign shows the outer side, so either point order works. The
  // square (0,0), (1,0), (1,1), (0,1) gives +2, and its first edge then gets the normal (0,-1),
  // pointing away from it.
  for (std::size_t i = 0; i < n; ++i) {
    vec2 a = _scratch[i], b = _scratch[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // Without a soft edge the solid part is the outline itself.
  std::span<const vec2> inner = _scratch;
  std::span<const vec2> outer;
  if (aa) {
    // Pull the solid part in by half a pixel and fade out over one pixel beyond it.
    float s = area > 0 ? 1.0f : -1.0f;
    _inner.resize(n);
    _outer.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      vec2 p0 = _scratch[(i + n - 1) % n], p1 = _scratch[i], p2 = _scratch[(i + 1) % n];
      vec2 d0 = p1 - p0, d1 = p2 - p1;
      float l0 = glm::length(d0), l1 = glm::length(d1);
      // A repeated point makes an edge without length; its normal stays zero instead of dividing
      // by zero.
      vec2 n0 = l0 > 1e-6f ? perp(d0 / l0) * -s : vec2(0), n1 = l1 > 1e-6f ? perp(d1 / l1) * -s : vec2(0);
      vec2 m = n0 + n1;
      float ml = glm::length(m);
      vec2 dir = ml > 1e-6f ? m / ml : n0;
      // Moving 0.5 / cosine along the corner's bisector shifts both edges by half a pixel: at a
      // right angle the cosine is 0.71 and so is the move. The floor of 0.25 limits a sharp corner
      // to 2 pixels.
      float cosh = std::max(glm::dot(dir, n0), 0.25f);
      vec2 off = dir * (0.5f / cosh);
      _inner[i] = p1 - off;
      _outer[i] = p1 + off;
    }
    inner = _inner;
    outer = _outer;
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    push_vertex(inner[0], uv(0), col(0), mode);
    push_vertex(inner[i], uv(i), col(i), mode);
    push_vertex(inner[i + 1], uv(i + 1), col(i + 1), mode);
  }
  if (aa) {
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t j = (i + 1) % n;
      Color ci = col(i), cj = col(j);
      push_vertex(inner[i], uv(i), ci, mode);
      push_vertex(outer[i], uv(i), ci.with_alpha(0), mode);
      push_vertex(outer[j], uv(j), cj.with_alpha(0), mode);
      push_vertex(inner[i], uv(i), ci, mode);
      push_vertex(outer[j], uv(j), cj.with_alpha(0), mode);
      push_vertex(inner[j], uv(j), cj, mode);
    }
  }
  commit(tex);
}

void Canvas::polygon(std::span<const vec2> pts, Color color, bool aa) {
  Color c[1] = {color};
  polygon(pts, c, {}, nullptr, aa);
}

// Expects points already in device pixels, with half as half the line width, and widens each
// segment into a quad plus a soft fringe on both sides when aa is set.
void Canvas::strip(std::span<const vec2> dev, std::span<const Color> colors, float half, bool closed, bool aa) {
  std::size_t n = dev.size();
  if (n < 2) return;
  float alpha_k = 1;
  if (half < 0.5f) {  // hairlines stay one pixel wide and fade instead
    alpha_k = std::max(half * 2, 0.0f);
    half = 0.5f;
  }
  float fringe = aa ? 1.0f : 0.0f;
  // The solid core gives up half a pixel on each side so that the fringe straddles the true edge:
  // a 4-pixel line is solid out to 1.5 and gone at 2.5.
  if (aa) half = std::max(half - 0.5f, 0.0f) + 0.0f;
  auto col = [&](std::size_t i) {
    Color c = colors.empty() ? Color(1, 1, 1, 1) : colors[colors.size() == 1 ? 0 : std::min(i, colors.size() - 1)];
    c.a *= alpha_k;
    return c;
  };
  std::size_t segs = closed ? n : n - 1;
  // Offset direction at each point (a limited miter).
  std::vector<vec2>& dir = _inner;
  std::vector<float>& len = _miter;
  // _inner can be reused here, but _scratch cannot: polyline passes it in as dev.
  dir.resize(n);
  len.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
    vec2 np(0), nn(0);
    if (has_prev) {
      vec2 d = dev[i] - dev[(i + n - 1) % n];
      float l = glm::length(d);
      if (l > 1e-6f) np = perp(d / l);
    }
    if (has_next) {
      vec2 d = dev[(i + 1) % n] - dev[i];
      float l = glm::length(d);
      if (l > 1e-6f) nn = perp(d / l);
    }
    // An open end has one segment only, so it borrows that segment's normal and is cut square.
    if (!has_prev) np = nn;
    if (!has_next) nn = np;
    vec2 m = np + nn;
    float ml = glm::length(m);
    // Where a line doubles back the two normals cancel, and the incoming one is used; (0, 1)
    // serves points that all coincide.
    dir[i] = ml > 1e-6f ? m / ml : (glm::length(np) > 0 ? np : vec2(0, 1));
    float c = glm::dot(dir[i], glm::length(np) > 0 ? np : dir[i]);
    // The offset grows at a bend so that both segments keep their width: at a right angle the
    // cosine of 0.71 gives 1.41. The floor of 0.3 caps it at about 3.3.
    len[i] = 1.0f / std::max(c, 0.3f);
  }
  auto quad = [&](vec2 a0, vec2 a1, vec2 b0, vec2 b1, Color ca0, Color ca1, Color cb0, Color cb1) {
    push_vertex(a0, {}, ca0, 0);
    push_vertex(a1, {}, ca1, 0);
    push_vertex(b1, {}, cb1, 0);
    push_vertex(a0, {}, ca0, 0);
    push_vertex(b1, {}, cb1, 0);
    push_vertex(b0, {}, cb0, 0);
  };
  for (std::size_t s = 0; s < segs; ++s) {
    // In a closed strip the last segment wraps round to point 0.
    std::size_t i = s, j = (s + 1) % n;
    vec2 oi = dir[i] * len[i], oj = dir[j] * len[j];
    Color ci = col(i), cj = col(j);
    vec2 pi = dev[i], pj = dev[j];
    quad(pi - oi * half, pi + oi * half, pj - oj * half, pj + oj * half, ci, ci, cj, cj);
    if (fringe > 0) {
      quad(pi + oi * half, pi + oi * (half + fringe), pj + oj * half, pj + oj * (half + fringe), ci, ci.with_alpha(0),
           cj, cj.with_alpha(0));
      quad(pi - oi * (half + fringe), pi - oi * half, pj - oj * (half + fringe), pj - oj * half, ci.with_alpha(0), ci,
           cj.with_alpha(0), cj);
    }
  }
  commit({});
}

void Canvas::polyline(std::span<const vec2> pts, std::span<const Color> colors, float width, bool closed, bool aa) {
  _scratch.resize(pts.size());
  // Points are transformed before the line is widened, so it stays evenly wide even when the
  // transform scales the axes differently.
  for (std::size_t i = 0; i < pts.size(); ++i) _scratch[i] = to_device(pts[i]);
  strip(_scratch, colors, width * _dscale * 0.5f, closed, aa);
}

void Canvas::polyline(std::span<const vec2> pts, Color color, float width, bool closed, bool aa) {
  Color c[1] = {color};
  polyline(pts, c, width, closed, aa);
}

void Canvas::line(vec2 a, vec2 b, Color color, float width, bool aa) {
  vec2 p[2] = {a, b};
  polyline(p, color, width, false, aa);
}

void Canvas::rect(Rect2 r, Color color) {
  if (r.size.x <= 0 || r.size.y <= 0) return;
  vec2 p0 = to_device(r.pos), p1 = to_device(r.pos + vec2(r.size.x, 0)), p2 = to_device(r.pos + r.size),
       p3 = to_device(r.pos + vec2(0, r.size.y));
  push_vertex(p0, {}, color, 0);
  push_vertex(p1, {}, color, 0);
  push_vertex(p2, {}, color, 0);
  push_vertex(p0, {}, color, 0);
  push_vertex(p2, {}, color, 0);
  push_vertex(p3, {}, color, 0);
  commit({});
}

void Canvas::rect_outline(Rect2 r, Color color, float width) {
  vec2 p[4] = {r.pos, r.pos + vec2(r.size.x, 0), r.pos + r.size, r.pos + vec2(0, r.size.y)};
  // The line is centred on the rectangle's edge: a width of 2 covers 1 unit on each side.
  polyline(p, color, width, true, false);
}

void Canvas::disc(vec2 c, float radius, Color color, bool aa, int points) {
  if (radius <= 0) return;
  // The count follows the size on screen: a radius of 50 gives 40 points at scale 1 and 80 at
  // scale 2.
  if (points <= 0) points = std::clamp(static_cast<int>(radius * _dscale * 0.8f), 16, 96);
  _shape.resize(static_cast<size_t>(points));
  for (int i = 0; i < points; ++i) {
    float a = TAU * i / points;
    _shape[i] = c + vec2(std::cos(a), std::sin(a)) * radius;
  }
  polygon(_shape, color, aa);
}

void Canvas::circle(vec2 c, float radius, Color color, float width, int points) {
  _shape.resize(static_cast<size_t>(std::max(points, 3)));
  for (size_t i = 0; i < _shape.size(); ++i) {
    // The last point stops one step short of a full turn; the closed polyline adds the segment
    // back to the first.
    float a = TAU * i / _shape.size();
    _shape[i] = c + vec2(std::cos(a), std::sin(a)) * radius;
  }
  polyline(_shape, color, width, true, true);
}

void Canvas::arc(vec2 c, float radius, float a0, float a1, int points, Color color, float width, bool aa) {
  points = std::max(points, 2);
  _shape.resize(static_cast<size_t>(points));
  for (int i = 0; i < points; ++i) {
    // Dividing by points - 1 puts the last point on a1, so 5 points make 4 segments. The minimum
    // of 2 keeps the divisor above 0.
    float a = a0 + (a1 - a0) * i / (points - 1);
    _shape[i] = c + vec2(std::cos(a), std::sin(a)) * radius;
  }
  polyline(_shape, color, width, false, aa);
}

void Canvas::pie(vec2 c, float radius, float a0, float a1, int points, Color color, bool aa) {
  points = std::max(points, 2);
  _shape.clear();
  // With the centre as point 0, the fan in polygon spreads from it, so slices wider than half a
  // turn fill correctly.
  _shape.push_back(c);
  for (int i = 0; i < points; ++i) {
    float a = a0 + (a1 - a0) * i / (points - 1);
    _shape.push_back(c + vec2(std::cos(a), std::sin(a)) * radius);
  }
  polygon(_shape, color, aa);
}

void Canvas::picture(const Picture& pic, Rect2 r, Color tint, Rect2 uv) {
  if (r.size.x <= 0 || r.size.y <= 0 || pic.width() == 0 || pic.height() == 0) return;
  CanvasTexture tex;
  // The texture refers to the picture by address, so pic must outlive the use of the recorded
  // batches.
  tex.picture = &pic;
  vec2 p0 = to_device(r.pos), p1 = to_device(r.pos + vec2(r.size.x, 0)), p2 = to_device(r.pos + r.size),
       p3 = to_device(r.pos + vec2(0, r.size.y));
  vec2 u0 = uv.pos, u2 = uv.pos + uv.size, u1(u2.x, u0.y), u3(u0.x, u2.y);
  push_vertex(p0, u0, tint, 1);
  push_vertex(p1, u1, tint, 1);
  push_vertex(p2, u2, tint, 1);
  push_vertex(p0, u0, tint, 1);
  push_vertex(p2, u2, tint, 1);
  push_vertex(p3, u3, tint, 1);
  commit(tex);
}

void Canvas::text(const FontFace& face, float size, vec2 pos, std::string_view str, Color color) {
  if (str.empty() || size <= 0 || color.a <= 0) return;
  _glyphs.clear();
  face.shape(str, size, _glyphs);
  std::vector<ShapedGlyph> g;
  // The buffer is moved out while glyphs() reads it and swapped back afterwards, which keeps its
  // capacity for the next text.
  g.swap(_glyphs);
  glyphs(g, size, pos, color);
  g.swap(_glyphs);
}

void Canvas::glyphs(std::span<const ShapedGlyph> run, float size, vec2 pos, Color color) {
  if (run.empty() || size <= 0 || color.a <= 0) return;
  // Atlases come in whole pixel sizes and k makes up the difference: size 13 at scale 1.25 needs
  // 16.25, so the 16-pixel bitmaps are drawn 1.0156 times as large.
  int px = std::max(1, static_cast<int>(std::lround(size * _dscale)));
  float k = size * _dscale / px;  // bitmap pixels to device pixels
  vec2 ax = vec2(_xf[0]) / _dscale, ay = vec2(_xf[1]) / _dscale;
  // True only when the text is neither turned nor mirrored, as snapping would make the letters of
  // slanted text jump off their line.
  bool upright = std::abs(ax.y) < 1e-4f && std::abs(ay.x) < 1e-4f && ax.x > 0 && ay.y > 0;
  float pen = 0;
  GlyphAtlas* current = nullptr;
  for (const ShapedGlyph& g : run) {
    GlyphAtlas& atlas = g.face->atlas(px);
    const AtlasGlyph& ag = atlas.glyph(g.glyph);
    // A glyph without a bitmap, such as a space, draws nothing but still moves the pen.
    if (ag.size.x > 0) {
      // An item carries one texture, so a glyph from a different atlas first commits the quads
      // gathered so far.
      if (current && current != &atlas) {
        CanvasTexture t;
        t.atlas = current;
        commit(t);
      }
      current = &atlas;
      vec2 o = to_device(pos + vec2(pen + g.offset.x, g.offset.y));
      if (upright) o = glm::round(o);  // whole pixels keep small text crisp
      // The bearing leads from the pen on the baseline to the bitmap's top left corner; its y
      // counts upward, hence the minus.
      vec2 tl = o + ax * (ag.bearing.x * k) - ay * (ag.bearing.y * k);
      vec2 w = ax * (ag.size.x * k), h = ay * (ag.size.y * k);
      // Atlas UVs stay in atlas pixels: the atlas may grow later in the frame.
      vec2 u0(ag.pos), u1(ag.pos + ag.size);
      push_vertex(tl, u0, color, 2);
      push_vertex(tl + w, {u1.x, u0.y}, color, 2);
      push_vertex(tl + w + h, u1, color, 2);
      push_vertex(tl, u0, color, 2);
      push_vertex(tl + w + h, u1, color, 2);
      push_vertex(tl + h, {u0.x, u1.y}, color, 2);
    }
    pen += g.advance;
  }
  if (current) {
    CanvasTexture t;
    t.atlas = current;
    commit(t);
  }
}

void Canvas::style(const StyleBox& box, Rect2 r) { box.draw(*this, r); }

void Canvas::shader_rect(Rect2 r, const RectShader& shader, Color color) {
  if (r.size.x <= 0 || r.size.y <= 0) return;
  vec2 p0 = to_device(r.pos), p1 = to_device(r.pos + vec2(r.size.x, 0)), p2 = to_device(r.pos + r.size),
       p3 = to_device(r.pos + vec2(0, r.size.y));
  push_vertex(p0, {0, 0}, color, 3);
  push_vertex(p1, {1, 0}, color, 3);
  push_vertex(p2, {1, 1}, color, 3);
  push_vertex(p0, {0, 0}, color, 3);
  push_vertex(p2, {1, 1}, color, 3);
  push_vertex(p3, {0, 1}, color, 3);
  // The coordinates run from 0 to 1 whatever the shape, so the width-to-height ratio goes along:
  // 200 by 100 gives 2. The shader is kept by address and must outlive the use of the batch.
  commit({}, &shader, r.size.x / std::max(r.size.y, 1e-3f));
}

}  // namespace bx
