/*
 * Tests the finish factory: how a recipe becomes a material, which shader program that material
 * gets, and how live materials change program with the quality level. A recipe is followed from
 * its exact key, through the defines drawn from it, to the variant key that names the program.
 * `Finish::shared` and the level are class-wide state that tests set directly; the fixture puts
 * them back to the ordinary renderer and level 2 around each test. Identity is checked by pointer
 * or id, so how long a test holds a MaterialPtr is part of what it checks.
 */
#include "game/finish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "gl_fixture.h"
#include "platform/render/mesh_node.h"

using brelvano::Finish;
using brelvano::Kind;
using brelvano::MaterialPtr;
using brelvano::Values;
using bx::Color;

namespace {
// Two different colours, so that a recipe with them swapped, or an input filled from the wrong
// one, shows up.
const Color A = Color::rgb8(0x341a0c), B = Color::rgb8(0x84502a);

// Reads an input as a float whether it is stored as float, int or bool. An absent input or another
// type gives NaN, which equals nothing, so a comparison with an expected number fails instead of
// passing by chance.
float get_float(const MaterialPtr& m, const std::string& name) {
  const bx::ShaderValue* v = m->get(name);
  if (!v) return NAN;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(v)) return *b ? 1.0f : 0.0f;
  return NAN;
}

class FinishTest : public gametest::GlTest {};
}  // namespace

TEST_F(FinishTest, OneMaterialPerRecipeWhileItLives) {
  MaterialPtr first = Finish::make(Kind::WOOD, A, B, 0.3f, 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}});
  EXPECT_EQ(Finish::make(Kind::WOOD, A, B, 0.3f, 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}}), first);
  // Any difference in the recipe, however small, is another material.
  EXPECT_NE(Finish::make(Kind::WOOD, A, B, 0.3f, 0.0f, {{"coat", 0.7f}}), first);
  // `nextafter` gives the very next float above 0.3, so a key that printed roughness to a few
  // decimals would wrongly merge the two recipes.
  EXPECT_NE(Finish::make(Kind::WOOD, A, B, std::nextafter(0.3f, 1.0f), 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}}), first);
  EXPECT_NE(Finish::make(Kind::MARBLE, A, B, 0.3f, 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}}), first);
  EXPECT_NE(Finish::make(Kind::WOOD, B, A, 0.3f, 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}}), first);
  // Both handles are alive within the one comparison, so this holds without any other holder of
  // gold.
  EXPECT_EQ(Finish::gold(true), Finish::gold(true));
  EXPECT_NE(Finish::gold(true), Finish::gold(false));

  // A node holds it; once the last holder lets go, the next request makes a new one.
  const std::uint64_t id = first->id();
  auto node = std::make_unique<bx::MeshNode>(nullptr, first);
  first.reset();
  // The handle made here dies with the statement, which leaves the node as sole holder again.
  EXPECT_EQ(Finish::make(Kind::WOOD, A, B, 0.3f, 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}})->id(), id);
  node.reset();
  // Ids are compared because a new material may land at the address of the freed one, where a
  // pointer check would see no difference. A new id also shows that the cache itself keeps nothing
  // alive.
  EXPECT_NE(Finish::make(Kind::WOOD, A, B, 0.3f, 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}})->id(), id);
}

TEST_F(FinishTest, RecipeKeysAreExact) {
  // Keys that a hash could confuse stay apart: names, value types, lengths.
  const std::string k1 = Finish::recipe_key(Kind::METAL, A, B, 0.4f, 0.0f, {{"scale", 1.0f}});
  // The same number as int and as float: the key has to carry the value's type as well as its
  // digits.
  EXPECT_NE(k1, Finish::recipe_key(Kind::METAL, A, B, 0.4f, 0.0f, {{"scale", 1}}));
  EXPECT_NE(k1, Finish::recipe_key(Kind::METAL, A, B, 0.4f, 0.0f, {{"scalf", 1.0f}}));
  // The elements are equal, so only the length of the list tells these two apart.
  EXPECT_NE(Finish::recipe_key(Kind::METAL, A, B, 0.4f, 0.0f, {{"wash", std::vector<bx::vec4>{bx::vec4(1)}}}),
            Finish::recipe_key(Kind::METAL, A, B, 0.4f, 0.0f, {{"wash", std::vector<bx::vec4>{bx::vec4(1), bx::vec4(1)}}}));
  // 0.0f and -0.0f compare equal but differ in their bits, so a key built from raw bits must first
  // fold the sign of zero.
  EXPECT_EQ(k1, Finish::recipe_key(Kind::METAL, A, B, 0.4f, -0.0f, {{"scale", 1.0f}}));
}

TEST_F(FinishTest, InputsOfARecipe) {
  // Extras never override the four base inputs; the cut is a define, not an input.
  MaterialPtr m = Finish::make(Kind::LEATHER, A, B, 0.5f, 0.1f,
                               {{"roughness", 0.9f}, {"color_a", Color(1, 0, 0)}, {"scale", 3.0f}, {"cut_pockets", true}});
  EXPECT_FLOAT_EQ(get_float(m, "roughness"), 0.5f);
  EXPECT_FLOAT_EQ(get_float(m, "metallic"), 0.1f);
  EXPECT_EQ(std::get<Color>(*m->get("color_a")), A);
  EXPECT_FLOAT_EQ(get_float(m, "scale"), 3.0f);
  // This holds on the ordinary renderer; the compatibility renderer does pass the cut as an input.
  EXPECT_EQ(m->get("cut_pockets"), nullptr);
  // The recipe names neither `pockets` nor `noise`: the factory adds them itself.
  ASSERT_NE(m->get("pockets"), nullptr);
  const auto& pockets = std::get<std::vector<bx::vec3>>(*m->get("pockets"));
  ASSERT_EQ(pockets.size(), 6u);
  EXPECT_NEAR(pockets[0].x, 0.0f, 1e-6f);
  EXPECT_NEAR(pockets[0].y, -6.1f, 1e-5f);  // table +y is world -z
  EXPECT_NEAR(pockets[0].z, 0.56f, 1e-6f);
  EXPECT_NEAR(pockets[2].z, 0.73f, 1e-6f);
  EXPECT_NE(m->get("noise"), nullptr);

  // The glow preset: dim base, full colour glowing at 0.42 of the energy.
  MaterialPtr light = Finish::light(Color::rgb8(0x22d3ff));
  EXPECT_NEAR(get_float(light, "glow_energy"), 1.05f, 1e-6f);
  // The expected value goes through `rgb8` too, so the factor of 0.4 applies to the channel as
  // Color stores it, not to 0xd3 / 255.
  EXPECT_NEAR(std::get<Color>(*light->get("color_a")).g, Color::rgb8(0x22d3ff).g * 0.4f, 1e-6f);
  // A fading surface is blended, so its alpha shows.
  EXPECT_TRUE(Finish::make(Kind::PLANKS, A, B, 0.6f, 0.0f, {{"fade_start", 17.0f}})->transparent());
}

TEST_F(FinishTest, DefinesAndVariantKeys) {
  struct Case {
    Kind kind;
    Values more;
    const char* full;    // levels 1 and 2
    const char* low;     // level 0
    const char* shared;  // compatibility renderer, levels 1 and 2
    // The compatibility renderer at level 0. Ember keeps its own program there as well, so its
    // last two keys repeat its first two.
    const char* shared_low;
  };
  // A coat, wash_count or fade_start of zero adds no define (LACQUER). RELIEF depends on the kind
  // as well as on bump: MARBLE has none even at 3.0, BRICK has it with no bump given, and CARBON
  // with 0.0 has none. Level 0 drops COAT and RELIEF but keeps CUT, WASH and FADE.
  const Case cases[] = {
      {Kind::METAL, {{"cut_pockets", true}, {"coat", 0.5f}}, "finish KIND 5 CUT COAT", "finish KIND 5 CUT",
       "finish SHARED COAT RELIEF", "finish SHARED"},
      {Kind::WOOD, {}, "finish KIND 1", "finish KIND 1", "finish SHARED COAT RELIEF", "finish SHARED"},
      {Kind::CONCRETE, {{"bump", 1.4f}, {"cut_pockets", true}}, "finish KIND 7 CUT RELIEF", "finish KIND 7 CUT",
       "finish SHARED COAT RELIEF", "finish SHARED"},
      {Kind::CARBON, {{"bump", 0.0f}, {"coat", 1.0f}}, "finish KIND 2 COAT", "finish KIND 2", "finish SHARED COAT RELIEF",
       "finish SHARED"},
      {Kind::MARBLE, {{"bump", 3.0f}}, "finish KIND 3", "finish KIND 3", "finish SHARED COAT RELIEF", "finish SHARED"},
      {Kind::BRICK, {{"wash_count", 3}, {"fade_start", 17.0f}}, "finish KIND 6 WASH FADE RELIEF", "finish KIND 6 WASH FADE",
       "finish SHARED COAT RELIEF", "finish SHARED"},
      {Kind::EMBER, {{"coat", 0.2f}}, "finish KIND 15 COAT RELIEF", "finish KIND 15", "finish KIND 15 COAT RELIEF",
       "finish KIND 15"},
      {Kind::LACQUER, {{"coat", 0.0f}, {"wash_count", 0}, {"fade_start", 0.0f}}, "finish KIND 0", "finish KIND 0",
       "finish SHARED COAT RELIEF", "finish SHARED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    // Worked out once per row, on the ordinary renderer at level 2. `variant_key` then narrows
    // this one list to whatever renderer and level are set when it is called.
    const auto defines = Finish::recipe_defines(c.kind, c.more);
    const char* want[2][2] = {{c.full, c.low}, {c.shared, c.shared_low}};
    for (int shared = 0; shared < 2; ++shared)
      for (int level : {2, 1, 0}) {
        Finish::shared = shared == 1;
        Finish::set_level(level);
        // Levels 2 and 1 both read column 0, which pins them to the same program. METAL at level 1
        // on the ordinary renderer expects want[0][0], "finish KIND 5 CUT COAT".
        EXPECT_EQ(Finish::variant_key("finish", defines), want[shared][level == 0 ? 1 : 0]) << "level " << level;
      }
    // Put back before the next row, whose defines are again worked out from the ordinary state.
    Finish::shared = false;
    Finish::set_level(2);
  }
  // Cloth: LOW at level 0; the compatibility renderer has one cloth program.
  struct ClothCase {
    bool shared;
    int level;
    const char* key;
  };
  for (ClothCase c : {ClothCase{false, 2, "cloth PATTERN 3"}, ClothCase{false, 1, "cloth PATTERN 3"},
                      ClothCase{false, 0, "cloth PATTERN 3 LOW"}, ClothCase{true, 2, "cloth SHARED"},
                      ClothCase{true, 0, "cloth SHARED LOW"}}) {
    Finish::shared = c.shared;
    Finish::set_level(c.level);
    EXPECT_EQ(Finish::variant_key("cloth", {"PATTERN 3"}), c.key);
  }
  // The path comes from the key alone, lower-cased and with underscores for spaces; the last cloth
  // case has left `shared` on and the level at 0.
  EXPECT_EQ(Finish::baked_path("finish KIND 5 CUT"), "shaders/baked/finish_kind_5_cut.glsl");
}

TEST_F(FinishTest, SetLevelSwitchesLiveMaterialsAndKeepsInputs) {
  MaterialPtr wood = Finish::make(Kind::WOOD, A, B, 0.3f, 0.0f, {{"coat", 0.7f}, {"cut_pockets", true}});
  MaterialPtr brick = Finish::make(Kind::BRICK, A, B, 0.8f, 0.0f, {{"scale", 2.0f}});
  MaterialPtr cloth = Finish::shader("cloth", {"PATTERN 4"}, {{"color", Color::rgb8(0x0a5238)}, {"pattern_strength", 0.2f}});
  EXPECT_EQ(wood->key(), "finish KIND 1 CUT COAT");
  EXPECT_EQ(brick->key(), "finish KIND 6 RELIEF");
  EXPECT_EQ(cloth->key(), "cloth PATTERN 4");

  // 1 after 2: the level changes, no material does.
  const auto before = wood->shader();
  Finish::set_level(1);
  EXPECT_EQ(Finish::level, 1);
  EXPECT_EQ(wood->shader(), before);

  Finish::set_level(0);
  EXPECT_TRUE(Finish::low());
  EXPECT_EQ(wood->key(), "finish KIND 1 CUT");
  EXPECT_EQ(brick->key(), "finish KIND 6");
  // Cloth gains a define at level 0, whereas the finishes lose theirs.
  EXPECT_EQ(cloth->key(), "cloth PATTERN 4 LOW");
  // Built at level 0, a new finish starts light.
  EXPECT_EQ(Finish::make(Kind::METAL, A, B, 0.2f, 1.0f, {{"coat", 1.0f}})->key(), "finish KIND 5");

  // Going back up needs the full list of defines, which the level 0 keys no longer show, so a
  // material's defines must be kept apart from its current key.
  Finish::set_level(2);
  EXPECT_EQ(wood->key(), "finish KIND 1 CUT COAT");
  EXPECT_EQ(brick->key(), "finish KIND 6 RELIEF");
  EXPECT_EQ(cloth->key(), "cloth PATTERN 4");
  EXPECT_EQ(wood->shader(), before);  // the same program as before, made once
  EXPECT_FLOAT_EQ(get_float(brick, "scale"), 2.0f);
  EXPECT_FLOAT_EQ(get_float(cloth, "pattern_strength"), 0.2f);
  EXPECT_EQ(std::get<Color>(*wood->get("color_b")), B);

  // The governor writes `level` first; the switch still happens when it is applied.
  Finish::level = 0;
  EXPECT_EQ(wood->key(), "finish KIND 1 CUT COAT");
  // `level` already reads 0 here, so an early return on an equal level would leave the wood at its
  // full program.
  Finish::set_level(0);
  EXPECT_EQ(wood->key(), "finish KIND 1 CUT");

  // Out-of-range levels are held to 0..2.
  Finish::set_level(9);
  EXPECT_EQ(Finish::level, 2);
  EXPECT_EQ(wood->key(), "finish KIND 1 CUT COAT");
  Finish::set_level(-4);
  EXPECT_EQ(Finish::level, 0);
  EXPECT_EQ(wood->key(), "finish KIND 1 CUT");
}

TEST_F(FinishTest, CompatibilityRendererPassesDefinesAsInputs) {
  Finish::shared = true;
  MaterialPtr wood = Finish::make(Kind::WOOD, A, B, 0.31f, 0.0f, {{"cut_pockets", true}});
  MaterialPtr ember = Finish::make(Kind::EMBER, A, B, 0.7f, 0.0f, {{"glow_energy", 3.0f}});
  MaterialPtr cloth = Finish::shader("cloth", {"PATTERN 7"}, {});
  EXPECT_EQ(wood->key(), "finish SHARED COAT RELIEF");
  EXPECT_EQ(ember->key(), "finish KIND 15 COAT RELIEF");
  EXPECT_EQ(cloth->key(), "cloth SHARED");
  // A shared program has no KIND define, so the number from "KIND 1" travels as an input instead.
  EXPECT_EQ(get_float(wood, "kind"), 1.0f);
  EXPECT_EQ(get_float(wood, "cut_pockets"), 1.0f);
  EXPECT_EQ(get_float(ember, "kind"), 15.0f);
  EXPECT_EQ(ember->get("cut_pockets"), nullptr);
  EXPECT_EQ(get_float(cloth, "pattern"), 7.0f);
  // Every finish but ember shares one program.
  EXPECT_EQ(Finish::make(Kind::MARBLE, A, B, 0.2f, 0.0f)->shader(), wood->shader());
  Finish::set_level(0);
  EXPECT_EQ(wood->key(), "finish SHARED");
  EXPECT_EQ(ember->key(), "finish KIND 15");
  EXPECT_EQ(cloth->key(), "cloth SHARED LOW");
}

TEST_F(FinishTest, PrebuiltVariantIsLoadedWhenPresent) {
  // Beside the test program, as an installed build would carry it.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const auto dir = exe / "shaders" / "baked";
  std::filesystem::create_directories(dir);
  // The name `baked_path` gives for the key "finish KIND 16 WASH"; any other spelling would not be
  // found.
  const auto file = dir / "finish_kind_16_wash.glsl";
  {
    // The inner block closes the stream, so the text is on disk before the factory looks for it.
    std::ofstream out(file);
    out << "uniform float baked_marker; // = 1.0\nvoid surface(inout Surface s) { s.albedo = vec3(baked_marker); }\n";
  }
  // A bump of 0 keeps RELIEF out of the key, which must match the file exactly.
  MaterialPtr baked = Finish::make(Kind::THREAD, A, B, 0.5f, 0.0f, {{"wash_count", 1}, {"bump", 0.0f}});
  // Removed ahead of the checks, so a failing one leaves no file behind for the next run. The
  // program must have been read by now.
  std::filesystem::remove(file);
  EXPECT_EQ(baked->key(), "finish KIND 16 WASH");
  EXPECT_NE(baked->shader()->input("baked_marker"), nullptr);
  EXPECT_TRUE(baked->shader()->ok()) << baked->shader()->error();

  // Without a file the variant is generated from the family's source.
  MaterialPtr made = Finish::make(Kind::THREAD, A, B, 0.5f, 0.0f, {{"wash_count", 2}});
  // With no bump given, THREAD takes RELIEF, and no file carries that name. WASH says only that
  // there are washes, not whether one or two.
  EXPECT_EQ(made->key(), "finish KIND 16 WASH RELIEF");
  EXPECT_EQ(made->shader()->input("baked_marker"), nullptr);
  EXPECT_NE(made->shader()->input("color_a"), nullptr);
  // The generated text: the defines in order, then the family's program.
  EXPECT_NE(Finish::variant_source("finish", {"KIND 16", "WASH", "RELIEF"})
                .find("#define KIND 16\n#define WASH\n#define RELIEF\n#include \"finish.glsl\"\n"),
            std::string::npos);
}

TEST_F(FinishTest, NoiseIsMadeOnceAndTiles) {
  auto n = Finish::noise();
  ASSERT_TRUE(n);
  // `n` is still held, so equal pointers mean one texture serves both callers.
  EXPECT_EQ(n, Finish::noise());
  EXPECT_EQ(n->width(), 512);
  EXPECT_EQ(n->height(), 512);
  EXPECT_TRUE(n->mipmapped());
}

TEST_F(FinishTest, LiveRegistryForgetsFreedMaterials) {
  // Lazily: once it holds more than 400 entries, making a material drops the dead ones.
  for (int i = 0; i < 900; ++i) Finish::shader("cloth", {"PATTERN 1"}, {});
  // The extra one allows for the entry just added. Each of the 900 handles was dropped at once, so
  // without pruning the count would reach 900.
  EXPECT_LE(Finish::live_count(), static_cast<std::size_t>(Finish::LIVE_PRUNE) + 1);
  MaterialPtr kept = Finish::shader("cloth", {"PATTERN 1"}, {});
  // A switch drops every dead entry and still reaches the live one.
  Finish::set_level(0);
  EXPECT_EQ(kept->key(), "cloth PATTERN 1 LOW");
  // This test holds only `kept`; the looser bound leaves room for materials held elsewhere in the
  // process.
  EXPECT_LE(Finish::live_count(), 64u);
}
