/*
 * Finds or builds surface shaders and keeps them in one cache for the whole process, keyed by name
 * and defines. A request is answered from the cache first, then from a baked variant, then from
 * the plain source; shaders made from given text share the same cache, so under an equal key the
 * first one made wins. A source that cannot be read still yields a shader, which carries the error
 * and is cached like any other.
 */
#include "platform/render/shader_library.h"

#include <algorithm>
#include <fstream>

#include "platform/base/resources.h"

namespace bx {

ShaderLibrary& ShaderLibrary::get() {
  static ShaderLibrary lib;
  return lib;
}

std::string ShaderLibrary::program_name(std::string_view program) {
  std::string n(program);
  // "shaders/lit.glsl", "lit.glsl" and "lit" all become "lit", so they share one cache entry.
  if (n.rfind("shaders/", 0) == 0) n.erase(0, 8);
  if (n.size() > 5 && n.compare(n.size() - 5, 5, ".glsl") == 0) n.resize(n.size() - 5);
  return n;
}

std::string ShaderLibrary::variant_key(std::string_view name, std::vector<std::string> defines) {
  // Sorted so that the order of defines does not matter: "lit" with B and A=1 gives "lit A=1 B"
  // either way.
  std::sort(defines.begin(), defines.end());
  std::string key(name);
  for (const std::string& d : defines)
    if (!d.empty()) key += " " + d;
  return key;
}

std::string ShaderLibrary::baked_path(std::string_view key) {
  std::string p = "shaders/baked/";
  // "lit A=1 B" becomes shaders/baked/lit_a_1_b.glsl. Keys that differ just in case or in the
  // replaced characters map to the same file, so variants must differ in more than that.
  for (char c : key) {
    if (c == ' ' || c == '=' || c == '\t' || c == '/') p += '_';
    else p += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return p + ".glsl";
}

// Starts from the plain source and does not look at baked files. Failure returns an empty string,
// with the reason in error unless that is null.
std::string ShaderLibrary::bake(std::string_view program, const std::vector<std::string>& defines, std::string* error) {
  std::string name = program_name(program);
  std::string rel = "shaders/" + name + ".glsl";
  std::string text;
  if (!read_resource(rel, text)) {
    if (error) *error = "cannot read " + rel;
    return {};
  }
  ShaderSource src = ShaderSource::resolve(text, rel);
  if (!src.error.empty()) {
    if (error) *error = src.error;
    return {};
  }
  return ShaderSource::define_lines(defines) + src.text;
}

std::shared_ptr<SurfaceShader> ShaderLibrary::program(std::string_view program, const std::vector<std::string>& defines) {
  std::string name = program_name(program);
  std::string key = variant_key(name, defines);
  auto it = _cache.find(key);
  if (it != _cache.end()) return it->second;
  std::string text;
  std::shared_ptr<SurfaceShader> shader;
  if (read_resource(baked_path(key), text)) {
    // Defines and includes are already written into a baked variant.
    shader = std::make_shared<SurfaceShader>(key, name, ShaderSource::resolve(text, baked_path(key)),
                                             std::vector<std::string>{});
    ++_baked;
  } else {
    std::string rel = "shaders/" + name + ".glsl";
    ShaderSource src;
    if (read_resource(rel, text)) {
      src = ShaderSource::resolve(text, rel);
    } else {
      src.error = "cannot read " + rel;
    }
    shader = std::make_shared<SurfaceShader>(key, name, std::move(src), defines);
  }
  ++_made;
  _cache.emplace(key, shader);
  return shader;
}

std::shared_ptr<SurfaceShader> ShaderLibrary::from_source(std::string_view name, std::string_view text,
                                                          const std::vector<std::string>& defines) {
  std::string key = variant_key(name, defines);
  auto it = _cache.find(key);
  if (it != _cache.end()) return it->second;
  auto shader = std::make_shared<SurfaceShader>(key, std::string(name), ShaderSource::resolve(text, name), defines);
  ++_made;
  _cache.emplace(key, shader);
  return shader;
}

void ShaderLibrary::prepare() {
  for (auto& [key, shader] : _cache) shader->prepare();
}

}  // namespace bx
