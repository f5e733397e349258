/*
 * Checks which requests end up with the same GL program and which must not. The first tests call
 * ShaderProgram::shared with two stage texts, and the later ones look at the passes that
 * ShaderLibrary variants build. Sharing is judged by comparing pointers, and painted() draws with
 * a program to show that it still works after another owner, or a whole context, has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/shader_library.h"
#include "platform/render/shader_program.h"
#include "paint_program.h"
#include "render_fixture.h"

using namespace bx;
using test::painted;

namespace {

const char* const VERTEX = test::PAINT_VERTEX;
const char* const FRAGMENT = test::PAINT_FRAGMENT;

class SharedPrograms : public test::RenderTest {};

TEST_F(SharedPrograms, OwnersOfTheSameStagesShareOneProgramThatOutlivesEachOfThem) {
  auto first = ShaderProgram::shared(VERTEX, FRAGMENT);
  auto second = ShaderProgram::shared(VERTEX, FRAGMENT);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  // The added GLSL comment changes nothing in the result, yet a separate program is expected:
  // stages are matched by their text, not by their meaning.
  const std::string other = std::string(FRAGMENT) + "// another text\n";
  auto third = ShaderProgram::shared(VERTEX, other);
  ASSERT_TRUE(third);
  EXPECT_NE(third, first);

  // Read before the reset, since first is null afterwards.
  const unsigned id = first->id();
  first.reset();
  EXPECT_TRUE(glIsProgram(id)) << "freed while another owner held it";
  EXPECT_EQ(painted(*second, vec4(0, 1, 0, 1)), (std::vector<unsigned char>{0, 255, 0, 255}));
}

TEST_F(SharedPrograms, AFailedBuildIsReportedAndNotKept) {
  std::string error;
  EXPECT_FALSE(ShaderProgram::shared(VERTEX, "void main() { nope(); }\n", &error));
  EXPECT_NE(error.find("fragment"), std::string::npos) << error;
  // Emptied so that the check below can only be met by a message from the second call.
  error.clear();
  EXPECT_FALSE(ShaderProgram::shared(VERTEX, "void main() { nope(); }\n", &error));
  EXPECT_FALSE(error.empty()) << "the second try must fail the same way, not find a kept result";
}

TEST_F(SharedPrograms, ANewContextBuildsItsOwnProgram) {
  auto old = ShaderProgram::shared(VERTEX, FRAGMENT);
  ASSERT_TRUE(old);
  // The context closes while old still holds a program made in it, which is the situation under
  // test.
  window().reset();
  std::string err;
  window() = test::open_hidden_window(320, 180, &err);
  ASSERT_TRUE(window()) << err;
  auto fresh = ShaderProgram::shared(VERTEX, FRAGMENT);
  ASSERT_TRUE(fresh);
  // The texts are equal, but a GL program belongs to its context, so the earlier one must not be
  // handed out again.
  EXPECT_NE(fresh, old);
  EXPECT_EQ(painted(*fresh, vec4(1, 0, 0, 1)), (std::vector<unsigned char>{255, 0, 0, 255}));
  old.reset();  // made in the closed context: must not free an object of this one
  // GL numbers its objects per context, so old and fresh may carry the same id. Drawing again
  // shows that releasing old did not delete the program of the new context.
  EXPECT_EQ(painted(*fresh, vec4(0, 0, 1, 1)), (std::vector<unsigned char>{0, 0, 255, 255}));
}

// Surfaces that neither discard nor move vertices cast shadows through the same empty
// fragment stage, so their depth passes are one program; their colour passes are not.
TEST_F(SharedPrograms, SurfacesWithTheSameDepthStagesShareTheirDepthProgram) {
  auto& lib = ShaderLibrary::get();
  auto red = lib.from_source("shared_red", "void surface(inout Surface s) { s.albedo = vec3(1.0, 0.0, 0.0); }\n");
  auto blue = lib.from_source("shared_blue", "void surface(inout Surface s) { s.albedo = vec3(0.0, 0.0, 1.0); }\n");
  auto cut = lib.from_source("shared_cut",
                             "void surface(inout Surface s) { if (v_uv.x < 0.5) discard; s.albedo = vec3(1.0); }\n");
  using Pass = SurfaceShader::Pass;
  // Asserted first, so that the comparisons below are between programs really built for the pass
  // and not fallbacks.
  ASSERT_FALSE(red->fallback(Pass::DEPTH)) << red->error();
  ASSERT_FALSE(cut->fallback(Pass::DEPTH)) << cut->error();
  EXPECT_EQ(red->program(Pass::DEPTH), blue->program(Pass::DEPTH));
  EXPECT_NE(red->program(Pass::DEPTH), cut->program(Pass::DEPTH));
  EXPECT_NE(red->program(Pass::COLOR), blue->program(Pass::COLOR));
}

}  // namespace

namespace {

// A variant's colour pass waits for its first draw, or for the library to prepare it.
TEST_F(SharedPrograms, AColourPassIsBuiltOnFirstUseOrWhenPrepared) {
  auto& lib = ShaderLibrary::get();
  using Pass = SurfaceShader::Pass;
  // Both names are asked for only here, so neither colour pass can have been built by another test
  // of this file.
  auto waiting = lib.from_source("prepared_later", "void surface(inout Surface s) { s.albedo = vec3(0.25); }\n");
  auto drawn = lib.from_source("used_at_once", "void surface(inout Surface s) { s.albedo = vec3(0.75); }\n");
  EXPECT_FALSE(waiting->built(Pass::COLOR));
  // Asking for the program is what builds it, and only for this variant: waiting is still unbuilt
  // two lines below.
  ASSERT_TRUE(drawn->program(Pass::COLOR));
  EXPECT_TRUE(drawn->built(Pass::COLOR));
  EXPECT_FALSE(waiting->built(Pass::COLOR));
  lib.prepare();
  EXPECT_TRUE(waiting->built(Pass::COLOR));
  EXPECT_FALSE(waiting->built(Pass::SKY)) << "only the colour pass is prepared";
}

// A variant whose define keeps a discard runs its surface for shadows; the same program
// without it casts through the shared empty stage.
TEST_F(SharedPrograms, OnlyAVariantThatCanDiscardRunsItsSurfaceForShadows) {
  auto& lib = ShaderLibrary::get();
  using Pass = SurfaceShader::Pass;
  // The reference for the shared empty stage: it has no discard in its text at all.
  auto plain = lib.from_source("shared_plain", "void surface(inout Surface s) { s.albedo = vec3(1.0); }\n");
  const char* text = R"(
void surface(inout Surface s) {
#ifdef CUT
  if (v_uv.x < 0.5) discard;
#endif
  s.albedo = vec3(0.5);
}
)";
  auto uncut = lib.from_source("shared_maybe_cut", text);
  auto cut = lib.from_source("shared_maybe_cut", text, {"CUT"});
  ASSERT_TRUE(uncut->ok()) << uncut->error();
  ASSERT_TRUE(cut->ok()) << cut->error();
  // The text of uncut contains the word discard, but CUT is undefined and the branch falls away,
  // so it gets the same depth program as plain, although name and albedo differ.
  EXPECT_EQ(uncut->program(Pass::DEPTH), plain->program(Pass::DEPTH));
  EXPECT_NE(cut->program(Pass::DEPTH), plain->program(Pass::DEPTH));
}

}  // namespace
