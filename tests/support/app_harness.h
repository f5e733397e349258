#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sample_mixer.h"
#include "platform/base/loop.h"
#include "platform/base/math.h"
#include "platform/os/input_event.h"

namespace bx {
class Control;
class Renderer;
class Window;
}  // namespace bx

namespace brelvano {
class Api;
class App;
class Realtime;
class Screen;
class Session;
class Settings;
class Sfx;
}  // namespace brelvano

namespace test {

class StandIn;

// The whole client inside a test: the real services and App against the stand-in server,
// on a hidden window with real GL (Mesa, offscreen), on the loop's stepped clock. One
// harness at a time; they share the program's one window and GL context.
//
// Writing a screen test:
//
//   struct MyScreenTest : test::StandInSuite {};        // one stand-in per suite
//
//   TEST_F(MyScreenTest, SigningInReachesHome) {
//     server->control("reset");
//     test::AppHarness h(*server);                     // boots at once: no token -> log-in
//     ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::LoginScreen>(); }, "log-in screen"));
//     h.type("Usuario o correo", "demo@brelvano.test");
//     h.type("Contraseña", "Demo1234");
//     ASSERT_TRUE(h.press("Entrar"));
//     ASSERT_TRUE(h.step_until([&] { return h.top_is<brelvano::MenuScreen>(); }, "home"));
//     h.shot("home");                                  // build/test-output/screens/home.png
//   }
//
// - Controls are found by what a player reads: a label's or button's text, or the accessible
//   name or tool tip (icon buttons, fields). Only controls shown now count; when several
//   match, the one drawn on top (a dialog's over a screen's) wins.
// - `press`, `type` and `back` go through the real input path (pointer events at the
//   control's centre, text events into the focused field, the cancel key), so a dialog's
//   shade or a disabled button stops them as it would stop a player.
// - `step_until` steps frames of 1/60 s until the condition holds; it fails the test with
//   the texts on screen and returns false once `max_frames` have passed AND the real time
//   those frames would take on an idle machine, times PATIENCE, has passed too: the server
//   counts real time, so a loaded machine makes a wait longer, never red. Frames pause so
//   that the stepped clock runs at most twice as fast as real time, over any stretch (a
//   slow stretch is not made up by racing ahead afterwards): HTTP answers and socket
//   traffic arrive, and `wait(15)` takes at least 7.5 s.
// - `shot` draws one real frame and saves it as build/test-output/screens/<name>.png. Open
//   the pictures and look at them as a player would.
// - Each harness uses its own profile of local files (fresh unless `keep_files`);
//   `store_session` signs in ahead so that the boot finds a stored session.
// - To script the server, use the stand-in's control endpoint (`server->control(...)`);
//   realtime events reach the client through "realtime/emit".
class AppHarness {
 public:
  static constexpr double FRAME = 1.0 / 60.0;
  static constexpr int MAX_FRAMES = 1200;
  static constexpr double SPEED = 2.0;  // the stepped clock runs at most this much faster than real time
  static constexpr double PATIENCE = 3.0;  // a wait's real-time budget, in idle-machine durations of its frames

  struct Options {
    std::string profile = "harness";  // prefix of the local files (settings.cfg, session.dat)
    bx::ivec2 window{1280, 720};
    bool keep_files = false;  // keep the profile's files from an earlier harness
    bool start = true;        // make App now (else call start())
  };

  explicit AppHarness(const StandIn& server);
  AppHarness(const StandIn& server, Options options);
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // Signs in through the real log-in, remembering the session in the profile's files, then
  // lets go of everything: a harness made next with `keep_files` boots into that session.
  static bool store_session(const StandIn& server, const std::string& email, const std::string& password,
                            const std::string& profile = "harness");

  // Makes App (it shows the boot screen, which starts at the end of the first frame).
  void start();

  bx::Loop loop;
  brelvano::Settings& settings() const { return *_settings; }
  brelvano::Session& session() const { return *_session; }
  brelvano::Api& api() const { return *_api; }
  brelvano::Realtime& realtime() const { return *_realtime; }
  brelvano::Sfx& sfx() const { return *_sfx; }
  brelvano::App& app() const { return *_app; }
  bx::Window* window() const { return _window; }

  // ---- time ----
  void frames(int n = 1);
  // Steps the stepped clock by `seconds` in frames of 1/60 s.
  void wait(double seconds);
  // Jumps the stepped clock by `seconds` in one step (the timers then due fire) without the
  // pacing making real time catch up afterwards: long waits of the client (polls, limits) in
  // a moment. HTTP answers and socket traffic still need the frames after it.
  void skip(double seconds);
  bool step_until(const std::function<bool()>& done, const std::string& what, int max_frames = MAX_FRAMES);

  // ---- what is on screen ----
  brelvano::Screen* top() const;
  template <class T>
  bool top_is() const {
    return dynamic_cast<T*>(top()) != nullptr;
  }
  template <class T>
  T* top_as() const {
    return dynamic_cast<T*>(top());
  }
  // The control shown on top whose text, accessible name or tool tip is `text`.
  bx::Control* find(std::string_view text) const;
  bool shows(std::string_view text) const { return find(text) != nullptr; }
  // Every text shown now, in drawing order (labels, buttons, fields).
  std::vector<std::string> texts() const;
  std::string screen_text() const;
  // The texts of the toasts standing now, oldest first.
  std::vector<std::string> toasts() const;

  // ---- input ----
  // Clicks the control's centre; false (and a failed expectation) when it is not shown.
  bool press(std::string_view text);
  // Focuses the field (found by its title, accessible name, tool tip or placeholder), empties
  // it and types; true when the field then holds exactly `text` (filters may change it).
  bool type(std::string_view field, std::string_view text);
  // The cancel key.
  void back();
  void click_at(bx::vec2 point);
  // The primary button pressed or let go at a point, and the pointer moved to one (a drag is
  // a press, moves with frames between them, and a release).
  void pointer(bx::vec2 at, bool pressed);
  void move_pointer(bx::vec2 to);
  // A press at `from`, `steps` moves toward `to` a frame apart, and the release there.
  void drag(bx::vec2 from, bx::vec2 to, int steps = 1);
  // Wheel steps over a point (positive: up).
  void wheel_at(bx::vec2 point, float steps);
  // A key pressed or let go, with Shift held or not.
  void key(bx::Key key, bool pressed, bool shift = false);

  // Every address the client handed to the browser, oldest first; none is really opened.
  std::vector<std::string> opened;

  // ---- pictures ----
  // Draws a frame and writes build/test-output/<folder>/<name>.png.
  void shot(const std::string& name, const std::string& folder = "screens");

 private:
  // Sleeps so that the stepped clock runs at most SPEED times as fast as the real one since
  // the pace's anchor; a frame that finds itself behind moves the anchor to now.
  void pace();

  std::chrono::steady_clock::time_point _pace_real = std::chrono::steady_clock::now();
  double _pace_loop = 0;  // the loop's time at the anchor
  std::string _server_url;
  Options _options;
  std::unique_ptr<brelvano::Settings> _settings;
  std::unique_ptr<brelvano::Api> _api;
  std::unique_ptr<brelvano::Realtime> _realtime;
  std::unique_ptr<brelvano::Session> _session;
  bx::SampleMixer _mixer;
  std::unique_ptr<brelvano::Sfx> _sfx;
  bx::Window* _window = nullptr;      // shared by every harness of the program
  bx::Renderer* _renderer = nullptr;
  brelvano::App* _app = nullptr;
};

}  // namespace test
