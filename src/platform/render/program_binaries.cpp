/*
 * Keeps linked GL programs on disk so that later runs can skip compiling them. Files are named by
 * a hash over the driver strings and both shader sources; load() checks the header and the
 * binary's checksum before giving the data to the driver. store() reads a program's binary back,
 * writes it out and returns a fresh program linked from it, and relink() does the same without the
 * disk. A result of 0 means no program could be had, with failures along the way reported no other
 * way. Under Emscripten the public calls that deal with programs do nothing and return 0.
 */
#include "platform/render/program_binaries.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/io/user_data.h"
#include "platform/render/gl.h"

namespace bx::program_binaries {
namespace {

constexpr char MAGIC[8] = {'B', 'X', 'P', 'R', 'O', 'G', '0', '1'};

std::optional<std::string>& chosen_folder() {
  static std::optional<std::string> folder;
  return folder;
}

// Passing an earlier result as h continues that hash, so several texts can be hashed in turn
// without joining them.
std::uint64_t fnv1a(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string gl_text(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

// The driver strings, once per context.
const std::string& driver() {
  static std::string text;
  static std::uint32_t epoch = 0;
  // The empty test covers the first call should the epoch still be 0; once filled, the text holds
  // at least its line breaks.
  if (epoch != gl_epoch() || text.empty()) {
    epoch = gl_epoch();
    text = gl_text(GL_VENDOR) + "\n" + gl_text(GL_RENDERER) + "\n" + gl_text(GL_VERSION) + "\n";
  }
  return text;
}

#if !defined(__EMSCRIPTEN__)
// The linked program's binary and its format; empty when the driver gives none.
std::string binary_of(GLuint program, GLenum& format) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return {};
  std::string binary(static_cast<std::size_t>(length), '\0');
  GLsizei got = 0;
  glGetProgramBinary(program, length, &got, &format, binary.data());
  if (glGetError() != GL_NO_ERROR || got <= 0) return {};
  // The driver may write fewer bytes than it announced; the unused tail must not reach the
  // checksum or the file.
  binary.resize(static_cast<std::size_t>(got));
  return binary;
}

// A program linked from a binary; 0 when the driver refuses it.
GLuint link_binary(GLenum format, const std::string& binary) {
  const GLuint prog = glCreateProgram();
  glProgramBinary(prog, format, binary.data(), static_cast<GLsizei>(binary.size()));
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  // A driver may refuse a binary it once produced, for instance after an update, and reports that
  // through the link status. The failed program is deleted here, so the caller has nothing to
  // free.
  if (!ok || glGetError() != GL_NO_ERROR) {
    glDeleteProgram(prog);
    return 0;
  }
  return prog;
}
#endif

std::string path_of(std::string_view vertex, std::string_view fragment) {
  const std::string dir = folder();
  if (dir.empty()) return "";
  std::uint64_t h = fnv1a(driver());
  h = fnv1a(vertex, h);
  // The separator keeps the boundary between the stages in the hash: without it, "ab" with "c"
  // would get the same name as "a" with "bc".
  h = fnv1a("\n--fragment--\n", h);
  h = fnv1a(fragment, h);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
  return dir + "/" + name;
}

// The file: magic, the driver strings' and the stages' checksums, format, length, the binary's
// checksum, then the binary.
struct Head {
  char magic[8];
  std::uint64_t driver_sum;
  std::uint64_t source_sum;
  std::uint32_t format;
  std::uint32_t length;
  std::uint64_t binary_sum;
};

std::uint64_t source_sum(std::string_view vertex, std::string_view fragment) {
  // Another hash than the name's, so that two sources sharing a name are told apart.
  return fnv1a(fragment, fnv1a(vertex, 0x9e3779b97f4a7c15ull));
}

}  // namespace

void set_folder(std::optional<std::string> dir) { chosen_folder() = std::move(dir); }

// A chosen folder wins over the user data directory, and setting nullopt brings that default back.
// When the result is empty, path_of() yields no path, so nothing is read or written.
std::string folder() {
  if (chosen_folder()) return *chosen_folder();
  const std::string base = user_data_dir();
  return base.empty() ? "" : base + "/programs";
}

bool available() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  static bool can = false;
  static std::uint32_t epoch = 0;
  // Asks the driver once per context and keeps the answer, as this runs on each load, store and
  // relink.
  if (epoch != gl_epoch()) {
    epoch = gl_epoch();
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    can = formats > 0 && glGetError() == GL_NO_ERROR;
  }
  return can;
#endif
}

unsigned load(std::string_view vertex, std::string_view fragment) {
#if defined(__EMSCRIPTEN__)
  (void)vertex, (void)fragment;
  return 0;
#else
  if (!available()) return 0;
  const std::string path = path_of(vertex, fragment);
  if (path.empty()) return 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  Head head{};
  if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return 0;
  // The length is checked before the buffer is allocated, so a damaged header can't ask for more
  // than 64 MiB. Comparing the driver sum rejects files left by another driver whose name hash
  // happened to match.
  if (std::memcmp(head.magic, MAGIC, sizeof MAGIC) != 0 || head.driver_sum != fnv1a(driver()) ||
      head.source_sum != source_sum(vertex, fragment) || head.length == 0 || head.length > (64u << 20))
    return 0;
  std::string binary(head.length, '\0');
  // A truncated file fails the read and a changed one the checksum; neither gets as far as the
  // driver.
  if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size())) || fnv1a(binary) != head.binary_sum) return 0;
  return link_binary(head.format, binary);
#endif
}

#if !defined(__EMSCRIPTEN__)
namespace {

// Writes the binary of these stages to their file in the folder, when there is one.
void write(std::string_view vertex, std::string_view fragment, GLenum format, const std::string& binary) {
  const std::string path = path_of(vertex, fragment);
  if (path.empty() || !make_dirs(folder())) return;
  Head head{};
  std::memcpy(head.magic, MAGIC, sizeof MAGIC);
  head.driver_sum = fnv1a(driver());
  head.source_sum = source_sum(vertex, fragment);
  head.format = format;
  head.length = static_cast<std::uint32_t>(binary.size());
  head.binary_sum = fnv1a(binary);
  // A name of this process's own, then the rename: a reader sees a whole file or none.
  const std::string temp = path + "." + std::to_string(::getpid());
  {
    // The enclosing block ends the stream's life, which flushes and closes it before the rename
    // below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
    // A failed open ends up here as well, since the stream stays in its failed state through the
    // writes.
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace
#endif

// The program passed in is left alive and remains the caller's, who then owns the returned one
// too. The disk write is best effort: if it fails, the new program is still linked and returned.
unsigned store(unsigned program, std::string_view vertex, std::string_view fragment) {
#if defined(__EMSCRIPTEN__)
  (void)program, (void)vertex, (void)fragment;
  return 0;
#else
  if (!available() || program == 0) return 0;
  GLenum format = 0;
  const std::string binary = binary_of(program, format);
  if (binary.empty()) return 0;
  write(vertex, fragment, format, binary);
  return link_binary(format, binary);
#endif
}

// Needs no sources, because no file name or checksum has to be formed. As with store(), the
// original program isn't deleted.
unsigned relink(unsigned program) {
#if defined(__EMSCRIPTEN__)
  (void)program;
  return 0;
#else
  if (!available() || program == 0) return 0;
  GLenum format = 0;
  const std::string binary = binary_of(program, format);
  if (binary.empty()) return 0;
  return link_binary(format, binary);
#endif
}

}  // namespace bx::program_binaries
