// Cold build of each cue model and of the whole catalogue: every mesh made and uploaded and
// every finish made anew (no other model holds it), the programs compiled outside the timing.
// Counters: triangles drawn (instances counted) and draws (mesh nodes plus instanced sets).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "game/cues/cue_model.h"
#include "platform/os/window.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "support/hidden_window.h"

using brelvano::CueModel;
using brelvano::ItemDesign;

namespace {

bx::Window* window() { return test::program_hidden_window(320, 180); }

ItemDesign of(std::size_t i) {
  ItemDesign d;
  d.model = std::string(CueModel::ALL[i].key);
  return d;
}

struct Weight {
  double triangles = 0, draws = 0;
};

// Looks only at the cue's direct children, so a mesh nested deeper would not be counted. A plain
// mesh node adds its own triangles. An instanced set multiplies them: 200 triangles with 12
// instances add 2400, but still one draw.
Weight weight(const CueModel& cue) {
  Weight w;
  for (const auto& c : cue.children()) {
    if (auto* m = dynamic_cast<const bx::MeshNode*>(c.get())) {
      w.triangles += static_cast<double>(m->mesh()->triangle_count());
      w.draws += 1;
    } else if (auto* mm = dynamic_cast<const bx::MultiMeshNode*>(c.get())) {
      w.triangles += static_cast<double>(mm->mesh()->triangle_count()) * mm->instance_count();
      w.draws += 1;
    }
  }
  return w;
}

// Needs a current GL context, so callers check window() first. The flag lets whichever benchmark
// runs first do the compiling, even when a filter leaves out the other. Each model dies at the end
// of its pass.
void warm() {
  static bool done = false;
  if (done) return;
  for (std::size_t i = 0; i < CueModel::ALL.size(); ++i) CueModel compiled(of(i));
  done = true;
}

void BM_CueBuild(benchmark::State& state) {
  if (!window()) {
    state.SkipWithError("no GL window");
    return;
  }
  warm();
  const auto i = static_cast<std::size_t>(state.range(0));
  state.SetLabel(std::string(CueModel::ALL[i].key));
  for (auto _ : state) {
    // The cue is destroyed at the end of each iteration, so its teardown is timed too and the next
    // build starts with no model alive.
    auto cue = std::make_unique<CueModel>(of(i));
    benchmark::DoNotOptimize(cue.get());
  }
  const Weight w = weight(CueModel(of(i)));
  state.counters["triangles"] = w.triangles;
  state.counters["draws"] = w.draws;
}
// The range includes both ends, 25 models, and each argument indexes ALL unchecked. Keep it in
// step with the catalogue's size.
BENCHMARK(BM_CueBuild)->DenseRange(0, 24)->Unit(benchmark::kMillisecond);

void BM_CatalogueBuild(benchmark::State& state) {
  if (!window()) {
    state.SkipWithError("no GL window");
    return;
  }
  warm();
  for (auto _ : state)
    for (std::size_t i = 0; i < CueModel::ALL.size(); ++i) {
      // One cue lives at a time: the figure is the sum of separate builds and teardowns, not the
      // cost of holding the catalogue at once.
      auto cue = std::make_unique<CueModel>(of(i));
      benchmark::DoNotOptimize(cue.get());
    }
  Weight all;
  for (std::size_t i = 0; i < CueModel::ALL.size(); ++i) {
    const Weight w = weight(CueModel(of(i)));
    all.triangles += w.triangles;
    all.draws += w.draws;
  }
  state.counters["triangles"] = all.triangles;
  state.counters["draws"] = all.draws;
}
BENCHMARK(BM_CatalogueBuild)->Unit(benchmark::kMillisecond);

}  // namespace
