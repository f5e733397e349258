/*
 * Paints a line of text into one texture and shows it on a single quad. Setters that change the
 * picture or its size only mark the label dirty; the next gather(), mesh() or world_size() runs
 * rebuild(), which shapes the text, places glyph bitmaps, grows the outline, blends both and
 * updates the quad. Several changes between frames thus cost one repaint.
 */
#include "platform/render/text_label.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/base/resources.h"
#include "platform/render/gl.h"
#include "platform/render/shader_library.h"
#include "platform/text/font_face.h"

namespace bx {

TextLabel::TextLabel(std::string text) : _text(std::move(text)) {
  _material = Material::make(ShaderLibrary::get().program("label"));
  _material->set_blend(Material::Blend::ALPHA);
  _material->set_two_sided(true);
  _material->set_unshaded(true);
}

void TextLabel::set_text(std::string t) {
  // Compared before the move, so setting the same text again costs no repaint.
  if (t != _text) _dirty = true;
  _text = std::move(t);
}

namespace {

// Labels in one face share it while any of them lives: reading and opening the face file
// costs more than building a table that shows one.
std::shared_ptr<FontFace> shared_face(const std::string& path) {
  // Weak entries: the table does not keep a face alive, and a path whose face has died is loaded
  // again.
  static std::unordered_map<std::string, std::weak_ptr<FontFace>> faces;
  auto& slot = faces[path];
  if (auto face = slot.lock()) return face;
  auto face = FontFace::load_or_fallback(path);
  slot = face;
  return face;
}

}  // namespace

void TextLabel::set_font_file(const std::string& rel) { set_font(shared_face(resource_path(rel))); }

void TextLabel::set_font(std::shared_ptr<FontFace> face) {
  // A null face is allowed: rebuild() then takes the system one and keeps it.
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
  // Only the material changes, so the picture stays and the label is not marked dirty.
  _material->set_unshaded(!on);
}

vec2 TextLabel::world_size() {
  // Measuring needs the shaped text, so asking after a change runs the full rebuild.
  if (_dirty) rebuild();
  return _size;
}

const std::shared_ptr<Mesh>& TextLabel::mesh() {
  if (_dirty) rebuild();
  return _mesh;
}

namespace {

// Grows coverage by a disc of radius r: per row offset, a horizontal running maximum of the
// disc's half width at that offset, then the maximum over the offsets.
std::vector<float> dilate(const std::vector<float>& src, int w, int h, int r) {
  std::vector<float> out(src.size(), 0.0f);
  std::vector<float> row_max(src.size());
  std::vector<float> g(static_cast<size_t>(w)), hh(static_cast<size_t>(w));
  for (int dy = 0; dy <= r; ++dy) {
    // With r = 3 the half widths for dy 0 to 3 are 3, 2, 2 and 0.
    const int half = static_cast<int>(std::floor(std::sqrt(float(r * r - dy * dy))));
    const int k = 2 * half + 1;
    // Running maximum over [x - half, x + half] in each row, blocks of k from both sides.
    for (int y = 0; y < h; ++y) {
      const float* in = &src[static_cast<size_t>(y) * w];
      // g runs the maximum from the start of each block of k cells up to x, and hh from x to the
      // end of its block. With k = 3, g[4] covers cells 3 and 4, hh[4] cells 4 and 5. The cost per
      // row does not grow with k.
      for (int x = 0; x < w; ++x) g[x] = (x % k == 0) ? in[x] : std::max(g[x - 1], in[x]);
      for (int x = w - 1; x >= 0; --x) hh[x] = (x == w - 1 || (x + 1) % k == 0) ? in[x] : std::max(hh[x + 1], in[x]);
      float* o = &row_max[static_cast<size_t>(y) * w];
      for (int x = 0; x < w; ++x) {
        int lo = std::max(x - half, 0), hi = std::min(x + half, w - 1);
        o[x] = std::max(hh[lo], g[hi]);
      }
    }
    for (int y = 0; y < h; ++y) {
      for (int sgn = -1; sgn <= 1; sgn += 2) {
        int yy = y + sgn * dy;
        if (yy < 0 || yy >= h) continue;
        const float* rm = &row_max[static_cast<size_t>(yy) * w];
        float* o = &out[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) o[x] = std::max(o[x], rm[x]);
        // Offset 0 is the row itself and needs only one pass.
        if (dy == 0) break;
      }
    }
  }
  return out;
}

}  // namespace

void TextLabel::rebuild() {
  _dirty = false;
  if (!_face) _face = FontFace::system_fallback();
  _size = vec2(0);
  // Nothing to draw: the size stays zero and the mesh goes, which gather() takes as a label to
  // skip.
  if (!_face || _text.empty()) {
    _mesh.reset();
    return;
  }
  std::vector<ShapedGlyph> glyphs;
  const float size = float(_font_size);
  _face->shape(_text, size, glyphs);
  struct Placed {
    GlyphBitmap bmp;
    int x, top;  // left edge and top edge in font pixels, y up from the baseline
  };
  std::vector<Placed> placed;
  float pen = 0;
  for (const ShapedGlyph& sg : glyphs) {
    // Shaping may name another face for a glyph, and the glyph number is only valid in that one.
    const FontFace* f = sg.face ? sg.face : _face.get();
    Placed p;
    if (f->render(sg.glyph, _font_size, p.bmp) && p.bmp.width > 0 && p.bmp.height > 0) {
      // The pen stays fractional and only each glyph's position is rounded, so errors do not add
      // up: advances of 10.4 put glyphs at 0, 10, 21 and 31.
      p.x = static_cast<int>(std::lround(pen + sg.offset.x)) + p.bmp.left;
      p.top = static_cast<int>(std::lround(-sg.offset.y)) + p.bmp.top;
      placed.push_back(std::move(p));
    }
    // Advances even when there was no bitmap, so spaces keep their width.
    pen += sg.advance;
  }
  const float ascent = _face->ascent(size), descent = _face->descent(size);
  _size = vec2(pen, ascent + descent) * _pixel_size;
  // Text of spaces alone has a size but no mesh.
  if (placed.empty()) {
    _mesh.reset();
    return;
  }
  // The picture's extent, with room for the outline.
  const int pad = _outline + 1;
  int minx = INT32_MAX, maxx = INT32_MIN, miny = INT32_MAX, maxy = INT32_MIN;
  for (const Placed& p : placed) {
    minx = std::min(minx, p.x);
    maxx = std::max(maxx, p.x + p.bmp.width);
    maxy = std::max(maxy, p.top);
    miny = std::min(miny, p.top - p.bmp.height);
  }
  minx -= pad, miny -= pad, maxx += pad, maxy += pad;
  const int w = maxx - minx, h = maxy - miny;
  std::vector<float> text(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  for (const Placed& p : placed) {
    for (int y = 0; y < p.bmp.height; ++y) {
      // Flips from y up to rows counted from the top: with maxy 23 and a glyph top of 20, its
      // first row lands in row 3.
      int cy = maxy - (p.top - y) ;
      for (int x = 0; x < p.bmp.width; ++x) {
        int cx = p.x + x - minx;
        if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
        float& t = text[static_cast<size_t>(cy) * w + cx];
        // The maximum, so that overlapping glyphs neither erase each other nor add up.
        t = std::max(t, p.bmp.alpha[static_cast<size_t>(y) * p.bmp.width + x] / 255.0f);
      }
    }
  }
  std::vector<float> ring;
  if (_outline > 0 && _outline_color.a > 0) ring = dilate(text, w, h, _outline);
  // Text over its outline, straight alpha, colours as given (sRGB; the texture turns them linear).
  Image img(w, h);
  std::uint8_t* px = img.data();
  for (size_t i = 0; i < text.size(); ++i) {
    float t = text[i] * _color.a;
    float o = ring.empty() ? 0.0f : ring[i] * _outline_color.a;
    // With t = 0.5 over o = 1 the result is opaque and half text, half outline colour. The
    // division by a undoes the alpha weighting; where a is 0 the text's colour is kept with no
    // alpha.
    float a = t + o * (1.0f - t);
    Color c = a > 0 ? Color((_color.r * t + _outline_color.r * o * (1 - t)) / a,
                            (_color.g * t + _outline_color.g * o * (1 - t)) / a,
                            (_color.b * t + _outline_color.b * o * (1 - t)) / a, a)
                    : Color(_color.r, _color.g, _color.b, 0);
    px[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
    px[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
    px[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
    px[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
  }
  Texture::Options o;
  o.srgb = true;
  _texture = Texture::from_image(img, o);
  _material->set("glyphs", _texture);
  // Centred across, and between the ascent and the descent.
  const vec2 shift(-pen * 0.5f, -(ascent - descent) * 0.5f);
  const vec2 lo = (vec2(minx, miny) + shift) * _pixel_size, hi = (vec2(maxx, maxy) + shift) * _pixel_size;
  MeshData d;
  // The image's first row is its top, so the lower corners take v = 1.
  d.add_vertex(vec3(lo.x, lo.y, 0), vec3(0, 0, 1), vec2(0, 1));
  d.add_vertex(vec3(hi.x, lo.y, 0), vec3(0, 0, 1), vec2(1, 1));
  d.add_vertex(vec3(hi.x, hi.y, 0), vec3(0, 0, 1), vec2(1, 0));
  d.add_vertex(vec3(lo.x, hi.y, 0), vec3(0, 0, 1), vec2(0, 0));
  // Clockwise seen from +z.
  d.add_triangle(0, 2, 1);
  d.add_triangle(0, 3, 2);
  if (!_mesh) _mesh = Mesh::make(d);
  else _mesh->update(d);
  _texture_epoch = gl_epoch();
}

void TextLabel::gather(DrawList& list, const mat4& world, const GatherContext&) {
  // A texture made in another context is gone even if nothing about the label changed, so it is
  // painted again here.
  if (_dirty || (_texture && _texture_epoch != gl_epoch())) rebuild();
  if (!_mesh || _mesh->index_count() == 0) return;
  list.add(*_mesh, _material.get(), world, _cast_shadow, this);
}

}  // namespace bx
