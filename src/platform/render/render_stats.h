#pragma once
#include <cstdint>

namespace bx {

// What drawing one frame cost: counted by the renderer, timed on the CPU, and on the GPU
// where the driver has timer queries (gpu_ms < 0 when unknown).
struct RenderStats {
  int objects = 0;      // visible drawable nodes
  int draw_calls = 0;
  std::int64_t primitives = 0;  // triangles drawn, instances counted
  double cpu_ms = 0;
  double gpu_ms = -1;
  std::int64_t video_memory = 0;  // estimate, bytes

  void add(const RenderStats& o) {
    objects += o.objects;
    draw_calls += o.draw_calls;
    primitives += o.primitives;
  }
};

}  // namespace bx
