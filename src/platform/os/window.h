#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/base/signal.h"

namespace bx {

struct InputEvent;
enum class CursorShape : std::uint8_t;

// The one window with its GL context. Under SDL_VIDEODRIVER=offscreen it renders
// headless through EGL. Polls the platform's events once per frame (Phase::INPUT).
class Window {
 public:
  struct Options {
    std::string title = "Brelvano";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
  };

  // nullptr with `error` filled when no window or GL context can be made.
  static std::unique_ptr<Window> open(const Options& options, std::string* error = nullptr);
  ~Window();

  static Window* current();

  ivec2 size_pixels() const;   // drawable size
  ivec2 size_points() const;   // window size as the system counts it
  bool gles() const { return _gles; }  // an OpenGL ES context (else desktop core)
  // The "#version" line and precision lines that shaders for this context start with.
  const std::string& shader_header() const { return _shader_header; }
  std::string renderer_name() const;
  std::string adapter_name() const;

  void set_fullscreen(bool on);
  bool fullscreen() const;
  void set_size(int w, int h);
  void set_vsync(bool on);
  // The system's pointer in that shape.
  void set_cursor(CursorShape shape);
  // The refresh rate of the display the window is on, in Hz; 0 when the system does not say.
  int refresh_rate() const;
  void swap();
  void make_current();

  // Pumps platform events: delivers input and window changes through the signals.
  void poll_events();

  Signal<const InputEvent&> input;
  Signal<ivec2> resized;          // new drawable size in pixels
  Signal<> close_requested;
  Signal<> focus_gained;
  Signal<> focus_lost;
  Signal<> foreground;            // the app came back to the foreground (phones)

 private:
  Window() = default;
  void* _window = nullptr;   // SDL_Window*
  void* _context = nullptr;  // SDL_GLContext
  bool _gles = false;
  std::string _shader_header;
};

}  // namespace bx
