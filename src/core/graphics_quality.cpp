#include "core/graphics_quality.h"

#include <algorithm>

#include "core/settings.h"
#include "platform/os/device.h"
#include "platform/os/window.h"

namespace brelvano {

QualityDevice QualityDevice::this_machine(bool shared_renderer) {
  const auto& f = bx::os::flags();
  return {.web = f.web,
          .mobile = f.mobile,
          .shared = shared_renderer,
          .memory = bx::os::physical_memory(),
          .processors = bx::os::processor_count()};
}

GraphicsQuality::GraphicsQuality(Settings& settings, Options options)
    : bx::Node("graphics_quality"),
      _settings(settings),
      _write_level(std::move(options.write_level)),
      _device(options.device),
      _window(options.window ? options.window : bx::Window::current()) {}

GraphicsQuality::~GraphicsQuality() = default;

bool GraphicsQuality::automatic(const Settings& settings) { return settings.read("quality").as_int() == AUTO; }

bool GraphicsQuality::automatic() const { return automatic(_settings); }

int GraphicsQuality::guess(const QualityDevice& d) {
  if (d.web) return 1;
  if (!d.mobile) return 2;
  if (d.shared) return 0;
  const double gib = static_cast<double>(d.memory) / static_cast<double>(1ull << 30);
  if ((d.memory > 0 && gib < 3.6) || d.processors < 8) return 0;
  return gib > 7.0 ? 2 : 1;
}

bool GraphicsQuality::low_capped() const { return bx::os::max_fps() == LOW_CAP; }

void GraphicsQuality::entered_tree() {
  _links.clear();
  _links.emplace_back(_settings.changed.connect(this, [this](const std::string& key) { on_setting(key); }));
  if (_window) {
    _links.emplace_back(_window->focus_gained.connect(this, [this] { settle(); }));
    _links.emplace_back(_window->foreground.connect(this, [this] { settle(); }));
  }
  set_process(true);
  apply();
}

void GraphicsQuality::exited_tree() {
  _links.clear();
  set_process(false);
}

void GraphicsQuality::on_setting(const std::string& key) {
  // Only the player's choice restarts the automatic mode. Our own writes of "auto_level"
  // come back through here too and must do nothing.
  if (key != "quality") return;
  _settings.write("auto_level", -1);
  apply();
}

void GraphicsQuality::apply() {
  if (_applying) {
    _again = true;
    return;
  }
  _applying = true;
  do {
    _again = false;
    put_in_force();
    // Another round only when the nested request changes the outcome: a listener that
    // asks every time must not keep us going round.
  } while (_again && wanted_level() != _level);
  _applying = false;
}

int GraphicsQuality::wanted_level() const {
  int wanted = _settings.read("quality").as_int();
  if (wanted == AUTO) {
    wanted = _settings.read("auto_level").as_int();
    if (wanted < 0) wanted = guess(_device);
  }
  return std::clamp(wanted, 0, 2);
}

void GraphicsQuality::put_in_force() {
  _level = wanted_level();
  if (_write_level) _write_level(_level);
  // Also lifts the low cap of an earlier step.
  bx::os::set_max_fps(_device.mobile ? 60 : 0);
  settle();
  changed.emit(_level);
}

void GraphicsQuality::settle() {
  _pause = SETTLE;
  _window_time = 0;
  _window_frames = 0;
  // Two fresh windows after the settle, or the settle would not hold a step off.
  _bad = 0;
}

void GraphicsQuality::measure(double dt) {
  if (low_capped()) return;
  if (measuring && !measuring()) return;
  // A level chosen by hand is watched only at the lowest one, for the cap.
  if (_level > 0 && !automatic()) return;
  if (_pause > 0) {
    _pause -= dt;
    return;
  }
  if (dt > HITCH) return;
  _window_time += dt;
  ++_window_frames;
  if (_window_time < WINDOW) return;
  const double fps = _window_frames / _window_time;
  _window_time = 0;
  _window_frames = 0;
  if (fps < FLOOR[static_cast<size_t>(_level)]) ++_bad;
  else _bad = 0;
  if (_bad >= 2 && (!may_switch || may_switch())) step_down();
}

void GraphicsQuality::step_down() {
  if (_level > 0) {
    // Kept in the settings file, so the next run starts there.
    _settings.write("auto_level", _level - 1);
    apply();
    return;
  }
  bx::os::set_max_fps(LOW_CAP);
}

}  // namespace brelvano
