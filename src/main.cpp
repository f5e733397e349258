// The client's start-up, in its fixed order.
#include <cstdio>

#include "platform/base/loop.h"
#include "platform/os/window.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  bx::Loop loop;
  std::string error;
  auto window = bx::Window::open({}, &error);
  if (!window) {
    std::fprintf(stderr, "No se pudo abrir la ventana: %s\n", error.c_str());
    return 1;
  }
  window->close_requested.connect([&] { loop.quit(); });
  loop.add_hook(bx::Phase::INPUT, [&](double) { window->poll_events(); });
  loop.add_hook(bx::Phase::RENDER, [&](double) { window->swap(); });
  loop.run();
  return 0;
}
