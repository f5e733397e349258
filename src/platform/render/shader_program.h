#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/math.h"

namespace bx {

// One linked GL program from a vertex and a fragment stage. Creation never throws:
// a stage that fails to compile or a link failure gives nullptr and the driver's log.
// Sources are given without the "#version" line; the context's header is put first.
// Where the driver allows, the linked program is kept on disk and later builds of the same
// text on the same driver load it instead of compiling (see program_binaries.h).
class ShaderProgram {
 public:
  // Vertex inputs are bound to these locations, so every mesh layout fits every program.
  enum Attribute : unsigned {
    POSITION = 0,
    NORMAL = 1,
    UV = 2,
    COLOR = 3,
    INSTANCE0 = 4,  // four columns of the instance transform: 4..7
    INSTANCE_COLOR = 8,
  };

  static std::unique_ptr<ShaderProgram> build(std::string_view vertex, std::string_view fragment,
                                              std::string* error = nullptr);
  // The same, but one program per text and GL context while anyone holds it: owners asking
  // for identical stages share it (and what it holds, see held()), as the driver keeps a
  // sizeable copy of every linked program. A failed build is not kept.
  static std::shared_ptr<ShaderProgram> shared(std::string_view vertex, std::string_view fragment,
                                               std::string* error = nullptr);
  // The "#version" and precision lines of the current context.
  static const std::string& header();

  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  unsigned id() const { return _id; }
  // Loaded from a stored binary rather than compiled.
  bool from_binary() const { return _from_binary; }
  void use() const;
  // -1 when the program has no such active uniform.
  int location(const std::string& name) const;

  struct UniformInfo {
    int location = -1;
    unsigned type = 0;  // the GL type enum
    int size = 1;       // array length
  };
  // Active uniforms by name (array uniforms under their name without "[0]").
  const std::unordered_map<std::string, UniformInfo>& uniforms() const { return _uniforms; }

  // Setters on the program in use; a location of -1 is ignored, as GL does.
  static void set(int loc, float v);
  static void set(int loc, int v);
  static void set(int loc, vec2 v);
  static void set(int loc, vec3 v);
  static void set(int loc, vec4 v);
  static void set(int loc, const mat3& v);
  static void set(int loc, const mat4& v);
  void set(const std::string& name, float v) const { set(location(name), v); }
  void set(const std::string& name, int v) const { set(location(name), v); }
  void set(const std::string& name, vec2 v) const { set(location(name), v); }
  void set(const std::string& name, vec3 v) const { set(location(name), v); }
  void set(const std::string& name, vec4 v) const { set(location(name), v); }
  void set(const std::string& name, const mat4& v) const { set(location(name), v); }

  // Which values the scene renderer last uploaded here: the draw whose frame values the
  // program holds and the material (id and version) whose inputs it holds. Kept with the
  // program, as the uniforms are, so every drawer sees the same truth.
  struct Held {
    std::uint64_t draw = 0;
    std::uint64_t material = 0;
    std::uint64_t version = 0;
  };
  Held& held() const { return _held; }

 private:
  ShaderProgram() = default;
  static std::unique_ptr<ShaderProgram> from_linked(unsigned prog, bool from_binary);
  unsigned _id = 0;
  bool _from_binary = false;
  std::uint32_t _epoch = 0;
  std::unordered_map<std::string, UniformInfo> _uniforms;
  mutable Held _held;
};

}  // namespace bx
