#include "core/project_settings.h"

namespace brelvano {

const ProjectSettings& ProjectSettings::builtin() {
  static const ProjectSettings table({
      // The operator's server. Empty: pass --server= (tools/run does) until one is chosen.
      {"brelvano/network/server_url", ""},
      // Shown on the settings screen.
      {"application/config/version", "0.1.0"},
      // Nine characters that, with the machine's id, key the session file. Every build that
      // must read another's session files needs the same text.
      {"brelvano/session/pass_text", "brelvano:"},
  });
  return table;
}

std::string ProjectSettings::get(const std::string& name) const {
  auto it = _values.find(name);
  return it == _values.end() ? "" : it->second;
}

}  // namespace brelvano
