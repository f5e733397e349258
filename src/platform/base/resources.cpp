/*
 * Finds read-only files by relative path, first beside the executable and then in the source
 * checkout, and reads them whole as bytes.
 */
#include "platform/base/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace bx {
namespace {
std::filesystem::path exe_dir() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : p.parent_path();
}
// Checks whole path components without touching the disk: "a/../b" is refused, "a/..b" passes.
bool safe_relative(std::string_view rel) {
  std::filesystem::path p(rel);
  if (rel.empty() || p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::string resource_path(std::string_view relative) {
  if (!safe_relative(relative)) return {};
  static const std::filesystem::path beside = exe_dir();
  std::error_code ec;
  if (!beside.empty()) {
    auto p = beside / relative;
    if (std::filesystem::exists(p, ec)) return p.string();
  }
  // Existence is not checked here; a missing file shows up when read_resource fails to open it.
  return (std::filesystem::path(source_dir()) / relative).string();
}

bool read_resource(std::string_view relative, std::string& out) {
  std::string path = resource_path(relative);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace bx
