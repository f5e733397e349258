// Build time of each room (meshes uploaded, its programs already compiled), and one frame
// at 1280x720 of the heaviest room in the menu's showcase with the house table.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "game/rooms.h"
#include "game/table_mesh.h"
#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/renderer.h"

using brelvano::Room;

namespace {

bx::Window* window() {
  static std::unique_ptr<bx::Window> w = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bx::Window::Options o;
    o.hidden = true;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    return bx::Window::open(o);
  }();
  return w.get();
}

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
  const brelvano::RoomEntry& look = Room::of(heaviest);
  bx::Node3D root;
  root.make<Room>(heaviest);
  root.make<brelvano::TableMesh>();
  auto* spot = root.make<bx::SpotLight>();
  spot->set_color(look.light.lerp(bx::Color(1, 1, 1, 1), 0.25f));
  spot->set_energy(look.energy);
  spot->set_range(60.0f);
  spot->set_angle(55.0f);
  spot->set_shadow(true);
  spot->set_position(bx::vec3(0, 26, 2));
  spot->look_at(bx::vec3(0), bx::vec3(0, 0, -1));
  auto* fill = root.make<bx::DirectionalLight>();
  fill->set_color(look.fill);
  fill->set_energy(look.fill_energy);
  fill->look_at(bx::vec3(0.4f, -0.6f, -1.0f));
  auto* cam = root.make<bx::Camera>();
  cam->set_fov(50);
  cam->set_far(400);
  cam->set_position(bx::vec3(0, 15, 46));
  cam->look_at(bx::vec3(0, 3, -8));
  bx::Renderer r(*window());
  r.set_scene(&root);
  r.set_camera(cam);
  r.view().set_shadow_atlas(2048, 32);
  bx::Environment& env = r.view().environment();
  env.background_color = look.back;
  env.ambient_color = look.room;
  env.ambient_energy = look.ambient;
  env.fog = true;
  env.fog_color = look.back;
  env.fog_density = 0.004f;
  env.glow = true;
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
