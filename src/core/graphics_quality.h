#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/node.h"
#include "platform/base/signal.h"

namespace bx {
class Window;
}

namespace brelvano {

class Settings;

// What the first guess of a level looks at. Decided once at start.
struct QualityDevice {
  bool web = false;
  bool mobile = false;  // a phone or tablet
  bool shared = false;  // the compatibility renderer is in use
  std::uint64_t memory = 0;  // physical memory in bytes; 0 when unknown
  int processors = 0;

  // This machine as the platform reports it; whether the renderer is the compatibility
  // one is the material factory's to say.
  static QualityDevice this_machine(bool shared_renderer);
};

struct GraphicsQualityOptions {
  // Where the level is put in force (the shell writes `level` of the material factory).
  std::function<void(int)> write_level;
  QualityDevice device = QualityDevice::this_machine(false);
  // Its focus and foreground notices settle the governor; nullptr: the current window.
  bx::Window* window = nullptr;
};

// Decides at which of three levels the 3D scene is built and drawn. In automatic mode it
// starts from a guess for the device and steps down, for good, when the frame rate stays
// below the level's floor; at the lowest level it caps the frame rate at 30 instead.
// Lives on the node tree (it measures every frame); starts when it enters the tree.
class GraphicsQuality : public bx::Node {
 public:
  static constexpr int AUTO = 3;
  static constexpr std::array<std::string_view, 3> NAMES{"Baja", "Media", "Alta"};
  static constexpr double WINDOW = 4.0;
  static constexpr double SETTLE = 4.0;
  static constexpr std::array<double, 3> FLOOR{48.0, 45.0, 50.0};
  static constexpr double HITCH = 0.25;  // longer frames are not measured
  static constexpr int LOW_CAP = 30;

  using Options = GraphicsQualityOptions;

  GraphicsQuality(Settings& settings, Options options);
  ~GraphicsQuality() override;

  // The setting "quality" asks for automatic.
  static bool automatic(const Settings& settings);
  static int guess(const QualityDevice& device);

  // Works out the level and puts it in force; emits `changed`.
  void apply();
  // Restarts the settle time and the current window.
  void settle();

  int level() const { return _level; }
  bool automatic() const;
  const QualityDevice& device() const { return _device; }
  // The frame rate is held at LOW_CAP after a step down at the lowest level.
  bool low_capped() const;

  // Asked before stepping down; the shell answers no while play is moving on a match screen.
  std::function<bool()> may_switch = [] { return true; };
  // Asked every frame; the shell answers yes while the table is seen and the window has focus.
  std::function<bool()> measuring = [] { return true; };

  // One frame of measuring; the tree calls it through process().
  void measure(double dt);

  // The level (0 to 2), after every apply.
  bx::Signal<int> changed;

  // Inspection for the overlay and tests.
  double pause_left() const { return _pause; }
  int bad_windows() const { return _bad; }
  double window_time() const { return _window_time; }

 protected:
  void entered_tree() override;
  void exited_tree() override;
  void process(double dt) override { measure(dt); }

 private:
  void on_setting(const std::string& key);
  int wanted_level() const;
  void put_in_force();
  void step_down();

  Settings& _settings;
  std::function<void(int)> _write_level;
  QualityDevice _device;
  bx::Window* _window;
  int _level = 2;
  double _window_time = 0;
  int _window_frames = 0;
  double _pause = SETTLE;
  int _bad = 0;
  // apply() asked again while it runs (from a listener of `changed` or of the settings):
  // the running one goes round once more instead of nesting.
  bool _applying = false;
  bool _again = false;
  std::vector<bx::ScopedConnection> _links;
};

}  // namespace brelvano
