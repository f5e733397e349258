/*
 * Shows live performance figures as a text panel and guesses the bottleneck. Entering the tree
 * adds a render pass and two loop hooks, and leaving removes them; their callbacks capture this,
 * so they must not outlive the node. The hooks add up script time while refresh() collects frame
 * times. Once half a second has passed, refresh() averages both, sets the text from report() and
 * starts a new window. report() takes the other figures from the figures callback if set, else
 * from gather().
 */
#include "ui/diagnostics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/graphics_quality.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/style_box_flat.h"
#include "platform/os/device.h"
#include "platform/os/process_memory.h"
#include "platform/os/window.h"
#include "platform/render/gpu_memory.h"
#include "platform/render/renderer.h"
#include "ui/ui.h"

namespace brelvano {
namespace {

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  va_list args, again;
  va_start(args, fmt);
  // The measuring call below uses up args, so the real write needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    // The extra byte is for the terminator that vsnprintf writes; the second resize drops it. On
    // an error or an empty result n is not above 0 and the string stays empty.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, again);
    out.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}

double mb(std::int64_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

}  // namespace

Diagnostics::Diagnostics(GraphicsQuality& governor, bx::Renderer* renderer, bx::Window* window)
    : bx::Node("diagnostics"),
      _governor(governor),
      _renderer(renderer),
      _window(window ? window : bx::Window::current()) {
  auto layer = std::make_unique<bx::GuiRoot>();
  layer->set_theme(Ui::theme());
  if (_window) layer->set_window_size(_window->size_pixels());
  _layer = add(std::move(layer));

  auto panel = std::make_unique<bx::PanelBox>();
  panel->set_style_override("panel", Ui::box(bx::Color(0, 0, 0, 0.72f), 6, 8));
  panel->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto label = Ui::label("", FONT_SIZE, bx::Color::rgb8(0xb8ffcf));
  label->set_mouse_filter(bx::MouseFilter::IGNORE);
  _label = panel->add(std::move(label));
  auto* p = _layer->add(std::move(panel));
  // Centred on the left edge, 104 in; it grows up and down with its text.
  p->set_anchors(0, 0.5f, 0, 0.5f);
  p->set_offsets(LEFT, 0, LEFT, 0);
  p->set_grow(bx::Grow::END, bx::Grow::BOTH);

  if (_window) _window->resized.connect(this, [this](const bx::ivec2& px) { _layer->set_window_size(px); });
}

Diagnostics::~Diagnostics() {
  // Covers destruction without a prior exited_tree(), which zeroes _pass after removing it, so the
  // same pass is not removed twice.
  if (_renderer && _pass) _renderer->remove_pass(_pass);
}

void Diagnostics::entered_tree() {
  if (_renderer) {
    _renderer->set_gpu_timing(true);
    if (!_pass) _pass = _renderer->add_pass(LAYER, [this](bx::ivec2) { _layer->render(bx::Loop::current().time()); });
  }
  // The script time of a frame runs from the start of its step to the start of drawing.
  bx::Loop* l = loop();
  if (l && !_hooks[0]) {
    _hooks[0] = l->add_hook(bx::Phase::EARLY, [this](double) { _step_started = now_seconds(); }, this);
    _hooks[1] = l->add_hook(bx::Phase::LATE, [this](double) {
      // With no start recorded, as when the hooks were added after this frame's EARLY phase, there
      // is nothing to measure.
      if (_step_started < 0) return;
      _script_sum_ms += (now_seconds() - _step_started) * 1000.0;
      _step_started = -1;
    }, this);
  }
  set_process(true);
}

void Diagnostics::exited_tree() {
  set_process(false);
  if (_renderer) {
    _renderer->set_gpu_timing(false);
    if (_pass) _renderer->remove_pass(_pass);
  }
  _pass = 0;
  if (bx::Loop* l = bx::Loop::current_or_null())
    for (auto& id : _hooks) {
      if (id) l->remove_hook(id);
      id = 0;
    }
}

void Diagnostics::follow(Realtime& realtime) {
  // The weak link lets online() be asked after the realtime client is gone; it then answers false
  // instead of touching a dead object.
  bx::Weak<Realtime> link(&realtime);
  online = [link] { return link && link->online(); };
  realtime.received.connect(this, [this](const std::string&, const std::string&, const nlohmann::json&) {
    count_event();
  });
}

const std::string& Diagnostics::text() const { return _label->text(); }

void Diagnostics::refresh(double dt) {
  _time += dt;
  ++_frames;
  _worst = std::max(_worst, dt);
  // 21 frames of 24 ms make 0.504 s: the average is 24 ms, and 63 events give 125 per second. A
  // single 0.8 s stall closes the window by itself. Past this line _frames is at least 1 and _time
  // at least REFRESH, so no divisor is zero.
  if (_time < REFRESH) return;
  // Has to come before report(), which reads _script_avg_ms from the member instead of taking it
  // as an argument.
  _script_avg_ms = _script_sum_ms / _frames;
  _script_sum_ms = 0;
  _label->set_text(report(_time / _frames * 1000.0, _worst * 1000.0, _events / _time));
  _time = 0;
  _frames = 0;
  _worst = 0;
  _events = 0;
}

DiagnosticsFigures Diagnostics::gather() const {
  DiagnosticsFigures f;
  if (_renderer) {
    f.render = _renderer->stats();
    if (_window) {
      const bx::ivec2 px = _window->size_pixels();
      const float s = _renderer->view().render_scale();
      // A 1920×1080 window at scale 0.75 gives 1440×810; without a window or a renderer the size
      // stays 0×0.
      f.view_size = {static_cast<int>(std::lround(px.x * s)), static_cast<int>(std::lround(px.y * s))};
    }
  }
  f.memory = bx::os::memory_in_use();
  f.video_memory = bx::GpuMemory::bytes();
  f.texture_memory = bx::GpuMemory::texture_bytes();
  f.nodes = bx::Node::count_in_tree();
  f.orphans = bx::Node::count() - f.nodes;
  f.objects = bx::Object::count();
  f.max_fps = bx::os::max_fps();
  // Calling an empty std::function throws, so it is tested first; unset counts as offline.
  f.online = online && online();
  if (_window) {
    f.adapter = _window->adapter_name();
    f.renderer = _window->renderer_name();
  }
  return f;
}

std::string Diagnostics::report(double a, double worst, double events_per_second) const {
  const DiagnosticsFigures f = figures ? figures() : gather();
  const double g = f.render.gpu_ms > 0 ? f.render.gpu_ms : 0;
  const double d = f.render.cpu_ms;
  const double s = _script_avg_ms;
  const int fps = a > 0 ? static_cast<int>(std::lround(1000.0 / a)) : 0;
  const int level = _governor.level();
  std::string out;
  out += format("FPS %d   cuadro %.1f ms   peor %.1f ms\n", fps, a, worst);
  out += format("Scripts %.2f ms   física %.2f ms\n", s, f.physics_ms);
  out += format("Dibujo CPU %.2f ms   GPU %s\n", d, g > 0 ? format("%.2f ms", g).c_str() : "sin dato");
  out += format("Objetos visibles %d   llamadas %d   triángulos %lld\n", f.render.objects, f.render.draw_calls,
                static_cast<long long>(f.render.primitives));
  out += format("Memoria %.0f MB   video %.0f MB (texturas %.0f)\n", mb(f.memory), mb(f.video_memory),
                mb(f.texture_memory));
  out += format("Nodos %lld   huérfanos %lld   objetos %lld\n", static_cast<long long>(f.nodes),
                static_cast<long long>(f.orphans), static_cast<long long>(f.objects));
  out += format("Calidad %s%s   3D %d×%d   tope %s\n", GraphicsQuality::NAMES[static_cast<size_t>(level)].data(),
                _governor.automatic() ? " (auto)" : "", f.view_size.x, f.view_size.y,
                f.max_fps > 0 ? std::to_string(f.max_fps).c_str() : "no");
  out += format("Red %s   %.0f mensajes/s\n", f.online ? "en línea" : "sin conexión", events_per_second);
  out += format("%s, %s\n", f.adapter.c_str(), f.renderer.c_str());
  out += "Posible límite: " + bottleneck(a, g, d, s, f.max_fps);
  return out;
}

std::string Diagnostics::bottleneck(double a, double g, double d, double s, int cap) {
  // The tests run in order and the first match wins. Averages up to 17.5 ms, about 57 fps, pass as
  // 60.
  if (a <= 17.5) return "ninguno, va a 60";
  // A cap of 30 allows 33.3 + 2 = 35.3 ms, so an average of 34 blames the cap. Caps of 65 and up
  // cannot match, since 1000 / 65 + 2 is already below 17.5.
  if (cap > 0 && a < 1000.0 / cap + 2) return "el tope de fotogramas";
  // An unknown GPU time (0 or below) never names the GPU.
  if (g > 10 && g > s + d) return "GPU (baja la calidad)";
  // With g = 8, d = 7 and s = 6 the GPU test fails and 13 > 12 names the CPU; with d = 5 the sum
  // of 11 falls through to the last answer.
  if (s + d > 12) return "CPU o scripts";
  return "la pantalla u otro programa";
}

}  // namespace brelvano
