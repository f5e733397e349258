#pragma once
#include <memory>
#include <string>

#include "platform/os/window.h"

namespace test {

// A hidden window and GL context (real Mesa under offscreen SDL); no vsync, so frames
// are drawn as fast as a test asks. nullptr with `error` filled when none can be made.
std::unique_ptr<bx::Window> open_hidden_window(int width, int height, std::string* error);

}  // namespace test
