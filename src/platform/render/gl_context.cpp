/*
 * Supplies the context id that GL owners compare before deleting: the current SDL window's id, or
 * 0 without a window.
 */
#include <SDL.h>

#include "platform/os/window.h"
#include "platform/render/gl.h"

namespace bx {

std::uint32_t gl_epoch() {
  if (!Window::current()) return 0;
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  return w ? SDL_GetWindowID(w) : 0;
}

unsigned empty_vao() {
  return once_per_context([] {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    return vao;
  });
}

}  // namespace bx
