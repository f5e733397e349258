#pragma once
// GL entry points for the renderer's own .cpp files; never included from a public header.
#include <epoxy/gl.h>

#include <cstdint>

namespace bx {
// Which GL context is current: the id of its window (never reused in a run), 0 without one.
// GL objects remember the context they were made in, and only that context frees them; caches
// kept for the run start over when the context changes (tests open more than one window).
std::uint32_t gl_epoch();
inline bool gl_owns(std::uint32_t epoch) { return epoch != 0 && epoch == gl_epoch(); }

// A GL object made once per context and kept for the run; each call site's `make` (its
// own lambda type) keeps its own object.
template <class Make>
unsigned once_per_context(Make make) {
  static unsigned id = 0;
  static std::uint32_t epoch = 0;
  if (id && epoch == gl_epoch()) return id;
  epoch = gl_epoch();
  id = make();
  return id;
}

// A vertex array without buffers, for full-screen triangles made from the vertex id.
unsigned empty_vao();
}  // namespace bx
