// Laying out and drawing a screen of 300 controls: panels, labels and icons.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/base/loop.h"
#include "platform/gui/box.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/style_box_flat.h"
#include "platform/os/window.h"

namespace {

using namespace bx;

// 100 cards, each a panel holding an icon and a label: 300 controls besides the grid.
int build(GuiRoot* root) {
  auto* grid = root->make<GridBox>(5, 8, 8);
  grid->set_preset(Preset::FULL_RECT);
  // One style object shared by all 100 panels.
  auto style = std::make_shared<StyleBoxFlat>(Color::rgb8(0x101a33), 8, 8, Color::rgb8(0x33497c), 2);
  int n = 0;
  for (int i = 0; i < 100; ++i) {
    auto* p = grid->make<PanelBox>();
    p->set_style_override("panel", style);
    p->set_h_flags(SIZE_EXPAND_FILL);
    auto* row = p->make<Box>(false, 6);
    auto* icon = row->make<PictureRect>(std::string("assets/icons/coin.svg"));
    icon->set_min_size({20, 20});
    row->make<Label>("Mesa " + std::to_string(i + 1) + ": 1.200 monedas", 16);
    // Counts the panel, icon and label. The row box that holds the last two is left out, so 100
    // cards give 300 although the tree holds more nodes.
    n += 3;
  }
  return n;
}

void BM_LayoutScreen(benchmark::State& state) {
  Loop loop;
  auto* root = loop.root().make<GuiRoot>();
  int n = build(root);
  for (auto _ : state) {
    // Nothing in the tree changes between iterations, so a new layout has to be asked for before
    // each pass.
    root->queue_layout();
    root->layout();
  }
  state.counters["controls"] = n;
}
BENCHMARK(BM_LayoutScreen);

void BM_RecordScreen(benchmark::State& state) {
  Loop loop;
  auto* root = loop.root().make<GuiRoot>();
  int n = build(root);
  Canvas cv;
  // Laid out once, ahead of the timing: the loop measures recording alone, on rectangles that are
  // already settled.
  root->layout();
  for (auto _ : state) {
    root->draw_tree(cv);
    benchmark::DoNotOptimize(cv.vertices().data());
  }
  state.counters["controls"] = n;
  state.counters["draw_calls"] = static_cast<double>(cv.draw_calls());
  state.counters["vertices"] = static_cast<double>(cv.vertices().size());
}
BENCHMARK(BM_RecordScreen);

// The whole frame on GL: layout, recording, upload and drawing, finished.
void BM_FrameOnGl(benchmark::State& state) {
  // The last argument, 0, keeps a driver already chosen in the environment. This has to come
  // before the window opens, which is when SDL picks its video driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window::Options o;
  o.hidden = true;
  o.vsync = false;
  std::string err;
  // Declared before the loop, so it is destroyed after it: the controls go while their window
  // still exists.
  auto window = Window::open(o, &err);
  if (!window) {
    state.SkipWithError(("no GL: " + err).c_str());
    return;
  }
  Loop loop;
  auto* root = loop.root().make<GuiRoot>(window.get());
  int n = build(root);
  CanvasRenderer::clear(0, 0, 0);
  // One frame ahead of the timing, so work done only on the first drawing stays out of the figure.
  root->render(0);
  for (auto _ : state) {
    CanvasRenderer::clear(0, 0, 0);
    root->queue_layout();
    root->render(0);
    // GL calls may return before the drawing is done. Without this read the loop could time little
    // more than handing the commands over.
    CanvasRenderer::read_pixels({1, 1});  // waits for the GPU
  }
  state.counters["controls"] = n;
  state.counters["draw_calls"] = static_cast<double>(root->last_draw_calls());
}
BENCHMARK(BM_FrameOnGl)->Unit(benchmark::kMillisecond);

}  // namespace
