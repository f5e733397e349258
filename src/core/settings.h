#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/project_settings.h"
#include "platform/base/current.h"
#include "platform/base/object.h"
#include "platform/base/signal.h"
#include "platform/io/config_file.h"

namespace brelvano {

// One setting's value: a bool, an integer or a real. An empty value answers a key that is
// not a setting. Integers and reals read as each other; nothing else converts.
class SettingValue {
 public:
  constexpr SettingValue() = default;
  constexpr SettingValue(bool b) : _v(b) {}      // NOLINT: values are written as literals
  constexpr SettingValue(int i) : _v(i) {}       // NOLINT
  constexpr SettingValue(double d) : _v(d) {}    // NOLINT

  bool empty() const { return std::holds_alternative<std::monostate>(_v); }
  bool is_bool() const { return std::holds_alternative<bool>(_v); }
  bool is_int() const { return std::holds_alternative<int>(_v); }
  bool is_real() const { return std::holds_alternative<double>(_v); }
  bool same_type(const SettingValue& o) const { return _v.index() == o._v.index(); }

  bool as_bool() const;
  int as_int() const;
  double as_real() const;

  bool operator==(const SettingValue& o) const = default;

 private:
  std::variant<std::monostate, bool, int, double> _v;
};

struct SettingDefault {
  std::string_view key;
  SettingValue value;
};

struct SettingsOptions {
  // The page's address in a browser ("" elsewhere); the last choice for `server`.
  std::string page_origin;
  const ProjectSettings* project = nullptr;  // the built-in table when null
};

// What the client keeps on the device beside the session: preferences, each player's play
// camera, the profile name and the server address. Made first, before every other service.
class Settings : public bx::Object, public bx::Current<Settings> {
 public:
  // Section "settings" of settings.cfg.
  static constexpr std::array<SettingDefault, 17> DEFAULTS{{
      {"sound", true},
      {"volume_master", 0.9},
      {"volume_music", 0.35},
      {"volume_sfx", 0.9},
      {"volume_ambience", 0.3},
      {"vibration", true},
      {"quality", 3},
      {"auto_level", -1},
      {"developer", false},
      {"diagnostics", false},
      {"sensitivity", 1.0},
      {"cue_move", 1.0},
      {"cue_speed", 1.0},
      {"power_sens", 1.0},
      {"precision", 1.0},
      {"chat_seconds", 6.0},
      {"fullscreen", false},
  }};
  // Kept per player in section "camera_<id>".
  static constexpr std::array<SettingDefault, 6> CAMERA{{
      {"cam_height", 0.0},
      {"cam_tilt", 58.0},
      {"cam_yaw", 0.0},
      {"cam_zoom", 1.0},
      {"cam_sense", 1.0},
      {"cam_gestures", true},
  }};

  using Options = SettingsOptions;

  // Reads the arguments and settings.cfg. `args` are the program's arguments (argv[1..]);
  // when they hold a "--", only those after it count.
  explicit Settings(std::vector<std::string> args = {}, Options options = {});
  ~Settings() override;

  static std::vector<std::string> args_of(int argc, char** argv);
  // The profile rule: blanks cut at both ends, characters file names may not hold become "_".
  static std::string safe_profile(std::string_view raw);

  const std::string& profile() const { return _profile; }
  const std::string& server() const { return _server; }
  const ProjectSettings& project() const { return *_project; }

  // A local file's full name, with "<profile>_" in front when a profile is given.
  std::string path(const std::string& file_name) const;

  void use_player(std::int64_t id);
  std::int64_t player() const { return _player; }

  // Empty for a key of neither table.
  SettingValue read(std::string_view key) const;
  static SettingValue default_of(std::string_view key);
  void write(std::string_view key, SettingValue value);
  void write_all(const std::vector<std::pair<std::string, SettingValue>>& values);

  // Vibrates a handheld for `ms` when "vibration" is on; nothing on desktop.
  void vibrate(int ms) const;

  // One emission per key whose value really changed, after the file was saved.
  bx::Signal<std::string> changed;

 private:
  static bool is_camera_key(std::string_view key);
  void take(std::vector<SettingValue>& into, const std::string& section, const auto& table);
  void save();
  std::string camera_section() const;

  const ProjectSettings* _project;
  std::string _profile;
  std::string _server;
  std::int64_t _player = 0;
  std::vector<SettingValue> _general;  // in DEFAULTS' order
  std::vector<SettingValue> _camera;   // in CAMERA's order
  bx::ConfigFile _file;
};

}  // namespace brelvano
