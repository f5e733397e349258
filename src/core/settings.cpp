#include "core/settings.h"

#include <cmath>

#include "platform/io/user_data.h"
#include "platform/os/device.h"
#include "platform/os/window.h"

namespace brelvano {

namespace {
std::string_view trim(std::string_view s) {
  const char* blanks = " \t\r\n\v\f";
  std::size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The file's typed value as a setting of the default's type; empty when the types differ.
SettingValue from_file(const bx::ConfigValue* v, const SettingValue& def) {
  if (!v) return {};
  if (def.is_bool()) {
    if (auto* b = std::get_if<bool>(v)) return *b;
  } else if (def.is_int()) {
    if (auto* i = std::get_if<std::int64_t>(v))
      if (*i >= INT32_MIN && *i <= INT32_MAX) return static_cast<int>(*i);
  } else if (def.is_real()) {
    if (auto* d = std::get_if<double>(v)) return *d;
  }
  return {};
}

bx::ConfigValue to_file(const SettingValue& v) {
  if (v.is_bool()) return v.as_bool();
  if (v.is_int()) return static_cast<std::int64_t>(v.as_int());
  return v.as_real();
}

template <class Table>
int index_in(const Table& table, std::string_view key) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].key == key) return static_cast<int>(i);
  return -1;
}
}  // namespace

bool SettingValue::as_bool() const {
  if (auto* b = std::get_if<bool>(&_v)) return *b;
  return false;
}
int SettingValue::as_int() const {
  if (auto* i = std::get_if<int>(&_v)) return *i;
  if (auto* d = std::get_if<double>(&_v)) return std::isfinite(*d) ? static_cast<int>(*d) : 0;
  return 0;
}
double SettingValue::as_real() const {
  if (auto* d = std::get_if<double>(&_v)) return *d;
  if (auto* i = std::get_if<int>(&_v)) return *i;
  return 0;
}

Settings::Settings(std::vector<std::string> args, Options options)
    : _project(options.project ? options.project : &ProjectSettings::builtin()) {
  // With a "--", the program's own arguments are those after it.
  auto first = args.begin();
  for (auto it = args.begin(); it != args.end(); ++it)
    if (*it == "--") {
      first = it + 1;
      break;
    }
  for (auto it = first; it != args.end(); ++it) {
    std::string_view a = *it;
    if (starts_with(a, "--profile=")) _profile = safe_profile(a.substr(10));
    else if (starts_with(a, "--server=")) _server = std::string(a.substr(9));
  }
  if (_server.empty()) _server = _project->get("brelvano/network/server_url");
  if (_server.empty() && bx::os::flags().web) _server = options.page_origin;
  if (!_server.empty() && _server.back() == '/') _server.pop_back();

  _file.load(path("settings.cfg"));
  take(_general, "settings", DEFAULTS);
  take(_camera, "", CAMERA);  // nobody is signed in yet: the camera defaults

  if (read("fullscreen").as_bool() && !bx::os::flags().web)
    if (auto* w = bx::Window::current()) w->set_fullscreen(true);
}

Settings::~Settings() = default;

std::vector<std::string> Settings::args_of(int argc, char** argv) {
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
  return out;
}

std::string Settings::safe_profile(std::string_view raw) {
  std::string out(trim(raw));
  for (char& c : out)
    if (std::string_view(":/\\?*\"|%<>").find(c) != std::string_view::npos) c = '_';
  return out;
}

std::string Settings::path(const std::string& file_name) const {
  return bx::user_data_path(_profile.empty() ? file_name : _profile + "_" + file_name);
}

void Settings::take(std::vector<SettingValue>& into, const std::string& section, const auto& table) {
  into.clear();
  for (const auto& d : table) {
    SettingValue v = section.empty() ? SettingValue() : from_file(_file.get(section, std::string(d.key)), d.value);
    into.push_back(v.empty() ? d.value : v);
  }
}

std::string Settings::camera_section() const { return "camera_" + std::to_string(_player); }

void Settings::use_player(std::int64_t id) {
  if (id == _player) return;
  _player = id;
  take(_camera, id == 0 ? std::string() : camera_section(), CAMERA);
}

bool Settings::is_camera_key(std::string_view key) { return index_in(CAMERA, key) >= 0; }

SettingValue Settings::read(std::string_view key) const {
  if (int i = index_in(CAMERA, key); i >= 0) return _camera[i];
  if (int i = index_in(DEFAULTS, key); i >= 0) return _general[i];
  return {};
}

SettingValue Settings::default_of(std::string_view key) {
  if (int i = index_in(CAMERA, key); i >= 0) return CAMERA[i].value;
  if (int i = index_in(DEFAULTS, key); i >= 0) return DEFAULTS[i].value;
  return {};
}

void Settings::write(std::string_view key, SettingValue value) { write_all({{std::string(key), value}}); }

void Settings::write_all(const std::vector<std::pair<std::string, SettingValue>>& values) {
  std::vector<std::string> changed_keys;
  for (const auto& [key, given] : values) {
    SettingValue def = default_of(key);
    if (def.empty()) continue;  // not a setting
    SettingValue value = given;
    // An integer given for a real setting is that real; any other mismatch is refused.
    if (def.is_real() && value.is_int()) value = value.as_real();
    if (!value.same_type(def)) continue;
    if (value == read(key)) continue;
    if (int i = index_in(CAMERA, key); i >= 0) _camera[i] = value;
    else _general[index_in(DEFAULTS, key)] = value;
    changed_keys.push_back(key);
  }
  if (changed_keys.empty()) return;
  save();
  for (const auto& key : changed_keys) {
    if (key == "fullscreen")
      if (auto* w = bx::Window::current()) w->set_fullscreen(read(key).as_bool());
    changed.emit(key);
  }
}

void Settings::save() {
  for (std::size_t i = 0; i < DEFAULTS.size(); ++i)
    _file.set("settings", std::string(DEFAULTS[i].key), to_file(_general[i]));
  if (_player > 0)
    for (std::size_t i = 0; i < CAMERA.size(); ++i)
      _file.set(camera_section(), std::string(CAMERA[i].key), to_file(_camera[i]));
  // A failed save is not reported: the values in memory stay in force for the run.
  _file.save(path("settings.cfg"));
}

void Settings::vibrate(int ms) const {
  if (read("vibration").as_bool() && bx::os::flags().mobile) bx::os::vibrate(ms);
}

}  // namespace brelvano
