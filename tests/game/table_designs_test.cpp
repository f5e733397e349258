/*
 * Checks the catalogue of table designs at two levels: the plain records, looked up by id, and the
 * material sets, rims and liners made from them. Record tests use plain TEST, while tests that
 * build materials run under the GL fixture. Materials are mostly compared as pointers, so equality
 * there means one shared object, not two that look alike.
 */
#include "game/table_designs.h"

#include <gtest/gtest.h>

#include "gl_fixture.h"

using brelvano::MaterialPtr;
using brelvano::MaterialSet;
using brelvano::TableDesigns;
using bx::Color;
using bx::vec2;

namespace {
class TableDesignsTest : public gametest::GlTest {};

// Flattens a set in a fixed order and keeps null slots, so two results compare slot by slot and a
// differing number of trims or skirts shows up too. A material slot added to the set must be added
// here, or the sharing tests will not see it.
std::vector<MaterialPtr> every(const MaterialSet& s) {
  std::vector<MaterialPtr> out = {s.frame, s.cabinet, s.legs, s.leg_light, s.sights, s.plates, s.emblem, s.rivets, s.tufts};
  for (const auto& t : s.trims) out.push_back(t.material);
  for (const auto& k : s.skirts) out.push_back(k.material);
  return out;
}
// The input must exist and hold a colour: get returns null for a missing name, and std::get throws
// on another type.
Color input_color(const MaterialPtr& m, const char* name) { return std::get<Color>(*m->get(name)); }
}  // namespace

TEST(TableDesignRecords, UnknownIdsGiveTheHouseDesign) {
  const auto& house = TableDesigns::ALL().at("classic_club");
  // Addresses are compared, so the lookup has to return the stored record itself; an equal copy
  // would fail.
  for (const auto* r : {&TableDesigns::of("no_such_table"), &TableDesigns::of(""), &TableDesigns::of(nlohmann::json()),
                        &TableDesigns::of(nlohmann::json(42)), &TableDesigns::of(static_cast<const char*>(nullptr))})
    EXPECT_EQ(r, &house);
  EXPECT_EQ(house.room, "royal_club");
  EXPECT_EQ(house.accent, Color::rgb8(0xd8aa5c));
  EXPECT_EQ(house.cloth, Color::rgb8(0x0a5238));
  // JSON holding a string is looked up by its text, unlike the null and the number above.
  EXPECT_EQ(&TableDesigns::of(nlohmann::json("magma")), &TableDesigns::ALL().at("magma"));
  EXPECT_EQ(TableDesigns::ALL().size(), 29u);
}

TEST(TableDesignRecords, EveryRecordNamesItsSectionsAndOrnamentsConsistently) {
  for (const auto& [id, r] : TableDesigns::ALL()) {
    SCOPED_TRACE(id);
    // Asserted first because at() below throws on a missing name.
    ASSERT_TRUE(TableDesigns::FRAMES().count(r.frame));
    ASSERT_TRUE(TableDesigns::CABINETS().count(r.cabinet));
    const auto& frame = TableDesigns::FRAMES().at(r.frame);
    const auto& cab = TableDesigns::CABINETS().at(r.cabinet);
    // Frames start behind the cushions and round onto the rail top; cabinets end under the table.
    EXPECT_EQ(frame[0], vec2(0.047f, 0.0f));
    EXPECT_EQ(frame[2], vec2(0.051f, 0.052f));
    // The frame's last point and the cabinet's first share this height, so the two sections meet
    // without a step in y.
    EXPECT_FLOAT_EQ(frame.back().y, -0.085f);
    EXPECT_FLOAT_EQ(cab.front().y, -0.085f);
    EXPECT_EQ(cab.back(), vec2(-0.3f, -0.275f));
    EXPECT_GE(r.steps, 1);
    EXPECT_TRUE(r.sides.empty() || r.sides.size() == 4);
    // Prism legs read one side colour per corner, so for them the empty list allowed above is not
    // enough.
    if (r.legs == brelvano::LegStyle::PRISM) {
      EXPECT_EQ(r.sides.size(), 4u);
    }
  }
  EXPECT_EQ(TableDesigns::of("tournament_pro").brand, "BRELVANO");
  EXPECT_EQ(TableDesigns::of("world_tour").brand, "WORLD TOUR");
  EXPECT_EQ(TableDesigns::of("street_court").brand, "STREET 8");
  EXPECT_EQ(TableDesigns::of("prisma").sides[2], Color::rgb8(0x3df0a0));
}

TEST_F(TableDesignsTest, EverySetHasTheSlotsItsRecordNeeds) {
  for (const auto& [id, r] : TableDesigns::ALL()) {
    SCOPED_TRACE(id);
    const MaterialSet s = TableDesigns::materials(id);
    EXPECT_TRUE(s.frame && s.cabinet && s.legs && s.sights);
    EXPECT_EQ(s.frame->key().find("CUT") != std::string::npos, true) << s.frame->key();
    // Comparing the two flags checks both directions: the slot is filled when the record asks for
    // it and null when it does not.
    EXPECT_EQ(bool(s.plates), r.plates);
    if (s.plates) {
      EXPECT_NE(s.plates->key().find("CUT"), std::string::npos);
    }
    // The emblem is a free string; any value but these four must leave the slot null.
    const bool shaped_emblem = r.emblem == "crown" || r.emblem == "rosette" || r.emblem == "sunburst" || r.emblem == "torii";
    EXPECT_EQ(bool(s.emblem), shaped_emblem);
    EXPECT_EQ(bool(s.rivets), r.rivets);
    EXPECT_EQ(bool(s.tufts), r.tufts);
    if (r.tufts) {
      EXPECT_TRUE(s.leg_light);
    }
    for (const auto& t : s.trims) EXPECT_NE(t.material->key().find("CUT"), std::string::npos) << t.d;
  }
}

TEST_F(TableDesignsTest, TheHouseSetServesUnknownIds) {
  const MaterialSet house = TableDesigns::materials("classic_club");
  const MaterialSet unknown = TableDesigns::materials("no_such_table");
  EXPECT_EQ(every(house), every(unknown));
  EXPECT_EQ(input_color(house.frame, "color_a"), Color::rgb8(0x341a0c));
  EXPECT_EQ(input_color(house.frame, "color_b"), Color::rgb8(0x84502a));
  ASSERT_EQ(house.trims.size(), 1u);
  ASSERT_EQ(house.skirts.size(), 1u);
  // Trims must carry CUT in their key, as checked for each design above, so the trim takes the
  // true variant of brass while the skirt takes the other.
  EXPECT_EQ(house.trims[0].material, brelvano::Finish::brass(true));
  EXPECT_EQ(house.skirts[0].material, brelvano::Finish::brass(false));
  EXPECT_FLOAT_EQ(house.skirts[0].h, -0.108f);
}

TEST_F(TableDesignsTest, TwoTablesOfOneDesignShareEveryMaterial) {
  // Plain sights included: the catalogue shares them too.
  for (const auto& [id, r] : TableDesigns::ALL()) {
    SCOPED_TRACE(id);
    // Both sets stay alive together, so equal pointers cannot come from an address reused after a
    // release.
    const MaterialSet a = TableDesigns::materials(id);
    const MaterialSet b = TableDesigns::materials(id);
    EXPECT_EQ(every(a), every(b));
  }
  // Equal recipes within one set are one material.
  const MaterialSet opal = TableDesigns::materials("black_opal");
  // Sharing goes by recipe, not by slot: changing an input on the emblem in place would also
  // change the leg light and the skirts.
  EXPECT_EQ(opal.emblem, opal.leg_light);
  for (const auto& s : opal.skirts) EXPECT_EQ(s.material, opal.emblem);
  const MaterialSet oak = TableDesigns::materials("heritage_oak");
  EXPECT_EQ(oak.trims[0].material, oak.trims[1].material);
  EXPECT_EQ(oak.skirts[0].material, oak.skirts[1].material);
}

TEST_F(TableDesignsTest, RimsAndLiners) {
  MaterialPtr neon = TableDesigns::rim("neon");
  EXPECT_EQ(neon->key(), "finish KIND 0");
  EXPECT_EQ(input_color(neon, "color_a"), Color::rgb8(0x0c1424));
  // A null result means the input is absent, not zero.
  EXPECT_EQ(neon->get("glow_energy"), nullptr);
  EXPECT_EQ(TableDesigns::rim("gold"), brelvano::Finish::gold());
  EXPECT_EQ(TableDesigns::rim("whatever"), brelvano::Finish::brass());
  EXPECT_EQ(TableDesigns::rim("leather")->key(), "finish KIND 4 RELIEF");
  for (const char* warm : {"gold", "brass", "leather"})
    EXPECT_EQ(input_color(TableDesigns::liner(warm), "leather"), Color::rgb8(0x6b3d22)) << warm;
  // The fallbacks differ: an unknown name gets a brass rim but the cool grey liner, not the warm
  // one that "brass" gets.
  for (const char* cool : {"chrome", "steel", "neon", "black", "unknown"}) {
    MaterialPtr l = TableDesigns::liner(cool);
    EXPECT_EQ(input_color(l, "leather"), Color::rgb8(0x34373e)) << cool;
    EXPECT_EQ(input_color(l, "cord"), Color::rgb8(0x9aa3b2)) << cool;
  }
  // Liners are never shared and never switched.
  EXPECT_NE(TableDesigns::liner("gold"), TableDesigns::liner("gold"));
  MaterialPtr liner = TableDesigns::liner("gold");
  // Read before the level changes; read afterwards, it would only be compared with itself.
  const auto program = liner->shader();
  brelvano::Finish::set_level(0);
  EXPECT_EQ(liner->shader(), program);
}
