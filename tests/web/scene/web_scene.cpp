// A fixed 3D scene that the desktop and the browser build draw with the same renderer, so the
// browser test can check that the page's canvas shows what the desktop shows: a lit box and a
// sphere on a floor, with the box's shadow, under a directional light.
// Desktop: `web_scene --grid=FILE` draws a few frames headless, writes the brightness of each
// cell of a coarse grid, and exits. Browser: draws every frame and logs "scene: ready" once.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/loop.h"
#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"

namespace {

constexpr int GRID_W = 32;
constexpr int GRID_H = 18;

struct Scene {
  bx::Node3D root;
  bx::Camera* camera;
  Scene() {
    root.make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::plane({20, 20})),
                            bx::Material::standard(bx::Color::hex("1d7a45"), 0.9f));
    auto* box = root.make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::box({2, 2, 2})),
                                        bx::Material::standard(bx::Color::hex("d04030"), 0.6f));
    box->set_position({-1.2f, 1, 0});
    auto* ball = root.make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::sphere(0.9f)),
                                         bx::Material::standard(bx::Color::hex("e8c040"), 0.3f));
    ball->set_position({2.0f, 0.9f, 0.6f});
    auto* sun = root.make<bx::DirectionalLight>();
    sun->look_at(bx::vec3(-1.0f, -1.4f, -0.3f));
    sun->set_shadow(true);
    sun->set_energy(2.5f);
    camera = root.make<bx::Camera>();
    camera->set_fov(50);
    camera->set_position({0, 5, 9});
    camera->look_at({0, 0.8f, 0});
  }
};

// Mean brightness (0..255) of each cell, rows from the top, as the browser test computes it
// from a screenshot of the canvas (scene_grid.js).
std::string brightness_grid(const bx::Image& img) {
  std::string out;
  for (int gy = 0; gy < GRID_H; ++gy) {
    for (int gx = 0; gx < GRID_W; ++gx) {
      int x0 = gx * img.width() / GRID_W, x1 = (gx + 1) * img.width() / GRID_W;
      int y0 = gy * img.height() / GRID_H, y1 = (gy + 1) * img.height() / GRID_H;
      double sum = 0;
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
          std::uint32_t p = img.rgba8(x, y);
          sum += 0.2126 * (p >> 24 & 255) + 0.7152 * (p >> 16 & 255) + 0.0722 * (p >> 8 & 255);
        }
      out += std::to_string(n ? int(sum / n + 0.5) : 0);
      out += gx + 1 < GRID_W ? ' ' : '\n';
    }
  }
  return out;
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
  options.width = 640;
  options.height = 360;
  options.vsync = grid_file.empty();
  auto window = bx::Window::open(options, &error);
  if (!window) {
    std::fprintf(stderr, "scene: no window: %s\n", error.c_str());
    return 1;
  }
  Scene scene;
  bx::Renderer renderer(*window);
  renderer.set_scene(&scene.root);
  renderer.set_camera(scene.camera);
  renderer.view().set_shadow_atlas(2048, 32);
  renderer.view().environment().background_color = bx::Color::hex("203050");
  renderer.view().environment().ambient_color = bx::Color::hex("303030");

  int frames = 0;
  int status = 0;
  window->close_requested.connect([&] { loop.quit(); });
  loop.add_hook(bx::Phase::INPUT, [&](double) { window->poll_events(); });
  loop.add_hook(bx::Phase::RENDER, [&](double) {
    renderer.draw_frame();
    if (++frames == 3) {
      if (!grid_file.empty()) {
        std::string grid = brightness_grid(renderer.read_pixels());
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(grid_file).parent_path(), ec);
        FILE* f = std::fopen(grid_file.c_str(), "wb");
        if (!f || std::fputs(grid.c_str(), f) < 0) status = 1;
        if (f) std::fclose(f);
        loop.quit();
      } else {
        std::printf("scene: ready\n");
      }
    }
    window->swap();
  });
  loop.run();
  return status;
}
