// A friends list's worth of animated portraits (40, every animated frame and overlay
// among them) recorded into the canvas for one frame, as on a frame where they redraw.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/base/loop.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "ui/art/frame_art.h"
#include "ui/art/portrait.h"

namespace {

using brelvano::FrameArt;
using brelvano::Portrait;

void BM_FortyAnimatedPortraits(benchmark::State& state) {
  bx::Loop loop;  // the shared clock
  loop.step(12.5);
  struct Row {
    std::string avatar;
    std::string frame;
    std::shared_ptr<bx::Picture> picture;
  };
  std::vector<Row> rows;
  for (int i = 0; i < 40; ++i) {
    const std::string avatar = i % 10 < 4 ? std::string(FrameArt::FACES[i % 4]) : "avatar_0" + std::to_string(1 + i % 9);
    rows.push_back({avatar, std::string(FrameArt::FRAMES[i % FrameArt::FRAMES.size()]), Portrait::texture(avatar)});
  }
  const float r = 0.38f * 64;  // 64-unit rows
  bx::Canvas canvas;
  for (auto _ : state) {
    canvas.begin({1920, 1080});
    for (int i = 0; i < 40; ++i) {
      const auto& row = rows[static_cast<size_t>(i)];
      const bx::vec2 c{60.0f + (i % 4) * 400.0f, 40.0f + (i / 4) * 100.0f};
      Portrait::paint(canvas, c, r, row.picture.get(), row.frame, 1.0f, row.avatar);
    }
    benchmark::DoNotOptimize(canvas.vertices().data());
    loop.step(1.0 / 30);  // every second frame of a 60 Hz display
  }
  state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
  state.counters["draw_calls"] = static_cast<double>(canvas.draw_calls());
}
BENCHMARK(BM_FortyAnimatedPortraits)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One animated frame alone, drawn 40 times: which frames cost the most.
void BM_OneFrameForty(benchmark::State& state) {
  const auto key = FrameArt::FRAMES[static_cast<size_t>(state.range(0))];
  bx::Canvas canvas;
  double t = 3;
  for (auto _ : state) {
    canvas.begin({1920, 1080});
    for (int i = 0; i < 40; ++i)
      FrameArt::paint_at(canvas, {60.0f + (i % 4) * 400.0f, 40.0f + (i / 4) * 100.0f}, 24, key, t);
    benchmark::DoNotOptimize(canvas.vertices().data());
    t += 1.0 / 30;
  }
  state.SetLabel(std::string(key));
  state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
}
BENCHMARK(BM_OneFrameForty)->DenseRange(0, 15)->Unit(benchmark::kMicrosecond);

}  // namespace
