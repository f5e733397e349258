#pragma once
// GL entry points for the renderer's own .cpp files; never included from a public header.
#include <epoxy/gl.h>

#include "platform/os/window.h"

namespace bx {
// False once the window (and with it the context) is gone: objects freed at exit skip GL.
inline bool gl_alive() { return Window::current() != nullptr; }
}  // namespace bx
