#include "hidden_window.h"

#include <cstdlib>

namespace test {

std::unique_ptr<bx::Window> open_hidden_window(int width, int height, std::string* error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // headless unless the caller chose a driver
  bx::Window::Options o;
  o.hidden = true;
  o.width = width;
  o.height = height;
  o.vsync = false;
  return bx::Window::open(o, error);
}

bx::Window* program_hidden_window(int width, int height) {
  // Never closed: caches of GL objects made on it live until the program ends.
  static bx::Window* window = open_hidden_window(width, height).release();
  return window;
}

}  // namespace test
