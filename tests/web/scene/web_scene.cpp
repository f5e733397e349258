// A fixed scene that the desktop and the browser build draw with the same code, so the
// browser test can check that the page's canvas shows what the desktop shows.
// Desktop: `web_scene --grid=FILE` draws a few frames headless, writes which cells of a
// coarse grid are lit, and exits. Browser: draws every frame and logs "scene: ready" once.
#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/loop.h"
#include "platform/base/resources.h"
#include "platform/os/window.h"

namespace {

constexpr float BACKGROUND[3] = {0.04f, 0.06f, 0.09f};

// Three shapes in clip space, each vertex x, y, r, g, b: a cloth-green panel on the left,
// a gold triangle on the right and a small red square at the top.
const float SHAPES[] = {
    -0.9f, -0.8f, 0.1f, 0.55f, 0.3f,  -0.9f, 0.5f,  0.1f, 0.55f, 0.3f,  -0.2f, 0.5f, 0.1f, 0.55f, 0.3f,
    -0.9f, -0.8f, 0.1f, 0.55f, 0.3f,  -0.2f, 0.5f,  0.1f, 0.55f, 0.3f,  -0.2f, -0.8f, 0.1f, 0.55f, 0.3f,
    0.1f,  -0.7f, 0.9f, 0.75f, 0.25f, 0.8f,  -0.7f, 0.9f, 0.75f, 0.25f, 0.45f, 0.3f, 0.9f, 0.75f, 0.25f,
    0.3f,  0.6f,  0.85f, 0.2f, 0.2f,  0.3f,  0.9f,  0.85f, 0.2f, 0.2f,  0.6f,  0.9f, 0.85f, 0.2f, 0.2f,
    0.3f,  0.6f,  0.85f, 0.2f, 0.2f,  0.6f,  0.9f,  0.85f, 0.2f, 0.2f,  0.6f,  0.6f, 0.85f, 0.2f, 0.2f,
};

GLuint compile(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "scene: shader failed: %s\n", log);
  }
  return s;
}

struct Scene {
  GLuint program = 0, vao = 0, vbo = 0;

  bool build(const std::string& header) {
    std::string vs, fs;
    if (!bx::read_resource("tests/web/scene/scene.vert", vs) || !bx::read_resource("tests/web/scene/scene.frag", fs)) {
      std::fprintf(stderr, "scene: shader files missing\n");
      return false;
    }
    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, header + vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, header + fs));
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof SHAPES, SHAPES, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    return true;
  }

  void draw(bx::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_CULL_FACE);
    glClearColor(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(sizeof SHAPES / sizeof(float) / 5));
  }
};

// Which cells of a GRID_W x GRID_H grid over an RGBA picture (rows from the top) hold
// anything but the background, as rows of '#' (lit) and '.' joined by '\n'. A cell counts
// as lit when most of its pixels are off the background, so edges blur the same way on
// every renderer.
constexpr int GRID_W = 32;
constexpr int GRID_H = 18;

inline std::string scene_grid(const std::vector<unsigned char>& rgba, int w, int h, const float background[3]) {
  std::string out;
  for (int gy = 0; gy < GRID_H; ++gy) {
    for (int gx = 0; gx < GRID_W; ++gx) {
      int x0 = gx * w / GRID_W, x1 = (gx + 1) * w / GRID_W;
      int y0 = gy * h / GRID_H, y1 = (gy + 1) * h / GRID_H;
      int lit = 0, all = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
          const unsigned char* p = &rgba[(std::size_t(y) * w + x) * 4];
          int d = 0;
          for (int c = 0; c < 3; ++c) {
            int diff = int(p[c]) - int(background[c] * 255.0f + 0.5f);
            d += diff < 0 ? -diff : diff;
          }
          if (d > 24) ++lit;
        }
      out += (all > 0 && lit * 2 > all) ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}

// Rows from the top, as a person (and a screenshot) sees them.
std::vector<unsigned char> read_rgba(bx::ivec2 size) {
  std::vector<unsigned char> px(std::size_t(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  std::vector<unsigned char> flipped(px.size());
  std::size_t row = std::size_t(size.x) * 4;
  for (int y = 0; y < size.y; ++y)
    std::copy_n(px.begin() + std::ptrdiff_t(row * (size.y - 1 - y)), row, flipped.begin() + std::ptrdiff_t(row * y));
  return flipped;
}

}  // namespace

int main(int argc, char** argv) {
  std::string grid_file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--grid=", 0) == 0) grid_file = a.substr(7);
  }
  bx::Loop loop;
  std::string error;
  bx::Window::Options options;
  options.title = "Brelvano";
  options.width = 640;
  options.height = 360;
  auto window = bx::Window::open(options, &error);
  if (!window) {
    std::fprintf(stderr, "scene: no window: %s\n", error.c_str());
    return 1;
  }
  Scene scene;
  if (!scene.build(window->shader_header())) {
    std::fprintf(stderr, "scene: could not build the scene\n");
    return 1;
  }
  int frames = 0;
  int status = 0;
  window->close_requested.connect([&] { loop.quit(); });
  loop.add_hook(bx::Phase::INPUT, [&](double) { window->poll_events(); });
  loop.add_hook(bx::Phase::RENDER, [&](double) {
    bx::ivec2 size = window->size_pixels();
    scene.draw(size);
    ++frames;
    if (frames == 3) {
      if (!grid_file.empty()) {
        std::string grid = scene_grid(read_rgba(size), size.x, size.y, BACKGROUND);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(grid_file).parent_path(), ec);
        FILE* f = std::fopen(grid_file.c_str(), "wb");
        if (!f || std::fputs(grid.c_str(), f) < 0) status = 1;
        if (f) std::fclose(f);
        loop.quit();
      } else {
        std::printf("scene: ready %dx%d\n", size.x, size.y);
      }
    }
    window->swap();
  });
  loop.run();
  return status;
}
