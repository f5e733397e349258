/*
 * Runs one frame end to end: the 3D view renders into its own texture, the window's framebuffer is
 * cleared, that texture is copied in, and the 2D passes draw over it. Passes sit in one vector
 * kept sorted by layer, so drawing them is a walk from front to back. A frame's stats are built in
 * a local and published last, so a pass that reads stats() sees the frame before.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <chrono>

#include "platform/base/loop.h"
#include "platform/os/window.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_memory.h"
#include "platform/render/post_process.h"
#include "platform/render/scene_renderer.h"

namespace bx {

Renderer::Renderer(Window& window) : _window(window), _view(window.size_pixels()) {}

Renderer::~Renderer() = default;

int Renderer::add_pass(int layer, Pass draw) {
  const int id = _next_id++;
  Entry e{id, layer, std::move(draw)};
  // upper_bound lands behind entries of an equal layer: with layers -1, 0, 0 a new -1 goes to
  // index 1 and a new 0 to the end.
  auto at = std::upper_bound(_passes.begin(), _passes.end(), layer,
                             [](int l, const Entry& x) { return l < x.layer; });
  _passes.insert(at, std::move(e));
  return id;
}

void Renderer::remove_pass(int id) {
  _passes.erase(std::remove_if(_passes.begin(), _passes.end(), [&](const Entry& e) { return e.id == id; }),
                _passes.end());
}

void Renderer::draw_frame() {
  const auto t0 = std::chrono::steady_clock::now();
  const bool timed = _gpu_timing;
  if (timed) _timer.begin();
  const ivec2 size = glm::max(_window.size_pixels(), ivec2(1));
  RenderStats st;
  if (_show_3d) {
    if (_view.size() != size) _view.set_size(size);
    _view.render();
    st = _view.stats();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the depth mask, so a mask left off by an earlier draw would leave old depth in
  // place.
  glDepthMask(GL_TRUE);
  glClearColor(_clear.r, _clear.g, _clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (_show_3d) {
    PostProcess::copy(*_view.texture());
    ++st.draw_calls;
  }
  // A pass may add or remove passes while it draws.
  const std::vector<Entry> passes = _passes;
  for (const Entry& e : passes) e.draw(size);
  if (timed) {
    _timer.end();
    st.gpu_ms = _timer.ms();
  }
  st.video_memory = GpuMemory::bytes();
  st.cpu_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  _stats = st;
}

void Renderer::attach(Loop& loop) {
  loop.add_hook(Phase::RENDER, [this](double) {
    draw_frame();
    _window.swap();
  });
}

}  // namespace bx

namespace bx {

// Call it before the swap: GL leaves the back buffer undefined after one.
Image Renderer::read_pixels() const {
  const ivec2 size = glm::max(_window.size_pixels(), ivec2(1));
  Image img(size.x, size.y);
  std::vector<std::uint8_t> rows(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(size.x) * 4;
  // GL hands rows over bottom first; at height 3, image row 0 comes from source row 2.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(&rows[static_cast<size_t>(size.y - 1 - y) * stride], stride, img.data() + static_cast<size_t>(y) * stride);
  return img;
}

}  // namespace bx
