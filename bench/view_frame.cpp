// One frame of the table view at 1280x720 at each quality level, in play mode (the house table
// in its room, a racked set, the aim guide and the posed cue) and in menu mode, against a floor
// scene drawn in the same run: one lit plane and box under one shadowed spot light, 4x MSAA,
// full scale. The floor is the same for every level, so the ratios of the levels compare with
// each other: level 2 should stay within 2x the floor, level 1 within 1.5x, level 0 within 1.2x.
// `ratio` is the view's frame time over the floor's, `work_ratio` the same for processor time
// (all threads, the software rasteriser's included), steadier on a busy machine. After the
// table the program prints one line per view and level, `play_view/floor level=N ratio=X`.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "game/balls/ball_set.h"
#include "game/finish.h"
#include "game/table_geometry.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "support/hidden_window.h"

namespace {

bx::Window* window() { return test::program_hidden_window(1280, 720); }

// Processor time of the whole process (the software rasteriser's threads included), ms.
double work_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Timing {
  double wall = 0, work = 0;
};

Timing timed_frame(bx::Renderer& r) {
  const auto start = std::chrono::steady_clock::now();
  const double w0 = work_ms();
  r.draw_frame();
  window()->swap();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), work_ms() - w0};
}

// The floor: what a plain lit, shadowed, multisampled 3D frame at this size costs on this machine.
struct Floor {
  bx::Node3D root;
  bx::Camera* camera = nullptr;
  Floor() {
    root.make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::plane({40, 40})),
                            bx::Material::standard(bx::Color::hex("2f6f45"), 0.8f));
    auto* box = root.make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::box({3, 3, 3})),
                                        bx::Material::standard(bx::Color::hex("b07a4a"), 0.5f));
    box->set_position({0, 1.5f, 0});
    auto* light = root.make<bx::SpotLight>();
    light->set_position({0, 20, 4});
    light->look_at({0, 0, 0});
    light->set_range(60);
    light->set_energy(4);
    light->set_shadow(true);
    camera = root.make<bx::Camera>();
    camera->set_position({0, 18, 22});
    camera->look_at({0, 0, 0});
  }
};

struct Ratios {
  double ratio, work_ratio;
};
// The last run of each view and level (the library runs a benchmark more than once to size it).
std::map<std::pair<std::string, int>, Ratios>& lines() {
  static std::map<std::pair<std::string, int>, Ratios> all;
  return all;
}

void view_frame(benchmark::State& state, bool menu) {
  if (!window()) {
    state.SkipWithError("no GL window");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  bx::Renderer r(*window());
  brelvano::TableView view;
  view.set_viewport(&r.view());
  view.set_quality(level);
  view.set_menu_mode(menu);
  Floor floor;
  bx::Renderer floor_r(*window());
  floor_r.set_scene(&floor.root);
  floor_r.set_camera(floor.camera);
  floor_r.view().set_msaa(4);
  floor_r.view().set_shadow_atlas(2048, 32);
  if (!menu) {
    const bx::vec2 cue_ball(brelvano::TableGeometry::HEAD_STRING_X, 0.06f);
    const bx::vec2 dir = glm::normalize(bx::vec2(0.56f, 0.02f) - cue_ball);
    view.guide->draw(cue_ball, dir, view.balls->balls(), {});
    view.cue->aim(cue_ball, dir, 0.6f, bx::vec2(0), view.balls->balls());
  }
  timed_frame(floor_r);  // programs and uploads outside the timing
  timed_frame(r);
  // The floor's frames alternate with the view's, so a machine whose load changes during the
  // run slows both alike and the ratio holds.
  Timing spent, spent_floor;
  for (auto _ : state) {
    const Timing f = timed_frame(floor_r);
    const Timing v = timed_frame(r);
    spent_floor.wall += f.wall;
    spent_floor.work += f.work;
    spent.wall += v.wall;
    spent.work += v.work;
    state.SetIterationTime(v.wall / 1000.0);
  }
  const auto& stats = r.stats();
  const double n = static_cast<double>(state.iterations());
  const double ratio = spent.wall / spent_floor.wall, work_ratio = spent.work / spent_floor.work;
  state.counters["floor_ms"] = spent_floor.wall / n;
  state.counters["ratio"] = ratio;
  state.counters["work_ms"] = spent.work / n;
  state.counters["work_ratio"] = work_ratio;
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["primitives"] = static_cast<double>(stats.primitives);
  state.SetLabel("level " + std::to_string(level));
  lines()[{menu ? "menu_view" : "play_view", level}] = {ratio, work_ratio};
  brelvano::Finish::set_level(2);
}

void BM_PlayViewFrame(benchmark::State& state) { view_frame(state, false); }
void BM_MenuViewFrame(benchmark::State& state) { view_frame(state, true); }
BENCHMARK(BM_PlayViewFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_MenuViewFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [key, r] : lines())
    std::printf("%s/floor level=%d ratio=%.2f work_ratio=%.2f\n", key.first.c_str(), key.second, r.ratio, r.work_ratio);
  return 0;
}
