/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the window's
 * signals. open() tries desktop OpenGL 3.3 core, then OpenGL ES 3.0, and records which one it got
 * along with the matching shader header. After that the caller's loop draws, calls swap() and
 * calls poll_events(), which drains the queue and reports positions in drawable pixels.
 */
#include "platform/os/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/base/loop.h"
#include "platform/os/input_event.h"

namespace bx {
namespace {
// Does not own the window; the pointer returned by open() does. A second open() replaces it, and
// destroying that newer window leaves null, not the earlier window.
Window* g_window = nullptr;

// Works on keycodes, which follow the keyboard layout, so Key::A is the key that types an A
// wherever it sits. Both Enter keys map to one value.
Key map_key(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return Key::ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::ENTER;
    case SDLK_TAB: return Key::TAB;
    case SDLK_BACKSPACE: return Key::BACKSPACE;
    case SDLK_DELETE: return Key::DEL;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_UP: return Key::UP;
    case SDLK_DOWN: return Key::DOWN;
    case SDLK_HOME: return Key::HOME;
    case SDLK_END: return Key::END;
    case SDLK_PAGEUP: return Key::PAGE_UP;
    case SDLK_PAGEDOWN: return Key::PAGE_DOWN;
    case SDLK_SPACE: return Key::SPACE;
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_x: return Key::X;
    case SDLK_z: return Key::Z;
    case SDLK_F11: return Key::F11;
    case SDLK_AC_BACK: return Key::AC_BACK;
    default: return Key::OTHER;
  }
}

bool try_context(SDL_Window* w, bool gles, SDL_GLContext* out) {
  // SDL applies these attributes to the next context it creates, so they must come before the
  // call. All three are set on each try, so the ES attempt inherits nothing from the failed
  // desktop one.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  *out = SDL_GL_CreateContext(w);
  return *out != nullptr;
}
}  // namespace

std::unique_ptr<Window> Window::open(const Options& o, std::string* error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches are turned into mouse events by the gui
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = SDL_GetError();
      return nullptr;
    }
  }
  // The buffer attributes must be set before the window is created, because its pixel format is
  // chosen then.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // With high DPI allowed the drawable may hold more pixels than the window has points, which is
  // why the two size methods can differ.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* sw = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                    o.height, flags);
  if (!sw) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_GLContext ctx = nullptr;
  bool gles = false;
  if (!try_context(sw, false, &ctx)) {
    gles = true;
    if (!try_context(sw, true, &ctx)) {
      // Read before the window is destroyed, since a later SDL call may replace the message. It
      // tells of the ES attempt, the last one made.
      if (error) *error = SDL_GetError();
      SDL_DestroyWindow(sw);
      return nullptr;
    }
  }
  std::unique_ptr<Window> win(new Window());
  // From here on the destructor releases both handles, so an added early return needs no cleanup
  // of its own.
  win->_window = sw;
  win->_context = ctx;
  win->_gles = gles;
  // GLSL wants the version line first in a shader, so this header goes before the source. ES
  // fragment shaders have no default float precision, hence the extra lines.
  win->_shader_header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
  // Acts on the current context, which creating the context has just set.
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  // OpenGL's default is counter-clockwise; with face culling on, triangles wound that way count as
  // back faces here.
  glFrontFace(GL_CW);
  g_window = win.get();
  return win;
}

Window::~Window() {
  // The check keeps an older window's end from clearing the pointer to a newer one.
  if (g_window == this) g_window = nullptr;
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
}

Window* Window::current() { return g_window; }

ivec2 Window::size_pixels() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
  return {w, h};
}

ivec2 Window::size_points() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &w, &h);
  return {w, h};
}

std::string Window::renderer_name() const {
  // glGetString gives null on an error, and a std::string must not be built from null.
  const GLubyte* v = glGetString(GL_VERSION);
  return v ? reinterpret_cast<const char*>(v) : "";
}

std::string Window::adapter_name() const {
  const GLubyte* v = glGetString(GL_RENDERER);
  return v ? reinterpret_cast<const char*>(v) : "";
}

void Window::set_fullscreen(bool on) {
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(_window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(static_cast<SDL_Window*>(_window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::set_size(int w, int h) { SDL_SetWindowSize(static_cast<SDL_Window*>(_window), w, h); }
void Window::set_cursor(CursorShape shape) {
  // Each cursor is made on first use, then kept and shared by all windows.
  static SDL_Cursor* made[4] = {};
  const auto i = static_cast<std::size_t>(shape);
  if (i >= 4) return;
  // Indexed by CursorShape, so the order must match the enum: RESIZE_VERTICAL is 2 and picks
  // SIZENS. A new shape needs an entry here and larger sizes and limit.
  static constexpr SDL_SystemCursor SYSTEM[4] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                                 SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZEALL};
  if (!made[i]) made[i] = SDL_CreateSystemCursor(SYSTEM[i]);
  if (made[i]) SDL_SetCursor(made[i]);
}

void Window::set_vsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }
int Window::refresh_rate() const {
  SDL_DisplayMode mode{};
  // A failed query and an unspecified rate both give 0, which FramePacer takes as 60 Hz.
  if (SDL_GetWindowDisplayMode(static_cast<SDL_Window*>(_window), &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}
void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }
void Window::make_current() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
}

void Window::poll_events() {
  Loop* loop = Loop::current_or_null();
  // Read once, so all events drained in one call carry the same time.
  double now = loop ? loop->time() : 0.0;
  ivec2 px = size_pixels();
  ivec2 pt = size_points();
  // Mouse events come in window points. An 800 point wide window with 1600 pixels gives a scale of
  // 2, so x 100 becomes 200. A zero size falls back to 1 instead of dividing by zero.
  vec2 scale(pt.x > 0 ? float(px.x) / pt.x : 1.0f, pt.y > 0 ? float(px.y) / pt.y : 1.0f);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent ev;
    ev.time = now;
    SDL_Keymod mods = SDL_GetModState();
    ev.shift = mods & KMOD_SHIFT;
    // The Command or Windows key counts as Ctrl, so shortcuts tested through ctrl also answer to
    // Command on a Mac.
    ev.ctrl = mods & (KMOD_CTRL | KMOD_GUI);
    ev.alt = mods & KMOD_ALT;
    switch (e.type) {
      case SDL_QUIT: close_requested.emit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized.emit(size_pixels());
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_gained.emit();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost.emit();
        break;
      case SDL_APP_DIDENTERFOREGROUND: foreground.emit(); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        ev.type = InputEvent::Type::MOUSE_BUTTON;
        ev.pos = vec2(e.button.x, e.button.y) * scale;
        ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
        ev.button = e.button.button == SDL_BUTTON_LEFT     ? MouseButton::LEFT
                    : e.button.button == SDL_BUTTON_RIGHT  ? MouseButton::RIGHT
                    : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::MIDDLE
                                                           : MouseButton::NONE;
        input.emit(ev);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ev.type = InputEvent::Type::MOUSE_MOTION;
        ev.pos = vec2(e.motion.x, e.motion.y) * scale;
        ev.delta = vec2(e.motion.xrel, e.motion.yrel) * scale;
        input.emit(ev);
        break;
      case SDL_MOUSEWHEEL: {
        ev.type = InputEvent::Type::MOUSE_WHEEL;
        int mx = 0, my = 0;
        // The pointer's position is asked for separately and scaled like other mouse positions;
        // the delta is in wheel steps, not pixels, and stays unscaled.
        SDL_GetMouseState(&mx, &my);
        ev.pos = vec2(mx, my) * scale;
        ev.delta = vec2(e.wheel.preciseX, e.wheel.preciseY);
        input.emit(ev);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        ev.type = e.type == SDL_FINGERMOTION ? InputEvent::Type::TOUCH_MOTION : InputEvent::Type::TOUCH;
        ev.pressed = e.type != SDL_FINGERUP;
        // SDL's finger id has 64 bits; keeping the low 31 makes it fit an int and never negative.
        ev.finger = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
        // Finger positions run from 0 to 1 across the window, so they are multiplied by the pixel
        // size and not by scale: 0.5 of 1600 is 800.
        ev.pos = vec2(e.tfinger.x * px.x, e.tfinger.y * px.y);
        ev.delta = vec2(e.tfinger.dx * px.x, e.tfinger.dy * px.y);
        input.emit(ev);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        ev.type = InputEvent::Type::KEY;
        ev.pressed = e.type == SDL_KEYDOWN;
        ev.repeat = e.key.repeat != 0;
        ev.key = map_key(e.key.keysym.sym);
        ev.raw_key = e.key.keysym.sym;
        input.emit(ev);
        // A press of the back key goes out twice, first as KEY and then as BACK; its release goes
        // out as KEY alone.
        if (ev.pressed && ev.key == Key::AC_BACK) {
          InputEvent back = ev;
          back.type = InputEvent::Type::BACK;
          input.emit(back);
        }
        break;
      case SDL_TEXTINPUT:
        ev.type = InputEvent::Type::TEXT;
        ev.text = e.text.text;
        input.emit(ev);
        break;
      // Text still being composed in an input method; it is provisional, and the finished text
      // arrives as TEXT.
      case SDL_TEXTEDITING:
        ev.type = InputEvent::Type::TEXT_EDITING;
        ev.text = e.edit.text;
        input.emit(ev);
        break;
      default: break;
    }
  }
}

}  // namespace bx
