// The cost of the full effects (shadows, glow, fog, far depth of field, 4x MSAA) on a 1280x720
// frame, against the same frame with every effect off, reported as their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "support/hidden_window.h"

using namespace bx;

namespace {

// Puts the viewport and camera into one of the two compared modes. Tone mapping and exposure are
// the same in both, so they cancel out of the ratio, and the numeric settings of fog, glow and
// depth of field are written either way because only their switches follow `on`. With `on` false,
// the sample count and the shadow atlas size both go to 0.
void setup(Viewport& vp, Camera& cam, bool on) {
  Environment& env = vp.environment();
  env.tonemap = Environment::ToneMap::AGX;
  env.exposure = 1.25f;
  env.fog = on;
  env.fog_density = 0.003f;
  env.glow = on;
  env.glow_intensity = 0.55f;
  env.glow_bloom = 0.04f;
  env.glow_threshold = 1.1f;
  vp.set_msaa(on ? 4 : 0);
  vp.set_shadow_atlas(on ? 2048 : 0, 32);
  cam.dof().far_enabled = on;
  cam.dof().far_distance = 40;
  cam.dof().far_transition = 22;
  cam.dof().amount = 0.045f;
}

// Each iteration draws four frames, two per mode, and the library's own time covers them all. The
// counters come from the inner clock, which sees only the second frame of each mode.
void BM_FullEffectsAgainstNone(benchmark::State& state) {
  auto window = test::open_hidden_window(1280, 720);
  if (!window) {
    state.SkipWithError("no GL window");
    return;
  }
  // Declared before the renderer, which is given its address, so it is destroyed after it.
  Node3D root;
  auto ball = Mesh::make(Primitives::sphere(0.31f, 40, 20));
  auto cloth = Material::standard(Color::hex("1d6b3a"), 0.9f);
  root.make<MeshNode>(Mesh::make(Primitives::box({25, 0.4f, 13})), cloth)->set_position({0, -0.2f, 0});
  for (int i = 0; i < 16; ++i) {
    // The sixteen balls share one mesh but each has its own material. At i = 15 the colour is
    // (0.9, 0.2, 0.15), still within 0 to 1.
    auto* b = root.make<MeshNode>(ball, Material::standard(Color(0.3f + 0.04f * i, 0.2f, 0.9f - 0.05f * i), 0.1f));
    b->set_position({(i % 4) * 1.2f - 2, 0.31f, (i / 4) * 1.2f - 2});
  }
  auto lamp = Material::standard(Color(1, 0.9f, 0.7f));
  lamp->set("emission", Color(1, 0.9f, 0.7f));
  lamp->set("emission_energy", 3.0f);
  root.make<MeshNode>(Mesh::make(Primitives::box({8, 0.2f, 1})), lamp)->set_position({0, 12, 0});
  root.make<MeshNode>(Mesh::make(Primitives::plane({200, 200})), Material::standard(Color::hex("3a2a20")))->set_position({0, -8, 0});
  auto* spot = root.make<SpotLight>();
  spot->set_position({0, 23, -2.2f});
  spot->set_rotation_euler({glm::radians(-84.5f), 0, 0});
  spot->set_range(60);
  spot->set_angle(44);
  spot->set_energy(3);
  // Stays on in both modes; the atlas size in setup is what differs.
  spot->set_shadow(true);
  auto* cam = root.make<Camera>();
  cam->set_fov(38);
  cam->set_position({0, 9.6f, 30});
  cam->look_at({0, 3.1f, 0});
  Renderer r(*window);
  r.set_scene(&root);
  double full = 0, none = 0;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      setup(r.view(), *cam, k == 0);
      // Untimed frame: the first one after the switch bears any cost of changing sample count and
      // atlas, which would otherwise land in the measurement.
      r.draw_frame();
      window->swap();
      auto t0 = std::chrono::steady_clock::now();
      r.draw_frame();
      window->swap();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      (k == 0 ? full : none) += ms;
    }
  }
  // Each iteration adds one timed frame to each sum, so dividing by the iterations gives a mean
  // per frame. Sums of 50 and 20 ms over 5 iterations report 10, 4 and a ratio of 2.5.
  double n = static_cast<double>(state.iterations());
  state.counters["full_ms"] = full / n;
  state.counters["none_ms"] = none / n;
  state.counters["ratio"] = none > 0 ? full / none : 0;
}
BENCHMARK(BM_FullEffectsAgainstNone)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
