// One frame of a busy scene at 1280x720: 500 mesh nodes and one multi-mesh of 10,000 instances,
// lit by a shadow-casting sun. Reports the frame time and the draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "support/hidden_window.h"

using namespace bx;

namespace {

// The scene is built once, ahead of the loop, so an iteration times only the draw and the swap.
void BM_Frame500NodesAnd10kInstances(benchmark::State& state) {
  auto window = test::open_hidden_window(1280, 720);
  if (!window) {
    state.SkipWithError("no GL window");
    return;
  }
  Node3D root;
  auto box = Mesh::make(Primitives::box({0.6f, 0.6f, 0.6f}));
  auto ball = Mesh::make(Primitives::sphere(0.1f, 12, 6));
  std::vector<std::shared_ptr<Material>> mats;
  // Eight materials shared in turn by the 500 boxes, 62 or 63 boxes to each.
  for (int i = 0; i < 8; ++i) mats.push_back(Material::standard(Color(0.2f + 0.1f * i, 0.5f, 0.8f - 0.08f * i), 0.5f));
  for (int i = 0; i < 500; ++i) {
    auto* n = root.make<MeshNode>(box, mats[static_cast<size_t>(i % 8)]);
    // Integer division picks the row: 25 columns with x from -12 to 12, 20 rows with z from -10 to
    // 9. Box 137 is column 12, row 5, at (0, 0.3, -5).
    n->set_position({(i % 25) - 12.0f, 0.3f, (i / 25) - 10.0f});
  }
  auto* mm = root.make<MultiMeshNode>(ball, Material::standard());
  // The count comes first, so that the indices written below, 0 to 9999, lie within it.
  mm->set_instance_count(10000);
  // A 100 by 100 grid at 0.25 spacing, above the boxes. Instance 250 is column 50, row 2, at (0,
  // 1.5, -12).
  for (int i = 0; i < 10000; ++i)
    mm->set_instance_transform(i, glm::translate(mat4(1), vec3((i % 100) * 0.25f - 12.5f, 1.5f, (i / 100) * 0.25f - 12.5f)));
  root.make<MeshNode>(Mesh::make(Primitives::plane({40, 40})), Material::standard(Color::hex("808080"), 0.9f));
  auto* sun = root.make<DirectionalLight>();
  sun->look_at({-0.5f, -1.0f, -0.3f});
  sun->set_shadow(true);
  auto* cam = root.make<Camera>();
  cam->set_position({0, 14, 18});
  cam->look_at({0, 0, 0});
  Renderer r(*window);
  r.set_scene(&root);
  // These settings hold for the whole run, as nothing in the loop changes them.
  r.view().set_shadow_atlas(2048, 32);
  r.view().set_msaa(0);
  for (auto _ : state) {
    r.draw_frame();
    window->swap();
  }
  // Read after the loop, so these counters are the renderer's latest figures and not averages over
  // the 20 iterations.
  state.counters["draw_calls"] = r.stats().draw_calls;
  state.counters["objects"] = r.stats().objects;
  state.counters["primitives"] = static_cast<double>(r.stats().primitives);
  state.counters["gpu_ms"] = r.stats().gpu_ms;
}
BENCHMARK(BM_Frame500NodesAnd10kInstances)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
