/*
 * Checks the path of a surface program from text to pixel: parsing of uniforms and includes,
 * choice of a variant by its defines, compilation, and the colour a quad then shows. The
 * ShaderSource tests work on plain strings and use TEST, while those that build or draw programs
 * use the Shaders fixture. Drawing tests put a material on a Swatch and compare its centre pixel
 * within a tolerance. ShaderLibrary::get() is shared by the tests, so its counters are compared
 * with a value read earlier in the same test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/resources.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/shader_library.h"
#include "platform/render/shader_source.h"
#include "platform/render/viewport.h"
#include "render_fixture.h"

using namespace bx;
namespace fs = std::filesystem;

namespace {

// Programs a test writes where resource lookup finds them first: beside the test program.
fs::path beside_exe() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// The folders are made first because an ofstream does not create them. The stream is a temporary,
// closed at the end of its statement, so the file is complete on return. Nothing removes it later,
// and since this place is searched first, a rel equal to a real resource's path would hide that
// resource from later tests.
void write_resource(const std::string& rel, const std::string& text) {
  fs::path p = beside_exe() / rel;
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// A flat unshaded quad filling the view, to read one material's colour back.
struct Swatch {
  // Declared before vp, which gets a plain pointer to it: members are destroyed in reverse order,
  // so the viewport goes before the scene it points to.
  Node3D root;
  MeshNode* quad;
  Viewport vp{{32, 32}};
  explicit Swatch(std::shared_ptr<Material> m) {
    quad = root.make<MeshNode>(Mesh::make(Primitives::quad({4, 4})), std::move(m));
    auto* cam = root.make<Camera>();
    cam->set_position({0, 0, 2});
    vp.set_scene(&root);
    // Black where nothing is drawn, so a pixel that misses the quad reads 0. The vertex hook test
    // depends on this.
    vp.environment().background_color = Color(0, 0, 0, 1);
  }
  // Renders anew on each call, so a change to the material or mesh between two calls shows in the
  // second colour.
  Color center() {
    vp.render(0);
    return vp.read_pixels().pixel(16, 16);
  }
};

// Without a define and with no inputs set, the comment defaults give red times 1.0. HALF halves
// the result, so the two variants can be told apart by colour alone.
const char* TINTED = R"(
uniform vec3 tint; // color = #ff0000
uniform float gain; // = 1.0
void surface(inout Surface s) {
#ifdef HALF
  s.albedo = tint * gain * 0.5;
#else
  s.albedo = tint * gain;
#endif
}
)";

class Shaders : public test::RenderTest {};

TEST(ShaderSource, ParsesInputsDefaultsAndColours) {
  auto inputs = ShaderSource::parse_inputs(
      "uniform float rough; // = 0.25\n"
      "uniform vec3 base; // color = #ff8000\n"
      "uniform vec4 glow;// color = #00000080\n"
      "uniform vec2 scale; // = 2.0, 3.0\n"
      "uniform sampler2D noise;\n"
      "uniform vec3 pockets[6];\n"
      "uniform float note; // the grain, not a value\n"
      "uniform mat4 u_model;\n");
  // Eight uniforms are declared but seven are listed: u_model is left out. The rest keep their
  // order of declaration, which the indices below rely on.
  ASSERT_EQ(inputs.size(), 7u);
  EXPECT_EQ(inputs[0].name, "rough");
  EXPECT_EQ(inputs[0].defaults, std::vector<float>({0.25f}));
  EXPECT_TRUE(inputs[1].color);
  // The green byte of #ff8000 is 0x80, or 128, so the default is the plain fraction 128 / 255,
  // with no conversion to linear at this stage.
  EXPECT_NEAR(inputs[1].defaults[1], 128 / 255.0f, 1e-6);
  EXPECT_TRUE(inputs[2].color);
  EXPECT_NEAR(inputs[2].defaults[3], 128 / 255.0f, 1e-6);
  EXPECT_EQ(inputs[3].defaults, std::vector<float>({2.0f, 3.0f}));
  EXPECT_EQ(inputs[4].type, "sampler2D");
  EXPECT_EQ(inputs[5].array_size, 6);
  // A comment without an "=" form stays a remark and gives no default.
  EXPECT_TRUE(inputs[6].defaults.empty());
}

TEST(ShaderSource, DefineLinesAndKeys) {
  // A bare name, NAME=VALUE and NAME VALUE are all accepted, and the last two produce the same
  // line.
  EXPECT_EQ(ShaderSource::define_lines({"CUT", "KIND=5", "PATTERN 3"}),
            "#define CUT\n#define KIND 5\n#define PATTERN 3\n");
  // The key sorts the defines, so their order does not make another variant.
  EXPECT_EQ(ShaderLibrary::variant_key("finish", {"KIND 5", "CUT"}), "finish CUT KIND 5");
  EXPECT_EQ(ShaderLibrary::variant_key("finish", {"CUT", "KIND 5"}), "finish CUT KIND 5");
  // The path keeps the order of the key it is given, here KIND before CUT, and only lowers the
  // case and joins the words. A baked file is therefore found only if its path was made from a key
  // in sorted order.
  EXPECT_EQ(ShaderLibrary::baked_path("finish KIND 5 CUT"), "shaders/baked/finish_kind_5_cut.glsl");
  EXPECT_EQ(ShaderLibrary::program_name("shaders/cloth.glsl"), "cloth");
}

TEST(ShaderSource, IncludesResolveOnceAndMissingOnesAreReported) {
  // fixture_a pulls in fixture_b itself and the text below includes fixture_b again, so a plain
  // paste would define b() twice.
  write_resource("shaders/include/fixture_a.glsl", "#include \"include/fixture_b.glsl\"\nfloat a() { return b(); }\n");
  write_resource("shaders/include/fixture_b.glsl", "float b() { return 2.0; }\n");
  auto src = ShaderSource::resolve(
      "#include \"include/fixture_a.glsl\"\n#include \"include/fixture_b.glsl\"\n#include \"include/surface.glsl\"\n"
      "void surface(inout Surface s) { if (a() > 3.0) discard; }\n",
      "probe");
  EXPECT_TRUE(src.error.empty()) << src.error;
  // The first and the last match are at the same offset only when there is no second copy.
  EXPECT_EQ(src.text.find("float b()"), src.text.rfind("float b()"));  // once
  EXPECT_EQ(src.text.find("struct Surface"), std::string::npos);      // the renderer adds it
  EXPECT_TRUE(src.uses_discard);
  EXPECT_FALSE(src.has_vertex);

  auto bad = ShaderSource::resolve("#include \"include/nowhere.glsl\"\n", "probe");
  EXPECT_NE(bad.error.find("nowhere.glsl"), std::string::npos);
}

TEST_F(Shaders, VariantsCompileOncePerKey) {
  auto& lib = ShaderLibrary::get();
  // Other tests also add variants to the library, so only the growth from here on is meaningful.
  // The name tinted_once is used by no other test in this file, which keeps its variants from
  // existing already.
  int before = lib.variants_made();
  auto a = lib.from_source("tinted_once", TINTED, {"HALF"});
  auto b = lib.from_source("tinted_once", TINTED, {});
  auto a2 = lib.from_source("tinted_once", TINTED, {"HALF"});
  EXPECT_TRUE(a->ok()) << a->error();
  EXPECT_NE(a, b);
  EXPECT_EQ(a, a2);
  // Three requests add two variants, since the third repeats the key of the first.
  EXPECT_EQ(lib.variants_made(), before + 2);
  EXPECT_EQ(a->key(), "tinted_once HALF");
}

TEST_F(Shaders, ProgramSwapKeepsInputsAndUndeclaredInputsAreIgnored) {
  auto& lib = ShaderLibrary::get();
  auto full = lib.from_source("tinted", TINTED, {});
  auto m = Material::make(full);
  m->set_unshaded(true);
  m->set("tint", Color::hex("00ff00"));
  m->set("not_declared", 3.0f);
  Swatch sw(m);
  Color c = sw.center();
  EXPECT_NEAR(c.g, 1.0f, 0.01f);
  EXPECT_NEAR(c.r, 0.0f, 0.01f);

  // Only the program changes. The tint set on the material must carry over: were it lost, the red
  // default would show instead of green.
  m->set_shader(lib.from_source("tinted", TINTED, {"HALF"}));
  c = sw.center();
  // Half the linear green, shown in sRGB.
  EXPECT_NEAR(c.g, 0.735f, 0.02f);
  EXPECT_NEAR(c.r, 0.0f, 0.01f);
  ASSERT_NE(m->get("tint"), nullptr);
}

TEST_F(Shaders, DefaultsApplyWhenTheMaterialGivesNothing) {
  auto m = Material::make(ShaderLibrary::get().from_source("tinted", TINTED, {}));
  m->set_unshaded(true);
  Swatch sw(m);
  Color c = sw.center();
  // A uniform that is never set is zero in GL and would draw black, so full red shows that both
  // the tint and the gain defaults were applied.
  EXPECT_NEAR(c.r, 1.0f, 0.01f);
  EXPECT_NEAR(c.g, 0.0f, 0.01f);
}

TEST_F(Shaders, BrokenProgramIsReportedAndDrawnMagenta) {
  // A failed build still returns an object, so callers test ok() and not the pointer. Its error
  // carries both the program's name and the unknown identifier.
  auto bad = ShaderLibrary::get().from_source("broken", "void surface(inout Surface s) { s.albedo = nope; }\n");
  EXPECT_FALSE(bad->ok());
  EXPECT_NE(bad->error().find("broken"), std::string::npos);
  EXPECT_NE(bad->error().find("nope"), std::string::npos) << bad->error();
  auto missing = ShaderLibrary::get().program("no_such_program");
  EXPECT_FALSE(missing->ok());
  EXPECT_NE(missing->error().find("no_such_program"), std::string::npos);

  Swatch sw(Material::make(bad));
  Color c = sw.center();
  EXPECT_NEAR(c.r, 1.0f, 0.01f);
  EXPECT_NEAR(c.g, 0.0f, 0.01f);
  EXPECT_NEAR(c.b, 1.0f, 0.01f);
}

TEST_F(Shaders, BakedVariantIsPreferredOverTheSource) {
  // The source paints red and the baked text blue (2 * 0.5 = 1.0), so the colour tells which was
  // used. Both files must exist before the library is asked for the program.
  write_resource("shaders/probe_baked.glsl", "void surface(inout Surface s) { s.albedo = vec3(1.0, 0.0, 0.0); }\n");
  write_resource(ShaderLibrary::baked_path("probe_baked KIND 2"),
                 "#define KIND 2\nvoid surface(inout Surface s) { s.albedo = vec3(0.0, 0.0, float(KIND) * 0.5); }\n");
  auto& lib = ShaderLibrary::get();
  int baked = lib.baked_loaded();
  auto from_bake = lib.program("probe_baked", {"KIND 2"});
  // KIND 3 has no baked file, so it is built from the source and the counter rises by one, not
  // two. The full path here and the bare name above lead to the same program.
  auto generated = lib.program("shaders/probe_baked.glsl", {"KIND 3"});
  EXPECT_EQ(lib.baked_loaded(), baked + 1);
  EXPECT_TRUE(from_bake->ok()) << from_bake->error();

  auto m = Material::make(from_bake);
  m->set_unshaded(true);
  Swatch sw(m);
  Color c = sw.center();
  EXPECT_NEAR(c.b, 1.0f, 0.01f);
  m->set_shader(generated);
  c = sw.center();
  EXPECT_NEAR(c.r, 1.0f, 0.01f);
  EXPECT_NEAR(c.b, 0.0f, 0.01f);
}

TEST_F(Shaders, VertexHookMovesGeometry) {
  auto shader = ShaderLibrary::get().from_source("lifted", R"(
#define HAS_VERTEX
uniform float lift; // = 0.0
void vertex(inout vec3 p, inout vec3 n, inout vec2 uv) { p.x += lift; }
void surface(inout Surface s) { s.albedo = vec3(1.0); }
)");
  ASSERT_TRUE(shader->ok()) << shader->error();
  auto m = Material::make(shader);
  m->set_unshaded(true);
  Swatch sw(m);
  sw.quad->set_mesh(Mesh::make(Primitives::quad({0.5f, 0.5f})));
  // With lift at its default of 0 the small quad spans -0.25 to 0.25 and covers the centre. A lift
  // of 3 moves it to 2.75 to 3.25, leaving the black background there.
  EXPECT_GT(sw.center().r, 0.9f);
  m->set("lift", 3.0f);
  EXPECT_LT(sw.center().r, 0.1f);
}

}  // namespace

namespace {

// Every program under shaders/ must build with the renderer's stages, in every pass.
TEST_F(Shaders, EveryProgramInTheCheckoutCompiles) {
  fs::path dir = fs::path(bx::source_dir()) / "shaders";
  int seen = 0;
  // The iterator does not descend into subfolders, so texts under include/ and baked/ are not
  // taken for programs.
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".glsl") continue;
    std::string text;
    ASSERT_TRUE(bx::read_resource("shaders/" + e.path().filename().string(), text));
    // Interface programs (a `shade()` for rectangles) are drawn by the gui, not as surfaces.
    if (text.find("void surface(") == std::string::npos) continue;
    std::string name = e.path().stem().string();
    auto s = ShaderLibrary::get().program(name);
    EXPECT_TRUE(s->ok()) << s->error();
    EXPECT_FALSE(s->fallback(SurfaceShader::Pass::DEPTH)) << name << ": " << s->error();
    EXPECT_FALSE(s->fallback(SurfaceShader::Pass::SKY)) << name << ": " << s->error();
    ++seen;
  }
  // Without this, a folder with no matching file would let the test pass having checked nothing.
  EXPECT_GT(seen, 0);
}

}  // namespace

namespace {

// Array inputs take as many values as given (the rest zero), and colour lists turn linear.
TEST_F(Shaders, ArrayInputsAndWrongTypesAreHandled) {
  auto shader = ShaderLibrary::get().from_source("arrays", R"(
uniform vec3 spots[4];
uniform vec4 tints[2]; // color = #000000ff
uniform sampler2D pic;
void surface(inout Surface s) { s.albedo = spots[1] + spots[3] + tints[1].rgb * texture(pic, v_uv).rgb; }
)");
  ASSERT_TRUE(shader->ok()) << shader->error();
  auto m = Material::make(shader);
  m->set_unshaded(true);
  // Two of four values are given, so spots[3] must read zero. The 9 in spots[0] is not used by the
  // shader and would saturate the picture if the elements were shifted by one.
  m->set("spots", std::vector<vec3>{vec3(9), vec3(0, 0.5f, 0)});
  m->set("tints", std::vector<Color>{Color(1, 1, 1, 1), Color(0.5f, 0, 0, 1)});
  m->set("pic", 2.0f);  // not a texture: the sampler reads white
  Swatch sw(m);
  Color c = sw.center();
  EXPECT_NEAR(c.g, 0.735f, 0.02f);                            // linear 0.5 from spots[1]
  EXPECT_NEAR(c.r, 0.5f, 0.02f);  // an sRGB 0.5 colour is shown as 0.5 again
  EXPECT_NEAR(c.b, 0.0f, 0.01f);
}

TEST_F(Shaders, MeshDataWithBadIndicesOrShortArraysDrawsWhatIsSound) {
  MeshData d;
  d.positions = {vec3(-1, -1, 0), vec3(1, -1, 0), vec3(0, 1, 0)};
  d.normals = {vec3(0, 0, 1)};  // shorter than the positions
  // The second triangle names vertex 7 while only 0 to 2 exist, so it is dropped and one triangle
  // remains. That one covers the origin, where the centre pixel looks.
  d.indices = {0, 2, 1, 0, 1, 7};
  auto mesh = Mesh::make(d);
  EXPECT_EQ(mesh->triangle_count(), 1u);
  auto m = Material::standard(Color::hex("ffffff"));
  m->set_unshaded(true);
  Swatch sw(m);
  sw.quad->set_mesh(mesh);
  EXPECT_GT(sw.center().r, 0.9f);
}

}  // namespace

namespace {

// Whether a discard outlives the conditionals decides if a variant's shadow runs its surface.
TEST(ShaderSource, ADiscardCountsOnlyWhereTheConditionalsCanKeepIt) {
  // Each text goes through the conditionals only and is never compiled, so fragments such as a
  // bare discard will do. Where the answer cannot be known the result is true: KIND == 3 keeps its
  // discard even with KIND defined as 5, and so does a test of GL_ES. A needless true costs a
  // surface run in the shadow pass, whereas a wrong false would lose the holes in the shadow.
  struct Case {
    const char* what;
    const char* text;
    bool may_discard;
  } cases[] = {
      {"plain", "void f() { discard; }\n", true},
      {"none", "void f() { s.albedo = vec3(1.0); }\n", false},
      {"a word containing it", "float discarded = 1.0;\n", false},
      {"in comments", "// discard\n/* a\n discard */ void f() {}\n", false},
      {"after a block comment on its line", "/* x */ discard;\n", true},
      {"ifdef of an undefined name", "#ifdef CUT\ndiscard;\n#endif\n", false},
      {"ifdef of a defined name", "#define CUT\n#ifdef CUT\ndiscard;\n#endif\n", true},
      {"ifndef", "#ifndef CUT\ndiscard;\n#endif\n", true},
      {"else of an undefined name", "#ifdef CUT\nx();\n#else\ndiscard;\n#endif\n", true},
      {"elif defined, none defined", "#ifdef CUT\nx();\n#elif defined(SHARED)\ndiscard;\n#endif\n", false},
      {"elif defined, defined", "#define SHARED 1\n#ifdef CUT\nx();\n#elif defined(SHARED)\ndiscard;\n#endif\n",
       true},
      {"elif after a taken branch", "#define CUT\n#ifdef CUT\nx();\n#elif 1\ndiscard;\n#else\ndiscard;\n#endif\n",
       false},
      {"nested in a dropped branch", "#if 0\n#ifndef CUT\ndiscard;\n#endif\n#endif\n", false},
      {"defined or", "#define B\n#if defined(A) || defined B\ndiscard;\n#endif\n", true},
      {"defined and", "#define B\n#if defined(A) && defined(B)\ndiscard;\n#endif\n", false},
      {"not", "#if !defined(A)\ndiscard;\n#endif\n", true},
      {"a macro's value is not read", "#define KIND 5\n#if KIND == 3\ndiscard;\n#endif\n", true},
      {"the compiler's own names", "#ifdef GL_ES\ndiscard;\n#endif\n", true},
      {"undefined again", "#define CUT\n#undef CUT\n#ifdef CUT\ndiscard;\n#endif\n", false},
      {"defined in a dropped branch", "#if 0\n#define CUT\n#endif\n#ifdef CUT\ndiscard;\n#endif\n", false},
      {"a macro that discards", "#define CUT_HERE discard\nCUT_HERE;\n", true},
      {"a continued directive", "#if defined(A) || \\\n    defined(B)\ndiscard;\n#endif\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShaderSource::may_discard(c.text), c.may_discard);
  }
}

}  // namespace
