#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/gpu_timer.h"
#include "platform/render/render_stats.h"
#include "platform/render/viewport.h"

namespace bx {

class Camera;
class Loop;
class Node;
class Window;

// Draws a frame into the window: the 3D view (a Viewport sized to the window's pixels), then
// the 2D passes in layer order — layers below 0 come right after the 3D view (overlays such as a
// sign drawn sharp over the blur), 0 and above are the interface. Swapping is the caller's.
class Renderer {
 public:
  using Pass = std::function<void(ivec2 size)>;
  explicit Renderer(Window& window);
  ~Renderer();

  Viewport& view() { return _view; }
  void set_scene(Node* root) { _view.set_scene(root); }
  void set_camera(Camera* camera) { _view.set_camera(camera); }
  // Whether the 3D view is drawn at all (screens without the table show only the interface).
  void set_3d_visible(bool on) { _show_3d = on; }
  bool visible_3d() const { return _show_3d; }
  Color clear_color() const { return _clear; }
  void set_clear_color(Color c) { _clear = c; }

  // A 2D pass at a layer; the id removes it. Equal layers draw in the order added.
  int add_pass(int layer, Pass draw);
  void remove_pass(int id);

  void draw_frame();
  // What the window's back buffer holds after draw_frame, row 0 at the top.
  Image read_pixels() const;
  // Adds a render hook to the loop that draws and swaps every frame.
  void attach(Loop& loop);

  // The last frame: counters of the 3D view, CPU time of the whole draw, GPU time where measured.
  const RenderStats& stats() const { return _stats; }
  // GPU timer queries each frame (on by default); off, gpu_ms reads as unknown.
  void set_gpu_timing(bool on) { _gpu_timing = on; }
  bool gpu_timing() const { return _gpu_timing; }

 private:
  Window& _window;
  Viewport _view;
  bool _show_3d = true;
  Color _clear{0, 0, 0, 1};
  struct Entry {
    int id;
    int layer;
    Pass draw;
  };
  std::vector<Entry> _passes;
  int _next_id = 1;
  GpuTimer _timer;
  bool _gpu_timing = true;
  RenderStats _stats;
};

}  // namespace bx
