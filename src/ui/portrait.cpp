#include "ui/portrait.h"

#include <filesystem>
#include <system_error>

#include "platform/base/resources.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
bool safe_key(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

std::string Portrait::picture_file(const std::string& key) { return "assets/avatars/" + key + ".svg"; }

std::string Portrait::picture_key(const nlohmann::json& id) {
  const std::string key = Ui::text_of(id);
  if (!safe_key(key)) return FALLBACK;
  std::error_code ec;
  const std::string path = bx::resource_path(picture_file(key));
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return FALLBACK;
  return key;
}

}  // namespace brelvano
