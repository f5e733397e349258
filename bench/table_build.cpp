// Building each table design cold (empty mesh cache, no live materials) and warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/finish.h"
#include "game/table_mesh.h"
#include "platform/os/window.h"
#include "support/hidden_window.h"

using brelvano::TableDesigns;
using brelvano::TableMesh;

namespace {

bool gl_ready() { return test::program_hidden_window(64, 64) != nullptr; }

// Programs compile once per run whatever the builds do; compile them before timing.
void warm_programs() {
  static bool done = [] {
    for (const auto& [id, r] : TableDesigns::ALL()) TableMesh t(id);
    return true;
  }();
  (void)done;
}

void cold(benchmark::State& state, const std::string& id) {
  if (!gl_ready()) return state.SkipWithError("no GL context");
  warm_programs();
  for (auto _ : state) {
    state.PauseTiming();
    TableMesh::drop_cache();
    state.ResumeTiming();
    auto table = std::make_unique<TableMesh>(id);
    benchmark::DoNotOptimize(table.get());
    state.PauseTiming();
    table.reset();  // its materials go with it
    state.ResumeTiming();
  }
}

void warm(benchmark::State& state, const std::string& id) {
  if (!gl_ready()) return state.SkipWithError("no GL context");
  warm_programs();
  TableMesh keep(id);  // the cache holds its meshes, the shared materials stay alive
  for (auto _ : state) {
    auto table = std::make_unique<TableMesh>(id);
    benchmark::DoNotOptimize(table.get());
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
}

// The slowest design built cold. Each design is judged by its median build over the passes (one
// build stalled by a busy machine says nothing of the design), and the slowest median is named.
void slowest_cold(benchmark::State& state) {
  if (!gl_ready()) return state.SkipWithError("no GL context");
  warm_programs();
  std::map<std::string, std::vector<double>> builds;
  for (auto _ : state) {
    for (const auto& [id, r] : TableDesigns::ALL()) {
      state.PauseTiming();
      TableMesh::drop_cache();
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      auto table = std::make_unique<TableMesh>(id);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      builds[id].push_back(ms);
      state.PauseTiming();
      table.reset();
      state.ResumeTiming();
    }
  }
  double worst = 0;
  std::string which;
  for (auto& [id, times] : builds) {
    std::sort(times.begin(), times.end());
    const double ms = times[times.size() / 2];
    if (ms > worst) {
      worst = ms;
      which = id;
    }
  }
  state.counters["slowest_ms"] = worst;
  state.SetLabel(which);
}

const int registered = [] {
  for (const auto& [id, r] : TableDesigns::ALL()) {
    benchmark::RegisterBenchmark(("table_cold/" + id).c_str(), cold, id)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("table_warm/" + id).c_str(), warm, id)->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("table_slowest_cold", slowest_cold)->Unit(benchmark::kMillisecond)->Iterations(5);
  return 0;
}();

}  // namespace
