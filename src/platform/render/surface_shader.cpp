/*
 * Assembles GLSL stages around a surface program's text and compiles them per pass on demand.
 * program() is the centre: it builds a pass at most once per GL context, records the first error,
 * and hands out the magenta shader's program when there is none of its own. The other queries rest
 * on the same _programs, _tried and _epoch state.
 */
#include "platform/render/surface_shader.h"

#include <unordered_map>

#include "platform/base/resources.h"
#include "platform/render/gl.h"

namespace bx {
namespace {

// Each file is read once and kept, a missing one too: its #error text makes the compile fail with
// the file's name. References stay valid as the map grows, since unordered_map does not move its
// elements.
const std::string& stage_file(const std::string& rel) {
  static std::unordered_map<std::string, std::string> files;
  auto it = files.find(rel);
  if (it != files.end()) return it->second;
  std::string text;
  if (!read_resource(rel, text)) text = "#error missing " + rel + "\n";
  return files.emplace(rel, std::move(text)).first->second;
}

// The source number lets compile errors tell the shared includes apart from the program's own
// files.
std::string file_with_line(const std::string& rel, int source_no) {
  return "#line 1 " + std::to_string(source_no) + "\n" + stage_file(rel) + "\n";
}

const char* MAGENTA = "void surface(inout Surface s) { s.albedo = vec3(1.0, 0.0, 1.0); s.emission = vec3(0.0); }\n";

}  // namespace

SurfaceShader::SurfaceShader(std::string key, std::string name, ShaderSource source, std::vector<std::string> defines)
    : _key(std::move(key)), _name(std::move(name)), _source(std::move(source)), _defines(std::move(defines)) {
  if (!_source.error.empty()) {
    _error = _source.error;
    // Marks all passes as tried, so nothing is compiled from unresolved source and each pass falls
    // back.
    _tried[0] = _tried[1] = _tried[2] = true;
  }
}

SurfaceShader::~SurfaceShader() = default;

// The pointer refers into this shader's own source and lives as long as the shader; nullptr when
// no input has the name.
const ShaderInput* SurfaceShader::input(const std::string& name) const {
  for (const ShaderInput& i : _source.inputs)
    if (i.name == name) return &i;
  return nullptr;
}

std::shared_ptr<ShaderProgram> SurfaceShader::build(Pass pass, std::string* error) const {
  const std::string defines = ShaderSource::define_lines(_defines);
  const std::string api = file_with_line("shaders/include/surface.glsl", 110);
  const std::string lighting = file_with_line("shaders/include/lighting.glsl", 111);
  const std::string program = _source.text + "\n";
  if (pass == Pass::SKY) {
    std::string vs = stage_file("shaders/render/sky_vertex.glsl");
    std::string fs = defines + stage_file("shaders/render/sky_head.glsl") + api + program + lighting +
                     stage_file("shaders/render/sky_main.glsl");
    return ShaderProgram::shared(vs, fs, error);
  }
  const char* pass_define = pass == Pass::DEPTH ? "#define DEPTH_PASS\n" : "#define COLOR_PASS\n";
  // Only a program with a vertex hook is compiled into the vertex stage.
  std::string vs = std::string(pass_define) + defines + stage_file("shaders/render/vertex_head.glsl") +
                   (_source.has_vertex ? api + program : std::string()) + stage_file("shaders/render/vertex_main.glsl");
  std::string fs;
  if (pass == Pass::DEPTH) {
    // Only a variant that can discard needs its surface run for shadows and the depth
    // pre-pass; the others share the empty stage (and, without a vertex hook, one program).
    if (_source.uses_discard)
      fs = std::string(pass_define) + defines + stage_file("shaders/render/fragment_head.glsl") + api + program +
           stage_file("shaders/render/depth_main.glsl");
    if (!ShaderSource::may_discard(fs)) fs = "void main() {}\n";
  } else {
    fs = std::string(pass_define) + defines + stage_file("shaders/render/fragment_head.glsl") + api + program +
         lighting + stage_file("shaders/render/fragment_main.glsl");
  }
  return ShaderProgram::shared(vs, fs, error);
}

ShaderProgram* SurfaceShader::program(Pass pass) {
  // Returns before touching _tried, so the pass can still build once a context exists.
  if (gl_epoch() == 0) return nullptr;
  if (_epoch != gl_epoch() && _source.error.empty()) {
    // Another context: build again there (the old programs went with their context).
    for (int k = 0; k < 3; ++k) {
      _programs[k].reset();
      _tried[k] = false;
    }
    _error.clear();
    _epoch = gl_epoch();
  }
  int i = static_cast<int>(pass);
  if (!_tried[i]) {
    // Set before building, so a failing pass is not compiled again at each draw.
    _tried[i] = true;
    std::string why;
    _programs[i] = build(pass, &why);
    // Later failures keep the first message.
    if (!_programs[i] && _error.empty()) {
      _error = _name + ": " + why;
      if (_source.files.size() > 1) {
        _error += "\n(source numbers:";
        for (size_t k = 0; k < _source.files.size(); ++k) _error += " " + std::to_string(k) + "=" + _source.files[k];
        _error += ")";
      }
    }
    // A program whose colour pass fails draws magenta in every pass.
    if (!_programs[i] && pass == Pass::COLOR) _tried[1] = _tried[2] = true;
  }
  if (_programs[i]) return _programs[i].get();
  // The fallback has no fallback of its own; without this test a failing magenta program would
  // call itself endlessly.
  if (this == &magenta()) return nullptr;
  return magenta().program(pass);
}

bool SurfaceShader::built(Pass pass) const {
  return _programs[static_cast<int>(pass)] && gl_owns(_epoch);
}

bool SurfaceShader::fallback(Pass pass) {
  // May compile the pass, unlike built().
  program(pass);
  return !_programs[static_cast<int>(pass)];
}

SurfaceShader& SurfaceShader::magenta() {
  // Made on first use and shared by all variants; it follows context changes through program()
  // like the others.
  static SurfaceShader s("magenta", "magenta", ShaderSource::resolve(MAGENTA, "magenta"), {});
  return s;
}

}  // namespace bx
