#pragma once
#include <memory>
#include <string>

#include "platform/os/window.h"

namespace test {

// A hidden window and GL context (real Mesa under offscreen SDL); no vsync, so frames
// are drawn as fast as a test asks. nullptr with `error` filled when none can be made.
std::unique_ptr<bx::Window> open_hidden_window(int width, int height, std::string* error = nullptr);

// One hidden window kept for the whole program (benchmarks whose caches outlive a single
// run); the size of the first call holds. nullptr when none can be made.
bx::Window* program_hidden_window(int width, int height);

}  // namespace test
