#include "platform/gui/canvas_renderer.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <variant>

#include "platform/base/resources.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/rect_shader.h"
#include "platform/os/window.h"
#include "platform/text/glyph_atlas.h"

namespace bx {
namespace {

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

std::string header() {
  Window* w = Window::current();
  return w ? w->shader_header() : std::string("#version 330 core\n");
}

unsigned compile(unsigned type, const std::string& src, std::string& err) {
  unsigned s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    err = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned link(const std::string& vs, const std::string& fs, std::string& err) {
  unsigned v = compile(GL_VERTEX_SHADER, vs, err);
  if (!v) return 0;
  unsigned f = compile(GL_FRAGMENT_SHADER, fs, err);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    err = log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// A GL texture owned by a picture (freed with it).
struct PictureTex {
  unsigned tex = 0;
  ~PictureTex() {
    if (tex) glDeleteTextures(1, &tex);
  }
};

struct RectProgram {
  unsigned program = 0;
  bool failed = false;
  ~RectProgram() {
    if (program) glDeleteProgram(program);
  }
};

unsigned picture_texture(const Picture& pic) {
  auto& mut = const_cast<Picture&>(pic);
  auto tex = std::static_pointer_cast<PictureTex>(mut.gpu);
  if (!tex) {
    tex = std::make_shared<PictureTex>();
    glGenTextures(1, &tex->tex);
    mut.gpu = tex;
    mut.gpu_version = 0;
  }
  glBindTexture(GL_TEXTURE_2D, tex->tex);
  if (mut.gpu_version != pic.version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic.width(), pic.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pic.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mut.gpu_version = pic.version();
  }
  return tex->tex;
}

}  // namespace

CanvasRenderer::CanvasRenderer() {
  std::string h = header();
  _program = link(h + VERTEX, h + "precision mediump float;\n" + FRAGMENT, _error);
  if (!_program) {
    std::fprintf(stderr, "gui: canvas program failed: %s\n", _error.c_str());
    return;
  }
  _u_screen = glGetUniformLocation(_program, "u_screen");
  _u_tex = glGetUniformLocation(_program, "u_tex");
  _u_atlas = glGetUniformLocation(_program, "u_atlas_size");
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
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
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

CanvasRenderer::~CanvasRenderer() {
  for (auto& [a, t] : _atlases) glDeleteTextures(1, &t.tex);
  if (_white) glDeleteTextures(1, &_white);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_program) glDeleteProgram(_program);
}

unsigned CanvasRenderer::atlas_texture(GlyphAtlas* atlas) {
  AtlasTex& t = _atlases[atlas];
  if (!t.tex) glGenTextures(1, &t.tex);
  glBindTexture(GL_TEXTURE_2D, t.tex);
  if (t.version != atlas->version() || t.w != atlas->width() || t.h != atlas->height()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width(), atlas->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = atlas->version();
    t.w = atlas->width();
    t.h = atlas->height();
  }
  return t.tex;
}

unsigned CanvasRenderer::program_for(const RectShader& s) {
  auto prog = std::static_pointer_cast<RectProgram>(s.gpu);
  if (!prog) {
    prog = std::make_shared<RectProgram>();
    s.gpu = prog;
    std::string body;
    std::string err;
    if (!read_resource("shaders/" + s.program() + ".glsl", body)) {
      std::fprintf(stderr, "gui: no shader program %s\n", s.program().c_str());
      prog->failed = true;
    } else {
      std::string h = header();
      std::string fs = h + "precision mediump float;\nin vec2 v_uv;\nin vec4 v_color;\nflat in int v_mode;\n"
                           "out vec4 o_color;\nuniform float TIME;\nuniform float ASPECT;\nvec2 UV;\n" +
                       body + "\nvoid main() {\n  UV = v_uv;\n  o_color = shade() * v_color;\n}\n";
      prog->program = link(h + VERTEX, fs, err);
      if (!prog->program) {
        std::fprintf(stderr, "gui: shader program %s failed: %s\n", s.program().c_str(), err.c_str());
        prog->failed = true;
      }
    }
  }
  return prog->program;
}

void CanvasRenderer::draw(const Canvas& cv, double time) {
  _calls = 0;
  if (!_program || cv.vertices().empty()) return;
  vec2 screen = cv.device_size();
  glViewport(0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const auto& v = cv.vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(CanvasVertex)), v.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);

  bool stencil_cleared = false;
  unsigned current = 0;
  for (const CanvasBatch& b : cv.batches()) {
    if (b.count == 0) continue;
    unsigned prog = _program;
    if (b.shader) {
      prog = program_for(*b.shader);
      if (!prog) continue;
    }
    if (prog != current) {
      glUseProgram(prog);
      current = prog;
    }
    glUniform2f(glGetUniformLocation(prog, "u_screen"), screen.x, screen.y);
    if (b.shader) {
      glUniform1f(glGetUniformLocation(prog, "TIME"), static_cast<float>(time));
      glUniform1f(glGetUniformLocation(prog, "ASPECT"), b.shader_aspect);
      for (auto& [name, val] : b.shader->params()) {
        int loc = glGetUniformLocation(prog, name.c_str());
        if (loc < 0) continue;
        if (auto* f = std::get_if<float>(&val)) glUniform1f(loc, *f);
        else if (auto* i = std::get_if<int>(&val)) glUniform1i(loc, *i);
        else if (auto* c = std::get_if<Color>(&val)) glUniform4f(loc, c->r, c->g, c->b, c->a);
      }
    } else {
      glUniform1i(_u_tex, 0);
      if (b.texture.atlas) {
        glBindTexture(GL_TEXTURE_2D, atlas_texture(b.texture.atlas));
        glUniform2f(_u_atlas, static_cast<float>(b.texture.atlas->width()),
                    static_cast<float>(b.texture.atlas->height()));
      } else if (b.texture.picture) {
        picture_texture(*b.texture.picture);
      } else {
        glBindTexture(GL_TEXTURE_2D, _white);
      }
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.clip_pos.x, static_cast<int>(screen.y) - b.clip_pos.y - b.clip_size.y, b.clip_size.x, b.clip_size.y);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (b.stencil == StencilOp::OFF) {
      glDisable(GL_STENCIL_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
      if (!stencil_cleared) {
        bool sc = b.clipped;
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        if (sc) glEnable(GL_SCISSOR_TEST);
        stencil_cleared = true;
      }
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xff);
      glStencilFunc(GL_EQUAL, b.stencil_level, 0xff);
      if (b.stencil == StencilOp::WRITE_UP) {
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      } else if (b.stencil == StencilOp::WRITE_DOWN) {
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      } else {
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      }
    }
    glDrawArrays(GL_TRIANGLES, static_cast<int>(b.first), static_cast<int>(b.count));
    ++_calls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
}

void CanvasRenderer::clear(float r, float g, float b, float a) {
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
  for (int y = 0; y < size.y; ++y)
    std::copy(px.begin() + static_cast<long>(y * row), px.begin() + static_cast<long>((y + 1) * row),
              flipped.begin() + static_cast<long>((size.y - 1 - y) * row));
  return flipped;
}

}  // namespace bx
