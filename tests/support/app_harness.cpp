#include "support/app_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/session.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "game/finish.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/survey.h"
#include "platform/gui/text_field.h"
#include "platform/io/user_data.h"
#include "platform/os/input_event.h"
#include "platform/os/window.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "support/hidden_window.h"
#include "support/run_task.h"
#include "support/save_png.h"
#include "support/stand_in.h"
#include "ui/shell/app.h"
#include "ui/shell/screen.h"

namespace test {
namespace {

std::vector<std::string> args_for(const std::string& profile, const std::string& url) {
  return {"--profile=" + profile, "--server=" + url};
}

void forget_files(const std::string& profile) {
  for (const char* file : {"settings.cfg", "session.dat"}) {
    std::filesystem::remove(bx::user_data_path(profile + "_" + file));
  }
}

bx::TextField* field_near(bx::Control* c) {
  if (auto* f = dynamic_cast<bx::TextField*>(c)) return f;
  // A titled field: the title and the input share a parent.
  for (bx::Node* scope : {static_cast<bx::Node*>(c), c->parent()}) {
    if (!scope) continue;
    for (bx::Control* x : bx::shown_controls(*scope)) {
      if (auto* f = dynamic_cast<bx::TextField*>(x)) return f;
    }
  }
  return nullptr;
}

// One window and renderer for the whole test program: the run's caches (meshes, programs,
// textures) hold GL objects of the first context, which a second context could not use.
struct Stage {
  std::unique_ptr<bx::Window> window;
  std::unique_ptr<bx::Renderer> renderer;
};

constexpr bx::ivec2 LARGEST{2560, 1440};

Stage* stage(bx::ivec2 size, std::string* error) {
  static Stage* made = nullptr;  // kept to the program's end, past every harness
  if (!made) {
    // The headless drawing surface keeps the size it was made with, so it is made as large as
    // any harness asks for; each frame draws into its lower left corner at the size asked.
    const bx::ivec2 room = glm::max(size, LARGEST);
    auto window = open_hidden_window(room.x, room.y, error);
    if (!window) return nullptr;
    made = new Stage{std::move(window), nullptr};
    made->renderer = std::make_unique<bx::Renderer>(*made->window);
  }
  if (made->window->size_pixels() != size) made->window->set_size(size.x, size.y);
  made->renderer->set_gpu_timing(false);
  made->renderer->set_3d_visible(true);
  return made;
}

}  // namespace

AppHarness::AppHarness(const StandIn& server) : AppHarness(server, Options()) {}

AppHarness::AppHarness(const StandIn& server, Options options) : _server_url(server.url()), _options(options) {
  if (!_options.keep_files) forget_files(_options.profile);
  // Pings often enough that the client's silence limit, counted on the stepped clock,
  // never runs out between two of them.
  server.control("realtime/config", {{"pingInterval", 5000}, {"pingTimeout", 20000}});
  _settings = std::make_unique<brelvano::Settings>(args_for(_options.profile, _server_url));
  auto server_url = [this] { return _settings->server(); };
  _api = std::make_unique<brelvano::Api>(brelvano::Api::Links{.server = server_url});
  _realtime = std::make_unique<brelvano::Realtime>(brelvano::Realtime::Links{.server = server_url}, &loop);
  _session = std::make_unique<brelvano::Session>(*_settings, *_api, *_realtime);
  _sfx = std::make_unique<brelvano::Sfx>(_mixer, *_settings);
  std::string error;
  Stage* gl = stage(_options.window, &error);
  if (!gl) {
    ADD_FAILURE() << "no hidden window: " << error;
    return;
  }
  _window = gl->window.get();
  _renderer = gl->renderer.get();
  brelvano::Finish::shared = _window->gles();
  if (_options.start) start();
}

AppHarness::~AppHarness() {
  // The interface and the table go first, while the services and the GL context stand.
  loop.root().clear_children();
  _app = nullptr;
  _sfx.reset();
  _session.reset();
  _realtime.reset();
  _api.reset();
  _settings.reset();
}

bool AppHarness::store_session(const StandIn& server, const std::string& email, const std::string& password,
                               const std::string& profile) {
  forget_files(profile);
  bx::Loop own;
  brelvano::Settings settings(args_for(profile, server.url()));
  const std::string url = settings.server();
  brelvano::Api api({.server = [url] { return url; }});
  brelvano::Realtime realtime({.server = [url] { return url; }}, &own);
  brelvano::Session session(settings, api, realtime);
  auto result = run(own, session.login(email, password, true));
  if (!result || !result->ok) {
    ADD_FAILURE() << "could not sign in ahead as " << email << ": " << (result ? result->message : "no answer");
    return false;
  }
  return true;
}

void AppHarness::start() {
  if (_app || !_window) return;
  _app = loop.root().make<brelvano::App>(
      brelvano::AppPeers{*_settings, *_session, *_api, *_realtime, *_sfx, _window, _renderer,
                         [this](const std::string& url) {
                           opened.push_back(url);
                           return true;
                         }});
}

// ---- time ----

void AppHarness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    loop.step(FRAME);
    if (_app) _app->gui().layout();
    pace();
  }
}

void AppHarness::pace() {
  // Answers from the HTTP worker and the socket need real time; the stepped clock runs at
  // most SPEED times as fast as the real one, so the client's connect and silence limits
  // keep their meaning against a server that counts real time. Behind (a slow frame, a
  // picture drawn, a loaded machine), it does not race to catch up, which would squeeze
  // seconds of the client's time into a moment of the server's.
  using clock = std::chrono::steady_clock;
  const auto now = clock::now();
  const auto due = _pace_real + std::chrono::duration_cast<clock::duration>(
                                    std::chrono::duration<double>((loop.time() - _pace_loop) / SPEED));
  if (due < now - std::chrono::milliseconds(50)) {
    _pace_real = now;
    _pace_loop = loop.time();
  }
  std::this_thread::sleep_until(std::max(due, now + std::chrono::milliseconds(1)));
}

void AppHarness::skip(double seconds) {
  loop.step(seconds);
  // The jump is not time the real clock owes.
  _pace_loop += seconds;
  if (_app) _app->gui().layout();
}

void AppHarness::wait(double seconds) { frames(static_cast<int>(seconds / FRAME + 0.5)); }

bool AppHarness::step_until(const std::function<bool()>& done, const std::string& what, int max_frames) {
  using clock = std::chrono::steady_clock;
  const auto began = clock::now();
  const auto budget = std::chrono::duration<double>(max_frames * FRAME / SPEED * PATIENCE);
  int stepped = 0;
  for (;;) {
    if (_app) _app->gui().layout();
    if (done()) return true;
    if (stepped >= max_frames && clock::now() - began >= budget) break;
    frames(1);
    ++stepped;
  }
  const double took = std::chrono::duration<double>(clock::now() - began).count();
  ADD_FAILURE() << "still waiting for " << what << " after " << stepped << " frames and " << took
                << " s; on screen: " << screen_text();
  return false;
}

// ---- what is on screen ----

brelvano::Screen* AppHarness::top() const { return _app ? _app->top() : nullptr; }

bx::Control* AppHarness::find(std::string_view text) const {
  if (!_app) return nullptr;
  bx::Control* hit = nullptr;
  for (bx::Control* c : bx::shown_controls(_app->gui())) {
    if (bx::answers_to(*c, text)) hit = c;
  }
  return hit;
}

std::vector<std::string> AppHarness::texts() const {
  std::vector<std::string> out;
  if (!_app) return out;
  for (bx::Control* c : bx::shown_controls(_app->gui())) {
    std::string t = bx::shown_text(*c);
    if (t.empty()) t = c->accessible_name();
    if (!t.empty()) out.push_back(std::move(t));
  }
  return out;
}

std::string AppHarness::screen_text() const {
  std::string out;
  for (const std::string& t : texts()) out += (out.empty() ? "\"" : ", \"") + t + "\"";
  return out.empty() ? "(nothing)" : out;
}

std::vector<std::string> AppHarness::toasts() const {
  std::vector<std::string> out;
  if (!_app) return out;
  for (bx::Control* c : bx::shown_controls(*_app->toasts())) {
    if (auto* l = dynamic_cast<bx::Label*>(c)) out.push_back(l->text());
  }
  return out;
}

// ---- input ----

void AppHarness::pointer(bx::vec2 at, bool pressed) {
  if (!_app) return;
  bx::InputEvent e;
  e.type = bx::InputEvent::Type::MOUSE_BUTTON;
  e.button = bx::MouseButton::LEFT;
  e.pressed = pressed;
  e.pos = at;
  _app->gui().push_input_units(e);
}

void AppHarness::move_pointer(bx::vec2 to) {
  if (!_app) return;
  bx::InputEvent move;
  move.type = bx::InputEvent::Type::MOUSE_MOTION;
  move.pos = to;
  _app->gui().push_input_units(move);
}

void AppHarness::drag(bx::vec2 from, bx::vec2 to, int steps) {
  move_pointer(from);
  pointer(from, true);
  frames(1);
  for (int i = 1; i <= steps; ++i) {
    move_pointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    frames(1);
  }
  pointer(to, false);
  frames(1);
}

void AppHarness::wheel_at(bx::vec2 point, float steps) {
  if (!_app) return;
  move_pointer(point);
  bx::InputEvent wheel;
  wheel.type = bx::InputEvent::Type::MOUSE_WHEEL;
  wheel.pos = point;
  wheel.delta = {0, steps};
  _app->gui().push_input_units(wheel);
}

void AppHarness::key(bx::Key key, bool pressed, bool shift) {
  if (!_app) return;
  bx::InputEvent e;
  e.type = bx::InputEvent::Type::KEY;
  e.key = key;
  e.pressed = pressed;
  e.shift = shift;
  _app->gui().push_input_units(e);
}

void AppHarness::click_at(bx::vec2 point) {
  if (!_app) return;
  move_pointer(point);
  pointer(point, true);
  pointer(point, false);
}

bool AppHarness::press(std::string_view text) {
  if (_app) _app->gui().layout();
  bx::Control* c = find(text);
  if (!c) {
    ADD_FAILURE() << "nothing reads \"" << text << "\"; on screen: " << screen_text();
    return false;
  }
  if (auto* b = dynamic_cast<bx::Button*>(c); b && b->disabled()) {
    ADD_FAILURE() << "\"" << text << "\" is disabled";
    return false;
  }
  click_at(c->global_rect().center());
  return true;
}

bool AppHarness::type(std::string_view field, std::string_view text) {
  if (_app) _app->gui().layout();
  bx::Control* c = find(field);
  bx::TextField* f = c ? field_near(c) : nullptr;
  if (!f) {
    ADD_FAILURE() << "no field \"" << field << "\"; on screen: " << screen_text();
    return false;
  }
  click_at(f->global_rect().center());
  f->set_text("");
  bx::InputEvent e;
  e.type = bx::InputEvent::Type::TEXT;
  e.text = std::string(text);
  _app->gui().push_input_units(e);
  return f->text() == text;
}

void AppHarness::back() {
  if (!_app) return;
  bx::InputEvent e;
  e.type = bx::InputEvent::Type::KEY;
  e.key = bx::Key::ESCAPE;
  e.pressed = true;
  _app->gui().push_input_units(e);
  e.pressed = false;
  _app->gui().push_input_units(e);
}

// ---- pictures ----

void AppHarness::shot(const std::string& name, const std::string& folder) {
  if (!_app || !_renderer) return;
  _app->gui().layout();
  _renderer->draw_frame();
  std::filesystem::create_directories(std::string(BRELVANO_TEST_OUTPUT_DIR) + "/" + folder);
  save_png(_renderer->read_pixels(), folder + "/" + name);
}

}  // namespace test
