#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/base/color.h"

namespace bx {

// A fragment program for a rectangle, from shaders/<program>.glsl (or a resource path
// ending in .glsl), with its inputs.
// The file defines `vec4 shade()` and may declare uniforms of its own; it can read
// `UV` (0..1 across the rectangle, y down), `ASPECT` (width / height) and `TIME`
// (seconds of the loop clock). The result is multiplied by the rectangle's colour.
class RectShader {
 public:
  using Value = std::variant<float, int, Color>;
  explicit RectShader(std::string program) : _program(std::move(program)) {}

  const std::string& program() const { return _program; }
  std::string source_path() const {
    bool path = _program.size() > 5 && _program.compare(_program.size() - 5, 5, ".glsl") == 0;
    return path ? _program : "shaders/" + _program + ".glsl";
  }
  void set(const std::string& name, Value v) { _params[name] = v; }
  const std::map<std::string, Value>& params() const { return _params; }

  // The drawing side's compiled program, kept with the shader.
  mutable std::shared_ptr<void> gpu;

 private:
  std::string _program;
  std::map<std::string, Value> _params;
};

}  // namespace bx
