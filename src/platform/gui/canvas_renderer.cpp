/*
 * Turns a recorded Canvas into GL calls. The constructor gets the shared program and fixes the
 * vertex layout once; draw() then uploads all the frame's vertices in one go and walks the batches
 * in order, setting program, texture, scissor and stencil before each draw call. Textures and
 * rectangle programs are made on first use and cached, some on the picture or shader itself, some
 * in the renderer. Each cached GL object carries the epoch of the context it was made in, and
 * gl_owns() decides whether it may still be used.
 */
#include "platform/gui/canvas_renderer.h"


#include <cstdio>
#include <variant>

#include "platform/base/resources.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/rect_shader.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_buffer.h"
#include "platform/render/image.h"
#include "platform/render/shader_program.h"
#include "platform/render/texture.h"
#include "platform/text/glyph_atlas.h"

namespace bx {
namespace {

// Shared by the canvas program and the rectangle programs, so one vertex layout fits both. Device
// pixels with y down become clip space with y up: on a screen 800 by 600, the point (200, 150)
// lands at (-0.5, 0.5).
const char* VERTEX = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out int v_mode;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_mode = int(a_mode + 0.5);
  gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0 leaves the vertex colour alone, which is why colour-only triangles can sit in a batch
// with any texture. Mode 2 scales only alpha by the coverage, and divides uv by the atlas size
// because uv comes in atlas pixels.
const char* FRAGMENT = R"(
uniform sampler2D u_tex;
uniform vec2 u_atlas_size;
in vec2 v_uv;
in vec4 v_color;
flat in int v_mode;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (v_mode == 1) c *= texture(u_tex, v_uv);
  else if (v_mode == 2) c.a *= texture(u_tex, v_uv / u_atlas_size).r;
  if (c.a < 0.002) discard;  // keeps clear fringes out of the stencil of shape masks
  o_color = c;
}
)";

Texture::Options plain() {
  Texture::Options o;
  o.mipmaps = false;
  return o;
}

// The texture a picture draws with, kept with the picture and made again when its pixels
// or the GL context changed.
struct PictureGpu {
  std::shared_ptr<Texture> tex;
  // Context the texture was made in; a texture from another one must not be bound.
  std::uint32_t epoch = 0;
};

// A live texture is used as it is and skips the cache. Otherwise the cache is written through a
// const_cast, since drawing sees pictures as const. The cast of the gpu slot is unchecked, so that
// slot must hold a PictureGpu and nothing else.
Texture* picture_texture(const Picture& pic) {
  if (pic.live) return pic.live.get();
  auto& mut = const_cast<Picture&>(pic);
  auto gpu = std::static_pointer_cast<PictureGpu>(mut.gpu);
  if (!gpu) {
    gpu = std::make_shared<PictureGpu>();
    mut.gpu = gpu;
  }
  if (!gpu->tex || !gl_owns(gpu->epoch) || mut.gpu_version != pic.version()) {
    gpu->tex = Texture::from_pixels(pic.width(), pic.height(), pic.pixels().data(), plain());
    gpu->epoch = gl_epoch();
    mut.gpu_version = pic.version();
  }
  return gpu->tex.get();
}

// A rectangle's program, kept with its shader.
struct RectProgram {
  std::unique_ptr<ShaderProgram> program;
  std::uint32_t epoch = 0;
  bool failed = false;
};

}  // namespace

// When the program fails, the early return leaves _vao at 0, which makes draw() return at once and
// the destructor delete nothing.
CanvasRenderer::CanvasRenderer() : _vbo(std::make_unique<GpuBuffer>(GpuBuffer::Kind::VERTEX, GpuBuffer::Usage::STREAM)) {
  // Every renderer of the context draws with one program.
  _program = ShaderProgram::shared(VERTEX, FRAGMENT, &_error);
  if (!_program) {
    std::fprintf(stderr, "gui: canvas program failed: %s\n", _error.c_str());
    return;
  }
  _epoch = gl_epoch();
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  // glVertexAttribPointer stores whichever buffer is bound at that moment, so this bind has to
  // come before the four attribute calls.
  _vbo->bind();
  // With packed float members the stride is 36 bytes and the attributes start at 0, 8, 16 and 32.
  // A change to CanvasVertex needs a matching change here and in the shader's locations.
  const auto stride = static_cast<GLsizei>(sizeof(CanvasVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, mode)));
  glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
  // In another context the same number could name a different vertex array, so it is deleted only
  // in the context that made it.
  if (_vao && gl_owns(_epoch)) glDeleteVertexArrays(1, &_vao);
}

// Brings the atlas's texture up to date and returns it; the first request for an atlas creates its
// entry.
Texture* CanvasRenderer::atlas_texture(GlyphAtlas* atlas) {
  AtlasTex& t = _atlases[atlas];
  if (!t.tex || !gl_owns(t.epoch) || t.version != atlas->version() || t.w != atlas->width() ||
      t.h != atlas->height()) {
    // Coverage as it is, one byte a texel; the program reads it as red.
    const std::uint8_t* cov = atlas->pixels().data();
    // Same size and context: the pixels are replaced in place. An atlas that grew, say from 512 to
    // 1024 wide, needs a new texture instead.
    if (t.tex && gl_owns(t.epoch) && t.w == atlas->width() && t.h == atlas->height()) {
      t.tex->update_channel(atlas->width(), atlas->height(), cov);
    } else {
      t.tex = Texture::from_channel(atlas->width(), atlas->height(), cov, plain());
      t.epoch = gl_epoch();
    }
    t.version = atlas->version();
    t.w = atlas->width();
    t.h = atlas->height();
  }
  return t.tex.get();
}

// Builds the rectangle's program on first use and keeps it in the shader's gpu slot. A failure is
// kept too, as an entry with a null program, so the message is printed once and later frames don't
// build again; draw() skips the batch on null.
ShaderProgram* CanvasRenderer::program_for(const RectShader& s) {
  auto prog = std::static_pointer_cast<RectProgram>(s.gpu);
  // Only a program that was built can be outdated by a new context; a failed entry has none and
  // stays.
  if (prog && prog->program && !gl_owns(prog->epoch)) prog.reset();
  if (!prog) {
    prog = std::make_shared<RectProgram>();
    s.gpu = prog;
    std::string body;
    if (!read_resource(s.source_path(), body)) {
      std::fprintf(stderr, "gui: no shader program %s\n", s.program().c_str());
      prog->failed = true;
    } else {
      // The resource supplies only a body that must define shade() returning a vec4. UV is a plain
      // global filled in main() first, so helper functions in the body can read it too.
      std::string fs = "in vec2 v_uv;\nin vec4 v_color;\nflat in int v_mode;\nout vec4 o_color;\n"
                       "uniform float TIME;\nuniform float ASPECT;\nvec2 UV;\n" +
                       body + "\nvoid main() {\n  UV = v_uv;\n  o_color = shade() * v_color;\n}\n";
      std::string err;
      prog->program = ShaderProgram::build(VERTEX, fs, &err);
      prog->epoch = gl_epoch();
      if (!prog->program) {
        std::fprintf(stderr, "gui: shader program %s failed: %s\n", s.program().c_str(), err.c_str());
        prog->failed = true;
      }
    }
  }
  return prog->program.get();
}

void CanvasRenderer::draw(const Canvas& cv, double time) {
  _calls = 0;
  if (!_program || !gl_owns(_epoch) || cv.vertices().empty()) return;
  vec2 screen = cv.device_size();
  glViewport(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over an opaque 1 gives 0.5
  // + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_vao);
  const auto& v = cv.vertices();
  _vbo->upload(v.data(), v.size() * sizeof(CanvasVertex));
  _vbo->bind();

  // The stencil is cleared at the first batch that uses it, so a frame without masks doesn't pay
  // for it.
  bool stencil_cleared = false;
  const ShaderProgram* current = nullptr;
  for (const CanvasBatch& b : cv.batches()) {
    if (b.count == 0) continue;
    const ShaderProgram* prog = _program.get();
    if (b.shader) {
      prog = program_for(*b.shader);
      if (!prog) continue;
    }
    // Uniforms belong to a program, so u_screen is set again at every switch; batches in a row
    // with the same program skip both steps.
    if (prog != current) {
      prog->use();
      prog->set("u_screen", screen);
      current = prog;
    }
    if (b.shader) {
      prog->set("TIME", static_cast<float>(time));
      prog->set("ASPECT", b.shader_aspect);
      for (auto& [name, val] : b.shader->params()) {
        if (auto* f = std::get_if<float>(&val)) prog->set(name, *f);
        else if (auto* i = std::get_if<int>(&val)) prog->set(name, *i);
        else if (auto* c = std::get_if<Color>(&val)) prog->set(name, vec4(c->r, c->g, c->b, c->a));
      }
    } else {
      prog->set("u_tex", 0);
      if (b.texture.atlas) {
        atlas_texture(b.texture.atlas)->bind(0);
        prog->set("u_atlas_size", vec2(b.texture.atlas->width(), b.texture.atlas->height()));
      } else if (b.texture.picture) {
        picture_texture(*b.texture.picture)->bind(0);
      } else {
        // Colour-only vertices don't sample, but the sampler still gets a complete texture.
        Texture::white()->bind(0);
      }
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // GL measures the scissor box from the bottom. With a screen 600 high, a clip at y 100 and
      // 50 high starts at 600 - 100 - 50 = 450.
      glScissor(b.clip_pos.x, static_cast<int>(screen.y) - b.clip_pos.y - b.clip_size.y, b.clip_size.x, b.clip_size.y);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (b.stencil == StencilOp::OFF) {
      glDisable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
      if (!stencil_cleared) {
        // glClear obeys the scissor box; left on, only the clipped part of the stencil would be
        // cleared.
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        if (b.clipped) glEnable(GL_SCISSOR_TEST);
        stencil_cleared = true;
      }
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xff);
      // A pixel passes when its stencil value equals the level. A WRITE_UP batch at level 0 raises
      // the pixels it covers to 1, and a TEST batch at level 1 then draws only there. Overlapping
      // triangles raise a pixel just once, because after the first it no longer equals the level.
      glStencilFunc(GL_EQUAL, b.stencil_level, 0xff);
      if (b.stencil == StencilOp::WRITE_UP) {
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      } else if (b.stencil == StencilOp::WRITE_DOWN) {
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        // Lowering a mask changes only the stencil, so colour writes are off.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      } else {
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      }
    }
    glDrawArrays(GL_TRIANGLES, static_cast<int>(b.first), static_cast<int>(b.count));
    ++_calls;
  }
  // Puts these states back to GL's defaults, since later clears and draws obey them, clear()
  // included.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
}

void CanvasRenderer::clear(float r, float g, float b, float a) {
  // glClear honours the scissor box and the write masks. Scissor and stencil mask are set here;
  // colour and depth writes must already be on, as draw() leaves them.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(r, g, b, a);
  glStencilMask(0xff);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<std::uint8_t> CanvasRenderer::read_pixels(ivec2 size) {
  std::vector<std::uint8_t> px(static_cast<size_t>(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL's rows run bottom-up.
  std::vector<std::uint8_t> flipped(px.size());
  size_t row = static_cast<size_t>(size.x) * 4;
  // With three rows, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < size.y; ++y)
    std::copy(px.begin() + static_cast<long>(y * row), px.begin() + static_cast<long>((y + 1) * row),
              flipped.begin() + static_cast<long>((size.y - 1 - y) * row));
  return flipped;
}

}  // namespace bx
