#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"

namespace bx {

class FontFace;

// A line of text standing in 3D, facing +z: shaped in a face at `font_size` pixels, each font
// pixel `pixel_size` world units, centred on the node (across, and between ascent and descent),
// in a colour, optionally ringed by an outline `outline_size` font pixels wide. Lit by the scene
// or unshaded. The text and its outline are painted into one picture when the label changes, so a
// translucent outline stays as translucent where its rings overlap.
class TextLabel : public Node3D {
 public:
  explicit TextLabel(std::string text = {});

  const std::string& text() const { return _text; }
  void set_text(std::string t);
  // A face file under the resources ("assets/fonts/x.ttf"); the system face when it is missing.
  void set_font_file(const std::string& relative_path);
  void set_font(std::shared_ptr<FontFace> face);
  const std::shared_ptr<FontFace>& font() const { return _face; }
  int font_size() const { return _font_size; }
  void set_font_size(int px);
  float pixel_size() const { return _pixel_size; }
  void set_pixel_size(float world_units);
  Color color() const { return _color; }
  void set_color(Color c);
  int outline_size() const { return _outline; }
  Color outline_color() const { return _outline_color; }
  void set_outline(int font_pixels, Color c);
  bool shaded() const { return _shaded; }
  void set_shaded(bool on);
  bool cast_shadow() const { return _cast_shadow; }
  void set_cast_shadow(bool on) { _cast_shadow = on; }

  // Width and height of the text in world units.
  vec2 world_size();
  const std::shared_ptr<Mesh>& mesh();
  Material* material() const { return _material.get(); }

  std::string_view kind() const override { return "TextLabel"; }
  void gather(DrawList& list, const mat4& world, const GatherContext& ctx) override;

 private:
  void rebuild();
  std::string _text;
  std::shared_ptr<FontFace> _face;
  int _font_size = 32;
  float _pixel_size = 0.01f;
  Color _color{1, 1, 1, 1};
  int _outline = 0;
  Color _outline_color{0, 0, 0, 1};
  bool _shaded = false;
  bool _cast_shadow = true;
  bool _dirty = true;
  vec2 _size{0};
  std::shared_ptr<Mesh> _mesh;
  std::shared_ptr<Material> _material;
  std::shared_ptr<Texture> _texture;
  std::uint32_t _texture_epoch = 0;
};

}  // namespace bx
