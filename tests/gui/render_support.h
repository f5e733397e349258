#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/os/window.h"
#include "support/save_png.h"

namespace gtest_render {

// A hidden window with a GL context for render checks (offscreen under the tests' driver).
struct GlWindow {
  std::unique_ptr<bx::Window> window;
  std::string error;
  GlWindow(int w, int h) {
    bx::Window::Options o;
    o.width = w;
    o.height = h;
    o.hidden = true;
    o.vsync = false;
    window = bx::Window::open(o, &error);
  }
  bool ok() const { return window != nullptr; }
  // Writes the picture for a person to look at.
  void save(const std::string& name, const std::vector<std::uint8_t>& rgba, bx::ivec2 size) const {
    test::save_png(rgba, size, name);
  }
};

}  // namespace gtest_render
