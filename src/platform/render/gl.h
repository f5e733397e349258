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
}  // namespace bx
