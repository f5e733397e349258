// The shot stream's cost per frame: decoding and pushing one chunk of about 1.3 KB (sixteen
// packed balls and two events), and one advance that places sixteen balls. The counter
// `frame_share` is the fraction of a 60 Hz frame (16.7 ms) one call takes (shown with the
// library's unit prefixes: 1.2m is 0.0012).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "game/balls/ball_set.h"
#include "game/balls/shot_playback.h"
#include "platform/base/loop.h"
#include "platform/io/json.h"
#include "platform/os/window.h"
#include "support/hidden_window.h"

using brelvano::BallSet;
using brelvano::PhysicsChunk;
using brelvano::ShotPlayback;

namespace {

constexpr double FRAME = 1.0 / 60.0;

bool gl_ready() { return test::program_hidden_window(64, 64) != nullptr; }

// A chunk as the server sends it: one frame of every ball at time t, two events.
std::string chunk_text(int shot, double t) {
  bx::Json balls = bx::Json::array();
  for (int n = 0; n < 16; ++n)
    balls.push_back(bx::Json::array({n, -0.5 + 0.061 * n + 0.2 * t, 0.31 - 0.037 * n, 0.41, -0.21, 0.0123,
                                     0.7012, -0.0234, 0.7123, false}));
  bx::Json events = bx::Json::array();
  for (int i = 0; i < 2; ++i)
    events.push_back({{"t", t}, {"type", "ball"}, {"x", 0.123456}, {"y", -0.234567}, {"speed", 1.2345}, {"a", i},
                      {"b", i + 1}});
  return bx::Json({{"shotId", shot}, {"frames", bx::Json::array({bx::Json::array({t, balls})})}, {"events", events},
                   {"simTimeMs", t * 1000.0}, {"final", false}})
      .dump();
}

void report(benchmark::State& state) {
  state.counters["frame_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / (1.0 / FRAME),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DecodeAndPushChunk(benchmark::State& state) {
  if (!gl_ready()) return state.SkipWithError("no GL context");
  bx::Loop loop;
  BallSet set;
  ShotPlayback play;
  play.start(1, &set, 1e9);
  const std::string text = chunk_text(1, 0.5);
  state.SetLabel(std::to_string(text.size()) + " bytes");
  for (auto _ : state) {
    auto json = bx::parse_json(text);
    play.push(PhysicsChunk::from(*json));
    state.PauseTiming();
    play.start(1, &set, 1e9);  // keeps the tracks short
    state.ResumeTiming();
  }
  report(state);
}
BENCHMARK(BM_DecodeAndPushChunk);

void BM_AdvanceSixteenBalls(benchmark::State& state) {
  if (!gl_ready()) return state.SkipWithError("no GL context");
  bx::Loop loop;
  BallSet set;
  ShotPlayback play;
  play.start(1, &set, 1e9, 1000);
  double t = 0.5;
  int pushed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Keep data just ahead of the clock, so every ball interpolates between two keyframes.
    while (t < play.clock() + 0.3) {
      t += FRAME;
      play.push(PhysicsChunk::from(*bx::parse_json(chunk_text(1, t))));
      ++pushed;
    }
    state.ResumeTiming();
    play.advance(FRAME);
  }
  benchmark::DoNotOptimize(pushed);
  report(state);
}
BENCHMARK(BM_AdvanceSixteenBalls);

}  // namespace
