/*
 * Builds render targets in one of two forms, chosen by the sample count: multisampled
 * renderbuffers, which this object counts and deletes itself, or textures held through shared
 * pointers. The constructor attaches what the layout asks for and records whether GL finds the
 * result complete. Multisampled contents reach a readable texture through blit_to(). The format
 * queries need a current context on their first call, as their answers are kept for the run.
 */
#include "platform/render/framebuffer.h"

#include "platform/render/gl.h"
#include "platform/render/gpu_memory.h"

namespace bx {
bool Framebuffer::float_color_renderable() {
  static int known = -1;
  if (known < 0) {
    known = !epoxy_is_desktop_gl() ? (epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
                                      epoxy_has_gl_extension("GL_EXT_color_buffer_half_float"))
                                   : 1;
  }
  return known == 1;
}

// Packed floats have no alpha channel, so asking for alpha always rules them out. On OpenGL ES
// with only the half-float extension, `packed` is 0 and the choice stays RGBA16F.
Texture::Format Framebuffer::hdr_color(bool alpha) {
  if (!float_color_renderable()) return Texture::Format::RGBA8;
  static int packed = -1;
  if (packed < 0) packed = epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
  return alpha || !packed ? Texture::Format::RGBA16F : Texture::Format::R11G11B10F;
}

int Framebuffer::max_samples() {
  GLint n = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &n);
  return n;
}

Framebuffer::Framebuffer(const Layout& layout) : _layout(layout) {
  // A zero or negative size becomes 1, so a collapsed view still gets valid storage.
  _layout.size = glm::max(_layout.size, ivec2(1));
  glGenFramebuffers(1, &_fbo);
  _epoch = gl_epoch();
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  const ivec2 s = _layout.size;
  if (_layout.samples > 0) {
    auto attach = [&](unsigned& rb, Texture::Format f, GLenum attachment) {
      glGenRenderbuffers(1, &rb);
      glBindRenderbuffer(GL_RENDERBUFFER, rb);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, _layout.samples, Texture::storage(f).internal, s.x, s.y);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
      // Every sample is stored: 1280 x 720 at 4 bytes with 4 samples adds 14,745,600 bytes. The
      // first factor is widened so the product is formed in 64 bits.
      _rb_bytes += std::int64_t(s.x) * s.y * Texture::storage(f).bytes * _layout.samples;
    };
    if (_layout.color) attach(_rb_color, *_layout.color, GL_COLOR_ATTACHMENT0);
    if (_layout.depth) attach(_rb_depth, *_layout.depth, GL_DEPTH_ATTACHMENT);
    GpuMemory::add(_rb_bytes);
  } else {
    if (_layout.color) {
      _color = Texture::target(s.x, s.y, *_layout.color, _layout.filter);
      // Bound again so the attachment lands on this framebuffer whatever creating the texture left
      // bound.
      glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->id(), 0);
    }
    if (_layout.depth) {
      _depth = Texture::target(s.x, s.y, *_layout.depth, false);
      glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth->id(), 0);
    }
  }
  // A depth-only target has no colour attachment to draw to or read from, so both buffers are set
  // to none.
  GLenum buf = _layout.color ? GL_COLOR_ATTACHMENT0 : GL_NONE;
  glDrawBuffers(1, &buf);
  glReadBuffer(buf);
  _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Framebuffer::~Framebuffer() {
  // The byte count is taken back even when the context is gone; the GL names are deleted only
  // while their own context is current, since another context may use the same numbers.
  GpuMemory::add(-_rb_bytes);
  if (!gl_owns(_epoch)) return;
  if (_rb_color) glDeleteRenderbuffers(1, &_rb_color);
  if (_rb_depth) glDeleteRenderbuffers(1, &_rb_depth);
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
}

void Framebuffer::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _layout.size.x, _layout.size.y);
}

void Framebuffer::blit_to(const Framebuffer& dst, bool color, bool depth) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst._fbo);
  GLbitfield mask = (color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0);
  if (mask) {
    // GL allows only nearest filtering when depth is copied.
    glBlitFramebuffer(0, 0, _layout.size.x, _layout.size.y, 0, 0, dst._layout.size.x, dst._layout.size.y, mask,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bx
