#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/text/font_face.h"

namespace bx {

class FontFace;
class GlyphAtlas;
class Picture;
class RectShader;
class StyleBox;

// One vertex in device pixels. mode 0: colour only; 1: colour times an RGBA picture;
// 2: colour times the coverage of a glyph atlas (uv in atlas pixels); 3: a rectangle's own program.
struct CanvasVertex {
  vec2 pos;
  vec2 uv;
  vec4 color;
  float mode;
};

struct CanvasTexture {
  const Picture* picture = nullptr;
  GlyphAtlas* atlas = nullptr;
  bool none() const { return !picture && !atlas; }
  bool operator==(const CanvasTexture&) const = default;
};

enum class StencilOp : std::uint8_t { OFF, WRITE_UP, WRITE_DOWN, TEST };

// A run of triangles drawn with one call: same texture (colour-only vertices join any
// run), clip rectangle, stencil state and program.
struct CanvasBatch {
  CanvasTexture texture;
  bool clipped = false;
  ivec2 clip_pos{0, 0}, clip_size{0, 0};  // device pixels, y down
  StencilOp stencil = StencilOp::OFF;
  int stencil_level = 0;
  const RectShader* shader = nullptr;
  float shader_aspect = 1;
  std::size_t first = 0, count = 0;  // vertices
};

// Records 2D drawing for one frame as batched triangles. Coordinates are the current
// control's local units; the transform takes them to device pixels and the modulate
// colour multiplies every colour. Text and flat shapes of the same face share runs,
// so a screen of controls becomes a handful of draw calls. Knows nothing of GL.
class Canvas {
 public:
  void begin(vec2 device_size);
  vec2 device_size() const { return _device; }

  // ---- state (set by the interface as it walks the tree) ----
  void set_transform(const mat3& m);
  const mat3& transform() const { return _xf; }
  float device_scale() const { return _dscale; }  // device pixels per local unit
  void set_modulate(Color c) { _mod = c; }
  Color modulate() const { return _mod; }
  void push_clip(Rect2 local);
  void pop_clip();
  // Clipping to a drawn shape: what is drawn between begin_mask() and end_mask() both shows
  // and becomes the mask; then everything is drawn only inside it until pop_mask().
  void begin_mask();
  void end_mask();
  void pop_mask();

  // ---- drawing ----
  void triangles(std::span<const vec2> pts, std::span<const Color> colors, std::span<const vec2> uvs = {},
                 const Picture* picture = nullptr);
  // A convex polygon as a fan from its first point; one colour or one per point.
  void polygon(std::span<const vec2> pts, std::span<const Color> colors, std::span<const vec2> uvs = {},
               const Picture* picture = nullptr, bool antialiased = false);
  void polygon(std::span<const vec2> pts, Color color, bool antialiased = true);
  // A line through the points, width units wide, with a soft one-pixel edge when antialiased.
  void polyline(std::span<const vec2> pts, std::span<const Color> colors, float width, bool closed = false,
                bool antialiased = true);
  void polyline(std::span<const vec2> pts, Color color, float width, bool closed = false, bool antialiased = true);
  void line(vec2 a, vec2 b, Color color, float width = 1, bool antialiased = true);
  void rect(Rect2 r, Color color);
  void rect_outline(Rect2 r, Color color, float width = 1);
  void disc(vec2 center, float radius, Color color, bool antialiased = true, int points = 0);
  void circle(vec2 center, float radius, Color color, float width = 1, int points = 64);
  // A line along the circle from angle a0 to a1 (radians, clockwise on screen).
  void arc(vec2 center, float radius, float a0, float a1, int points, Color color, float width = 1,
           bool antialiased = true);
  // The filled slice of the disc between the two angles.
  void pie(vec2 center, float radius, float a0, float a1, int points, Color color, bool antialiased = true);
  void picture(const Picture& pic, Rect2 r, Color tint = Color(1, 1, 1, 1), Rect2 uv = {{0, 0}, {1, 1}});
  // Text on one line with its baseline starting at pos.
  void text(const FontFace& face, float size, vec2 pos, std::string_view text, Color color);
  // Glyphs shaped beforehand (labels keep theirs), baseline starting at pos.
  void glyphs(std::span<const ShapedGlyph> run, float size, vec2 pos, Color color);
  void style(const StyleBox& box, Rect2 r);
  // A rectangle coloured by a fragment program, with its UV and aspect.
  void shader_rect(Rect2 r, const RectShader& shader, Color color = Color(1, 1, 1, 1));

  // ---- results ----
  const std::vector<CanvasVertex>& vertices() const {
    flatten();
    return _flat;
  }
  const std::vector<CanvasBatch>& batches() const {
    flatten();
    return _flat_batches;
  }
  std::size_t draw_calls() const { return batches().size(); }

 private:
  struct Run {
    CanvasBatch batch;
    vec2 lo{0, 0}, hi{0, 0};  // device bounds, for reordering safely
    std::vector<CanvasVertex> verts;
  };
  vec2 to_device(vec2 p) const { return vec2(_xf * vec3(p, 1)); }
  void push_vertex(vec2 device_pos, vec2 uv, Color c, float mode);
  Run& new_run();  // the next run slot, its vertex list emptied but kept
  void commit(CanvasTexture tex, const RectShader* shader = nullptr, float aspect = 1);
  bool joins(const CanvasBatch& b, CanvasTexture tex) const;
  void strip(std::span<const vec2> dev, std::span<const Color> colors, float half, bool closed, bool aa);
  void flatten() const;

  vec2 _device{0, 0};
  mat3 _xf{1};
  float _dscale = 1;
  Color _mod{1, 1, 1, 1};
  struct Clip {
    bool on;
    ivec2 pos, size;
  };
  std::vector<Clip> _clips;
  Clip _clip{false, {0, 0}, {0, 0}};
  int _level = 0;
  StencilOp _stencil = StencilOp::OFF;
  struct Mask {
    std::size_t start, end = 0;
  };
  std::vector<Mask> _masks;
  std::vector<CanvasVertex> _item;
  std::vector<Run> _runs;  // slots kept across frames; the first _used are this frame's
  std::size_t _used = 0;
  std::size_t _barrier = 0;
  std::vector<ShapedGlyph> _glyphs;
  // Working storage kept between calls, so drawing shapes allocates nothing once warm:
  // points in device units, the solid and soft edges of a polygon or the offsets of a line,
  // the points of a disc, circle or arc.
  std::vector<vec2> _scratch, _inner, _outer, _shape;
  std::vector<float> _miter;
  mutable bool _flat_valid = false;
  mutable std::vector<CanvasVertex> _flat;
  mutable std::vector<CanvasBatch> _flat_batches;
};

}  // namespace bx
