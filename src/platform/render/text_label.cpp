#include "platform/render/text_label.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/base/resources.h"
#include "platform/render/gl.h"
#include "platform/render/shader_library.h"
#include "platform/text/font_face.h"
#include "platform/text/glyph_atlas.h"

namespace bx {

TextLabel::TextLabel(std::string text) : _text(std::move(text)) {
  _material = Material::make(ShaderLibrary::get().program("label"));
  _material->set_blend(Material::Blend::ALPHA);
  _material->set_two_sided(true);
  _material->set_unshaded(true);
}

void TextLabel::set_text(std::string t) {
  if (t != _text) _dirty = true;
  _text = std::move(t);
}

void TextLabel::set_font_file(const std::string& rel) { set_font(FontFace::load_or_fallback(resource_path(rel))); }

void TextLabel::set_font(std::shared_ptr<FontFace> face) {
  _face = std::move(face);
  _dirty = true;
}

void TextLabel::set_font_size(int px) {
  _font_size = std::clamp(px, 1, 512);
  _dirty = true;
}

void TextLabel::set_pixel_size(float w) {
  _pixel_size = w;
  _dirty = true;
}

void TextLabel::set_color(Color c) {
  _color = c;
  _dirty = true;
}

void TextLabel::set_outline(int px, Color c) {
  _outline = std::max(px, 0);
  _outline_color = c;
  _dirty = true;
}

void TextLabel::set_shaded(bool on) {
  _shaded = on;
  _material->set_unshaded(!on);
}

vec2 TextLabel::world_size() {
  if (_dirty) rebuild();
  return _size;
}

const std::shared_ptr<Mesh>& TextLabel::mesh() {
  if (_dirty) rebuild();
  return _mesh;
}

void TextLabel::rebuild() {
  _dirty = false;
  if (!_face) _face = FontFace::system_fallback();
  MeshData d;
  _size = vec2(0);
  if (!_face || _text.empty()) {
    _mesh.reset();
    return;
  }
  std::vector<ShapedGlyph> glyphs;
  const float size = float(_font_size);
  _face->shape(_text, size, glyphs);
  struct Quad {
    vec2 lo, hi;  // font pixels, y up from the baseline
    GlyphAtlas* atlas;
    AtlasGlyph g;
  };
  std::vector<Quad> quads;
  float pen = 0;
  GlyphAtlas* atlas = &_face->atlas(_font_size);
  for (const ShapedGlyph& sg : glyphs) {
    const FontFace* f = sg.face ? sg.face : _face.get();
    // Glyphs from a fallback face live in that face's atlas; one texture serves one atlas,
    // so those are laid out but drawn only when they share the main face's atlas.
    GlyphAtlas& a = f->atlas(_font_size);
    const AtlasGlyph& g = a.glyph(sg.glyph);
    if (g.size.x > 0 && &a == atlas) {
      vec2 lo(pen + sg.offset.x + g.bearing.x, -sg.offset.y + g.bearing.y - g.size.y);
      quads.push_back({lo, lo + vec2(g.size), atlas, g});
    }
    pen += sg.advance;
  }
  const float ascent = _face->ascent(size), descent = _face->descent(size);
  // Centred across, and between the ascent and the descent.
  const vec2 shift(-pen * 0.5f, -(ascent - descent) * 0.5f);
  _size = vec2(pen, ascent + descent) * _pixel_size;
  auto add = [&](const Quad& q, vec2 off, Color c) {
    Color l = c.to_linear();
    vec4 col(l.r, l.g, l.b, c.a);
    const float aw = float(atlas->width()), ah = float(atlas->height());
    vec2 uv0(q.g.pos.x / aw, (q.g.pos.y + q.g.size.y) / ah);
    vec2 uv1((q.g.pos.x + q.g.size.x) / aw, q.g.pos.y / ah);
    vec2 lo = (q.lo + shift + off) * _pixel_size, hi = (q.hi + shift + off) * _pixel_size;
    std::uint32_t b = d.add_vertex(vec3(lo.x, lo.y, 0), vec3(0, 0, 1), uv0, col);
    d.add_vertex(vec3(hi.x, lo.y, 0), vec3(0, 0, 1), vec2(uv1.x, uv0.y), col);
    d.add_vertex(vec3(hi.x, hi.y, 0), vec3(0, 0, 1), uv1, col);
    d.add_vertex(vec3(lo.x, hi.y, 0), vec3(0, 0, 1), vec2(uv0.x, uv1.y), col);
    // Clockwise seen from +z.
    d.add_triangle(b, b + 2, b + 1);
    d.add_triangle(b, b + 3, b + 2);
  };
  if (_outline > 0 && _outline_color.a > 0) {
    // The outline: copies of the glyphs around a ring, drawn first so the text covers them.
    const int steps = 16;
    for (const Quad& q : quads)
      for (int k = 0; k < steps; ++k) {
        float a = TAU * k / steps;
        add(q, vec2(std::cos(a), std::sin(a)) * float(_outline), _outline_color);
      }
  }
  for (const Quad& q : quads) add(q, vec2(0), _color);
  if (!_mesh) _mesh = Mesh::make(d);
  else _mesh->update(d);
  _uv_size = ivec2(atlas->width(), atlas->height());
  _atlas_version = 0;  // upload on the next draw
}

namespace {
// One texture per glyph atlas, shared by every label drawn from it.
std::shared_ptr<Texture> atlas_texture(const GlyphAtlas& atlas) {
  struct Entry {
    std::weak_ptr<Texture> texture;
    std::uint64_t version = 0;
    std::uint32_t epoch = 0;
  };
  static std::unordered_map<const GlyphAtlas*, Entry> cache;
  Entry& e = cache[&atlas];
  std::shared_ptr<Texture> t = e.texture.lock();
  if (t && e.epoch != gl_epoch()) t.reset();
  if (t && e.version == atlas.version()) return t;
  // The atlas is one coverage channel: white with that coverage as alpha.
  Image img(atlas.width(), atlas.height());
  const auto& px = atlas.pixels();
  std::uint8_t* out = img.data();
  const size_t n = std::min(px.size(), static_cast<size_t>(img.width()) * static_cast<size_t>(img.height()));
  for (size_t i = 0; i < n; ++i) {
    out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = 255;
    out[i * 4 + 3] = px[i];
  }
  if (t) {
    t->update(img);
  } else {
    t = Texture::from_image(img);
  }
  e.texture = t;
  e.version = atlas.version();
  e.epoch = gl_epoch();
  return t;
}
}  // namespace

void TextLabel::gather(DrawList& list, const mat4& world, const GatherContext&) {
  if (_dirty) rebuild();
  if (!_mesh || _mesh->index_count() == 0 || !_face) return;
  GlyphAtlas& atlas = _face->atlas(_font_size);
  // Another label may have grown the atlas: texture coordinates follow its size.
  if (ivec2(atlas.width(), atlas.height()) != _uv_size) rebuild();
  if (atlas.version() != _atlas_version || !_texture || _texture_epoch != gl_epoch()) {
    _texture = atlas_texture(atlas);
    _material->set("glyphs", _texture);
    _atlas_version = atlas.version();
    _texture_epoch = gl_epoch();
  }
  DrawItem it;
  it.mesh = _mesh.get();
  it.material = _material.get();
  it.model = world;
  it.cast_shadow = _cast_shadow;
  it.center = vec3(world * vec4(_mesh->bounds().center(), 1.0f));
  it.radius = -1;
  it.node = this;
  list.items.push_back(it);
  ++list.objects;
}

}  // namespace bx
