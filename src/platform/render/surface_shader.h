#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/shader_program.h"
#include "platform/render/shader_source.h"

namespace bx {

// One variant of a surface program, wrapped with the shared vertex stage and the lighting core
// (see shaders/include/surface.glsl for the program contract). Each pass builds on first use
// (`prepare()` builds the colour pass ahead); passes whose stages come out identical share one
// GL program. A pass that fails falls back to the magenta program, and `error()` says why.
class SurfaceShader {
 public:
  enum class Pass { COLOR, DEPTH, SKY };

  // `source` is the program text with its includes resolved.
  SurfaceShader(std::string key, std::string name, ShaderSource source, std::vector<std::string> defines);
  ~SurfaceShader();

  const std::string& key() const { return _key; }
  const std::string& name() const { return _name; }
  const std::vector<std::string>& defines() const { return _defines; }
  // Whether the colour pass (built here if it was not yet) and every pass tried so far built.
  bool ok() {
    prepare();
    return _error.empty();
  }
  const std::string& error() {
    prepare();
    return _error;
  }
  // Builds the colour pass now if it was not yet, so that its first draw does not.
  void prepare() { program(Pass::COLOR); }
  const std::vector<ShaderInput>& inputs() const { return _source.inputs; }
  const ShaderInput* input(const std::string& name) const;
  bool has_vertex() const { return _source.has_vertex; }
  bool uses_discard() const { return _source.uses_discard; }
  const std::string& text() const { return _source.text; }

  // The GL program of a pass; the magenta one when this variant failed. nullptr only
  // without a GL context.
  ShaderProgram* program(Pass pass);
  // Whether program(pass) is the fallback.
  bool fallback(Pass pass);
  // Whether the pass holds its own program of the current context already (builds nothing).
  bool built(Pass pass) const;

  // The magenta surface every failed program draws with.
  static SurfaceShader& magenta();

 private:
  std::shared_ptr<ShaderProgram> build(Pass pass, std::string* error) const;
  std::string _key, _name;
  ShaderSource _source;
  std::vector<std::string> _defines;
  std::string _error;
  std::shared_ptr<ShaderProgram> _programs[3];
  bool _tried[3] = {false, false, false};
  std::uint32_t _epoch = 0;
};

}  // namespace bx
