#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/base/node.h"
#include "platform/render/render_stats.h"

namespace bx {
class GuiRoot;
class Label;
class Renderer;
class Window;
}  // namespace bx

namespace brelvano {

class GraphicsQuality;
class Realtime;

// The figures the overlay shows besides its own timings, read at every refresh.
struct DiagnosticsFigures {
  double physics_ms = 0;  // the platform's physics step (none runs: 0)
  bx::RenderStats render;  // gpu_ms <= 0: unknown
  std::int64_t memory = 0, video_memory = 0, texture_memory = 0;  // bytes
  std::int64_t nodes = 0, orphans = 0, objects = 0;
  bx::ivec2 view_size{0, 0};  // the 3D resolution
  int max_fps = 0;            // 0: no cap
  bool online = false;
  std::string adapter, renderer;
};

// The developer's performance overlay: ten lines of figures over everything, refreshed
// twice a second, ending with a guess at what holds the frame rate back. The shell makes
// it while the setting "diagnostics" is on, and counts every realtime event into it.
class Diagnostics : public bx::Node {
 public:
  static constexpr int LAYER = 90;
  static constexpr double REFRESH = 0.5;
  static constexpr float FONT_SIZE = 15;
  static constexpr float LEFT = 104;

  // Draws in a pass of `renderer` when one is given (else the caller draws `layer()`) and
  // has it time the GPU while the overlay is in the tree. The renderer must outlive it.
  explicit Diagnostics(GraphicsQuality& governor, bx::Renderer* renderer = nullptr, bx::Window* window = nullptr);
  ~Diagnostics() override;

  // `online` of the realtime client; offline until the shell wires it.
  std::function<bool()> online;
  // Where the platform figures come from; unset, they are read from the renderer, the
  // window and the platform's counters. Tests put their own.
  std::function<DiagnosticsFigures()> figures;

  // One realtime event received.
  void count_event() { ++_events; }
  // Counts every event the realtime client receives and shows whether it is online.
  void follow(Realtime& realtime);

  // The overlay's text for these timings (ms, ms, events per second).
  std::string report(double average_ms, double worst_ms, double events_per_second) const;
  // What most likely holds the frame rate back: average frame, GPU, CPU draw and script
  // times in ms (GPU <= 0 when unknown), and the frame-rate cap (0: none).
  static std::string bottleneck(double average_ms, double gpu_ms, double draw_ms, double script_ms, int cap);

  const std::string& text() const;
  bx::GuiRoot& layer() { return *_layer; }
  double script_ms() const { return _script_avg_ms; }

  // One frame of the refresh; the tree calls it through process().
  void refresh(double dt);

 protected:
  void entered_tree() override;
  void exited_tree() override;
  void process(double dt) override { refresh(dt); }

 private:
  DiagnosticsFigures gather() const;

  GraphicsQuality& _governor;
  bx::Renderer* _renderer;
  bx::Window* _window;
  bx::GuiRoot* _layer = nullptr;
  bx::Label* _label = nullptr;
  int _pass = 0;
  std::uint64_t _hooks[2] = {0, 0};
  // The current half second.
  double _time = 0;
  int _frames = 0;
  double _worst = 0;
  int _events = 0;
  double _script_sum_ms = 0;
  double _script_avg_ms = 0;
  double _step_started = -1;  // seconds on the steady clock, while the frame's step runs
};

}  // namespace brelvano
