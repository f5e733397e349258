// The item pictures' costs: one custom-coloured cue photographed from its request to its
// picture (a fresh design each time, so every run builds, draws and reads back a stage), and
// one frame of each victory show recorded into the canvas at each quality level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "game/finish.h"
#include "platform/base/loop.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "support/hidden_window.h"
#include "ui/art/item_art.h"
#include "ui/art/victory_show.h"

namespace {

using brelvano::ItemArt;
using brelvano::VictoryShow;

void BM_CustomCueSnapshot(benchmark::State& state) {
  if (!test::program_hidden_window(640, 360)) {
    state.SkipWithError("no GL context");
    return;
  }
  // The level is shared by the whole program, so it is put back to 2 at the end for the benchmarks
  // that follow.
  brelvano::Finish::set_level(static_cast<int>(state.range(0)));
  bx::Loop loop;
  auto* root = loop.root().make<bx::GuiRoot>();
  root->set_window_size({1280, 720});
  int n = 0;
  int frames = 0;
  for (auto _ : state) {
    brelvano::StoreItem item;
    item.kind = "CUE";
    char colour[8];
    // Steps the colour on each iteration: #000000, #001eef, #003dde. The mask keeps it to six hex
    // digits, which with the # and the closing zero exactly fill the 8 bytes.
    std::snprintf(colour, sizeof colour, "#%06x", (n++ * 7919) & 0xffffff);
    item.design = {.model = "royal_gold", .shaft = colour, .ring = "", .butt = "", .wrap = "", .cap = ""};
    auto* art = root->add(std::make_unique<ItemArt>(item));
    art->set_rect({{0, 0}, {240, 170}});
    // The picture arrives over several loop steps. The frame count runs on across iterations, so
    // the cap bounds the whole run and ends the wait if no picture ever comes; the counter divides
    // the total by the iterations.
    while (!art->picture() && frames < 1000000) {
      loop.step(1.0 / 60);
      ++frames;
    }
    benchmark::DoNotOptimize(art->picture().get());
    art->queue_free();
    // Gives the loop a step to carry out the queued removal before the stored art is forgotten.
    // Both are part of the timed work.
    loop.step(1.0 / 60);
    ItemArt::forget();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  brelvano::Finish::set_level(2);
}
BENCHMARK(BM_CustomCueSnapshot)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_VictoryShowFrame(benchmark::State& state) {
  const auto& show = VictoryShow::ALL[static_cast<std::size_t>(state.range(0))];
  const int level = static_cast<int>(state.range(1));
  bx::Canvas canvas;
  // The show's time is passed in, so no loop or window is needed. It cycles from 2 to 5 seconds,
  // about 180 frames, and the figure averages over that stretch rather than one moment.
  double t = 2.0;
  for (auto _ : state) {
    canvas.begin({1920, 1080});
    VictoryShow::paint(canvas, show.key, {1920, 1080}, t, level);
    benchmark::DoNotOptimize(canvas.vertices().data());
    t += 1.0 / 60;
    if (t > 5.0) t = 2.0;
  }
  state.SetLabel(std::string(show.key) + " level " + std::to_string(level));
  // Read after the loop, so these describe the last recorded frame and depend on where t stopped.
  state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
  state.counters["draw_calls"] = static_cast<double>(canvas.draw_calls());
}
// Eight shows at three levels, 24 runs. The first argument indexes ALL unchecked; the second goes
// straight to paint and leaves the program's finish level alone.
BENCHMARK(BM_VictoryShowFrame)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
