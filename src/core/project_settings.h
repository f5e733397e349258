#pragma once
#include <map>
#include <string>

namespace brelvano {

// Values fixed when the program is built, looked up by name (for example
// "brelvano/network/server_url"). The built-in table lives in project_settings.cpp: change a
// value there and rebuild. A name the table lacks reads as "".
class ProjectSettings {
 public:
  ProjectSettings() = default;
  ProjectSettings(std::initializer_list<std::pair<const std::string, std::string>> values) : _values(values) {}

  // The table this build was made with.
  static const ProjectSettings& builtin();

  std::string get(const std::string& name) const;

 private:
  std::map<std::string, std::string> _values;
};

}  // namespace brelvano
