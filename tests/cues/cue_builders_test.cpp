// The model sheets: which colours each model follows, its ends, and its counted ornaments.
#include <map>
#include <set>

#include "cue_fixture.h"
#include "support/scene_dump.h"

using bx::Json;
using cuetest::CueModel;
using cuetest::CueTest;
using cuetest::design;
using cuetest::Part;
using cuetest::parts;
using cuetest::table_bounds;

namespace {

CueModel* build(std::vector<std::unique_ptr<CueModel>>& keep, const std::string& model, Json more = Json::object(),
                bool data = false) {
  more["model"] = model;
  keep.push_back(std::make_unique<CueModel>(design(more), data));
  return keep.back().get();
}

// The distance from the axis of a model-frame point, and its station, in table units.
float radius_of(bx::vec3 world) { return std::hypot(world.x, world.z) / CueModel::S; }

// The station at which a turned part closes on the axis (its vertices at radius 0), or -1.
float closes_at(const Part& p) {
  float at = -1;
  for (const bx::vec3& v : p.data->positions)
    if (radius_of(v) < 1e-6f) at = std::max(at, v.y / CueModel::S);
  return at;
}

// The mean of a mesh's distinct positions: for a tube, a weighted mean of its path's samples
// (each ring's corners average to its sample), so mirrored tubes have mirrored centroids.
bx::vec3 centroid(const bx::MeshData& m) {
  std::map<std::tuple<long, long, long>, bx::vec3> distinct;
  for (const bx::vec3& p : m.positions)
    distinct.emplace(std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)), p);
  bx::vec3 sum(0);
  for (const auto& [key, p] : distinct) sum += p;
  return sum / static_cast<float>(distinct.size());
}

}  // namespace

TEST_F(CueTest, APartColourChangesOnlyTheModelsThatUseIt) {
  struct Case {
    const char* part;
    const char* model;
    bool changes;
  };
  std::vector<Case> cases;
  // The cap colour: ignored by every model of the two sheets but these.
  const std::set<std::string> cap_users = {"house", "classic_wood", "inferno", "heritage", "ash_club"};
  for (const auto& e : CueModel::ALL)
    cases.push_back({"cap", e.key.data(), cap_users.count(std::string(e.key)) > 0});
  // ash_club has no wrap; every other model wraps its grip in the wrap colour.
  cases.push_back({"wrap", "ash_club", false});
  cases.push_back({"wrap", "monolith", true});
  cases.push_back({"wrap", "aero", true});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " on " + c.model);
    const CueModel plain(design({{"model", c.model}}));
    const CueModel painted(design({{"model", c.model}, {c.part, "#ff00ff"}}));
    EXPECT_EQ(cuetest::look(plain) != cuetest::look(painted), c.changes);
    EXPECT_EQ(test::scene_dump(plain), test::scene_dump(painted));  // the same shapes either way
  }
}

TEST_F(CueTest, FixedColoursStayWhateverTheDesignsRingColour) {
  const Json red = {{"ring", "#ff0000"}};
  std::vector<std::unique_ptr<CueModel>> keep;
  // carbon_x's joint and four steel rings, inferno's rings: the same finish as in the catalogue colours.
  for (const char* model : {"carbon_x", "inferno"}) {
    SCOPED_TRACE(model);
    CueModel* plain = build(keep, model);
    CueModel* painted = build(keep, model, red);
    const auto a = parts(*plain, "ring"), b = parts(*painted, "ring");
    ASSERT_EQ(a.size(), b.size());
    int fixed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) fixed += a[i].material == b[i].material;
    EXPECT_EQ(fixed, 4);
    const std::uint32_t fixed_colour = std::string(model) == "carbon_x" ? 0x8b95a3 : 0x3a2420;
    EXPECT_EQ(cuetest::color_a(b.back().material), bx::Color::rgb8(fixed_colour).darkened(0.15f).to_hex());
  }
  CueModel* carbon = keep[1].get();
  EXPECT_EQ(parts(*keep[0], "joint")[0].material, parts(*carbon, "joint")[0].material);
  // The ring colour also colours dragon_fury's skin and neon_strike's ferrule.
  CueModel* dragon = build(keep, "dragon_fury", red);
  EXPECT_EQ(cuetest::color_a(parts(*dragon, "body")[0].material), bx::Color(1, 0, 0, 1).lightened(0.15f).to_hex());
  EXPECT_EQ(parts(*dragon, "head")[0].material, parts(*dragon, "body")[0].material);
  CueModel* neon = build(keep, "neon_strike", red);
  EXPECT_EQ(cuetest::color_a(parts(*neon, "ferrule")[0].material), "#ff0000");
}

TEST_F(CueTest, ModelsWithTheirOwnCapsCloseAtTheAxisWithoutABumper) {
  struct Case {
    const char* model;
    float closes;  // where the cap meets the axis
    float reach;   // the farthest station of anything on the model
  };
  const Case cases[] = {{"royal_gold", 1.372f, 1.383f},
                        {"championship", 1.384f, 1.386f},
                        {"grand_final", 1.386f, 1.386f},
                        {"ivory_lux", 1.386f, 1.386f},
                        {"fire_opal", 1.368f, 1.386f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    CueModel cue(design({{"model", c.model}}), true);
    EXPECT_TRUE(parts(cue, "bumper").empty());
    const auto caps = parts(cue, "cap");
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_NEAR(closes_at(caps[0]), c.closes, 1e-5f);
    float reach = 0;
    for (const Part& p : parts(cue)) reach = std::max(reach, table_bounds(p).max.y);
    EXPECT_NEAR(reach, c.reach, 2e-4f);
  }
  // fire_opal's gem sits on its rose cap and closes at the model's end.
  CueModel opal(design({{"model", "fire_opal"}}), true);
  EXPECT_NEAR(closes_at(parts(opal, "gem")[0]), 1.386f, 1e-5f);
  EXPECT_EQ(parts(opal, "prong").size(), 4u);
  // The standard end: cap and bumper, the bumper closing at LENGTH.
  CueModel house({}, true);
  EXPECT_NEAR(closes_at(parts(house, "bumper")[0]), CueModel::LENGTH, 1e-5f);
  // dragon_fury's claws reach 0.001 beyond LENGTH.
  CueModel dragon(design({{"model", "dragon_fury"}}));
  float claws = 0;
  for (const Part& p : parts(dragon, "claw")) claws = std::max(claws, table_bounds(p).max.y);
  EXPECT_GT(claws, CueModel::LENGTH);
  EXPECT_LT(claws, CueModel::LENGTH + 0.0025f);
}

TEST_F(CueTest, DragonHasSixtyTwoPartsAndAMirroredHead) {
  CueModel dragon(design({{"model", "dragon_fury"}}), true);
  EXPECT_EQ(dragon.child_count(), 62);
  std::map<std::string, int> count;
  for (const auto& c : dragon.children()) ++count[c->name()];
  EXPECT_EQ(count["spine"], 30);
  EXPECT_EQ(count["leg"], 4);
  EXPECT_EQ(count["claw"], 5);
  EXPECT_EQ(count["horn"], 2);
  EXPECT_EQ(count["eye"], 2);
  // Horns and eyes mirror each other across the plane of the head's forward and outward directions.
  const auto head = parts(dragon, "head")[0];
  const auto horns = parts(dragon, "horn");
  const auto eyes = parts(dragon, "eye");
  const bx::vec3 a = centroid(*horns[0].data), b = centroid(*horns[1].data);
  const bx::vec3 e0 = eyes[0].node->position(), e1 = eyes[1].node->position();
  // The plane's normal is the line between the mirrored points; the head's axis lies in the plane.
  const bx::vec3 n = glm::normalize(e1 - e0);
  EXPECT_NEAR(glm::dot(glm::normalize(b - a), n), 1.0f, 1e-3f);
  const bx::vec3 mid_eyes = (e0 + e1) / 2.0f, mid_horns = (a + b) / 2.0f;
  EXPECT_NEAR(glm::dot(mid_horns - mid_eyes, n), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(centroid(*head.data) - mid_eyes, n), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(e1 - e0), 2 * 0.026f, 1e-4f);
  // The eyes glow ruby.
  EXPECT_NE(eyes[0].material->get("glow_color"), nullptr);
}

TEST_F(CueTest, OrnamentsStandAtTheirAnglesAndStations) {
  // _points at offset 0 and pi/4: royal_gold's first two sets of gold points.
  CueModel royal(design({{"model", "royal_gold"}}), true);
  const auto inlays = parts(royal, "inlay");
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(cuetest::angle_of(inlays[static_cast<std::size_t>(i)]),
                bx::PI / 2 * static_cast<float>(i % 4) + (i < 4 ? 0.0f : bx::PI / 4), 1e-3f);
  }
  // A star copied at angle 0 lies flat on the surface, apex outward, first tip toward the butt.
  const auto stars = parts(royal, "around");
  ASSERT_FALSE(stars.empty());
  const bx::mat4& at0 = stars[0].places[0];
  const float height = 0.0012f * CueModel::S, outer = 0.0062f * CueModel::S;
  const bx::vec3 base = bx::vec3(at0 * bx::vec4(0, 0, 0, 1)) / CueModel::S;
  const bx::vec3 apex = bx::vec3(at0 * bx::vec4(0, height, 0, 1)) / CueModel::S;
  const bx::vec3 tip = bx::vec3(at0 * bx::vec4(0, 0, -outer, 1)) / CueModel::S;
  EXPECT_NEAR(base.x, CueModel::radius_at(1.303f) + 0.0002f, 1e-6f);
  EXPECT_NEAR(base.y, 1.303f, 1e-6f);
  EXPECT_NEAR(base.z, 0.0f, 1e-6f);
  EXPECT_NEAR(apex.x - base.x, 0.0012f, 1e-6f);
  EXPECT_NEAR(tip.y - base.y, 0.0062f, 1e-6f);
  EXPECT_NEAR(tip.x, base.x, 1e-6f);

  // neon_strike: long channels on the even corners, short ones on the odd.
  CueModel neon(design({{"model", "neon_strike"}}));
  const auto channels = parts(neon, "channel");
  ASSERT_EQ(channels.size(), 12u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const bool even = i % 2 == 0;
    const bx::Aabb fore = table_bounds(channels[static_cast<std::size_t>(2 * i)]);
    const bx::Aabb rear = table_bounds(channels[static_cast<std::size_t>(2 * i + 1)]);
    EXPECT_NEAR(fore.min.y, even ? 0.806f : 0.9f, 2e-4f);
    EXPECT_NEAR(fore.max.y, 1.045f, 2e-4f);
    EXPECT_NEAR(rear.min.y, 1.262f, 2e-4f);
    EXPECT_NEAR(rear.max.y, even ? 1.352f : 1.31f, 2e-4f);
  }

  // diamond_pro: four crystal-set rings of twenty stones each, in the rings' middles.
  CueModel diamond(design({{"model", "diamond_pro"}}));
  const auto sets = parts(diamond, "stones");
  ASSERT_EQ(sets.size(), 4u);
  const float stations[] = {0.803f, 1.028f, 1.246f, 1.342f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sets[i].places.size(), 20u);
    EXPECT_NEAR(sets[i].places[0][3].y / CueModel::S, stations[i] + 0.0045f, 1e-6f);
  }
}

TEST_F(CueTest, CountedPartsOfTheSecondSheet) {
  struct Case {
    const char* model;
    const char* part;
    int count;
  };
  const Case cases[] = {{"ivory_lux", "inlay", 42}, {"league_pro", "inlay", 40}, {"quantum", "rod", 6},
                        {"quantum", "floating", 4}, {"fire_opal", "prong", 4},    {"obsidian", "vein", 8},
                        {"aero", "holes", 9},       {"aero", "fin", 3},           {"ash_club", "ring", 0},
                        {"imperial_jade", "pearls", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.part);
    CueModel cue(design({{"model", c.model}}));
    EXPECT_EQ(static_cast<int>(parts(cue, c.part).size()), c.count);
  }
  // ash_club: one ash sleeve from 0.8 to 1.356, its points ending there, no wrap.
  CueModel ash(design({{"model", "ash_club"}}));
  const auto sleeves = parts(ash, "sleeve");
  ASSERT_EQ(sleeves.size(), 1u);
  EXPECT_NEAR(table_bounds(sleeves[0]).min.y, 0.8f, 1e-5f);
  EXPECT_NEAR(table_bounds(sleeves[0]).max.y, 1.356f, 1e-5f);
  for (const Part& p : parts(ash, "inlay")) {
    if (table_bounds(p).max.y > 1.3f) {
      EXPECT_NEAR(table_bounds(p).max.y, 1.356f, 1e-5f);
    }
  }
}

TEST_F(CueTest, QuantumForearmIsAnOpenCageWithFloatingRings) {
  CueModel q(design({{"model", "quantum"}}), true);
  // Between 0.828 and 1.026 only the core and the rods stand: nothing else reaches there.
  for (const Part& p : parts(q)) {
    const std::string& name = p.node->name();
    if (name == "core" || name == "rod") continue;
    for (const bx::mat4& xf : p.places)
      for (const bx::vec3& v : p.data->positions) {
        const float y = (xf * bx::vec4(v, 1)).y / CueModel::S;
        ASSERT_TRUE(y <= 0.8281f || y >= 1.0259f) << name << " at " << y;
      }
  }
  for (const Part& rod : parts(q, "rod"))
    for (const bx::vec3& v : rod.data->positions) {
      const float y = v.y / CueModel::S;
      ASSERT_NEAR(radius_of(v), CueModel::radius_at(y), 0.0017f + 2e-4f);
    }
  // The floating rings stand clear of the butt sleeve.
  for (const Part& ring : parts(q, "floating"))
    for (const bx::vec3& v : ring.data->positions)
      ASSERT_GT(radius_of(v), CueModel::radius_at(v.y / CueModel::S) + 0.0008f);
}

TEST_F(CueTest, MonolithGripAeroHolesAndEightBallDiscs) {
  // monolith's grip: 30 grooves, 0.965 of the standard radius at each groove's bottom.
  CueModel mono(design({{"model", "monolith"}}), true);
  const Part grip = parts(mono, "grip")[0];
  std::set<long> bottoms;
  for (const bx::vec3& v : grip.data->positions) {
    const float y = v.y / CueModel::S;
    if (std::abs(radius_of(v) - 0.965f * CueModel::radius_at(y)) < 2e-6f) {
      float a = std::atan2(v.z, v.x);
      if (a < -1e-3f) a += bx::TAU;
      bottoms.insert(std::lround(a / (bx::TAU / 30)) % 30);
    }
  }
  EXPECT_EQ(bottoms.size(), 30u);

  // aero's perforation rows at 1.07, 1.15 and 1.23 are red; the other six the wrap's dark lacquer.
  CueModel aero(design({{"model", "aero"}}));
  const auto rows = parts(aero, "holes");
  ASSERT_EQ(rows.size(), 9u);
  const bx::Material* red = rows[0].material;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(rows[k].places[0][3].y / CueModel::S, 1.07f + 0.02f * static_cast<float>(k), 1e-5f);
    EXPECT_EQ(rows[k].material == red, k % 4 == 0);
    EXPECT_EQ(rows[k].places.size(), 8u);
  }
  EXPECT_EQ(cuetest::color_a(rows[1].material), std::string(CueModel::of("aero").wrap));

  // corner_eight's eight-ball discs are longer along the cue than across it.
  CueModel eight(design({{"model", "corner_eight"}}));
  const auto discs = parts(eight, "inlay");
  ASSERT_EQ(discs.size(), 21u);
  const bx::Aabb big = table_bounds(discs[0]);  // the team disc at angle 0
  EXPECT_NEAR(big.max.y - big.min.y, 0.058f, 1e-5f);
  EXPECT_LT(big.max.z - big.min.z, big.max.y - big.min.y);
  EXPECT_GT(big.max.z - big.min.z, 0.02f);
}

TEST_F(CueTest, GrandFinalStarsFollowTheSpiralBetweenTwoBands) {
  CueModel gf(design({{"model", "grand_final"}}));
  const auto stars = parts(gf, "stars");
  ASSERT_EQ(stars.size(), 5u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const bx::mat4& m = stars[static_cast<std::size_t>(k)].places[0];
    const float y = m[3].y / CueModel::S;
    EXPECT_NEAR(y, 0.845f + 0.05f * static_cast<float>(k), 1e-5f);
    // The band's centre line at that station, and the star pi/3 past it.
    const float band = 2.3f * (y - 0.812f) / (1.034f - 0.812f);
    const float a = std::atan2(m[3].z, m[3].x);
    const float gap = std::fmod(a - band + 4 * bx::TAU, bx::TAU / 3);
    EXPECT_NEAR(gap, bx::PI / 3, 1e-3f);
  }
}
