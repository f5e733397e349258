/*
 * Checks that ShaderProgram::build() stores a linked program in a folder, loads it from there on
 * the next build, and falls back to compiling when the stored file is unusable. The fixture points
 * program_binaries at an emptied temporary folder before each test and withdraws it afterwards.
 * Tests tell the two paths apart by from_binary(), count the stored files, and compare a painted
 * pixel to see that both kinds of program draw alike.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/program_binaries.h"
#include "platform/render/shader_program.h"
#include "paint_program.h"
#include "render_fixture.h"

using namespace bx;
namespace fs = std::filesystem;

namespace {

const char* const VERTEX = test::PAINT_VERTEX;
const char* const FRAGMENT = test::PAINT_FRAGMENT;
// The centre pixel after the program paints the colour these tests store and load.
std::vector<unsigned char> painted(const ShaderProgram& p) {
  return test::painted(p, vec4(0.25f, 0.5f, 0.75f, 1.0f));
}

// A private folder of stored programs for each test.
class ProgramBinaries : public test::RenderTest {
 protected:
  // The process id keeps test runs going on at the same time apart. Tests within one run share the
  // path, so SetUp empties it first.
  fs::path dir = fs::temp_directory_path() / ("bx_programs_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    program_binaries::set_folder(dir.string());
    if (!program_binaries::available()) GTEST_SKIP() << "this driver hands out no program binaries";
  }
  void TearDown() override {
    program_binaries::set_folder(std::nullopt);
    fs::remove_all(dir);
  }
  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    // Iterating a folder that does not exist would throw, and a test may ask before anything was
    // stored.
    if (fs::exists(dir))
      for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
  }
};

TEST_F(ProgramBinaries, TheSecondBuildLoadsTheStoredProgramAndItDrawsTheSame) {
  auto compiled = ShaderProgram::build(VERTEX, FRAGMENT);
  ASSERT_TRUE(compiled);
  EXPECT_FALSE(compiled->from_binary());
  ASSERT_EQ(files().size(), 1u);

  auto loaded = ShaderProgram::build(VERTEX, FRAGMENT);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->from_binary());
  // A loaded program must know its uniforms too, since painted() sets the colour by name.
  EXPECT_EQ(loaded->uniforms().count("paint"), 1u);
  EXPECT_EQ(painted(*loaded), painted(*compiled));
  // Channels are rounded to bytes: 0.25 × 255 = 63.75 gives 64, and 0.75 × 255 = 191.25 gives 191.
  EXPECT_EQ(painted(*loaded), (std::vector<unsigned char>{64, 128, 191, 255}));

  // Other text is another program.
  auto other = ShaderProgram::build(VERTEX, std::string(FRAGMENT) + "// another\n");
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->from_binary());
  // The added line is only a GLSL comment, so programs are told apart by their source text, not by
  // what it compiles to.
  EXPECT_EQ(files().size(), 2u);
}

TEST_F(ProgramBinaries, ADamagedFileIsCompiledAgainAndWrittenAnew) {
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  const std::vector<Damage> damages = {
      {"a changed byte of the binary", [](std::string& f) { f.back() = static_cast<char>(f.back() ^ 0x5a); }},
      {"cut short", [](std::string& f) { f.resize(f.size() / 2); }},
      {"another file's magic", [](std::string& f) { f[0] = 'Z'; }},
      {"another driver", [](std::string& f) { f[8] = static_cast<char>(f[8] ^ 1); }},
      {"empty", [](std::string& f) { f.clear(); }},
  };
  ASSERT_TRUE(ShaderProgram::build(VERTEX, FRAGMENT));
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  // Each round damages a good file: the build in the round before has rewritten it under the same
  // name.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    d.apply(bytes);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before the build reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    auto p = ShaderProgram::build(VERTEX, FRAGMENT);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->from_binary());
    EXPECT_EQ(painted(*p), (std::vector<unsigned char>{64, 128, 191, 255}));
    // Loading now succeeds only if the build above replaced the damaged file.
    auto again = ShaderProgram::build(VERTEX, FRAGMENT);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->from_binary());
  }
}

// A program relinked from its binary is a program of its own that draws as the one linked
// from source.
TEST_F(ProgramBinaries, ARelinkedProgramDrawsAsTheOneLinkedFromSource) {
  auto compiled = ShaderProgram::build(VERTEX, FRAGMENT);
  ASSERT_TRUE(compiled);
  const GLuint again = program_binaries::relink(compiled->id());
  ASSERT_NE(again, 0u);
  EXPECT_NE(again, compiled->id());
  glUseProgram(again);
  // Uniform values belong to one program object, so the colour is set on the relinked one itself.
  glUniform4f(glGetUniformLocation(again, "paint"), 0.25f, 0.5f, 0.75f, 1.0f);
  glBindVertexArray(empty_vao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  std::vector<unsigned char> px(4);
  glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // The pixel was read before this call, because painted() clears and repaints the same corner.
  EXPECT_EQ(px, painted(*compiled));
  // The relinked program is a bare GL name with no ShaderProgram owning it, so the test deletes
  // it.
  glDeleteProgram(again);
  EXPECT_EQ(program_binaries::relink(0), 0u);
}

TEST_F(ProgramBinaries, NoFolderMeansNothingIsStored) {
  program_binaries::set_folder("");
  auto p = ShaderProgram::build(VERTEX, FRAGMENT);
  ASSERT_TRUE(p);
  auto q = ShaderProgram::build(VERTEX, FRAGMENT);
  ASSERT_TRUE(q);
  // The second build is the telling one: the first had nothing to load in any case.
  EXPECT_FALSE(q->from_binary());
  EXPECT_TRUE(files().empty());
}

}  // namespace
