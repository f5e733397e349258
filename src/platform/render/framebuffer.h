#pragma once
#include <memory>
#include <optional>

#include "platform/base/math.h"
#include "platform/render/texture.h"

namespace bx {

// A GL framebuffer with a colour and a depth attachment: textures when single-sampled,
// renderbuffers when multisampled (resolve into a single-sampled one to read them).
class Framebuffer {
 public:
  struct Layout {
    ivec2 size{1, 1};
    std::optional<Texture::Format> color = Texture::Format::RGBA8;
    std::optional<Texture::Format> depth = Texture::Format::DEPTH24;
    int samples = 0;
    bool filter = true;
  };
  explicit Framebuffer(const Layout& layout);
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  const Layout& layout() const { return _layout; }
  ivec2 size() const { return _layout.size; }
  unsigned id() const { return _fbo; }
  bool complete() const { return _complete; }
  // Binds for drawing and sets the GL viewport to the whole target.
  void bind() const;
  // Copies colour and/or depth into `dst` (same size; resolves multisampling).
  void blit_to(const Framebuffer& dst, bool color, bool depth) const;
  const std::shared_ptr<Texture>& color() const { return _color; }
  const std::shared_ptr<Texture>& depth() const { return _depth; }

  // Whether half-float colour targets can be drawn into (always on desktop GL).
  static bool float_color_renderable();
  // The colour format for HDR drawing: half floats, or packed floats in half the memory where
  // nothing reads `alpha` and the driver draws them; RGBA8 where floats cannot be drawn.
  static Texture::Format hdr_color(bool alpha);
  static int max_samples();

 private:
  Layout _layout;
  unsigned _fbo = 0;
  std::uint32_t _epoch = 0;
  unsigned _rb_color = 0, _rb_depth = 0;
  std::int64_t _rb_bytes = 0;
  std::shared_ptr<Texture> _color, _depth;
  bool _complete = false;
};

}  // namespace bx
