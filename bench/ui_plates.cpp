// Recording a screen's worth of toolkit plates (panels and buttons with glow and gloss)
// into the canvas, and a long list easing through wheel steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/loop.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/scroll_bar.h"
#include "ui/plate.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"

namespace {

using brelvano::Plate;
using brelvano::Ui;

// 200 plates: panels, hovered primary buttons (glow and gloss) and skewed tags.
void BM_RecordPlates(benchmark::State& state) {
  std::vector<std::shared_ptr<bx::StyleBox>> boxes;
  for (int i = 0; i < 200; ++i) {
    if (i % 3 == 0) boxes.push_back(Ui::plate());
    else if (i % 3 == 1) boxes.push_back(Ui::skin("primary", "hover"));
    else boxes.push_back(Plate::make(Ui::AMBER, Ui::AMBER.darkened(0.12f))->with("skew", 0.2f).copy());
  }
  bx::Canvas canvas;
  for (auto _ : state) {
    canvas.begin({1920, 1080});
    for (int i = 0; i < 200; ++i)
      canvas.style(*boxes[static_cast<size_t>(i)], {{float(i % 10) * 120.0f, float(i / 10) * 50.0f}, {110, 44}});
    benchmark::DoNotOptimize(canvas.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
  state.counters["draw_calls"] = static_cast<double>(canvas.draw_calls());
}
BENCHMARK(BM_RecordPlates);

// A screen of glowing plates, each with its anti-aliased outline: what every menu draws.
// Stands for the canvas's line and polygon paths, which run once per plate per frame.
void BM_GlowingPlateOutlines(benchmark::State& state) {
  auto glowing = Ui::skin("primary", "hover");
  bx::Canvas canvas;
  canvas.begin({1920, 1080});
  for (auto _ : state) {
    canvas.begin({1920, 1080});
    for (int i = 0; i < 300; ++i)
      glowing->draw(canvas, {{float(i % 15) * 120.0f, float(i / 15) * 50.0f}, {110, 44}});
    benchmark::DoNotOptimize(canvas.vertices().data());
  }
  state.counters["plates"] = 300;
}
BENCHMARK(BM_GlowingPlateOutlines);

// The outlines alone: 300 closed anti-aliased polylines of 40 points.
void BM_AntialiasedPolylines(benchmark::State& state) {
  std::vector<bx::vec2> ring(40);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(ring.size());
    ring[i] = bx::vec2(60 + 50 * std::cos(a), 30 + 22 * std::sin(a));
  }
  bx::Canvas canvas;
  for (auto _ : state) {
    canvas.begin({1920, 1080});
    for (int i = 0; i < 300; ++i) canvas.polyline(ring, Ui::CREAM, 2.0f, true, true);
    benchmark::DoNotOptimize(canvas.vertices().data());
  }
}
BENCHMARK(BM_AntialiasedPolylines);

// One frame of an eased move through a list of 200 rows: the step and the re-layout it causes.
void BM_ScrollFrame(benchmark::State& state) {
  bx::Loop loop;
  auto* root = loop.root().make<bx::GuiRoot>();
  root->set_window_size({1280, 720});
  auto* list = root->make<brelvano::SmoothScroll>();
  list->set_rect({{100, 50}, {600, 600}});
  auto* rows = list->make<bx::Box>(true, 12.0f);
  for (int i = 0; i < 200; ++i) rows->make<bx::Button>("Fila")->set_min_size({0, 60});
  root->layout();
  auto start = [&] {
    list->bar()->set_value(0);
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_WHEEL;
    e.pos = {300, 300};
    e.delta = {0, -1};
    for (int i = 0; i < 40; ++i) root->push_input_units(e);
  };
  start();
  int n = 0;
  for (auto _ : state) {
    if (!list->processing() || ++n % 120 == 0) start();
    loop.step(1.0 / 60.0);
    root->layout();
  }
}
BENCHMARK(BM_ScrollFrame);

}  // namespace

namespace {
void BM_PaintOnly(benchmark::State& state) {
  auto p = brelvano::Ui::skin("primary", "hover");
  auto* plate = static_cast<brelvano::Plate*>(p.get());
  for (auto _ : state) {
    auto paint = plate->paint({{10, 10}, {110, 44}});
    benchmark::DoNotOptimize(paint.fill_points.data());
  }
}
BENCHMARK(BM_PaintOnly);
}  // namespace
