// How much of a core the real-time loop takes for a screen whose frame costs 2 ms of work,
// when presenting does not wait for the display: paced to the refresh rate, and unpaced.
#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/base/loop.h"
#include "platform/os/device.h"
#include "platform/os/frame_pacer.h"

namespace {

double thread_cpu() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
double wall() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr double FRAME_WORK = 0.002;

// Each iteration is one frame of the loop: 2 ms of work in the drawing phase, then the pacer.
void run_frames(benchmark::State& state, bool paced) {
  bx::os::set_max_fps(0);
  bx::Loop loop;
  bx::os::FramePacer pacer(0);  // the headless display does not say its rate: 60 Hz
  loop.add_hook(bx::Phase::RENDER, [&](double) {
    const double until = thread_cpu() + FRAME_WORK;
    while (thread_cpu() < until) {
    }
    if (paced) pacer.frame_presented();
  });
  loop.step(0);  // starts the pacer's count
  const double cpu0 = thread_cpu(), wall0 = wall();
  for (auto _ : state) loop.step(1.0 / 60);
  const double cpu = thread_cpu() - cpu0, elapsed = wall() - wall0;
  const double frames = static_cast<double>(state.iterations());
  state.counters["core_share"] = cpu / elapsed;
  state.counters["goal_share"] = FRAME_WORK * 60;  // 2 ms of every 16.7 ms
  state.counters["fps"] = frames / elapsed;
}

void BM_PacedTwoMillisecondFrame(benchmark::State& state) { run_frames(state, true); }
BENCHMARK(BM_PacedTwoMillisecondFrame)->Iterations(90)->UseRealTime()->Unit(benchmark::kMillisecond);

// The loop as it ran before pacing on desktop: every core-second spent on frames nobody sees.
void BM_UnpacedTwoMillisecondFrame(benchmark::State& state) { run_frames(state, false); }
BENCHMARK(BM_UnpacedTwoMillisecondFrame)->Iterations(90)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
