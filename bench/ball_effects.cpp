// The frame cost of the shot effects on the house table at 1280x720, at each quality level:
// the heaviest pocket burst at its peak ("supernova": three rings, a seal, 80 particles, the
// light) and a trail behind all sixteen moving balls ("ion_trail"), each as a ratio to the
// same frame without effects. A frame is the loop's step (the effects' own work) and drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "game/balls/ball_set.h"
#include "game/effects/ball_fx.h"
#include "game/effects/pocket_effect.h"
#include "game/finish.h"
#include "game/table_geometry.h"
#include "game/table_mesh.h"
#include "platform/base/loop.h"
#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "support/hidden_window.h"

using brelvano::BallSet;
using brelvano::Finish;
using brelvano::TableGeometry;

namespace {

constexpr double FRAME = 1.0 / 60.0;

void BM_ShotEffectsAgainstNone(benchmark::State& state) {
  // One window for the program: the shared meshes and materials outlive each run.
  bx::Window* window = test::program_hidden_window(1280, 720);
  if (!window) return state.SkipWithError("no GL window");
  Finish::set_level(static_cast<int>(state.range(0)));
  bx::Loop loop;
  loop.root().make<brelvano::TableMesh>("classic_club");
  auto* set = loop.root().make<BallSet>();
  auto* lamp = loop.root().make<bx::SpotLight>();
  lamp->set_position(bx::vec3(0, 14, 0));
  lamp->look_at(bx::vec3(0), bx::vec3(0, 0, -1));
  lamp->set_angle(70);
  lamp->set_range(40);
  lamp->set_energy(9);
  auto* cam = loop.root().make<bx::Camera>();
  cam->set_fov(40);
  cam->set_position(bx::vec3(0, 14, 16));
  cam->look_at(bx::vec3(0));
  bx::Renderer r(*window);
  r.set_scene(&loop.root());
  r.view().set_shadow_atlas(Finish::level == 0 ? 0 : 2048);

  auto frame = [&](const std::function<void()>& move) {
    const auto t0 = std::chrono::steady_clock::now();
    if (move) move();
    loop.step(FRAME);
    r.draw_frame();
    window->swap();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  // Every ball rolls on a small circle of its own.
  double phase = 0;
  auto roll = [&] {
    phase += FRAME;
    for (int n = 0; n < 16; ++n) {
      const float a = static_cast<float>(phase * 3.0 + n);
      const bx::vec2 centre(-0.8f + 0.22f * static_cast<float>(n % 8), n < 8 ? -0.2f : 0.2f);
      set->place(n, centre + 0.08f * bx::vec2(std::cos(a), std::sin(a)), bx::quat(1, 0, 0, 0), false);
    }
  };
  auto* burst = loop.root().make<brelvano::PocketEffect>("supernova");
  double none = 0, heavy = 0, trail = 0;
  for (auto _ : state) {
    set->set_pocket_effect("");
    frame({});
    none += frame(roll);

    burst->fire(TableGeometry::to_world(TableGeometry::POCKETS[2], 0.06f));
    for (int i = 0; i < 9; ++i) frame({});  // to the burst's peak
    heavy += frame(roll);
    for (int i = 0; i < 80; ++i) loop.step(FRAME);  // let it end

    set->set_pocket_effect("ion_trail");
    set->hit(brelvano::HitKind::STRIKE, set->ball(0).pos, 3.0f);
    for (int i = 0; i < 20; ++i) frame(roll);
    trail += frame(roll);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["none_ms"] = none / n;
  state.counters["burst_ms"] = heavy / n;
  state.counters["trail_ms"] = trail / n;
  state.counters["burst_ratio"] = none > 0 ? heavy / none : 0;
  state.counters["trail_ratio"] = none > 0 ? trail / none : 0;
  Finish::set_level(2);
}
BENCHMARK(BM_ShotEffectsAgainstNone)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
