// The cue framework: catalogue, design fallbacks, the standard surface and the house cues.
#include <set>

#include "cue_fixture.h"
#include "support/scene_dump.h"

using bx::Json;
using brelvano::CueColors;
using brelvano::CueEntry;
using cuetest::CueModel;
using cuetest::CueTest;
using cuetest::ItemDesign;
using cuetest::design;
using cuetest::hex;

namespace {

// The order here is part of the test, since the first test compares CueModel::ALL with this list
// index by index. A new model needs its key at the same position in both, and the expected count
// follows from the size of this array.
const char* const KEYS[] = {"house",        "classic_wood", "royal_gold", "carbon_x",      "neon_strike",
                            "dragon_fury",  "phantom",      "diamond_pro", "inferno",      "arctic",
                            "championship", "heritage",     "tour_pro",    "obsidian",     "imperial_jade",
                            "grand_final",  "ash_club",     "corner_eight", "aero",        "league_pro",
                            "monolith",     "snakewood",    "ivory_lux",   "quantum",      "fire_opal"};

}  // namespace

TEST(CueCatalogue, TwentyFiveModelsInOrderEachWithFiveParsableColours) {
  // This stops the test on a mismatch, because the loop below indexes ALL with positions taken
  // from KEYS and would run past the end of a shorter catalogue.
  ASSERT_EQ(CueModel::ALL.size(), std::size(KEYS));
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < std::size(KEYS); ++i) {
    const CueEntry& e = CueModel::ALL[i];
    SCOPED_TRACE(KEYS[i]);
    EXPECT_EQ(e.key, KEYS[i]);
    EXPECT_TRUE(CueModel::known(e.key));
    EXPECT_EQ(CueModel::of(e.key).key, e.key);
    EXPECT_FALSE(e.name.empty());
    EXPECT_FALSE(e.detail.empty());
    // Names go into a set, so two models sharing one name would leave it smaller than KEYS and
    // fail the size check after the loop.
    names.insert(e.name);
    for (std::string_view c : {e.shaft, e.ring, e.butt, e.wrap, e.cap}) {
      // Seven characters means '#' and six digits. Later tests compare catalogue texts directly
      // with to_hex output, so a shorter form would not match even if it parsed.
      EXPECT_EQ(c.size(), 7u) << c;
      EXPECT_TRUE(bx::Color::parse(c).has_value()) << c;
    }
  }
  EXPECT_EQ(names.size(), std::size(KEYS));
  EXPECT_EQ(CueModel::of("house").name, "Taco de la casa");
  EXPECT_EQ(CueModel::of("obsidian").name, "Obsidiana");
  EXPECT_EQ(CueModel::of("quantum").name, "Cuántico");
  EXPECT_EQ(CueModel::of("fire_opal").detail, "Ópalo negro tallado, engastes de oro rosa y remate de gema");
  EXPECT_EQ(CueModel::of("ash_club").wrap, "#b9a883");
  // Lookup is by exact text: a capital letter or a trailing space already makes a key unknown, and
  // an unknown key yields the house entry instead of an error.
  for (const char* odd : {"", "House", "house ", "nope"}) EXPECT_EQ(CueModel::of(odd).key, "house") << odd;
}

TEST(CueCatalogue, ModelOfADesign) {
  struct Case {
    const char* json;
    const char* model;
  };
  // A model counts only as a known text inside a record. A number, a null, a list, a bare text or
  // a record wrapped in a list all end at the house cue.
  const Case cases[] = {
      {R"({"model":"royal_gold"})", "royal_gold"},
      {R"({"model":"fire_opal","butt":"#ff0000"})", "fire_opal"},
      {R"({})", "house"},
      {R"({"butt":"#ff0000"})", "house"},
      {R"({"model":7})", "house"},
      {R"({"model":null})", "house"},
      {R"({"model":"Royal_Gold"})", "house"},
      {R"({"model":["royal_gold"]})", "house"},
      {R"("royal_gold")", "house"},
      {R"(null)", "house"},
      {R"([{"model":"royal_gold"}])", "house"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The JSON passes through ItemDesign::from first, so this covers the decoding of odd types and
    // the catalogue lookup together.
    EXPECT_EQ(CueModel::model_of(design(Json::parse(c.json))), c.model);
  }
}

TEST(CueCatalogue, PartColoursFollowTheDesignWhereTheyParse) {
  const CueEntry& house = CueModel::of("house");
  const CueEntry& royal = CueModel::of("royal_gold");
  struct Case {
    const char* json;
    const char* shaft;
    const char* ring;
    const char* butt;
    const char* wrap;
    const char* cap;
  };
  // The entries hold string views, while the table wants C strings. These copies supply the
  // terminator and must outlive the table, which keeps only their pointers.
  const std::string hs(house.shaft), hr(house.ring), hb(house.butt), hw(house.wrap), hc(house.cap);
  // Colours fall back one by one, so a bad text costs only its own part. In the mixed case
  // "#12345" is a digit short and gives the model's wrap, while the number 112233 becomes text and
  // parses as "#112233".
  const Case cases[] = {
      // Not a record, or no colours: the model's own.
      {R"("text")", hs.c_str(), hr.c_str(), hb.c_str(), hw.c_str(), hc.c_str()},
      {R"({"model":"royal_gold"})", "#cfa468", "#f0c25a", "#1d100a", "#15100d", "#f0c25a"},
      // An unknown model: the house cue, the design's colours where given.
      {R"({"model":"nope","butt":"#ff0000"})", hs.c_str(), hr.c_str(), "#ff0000", hw.c_str(), hc.c_str()},
      // Texts that do not parse fall back to the model's colour; numbers are turned into text.
      {R"({"model":"royal_gold","wrap":"#12345","ring":"gold","cap":"","shaft":true,"butt":112233})", "#cfa468",
       "#f0c25a", "#112233", "#15100d", "#f0c25a"},
      {R"({"model":"royal_gold","wrap":"#A0b0C0","shaft":"#0a0b0c"})", "#0a0b0c", "#f0c25a", "#1d100a", "#a0b0c0",
       "#f0c25a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const CueColors got = CueModel::colors_of(design(Json::parse(c.json)));
    // Colours are compared as text written back by to_hex, which is lower case, so "#A0b0C0" in a
    // design is expected as "#a0b0c0".
    EXPECT_EQ(hex(got.shaft), c.shaft);
    EXPECT_EQ(hex(got.ring), c.ring);
    EXPECT_EQ(hex(got.butt), c.butt);
    EXPECT_EQ(hex(got.wrap), c.wrap);
    EXPECT_EQ(hex(got.cap), c.cap);
  }
  // Ties the wrap literal used in the table above to the catalogue entry it was copied from.
  EXPECT_EQ(std::string(royal.wrap), "#15100d");
}

TEST(CueCatalogue, StandardSurfaceRadius) {
  struct Case {
    float y, r;
  };
  // The radius is flat at 0.0122 up to station 0.78, grows evenly to 0.0157 at 1.36 and is flat
  // again after that. At 1.0 the growth is 0.22 / 0.58 done, giving about 0.01353; 1.07 is the
  // midpoint of the slope.
  const Case cases[] = {{0.0f, 0.0122f},
                        {0.5f, 0.0122f},
                        {0.78f, 0.0122f},
                        {1.0f, 0.0122f + 0.0035f * 0.22f / 0.58f},
                        {1.07f, (0.0122f + 0.0157f) / 2},
                        {1.36f, 0.0157f},
                        {2.0f, 0.0157f}};
  for (const Case& c : cases) EXPECT_NEAR(CueModel::radius_at(c.y), c.r, 1e-7f) << c.y;
}

TEST_F(CueTest, ADesignThatIsNotARecordBuildsTheHouseCueFromTheEmptyRecord) {
  for (const char* json : {"null", "\"royal_gold\"", "12", "[1,2]"}) {
    SCOPED_TRACE(json);
    CueModel cue(design(Json::parse(json)));
    EXPECT_EQ(cue.design, ItemDesign{});
    EXPECT_EQ(cue.model(), "house");
    EXPECT_EQ(cue.colors(), CueModel::colors_of(ItemDesign{}));
    // Built while `cue` is still alive, because look() writes the addresses of shared finishes,
    // and those can be compared only while both models exist.
    const CueModel house;
    EXPECT_EQ(cuetest::look(cue), cuetest::look(house));
  }
}

TEST_F(CueTest, AnUnknownModelIsTheHouseCueInTheDesignsColours) {
  CueModel cue(design({{"model", "no_such_cue"}, {"butt", "#ff0000"}}));
  EXPECT_EQ(cue.model(), "house");
  // The design keeps the text it was sent; only model() resolves it to a catalogue key.
  EXPECT_EQ(cue.design.model, "no_such_cue");
  // The forearm and butt sleeve are lacquered red; the rest keeps the house's colours.
  auto sleeves = cuetest::parts(cue, "sleeve");
  // The sleeves come in build order: forearm, wrap, butt sleeve. The count is asserted because the
  // lines below index up to 2.
  ASSERT_EQ(sleeves.size(), 3u);
  EXPECT_EQ(cuetest::color_a(sleeves[0].material), "#ff0000");
  EXPECT_EQ(cuetest::color_a(sleeves[2].material), "#ff0000");
  // Compares addresses, not colours: two sleeves with the same recipe must share one material.
  EXPECT_EQ(sleeves[0].material, sleeves[2].material);
  EXPECT_EQ(cuetest::color_a(sleeves[1].material), std::string(CueModel::of("house").wrap));
  EXPECT_EQ(cuetest::color_a(cuetest::parts(cue, "cap")[0].material), std::string(CueModel::of("house").cap));
}

TEST_F(CueTest, KeysTheBuildIgnoresChangeNothing) {
  const Json plain = {{"model", "classic_wood"}, {"wrap", "#204060"}};
  Json extra = plain;
  extra["sparkle"] = true;
  CueModel a(design(plain)), b(design(extra));
  EXPECT_EQ(cuetest::look(a), cuetest::look(b));
  EXPECT_EQ(test::scene_dump(a), test::scene_dump(b));
  // The recognised wrap is still read from the same record, so the equality above does not come
  // from the design being dropped.
  EXPECT_EQ(a.design.wrap, "#204060");
}

TEST_F(CueTest, HouseCueLayout) {
  // The second argument keeps the vertex data, which the ring's profile check below reads through
  // Part::data.
  CueModel cue({}, true);
  // Parts in the order they are built, each where the layout puts it.
  struct Case {
    const char* name;
    float from, to, radius;
  };
  // Neighbouring parts overlap slightly so that no gap opens between them: the first sleeve ends
  // at 1.02 inside a ring that spans 1.018 to 1.023, and the next sleeve starts at 1.022. Sleeves
  // widen toward the butt, so their greatest radius is at the far end, while a ring takes its
  // radius from its near end.
  const Case cases[] = {
      {"tip", 0.0f, 0.012f, 0.0063f},        {"ferrule", 0.012f, 0.036f, 0.0067f},
      {"shaft", 0.036f, 0.765f, 0.0117f},    {"joint", 0.765f, 0.8f, 0.0123f},
      {"sleeve", 0.8f, 1.02f, CueModel::radius_at(1.02f)},
      {"ring", 1.018f, 1.023f, CueModel::radius_at(1.018f) + 0.0006f},
      {"sleeve", 1.022f, 1.27f, CueModel::radius_at(1.27f) + 0.0001f},
      {"ring", 1.268f, 1.273f, CueModel::radius_at(1.268f) + 0.0006f},
      {"sleeve", 1.272f, 1.356f, CueModel::radius_at(1.356f)},
      {"cap", 1.355f, 1.374f, 0.0162f},      {"bumper", 1.373f, 1.386f, 0.0135f},
  };
  const auto all = cuetest::parts(cue);
  ASSERT_EQ(all.size(), std::size(cases));
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(all[i].node->name(), cases[i].name);
    const bx::Aabb b = cuetest::table_bounds(all[i]);
    EXPECT_NEAR(b.min.y, cases[i].from, 1e-5f);
    EXPECT_NEAR(b.max.y, cases[i].to, 1e-5f);
    EXPECT_NEAR(b.max.x, cases[i].radius, 1e-6f);  // the lathe's first corner lies on +x
  }
  // The first ring: its full radius over 1.0189 .. 1.0221, chamfered 0.0008 inward at both ends.
  const bx::MeshData& ring = *all[5].data;
  const float r = CueModel::radius_at(1.018f) + 0.0006f;
  // Coordinates are rounded to whole numbers so that they compare exactly, and the set merges
  // vertices that share a place. Station 1.018 becomes 101800. Only points on the +x half of the
  // plane z = 0 are taken, which is one slice through the lathe.
  std::set<std::pair<long, long>> profile;
  for (const bx::vec3& p : ring.positions)
    if (std::abs(p.z) < 1e-6f && p.x > 0)
      profile.insert({std::lround(p.x / CueModel::S * 1e6), std::lround(p.y / CueModel::S * 1e5)});
  const std::set<std::pair<long, long>> want = {{std::lround((r - 0.0008f) * 1e6), 101800},
                                                {std::lround(r * 1e6), 101890},
                                                {std::lround(r * 1e6), 102210},
                                                {std::lround((r - 0.0008f) * 1e6), 102300}};
  EXPECT_EQ(profile, want);
}

TEST_F(CueTest, ClassicWoodPointsAndDiamondsStandOnTheQuarters) {
  CueModel cue(design({{"model", "classic_wood"}}));
  const auto inlays = cuetest::parts(cue, "inlay");
  ASSERT_EQ(inlays.size(), 12u);  // four veneer points, four maple points, four diamonds
  for (std::size_t i = 0; i < inlays.size(); ++i) {
    SCOPED_TRACE(i);
    // The inlays come in groups of four, so the remainder picks the quarter: inlay 6 is the third
    // of its group and belongs at 2 * 90 = 180 degrees.
    EXPECT_NEAR(cuetest::angle_of(inlays[i]), bx::PI / 2 * static_cast<float>(i % 4), 1e-3f);
  }
  // The veneer points are wider than the maple ones laid in them, and sharp toward the tip.
  EXPECT_NEAR(cuetest::table_bounds(inlays[0]).min.y, 0.83f, 1e-5f);
  // Indices 0, 4 and 8 are the first inlays of the three groups. The maple point starts 0.015
  // further from the tip than the veneer point around it.
  EXPECT_NEAR(cuetest::table_bounds(inlays[4]).min.y, 0.845f, 1e-5f);
  EXPECT_NEAR(cuetest::table_bounds(inlays[8]).min.y, 1.314f - 0.025f, 1e-5f);
  EXPECT_NEAR(cuetest::table_bounds(inlays[8]).max.y, 1.314f + 0.025f, 1e-5f);
  EXPECT_EQ(cuetest::color_a(inlays[0].material), "#0d0806");
  EXPECT_EQ(inlays[4].material, inlays[8].material);  // the maple of the points and diamonds, shared
  EXPECT_EQ(inlays[4].material, cuetest::parts(cue, "shaft")[0].material);
}
