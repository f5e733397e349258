#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace bx {

class Canvas;
class GlyphAtlas;
class GpuBuffer;
class RectShader;
class ShaderProgram;
class Texture;

// Draws a recorded canvas with GL into the bound framebuffer, over what is there:
// one draw call per batch, pictures and glyph atlases uploaded when they changed,
// shader rectangles with their own programs. Needs the window's GL context current.
class CanvasRenderer {
 public:
  CanvasRenderer();
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // False when the GL program could not be built (then draw() does nothing).
  bool ok() const { return _program != nullptr; }
  const std::string& error() const { return _error; }
  void draw(const Canvas& canvas, double time);
  std::size_t last_draw_calls() const { return _calls; }

  // Clears the bound framebuffer (tests and the 2D-only screens).
  static void clear(float r, float g, float b, float a = 1);
  // The bound framebuffer's pixels, RGBA, top row first.
  static std::vector<std::uint8_t> read_pixels(ivec2 size);

 private:
  Texture* atlas_texture(GlyphAtlas* atlas);
  ShaderProgram* program_for(const RectShader& s);

  std::shared_ptr<ShaderProgram> _program;
  std::unique_ptr<GpuBuffer> _vbo;
  unsigned _vao = 0;
  std::uint32_t _epoch = 0;
  struct AtlasTex {
    std::shared_ptr<Texture> tex;
    std::uint32_t epoch = 0;
    std::uint64_t version = 0;
    int w = 0, h = 0;
  };
  std::map<GlyphAtlas*, AtlasTex> _atlases;
  std::string _error;
  std::size_t _calls = 0;
};

}  // namespace bx
