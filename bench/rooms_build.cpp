// Build time of each room (meshes uploaded, its programs already compiled), and one frame
// at 1280x720 of the heaviest room around the house table, seen through the table view in menu
// mode at the highest quality.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "game/rooms.h"
#include "game/table_designs.h"
#include "game/table_mesh.h"
#include "game/view/table_view.h"
#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/renderer.h"
#include "support/hidden_window.h"

using brelvano::Room;

namespace {

bx::Window* window() { return test::program_hidden_window(1280, 720); }

void BM_RoomBuild(benchmark::State& state) {
  if (!window()) {
    state.SkipWithError("no GL window");
    return;
  }
  const std::string& key = Room::ALL[static_cast<std::size_t>(state.range(0))].key;
  state.SetLabel(key);
  Room warm(key);  // its programs compiled outside the timing
  for (auto _ : state) {
    auto room = std::make_unique<Room>(key);
    benchmark::DoNotOptimize(room.get());
  }
}
BENCHMARK(BM_RoomBuild)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

// Drawn primitives, instances counted: the measure of "heaviest".
std::size_t weight(const bx::Node& node) {
  std::size_t n = 0;
  if (auto* m = dynamic_cast<const bx::MeshNode*>(&node); m && m->mesh()) n += m->mesh()->triangle_count();
  if (auto* m = dynamic_cast<const bx::MultiMeshNode*>(&node); m && m->mesh())
    n += m->mesh()->triangle_count() * static_cast<std::size_t>(m->instance_count());
  for (const auto& c : node.children()) n += weight(*c);
  return n;
}

void BM_HeaviestRoomFrame(benchmark::State& state) {
  if (!window()) {
    state.SkipWithError("no GL window");
    return;
  }
  std::string heaviest;
  std::size_t most = 0;
  for (const auto& e : Room::ALL) {
    Room room(e.key);
    if (const std::size_t w = weight(room); w > most) most = w, heaviest = e.key;
  }
  state.SetLabel(heaviest);
  bx::Renderer r(*window());
  brelvano::TableView view;
  view.set_viewport(&r.view());
  view.set_quality(2);
  view.set_menu_mode(true);
  view.dress(brelvano::TableDesigns::HOUSE, heaviest);
  r.draw_frame();  // programs compiled outside the timing
  for (auto _ : state) {
    r.draw_frame();
    window()->swap();
  }
  state.counters["triangles"] = static_cast<double>(most);
  state.counters["draw_calls"] = r.stats().draw_calls;
  state.counters["gpu_ms"] = r.stats().gpu_ms;
}
BENCHMARK(BM_HeaviestRoomFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
