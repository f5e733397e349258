/*
 * Compiles and links GL programs from two stage texts, or loads them from a stored binary, and
 * reads back their active uniforms. build() tries program_binaries first and compiles just when
 * nothing is stored; both ways end in from_linked(), which wraps the GL id. shared() puts a
 * process-wide table of weak pointers in front of build(). Each program remembers the GL epoch it
 * was made in, and that decides whether it may be reused or its id deleted. The setters act on the
 * program bound by use(), so use() has to come first.
 */
#include "platform/render/shader_program.h"

#include <functional>
#include <vector>

#include "platform/os/window.h"
#include "platform/render/gl.h"
#include "platform/render/program_binaries.h"

namespace bx {
namespace {

// GL counts the terminating null in the length, so the buffer has at least one byte even when
// there is no log, and trailing nulls and newlines are cut off afterwards.
std::string info_log(GLuint obj, bool program) {
  GLint len = 0;
  if (program) glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
  else glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
  std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
  if (program) glGetProgramInfoLog(obj, len, nullptr, log.data());
  else glGetShaderInfoLog(obj, len, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Returns 0 on failure, with the shader object already deleted. The lengths are passed explicitly
// because `body` is a view and need not end in a null.
GLuint compile(GLenum stage, std::string_view body, std::string* error) {
  const std::string& head = ShaderProgram::header();
  const char* parts[2] = {head.c_str(), body.data()};
  GLint lens[2] = {static_cast<GLint>(head.size()), static_cast<GLint>(body.size())};
  GLuint sh = glCreateShader(stage);
  glShaderSource(sh, 2, parts, lens);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + info_log(sh, false);
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

}  // namespace

// Without a current window the desktop line stands in, so the result is usable before a window
// exists.
const std::string& ShaderProgram::header() {
  static const std::string desktop = "#version 330 core\n";
  Window* w = Window::current();
  return w ? w->shader_header() : desktop;
}

std::unique_ptr<ShaderProgram> ShaderProgram::build(std::string_view vertex, std::string_view fragment,
                                                    std::string* error) {
  // The stored binary is keyed by everything the link sees: the header, both stages and the
  // input locations bound below.
  const std::string keyed_vertex = header() + "// inputs 0-8 bound by name\n" + std::string(vertex);
  const std::string keyed_fragment = header() + std::string(fragment);
  // The keyed texts serve as the lookup key alone; compile() gets the bare stages, since it puts
  // the header in front itself.
  if (GLuint stored = program_binaries::load(keyed_vertex, keyed_fragment)) return from_linked(stored, true);
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return nullptr;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  // Fixed locations, whatever names a program gives its inputs.
  glBindAttribLocation(prog, POSITION, "a_position");
  // Bindings take effect at the next link, so they must stay above glLinkProgram. A name the
  // program does not use is ignored.
  glBindAttribLocation(prog, NORMAL, "a_normal");
  glBindAttribLocation(prog, UV, "a_uv");
  glBindAttribLocation(prog, COLOR, "a_color");
  glBindAttribLocation(prog, INSTANCE0, "a_instance");
  glBindAttribLocation(prog, INSTANCE_COLOR, "a_instance_color");
  const bool keep = program_binaries::available();
  // The hint has to be set before linking to apply to this link's binary.
  if (keep) glProgramParameteri(prog, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(prog);
  // Detached, the stages go now: an attached stage lives (with the compiler's copy of its
  // text) as long as the program does.
  glDetachShader(prog, vs);
  glDetachShader(prog, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = "link: " + info_log(prog, true);
    glDeleteProgram(prog);
    return nullptr;
  }
  if (keep) {
    // Loaded from its binary, the program leaves the compiler's working state behind.
    if (GLuint lean = program_binaries::store(prog, keyed_vertex, keyed_fragment)) {
      // store() hands back a replacement program, and the compiled one is then dropped. On 0 the
      // compiled program stays in use.
      glDeleteProgram(prog);
      prog = lean;
    }
  }
  return from_linked(prog, false);
}

std::shared_ptr<ShaderProgram> ShaderProgram::shared(std::string_view vertex, std::string_view fragment,
                                                     std::string* error) {
  // Hashes and lengths stand for the two texts, so the table keeps no copy of them.
  struct Key {
    std::uint32_t epoch;
    std::size_t vertex_hash, fragment_hash, vertex_size, fragment_size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return k.vertex_hash ^ (k.fragment_hash * 0x9e3779b97f4a7c15ull) ^ k.epoch;
    }
  };
  // Weak, so a program goes when its last owner does; the epoch keeps contexts apart.
  static std::unordered_map<Key, std::weak_ptr<ShaderProgram>, KeyHash> made;
  const Key key{gl_epoch(), std::hash<std::string_view>{}(vertex), std::hash<std::string_view>{}(fragment),
                vertex.size(), fragment.size()};
  auto it = made.find(key);
  if (it != made.end()) {
    // lock() gives null once the last owner has gone, and a program from another context is not
    // handed out; either way a new one is built.
    if (auto held = it->second.lock(); held && gl_owns(held->_epoch)) return held;
  }
  std::shared_ptr<ShaderProgram> p = build(vertex, fragment, error);
  if (!p) return nullptr;
  // Entries of dead programs are swept on each successful build, which keeps the table from
  // growing with every text ever used.
  std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  made[key] = p;
  return p;
}

// Takes ownership of `prog`: the destructor deletes it.
std::unique_ptr<ShaderProgram> ShaderProgram::from_linked(unsigned prog, bool from_binary) {
  std::unique_ptr<ShaderProgram> p(new ShaderProgram());
  p->_id = prog;
  p->_from_binary = from_binary;
  p->_epoch = gl_epoch();
  GLint count = 0;
  glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
  char name[256];
  for (GLint i = 0; i < count; ++i) {
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof(name), &len, &size, &type, name);
    std::string n(name, static_cast<size_t>(len));
    // GL reports an array by its first element, so "weights[0]" is stored as "weights". Names that
    // still hold a bracket or a dot, such as struct members, are skipped next.
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
    if (n.find('[') != std::string::npos || n.find('.') != std::string::npos) continue;
    UniformInfo info;
    info.location = glGetUniformLocation(prog, n.c_str());
    info.type = type;
    info.size = size;
    // Uniforms inside blocks have no location and stay out of the table, so location() answers -1
    // for them too.
    if (info.location >= 0) p->_uniforms.emplace(std::move(n), info);
  }
  return p;
}

ShaderProgram::~ShaderProgram() {
  // After a context change the same number may belong to another program, so the id is deleted
  // just while its own context is current.
  if (_id && gl_owns(_epoch)) glDeleteProgram(_id);
}

void ShaderProgram::use() const { glUseProgram(_id); }

int ShaderProgram::location(const std::string& name) const {
  auto it = _uniforms.find(name);
  return it == _uniforms.end() ? -1 : it->second.location;
}

void ShaderProgram::set(int loc, float v) { if (loc >= 0) glUniform1f(loc, v); }
void ShaderProgram::set(int loc, int v) { if (loc >= 0) glUniform1i(loc, v); }
void ShaderProgram::set(int loc, vec2 v) { if (loc >= 0) glUniform2fv(loc, 1, glm::value_ptr(v)); }
void ShaderProgram::set(int loc, vec3 v) { if (loc >= 0) glUniform3fv(loc, 1, glm::value_ptr(v)); }
void ShaderProgram::set(int loc, vec4 v) { if (loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(v)); }
void ShaderProgram::set(int loc, const mat3& v) { if (loc >= 0) glUniformMatrix3fv(loc, 1, GL_FALSE, glm::value_ptr(v)); }
void ShaderProgram::set(int loc, const mat4& v) { if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(v)); }

}  // namespace bx
