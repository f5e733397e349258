#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/surface_shader.h"

namespace bx {

// Generates surface-program variants from a program and a define list, and keeps each variant
// for the run under its key (the program name and its sorted define list). A pre-built variant
// under shaders/baked/ is used instead of the generated text when the file exists.
class ShaderLibrary {
 public:
  static ShaderLibrary& get();

  // `program` is a name under shaders/ with or without ".glsl" ("finish", "shaders/finish.glsl").
  // A program that cannot be read yields a variant whose error says so (it draws magenta).
  std::shared_ptr<SurfaceShader> program(std::string_view program, const std::vector<std::string>& defines = {});
  // A variant from source text in memory; `name` stands for the program in its key.
  std::shared_ptr<SurfaceShader> from_source(std::string_view name, std::string_view text,
                                             const std::vector<std::string>& defines = {});

  static std::string program_name(std::string_view program);
  static std::string variant_key(std::string_view name, std::vector<std::string> defines);
  // "finish KIND=5 CUT" -> "shaders/baked/cut_kind_5"-like: lower case, blanks and '=' as '_'.
  static std::string baked_path(std::string_view key);
  // The text a pre-built variant holds: the define lines and the program with its includes resolved.
  static std::string bake(std::string_view program, const std::vector<std::string>& defines, std::string* error = nullptr);

  // Builds the colour pass of every variant made so far that has not built it yet (variants
  // build on first draw), so that none compiles in a frame that first draws it. Needs GL.
  void prepare();

  // How many variants were generated or loaded, for tests and the performance overlay.
  int variants_made() const { return _made; }
  int baked_loaded() const { return _baked; }
  std::size_t size() const { return _cache.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<SurfaceShader>> _cache;
  int _made = 0;
  int _baked = 0;
};

}  // namespace bx
