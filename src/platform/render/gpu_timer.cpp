/*
 * Times GPU work with a ring of queries. begin() first collects finished results, then opens the
 * next slot; end() closes it, marks it pending and advances the ring. A slot is reused only after
 * its result has been read.
 */
#include "platform/render/gpu_timer.h"

#include "platform/render/gl.h"

namespace bx {

bool GpuTimer::supported() {
  static int known = -1;
  if (known < 0) {
    known = epoxy_is_desktop_gl() ? (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query"))
                                  : epoxy_has_gl_extension("GL_EXT_disjoint_timer_query");
  }
  return known == 1;
}

GpuTimer::GpuTimer() {
  if (supported()) glGenQueries(RING, _queries);
  _epoch = gl_epoch();
}

GpuTimer::~GpuTimer() {
  if (_queries[0] && gl_owns(_epoch)) glDeleteQueries(RING, _queries);
}

void GpuTimer::begin() {
  if (!supported() || _open) return;
  // Collect whichever earlier queries have finished.
  for (int i = 0; i < RING; ++i) {
    if (!_pending[i]) continue;
    GLuint ready = 0;
    // Asking for availability first matters: fetching an unfinished result would block until the
    // GPU caught up.
    glGetQueryObjectuiv(_queries[i], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (ready) {
      GLuint64 ns = 0;
      glGetQueryObjectui64v(_queries[i], GL_QUERY_RESULT, &ns);
      _ms = double(ns) / 1e6;
      _pending[i] = false;
    }
  }
  // `_open` stays false here, so the matching end() does nothing and ms() keeps its last value.
  if (_pending[_next]) return;  // every query still in flight: skip this frame
  glBeginQuery(GL_TIME_ELAPSED, _queries[_next]);
  _open = true;
}

void GpuTimer::end() {
  if (!_open) return;
  glEndQuery(GL_TIME_ELAPSED);
  _pending[_next] = true;
  _next = (_next + 1) % RING;
  _open = false;
}

}  // namespace bx
