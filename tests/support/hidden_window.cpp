#include "hidden_window.h"

namespace test {

std::unique_ptr<bx::Window> open_hidden_window(int width, int height, std::string* error) {
  bx::Window::Options o;
  o.hidden = true;
  o.width = width;
  o.height = height;
  o.vsync = false;
  return bx::Window::open(o, error);
}

}  // namespace test
