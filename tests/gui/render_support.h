#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/os/window.h"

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
    std::filesystem::create_directories(BRELVANO_TEST_OUTPUT_DIR);
    std::ofstream out(std::string(BRELVANO_TEST_OUTPUT_DIR) + "/" + name, std::ios::binary);
    out << "P6\n" << size.x << " " << size.y << "\n255\n";
    for (size_t i = 0; i < rgba.size(); i += 4) out.write(reinterpret_cast<const char*>(&rgba[i]), 3);
  }
};

}  // namespace gtest_render
