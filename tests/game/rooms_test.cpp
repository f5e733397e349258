/*
 * Builds the rooms of the catalogue and checks the scene tree each one yields: the split between
 * the far part and the near props, the joining and instancing of pieces, the sharing of materials,
 * and details of particular rooms. Nothing is drawn; the tests walk the children and read
 * transforms, bounds and material keys through the room fixture's helpers. Child 0 of a room is
 * its far part and child 1 its floor, and several checks reach them by index. The catalogue tests
 * need no window, while the others build real materials and run on the GL fixture.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "platform/os/device.h"
#include "platform/render/light.h"
#include "platform/render/text_label.h"
#include "rooms_fixture.h"
#include "support/scene_dump.h"

using brelvano::Room;
using brelvano::RoomEntry;
using roomtest::RoomTest;

namespace {

// Written out here instead of read from `Room::ALL`, so a renamed, moved or added room fails the
// catalogue test until this list follows.
const char* const KEYS[] = {"royal_club", "neon_arena",    "underground",  "luxury_lounge", "championship_hall",
                            "old_library", "sports_bar",   "factory_loft", "modern_gallery", "pro_studio",
                            "led_club",    "rooftop",      "vip_suite",    "space_station", "film_set"};

bx::Color hex(std::uint32_t v) { return bx::Color::rgb8(v); }

// Looks only at direct children of the far part and returns the first light there. Null means the
// sign is unlit, which the browser test expects.
const bx::OmniLight* sign_light(const Room& room) {
  for (const auto& c : room.far->children())
    if (auto* l = dynamic_cast<const bx::OmniLight*>(c.get())) return l;
  return nullptr;
}

// The instanced set under `parent` with exactly `n` instances (the first one found).
const bx::MultiMeshNode* set_of(const bx::Node& parent, int n) {
  // The count is all that identifies a set, so changing how many instances a prop has makes this
  // return null and the calling test fail.
  for (auto* m : roomtest::sets(parent))
    if (m->instance_count() == n) return m;
  return nullptr;
}

// Looks at direct children only. It reads the WASH define from the program key, so it works on the
// ordinary renderer alone: shared keys do not name the wash.
bool has_wash(const bx::Node& parent) {
  for (const auto& c : parent.children())
    if (auto* m = dynamic_cast<const bx::MeshNode*>(c.get()))
      if (m->material() && m->material()->key().find("WASH") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(RoomCatalogue, KeysInOrderAndUnknownKeysFallBackToTheHouse) {
  // Must stop the test on a mismatch, since the loop indexes both lists by the same counter.
  ASSERT_EQ(Room::ALL.size(), std::size(KEYS));
  for (std::size_t i = 0; i < std::size(KEYS); ++i) {
    EXPECT_EQ(Room::ALL[i].key, KEYS[i]);
    EXPECT_TRUE(Room::known(KEYS[i]));
    EXPECT_EQ(Room::of(KEYS[i]).key, KEYS[i]);
  }
  // Near misses on purpose: an index, a change of case and a trailing space. Lookup is exact, and
  // `of` answers with the house instead of failing.
  for (const char* odd : {"", "7", "Royal_Club", "royal_club ", "nowhere"}) {
    EXPECT_FALSE(Room::known(odd)) << odd;
    EXPECT_EQ(Room::of(odd).key, "royal_club") << odd;
  }
  // Compares the characters; a plain EXPECT_EQ on C strings would compare addresses.
  EXPECT_STREQ(Room::HOUSE, "royal_club");
  // Spot checks of records that differ in a way that matters to readers.
  EXPECT_EQ(Room::of("old_library").name, "Biblioteca Antigua");
  EXPECT_EQ(Room::of("space_station").name, "Estación Espacial");
  EXPECT_EQ(Room::of("film_set").name, "Plató de Cine");
  EXPECT_EQ(Room::of("championship_hall").sign, hex(0xf2f6ff));
  const RoomEntry& neon = Room::of("neon_arena");
  EXPECT_EQ(neon.back, hex(0x040816));
  EXPECT_FLOAT_EQ(neon.ambient, 2.4f);
  EXPECT_EQ(neon.fill, hex(0x3f7dff));
  EXPECT_FLOAT_EQ(neon.fill_energy, 1.3f);
  EXPECT_EQ(neon.lamp, hex(0xbfe2ff));
}

TEST(RoomCatalogue, FracIsTheFractionalPartBelowOne) {
  EXPECT_DOUBLE_EQ(Room::frac(2.25), 0.25);
  // Measured up from the next whole number below: -0.25 - (-1) = 0.75. A truncating remainder such
  // as fmod would give -0.25.
  EXPECT_DOUBLE_EQ(Room::frac(-0.25), 0.75);
  EXPECT_DOUBLE_EQ(Room::frac(3.0), 0.0);
}

TEST_F(RoomTest, EveryRoomBuildsWithItsFarPartFirstAndShadowless) {
  for (const char* key : KEYS) {
    SCOPED_TRACE(key);
    Room room(key);
    EXPECT_EQ(room.id, key);
    // More than one child is needed, as the far part is read at index 0 and the near part starts
    // at 1.
    ASSERT_GT(room.child_count(), 1);
    EXPECT_EQ(room.child(0), room.far);
    roomtest::each(*room.far, [](const bx::Node& c) {
      if (auto* m = dynamic_cast<const bx::MeshNode*>(&c)) {
        EXPECT_FALSE(m->cast_shadow());
      }
      if (auto* m = dynamic_cast<const bx::MultiMeshNode*>(&c)) {
        EXPECT_FALSE(m->cast_shadow());
      }
      if (auto* t = dynamic_cast<const bx::TextLabel*>(&c)) {
        EXPECT_FALSE(t->cast_shadow());
      }
    });
    // Instanced sets never cast shadows, near or far.
    roomtest::each(room, [](const bx::Node& n) {
      if (auto* m = dynamic_cast<const bx::MultiMeshNode*>(&n)) {
        EXPECT_FALSE(m->cast_shadow());
      }
    });
    // The near part: only what stands on the floor beside the table, nothing hung from the
    // ceiling line nor standing against the back wall.
    // Child 1 is the floor, which reaches under the walls by design.
    for (int i = 2; i < room.child_count(); ++i) {
      auto* n3 = dynamic_cast<const bx::Node3D*>(room.child(i));
      ASSERT_TRUE(n3);
      // `each` leaves out its root, so the piece itself is put in by hand.
      std::vector<const bx::Node3D*> parts{n3};
      // A node that is not a Node3D goes in as null; the casts below turn null into null, so it is
      // skipped there.
      roomtest::each(*n3, [&](const bx::Node& n) { parts.push_back(dynamic_cast<const bx::Node3D*>(&n)); });
      for (const bx::Node3D* p : parts) {
        // Groups and lights have no mesh to measure. `world_bounds` would return its inverted
        // starting box for them, which passes the three limits below without saying anything.
        if (!dynamic_cast<const bx::MeshNode*>(p) && !dynamic_cast<const bx::MultiMeshNode*>(p)) continue;
        const bx::Aabb b = roomtest::world_bounds(*p);
        EXPECT_LT(b.max.y, Room::TOP - 0.5f);
        EXPECT_GT(b.min.z, -23.0f);
        EXPECT_GE(b.min.y, Room::FLOOR - 0.5f);
      }
    }
    // The walls (the one washed surface) are far, and only the open rooms lack them.
    const bool open = std::string(key) == "rooftop" || std::string(key) == "space_station";
    // Checked both ways: a closed room must have a washed wall and an open one must not.
    EXPECT_EQ(has_wash(*room.far), !open);
    for (int i = 1; i < room.child_count(); ++i) EXPECT_FALSE(has_wash(*room.child(i)));
  }
}

TEST_F(RoomTest, EmptyOrUnknownKeyBuildsTheHouseRoom) {
  Room house;
  // Comparing whole dumps shows that a fallback yields the house's scene and not merely its id.
  const std::string want = test::scene_dump(house);
  for (const char* key : {"", "nowhere", "7"}) {
    Room room(key);
    EXPECT_EQ(room.id, "royal_club") << key;
    EXPECT_EQ(test::scene_dump(room), want) << key;
  }
}

TEST_F(RoomTest, TwoBuildsOfOneKeyAreIdentical) {
  for (const char* key : KEYS) {
    // Both rooms are alive together, so a scatter drawn from a running random sequence, or
    // anything else the first build leaves behind, would show in the second.
    Room a(key), b(key);
    EXPECT_EQ(test::scene_dump(a), test::scene_dump(b)) << key;
  }
}

TEST_F(RoomTest, PiecesSideBySideInOneMaterialDrawAsOneMesh) {
  for (const char* key : KEYS) {
    SCOPED_TRACE(key);
    Room room(key);
    std::vector<const bx::MeshNode*> pieces;
    roomtest::each(room, [&](const bx::Node& n) {
      auto* m = dynamic_cast<const bx::MeshNode*>(&n);
      // Transparent pieces and those with levels of detail are exempt from joining.
      if (m && m->material() && !m->material()->transparent() && m->lods().empty()) pieces.push_back(m);
    });
    // Any two left apart either differ in parent, material or shadow, or lie too far apart.
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        const bx::MeshNode& a = *pieces[i];
        const bx::MeshNode& b = *pieces[j];
        // Only a pair that agrees in all three could have been joined. Materials are compared by
        // pointer, which relies on equal recipes giving one object.
        if (a.parent() != b.parent() || a.material() != b.material() || a.cast_shadow() != b.cast_shadow()) continue;
        const bx::Aabb ba = roomtest::world_bounds(a), bb = roomtest::world_bounds(b);
        // The size of the box around both pieces, not the gap between them: pieces at x 0..2 and
        // 5..6 span 6. The largest axis decides whether they may stay apart.
        const bx::vec3 span = glm::max(ba.max, bb.max) - glm::min(ba.min, bb.min);
        const bool far_apart = std::max({span.x, span.y, span.z}) > Room::JOIN_SPAN;
        // Child 1, the floor, stays a mesh of its own whatever lies near it.
        EXPECT_TRUE(far_apart || &a == room.child(1) || &b == room.child(1))
            << a.material()->key() << " pieces " << i << " and " << j << " left apart";
      }
  }
  // An armchair is one mesh of leather and one of legs.
  Room club("royal_club");
  int chairs = 0;
  for (const auto& c : club.children()) {
    if (c->name() != "armchair") continue;
    ++chairs;
    // Joining works within one parent, so each chair keeps its own two meshes.
    EXPECT_EQ(c->child_count(), 2);
  }
  EXPECT_EQ(chairs, 2);
}

TEST_F(RoomTest, EqualRecipesShareOneMaterial) {
  for (const char* key : KEYS) {
    SCOPED_TRACE(key);
    Room room(key);
    // Finish materials with the same program and inputs must be one object.
    std::vector<const bx::Material*> seen;
    std::size_t finish_parts = 0;
    roomtest::each(room, [&](const bx::Node& n) {
      const bx::Material* m = nullptr;
      if (auto* mn = dynamic_cast<const bx::MeshNode*>(&n)) m = mn->material();
      if (auto* mm = dynamic_cast<const bx::MultiMeshNode*>(&n)) m = mm->material();
      // `rfind` from position 0 is a prefix test; cloth, labels and the sky do not count as
      // finishes.
      if (!m || m->key().rfind("finish", 0) != 0) return;
      ++finish_parts;
      for (const bx::Material* o : seen)
        if (o != m && o->key() == m->key() && o->inputs() == m->inputs()) ADD_FAILURE() << "two materials of " << m->key();
      // Added after the comparison and only once, so `seen` holds distinct objects and its size
      // can be set against the number of parts.
      if (std::find(seen.begin(), seen.end(), m) == seen.end()) seen.push_back(m);
    });
    // Fewer materials than parts means at least two parts of the room share one.
    EXPECT_LT(seen.size(), finish_parts);
  }
  // Across rooms too, while both live: the brass of one room is the brass of another.
  Room a("royal_club"), b("old_library");
  EXPECT_EQ(brelvano::Finish::brass().get(), brelvano::Finish::brass().get());
}

TEST_F(RoomTest, SignHasTwoWordsAndOneLightInTheRoomsColour) {
  // The word's colour and the light's are separate because they can differ: in championship_hall
  // the word is gold while the light keeps the white of the room's record.
  struct Case {
    const char* key;
    std::uint32_t word, light;
    float energy;
  } cases[] = {
      {"royal_club", 0xf5a81c, 0xf5a81c, 6.0f},
      {"championship_hall", 0xf0a81c, 0xf2f6ff, 6.0f},  // a white sign reads in gold
      {"luxury_lounge", 0xf0c25a, 0xf0c25a, 4.0f},
      {"space_station", 0x4dd8ff, 0x4dd8ff, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Room room(c.key);
    ASSERT_EQ(room.sign_parts.size(), 2u);
    EXPECT_EQ(room.sign_parts[0]->text(), "BREL");
    EXPECT_EQ(room.sign_parts[1]->text(), "VANO");
    // The first word has the same near-white in each of these rooms; the room's colour goes to the
    // second.
    EXPECT_EQ(room.sign_parts[0]->color(), hex(0xf4f8ff));
    EXPECT_EQ(room.sign_parts[1]->color(), hex(c.word));
    EXPECT_EQ(room.sign_parts[1]->outline_color(), hex(c.word).with_alpha(0.22f));
    for (auto* l : room.sign_parts) {
      // As children of the far part, the words are hidden together with it.
      EXPECT_EQ(l->parent(), room.far);
      EXPECT_EQ(l->font_size(), 256);
      EXPECT_FLOAT_EQ(l->pixel_size(), 0.0235f);
      EXPECT_EQ(l->outline_size(), 16);
    }
    EXPECT_FLOAT_EQ(room.sign_parts[0]->position().x, -5.2f);
    EXPECT_FLOAT_EQ(room.sign_parts[1]->position().x, 5.0f);
    const bx::OmniLight* light = sign_light(room);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->color(), hex(c.light));
    EXPECT_FLOAT_EQ(light->energy(), c.energy);
    EXPECT_FLOAT_EQ(light->range(), 20.0f);
    EXPECT_EQ(light->position(), bx::vec3(0, 9.0f, -22.5f));
  }
}

TEST_F(RoomTest, InABrowserTheSignHasNoLightAndNothingElseChanges) {
  Room desktop("neon_arena");
  std::vector<std::string> want = test::scene_lines(desktop);
  bx::os::DeviceFlags web;
  web.web = true;
  // The flags are process-wide, so they are reset straight after the build, before any check;
  // otherwise later rooms would be built as if in a browser.
  bx::os::override_flags(web);
  Room browser("neon_arena");
  bx::os::reset_flags();
  EXPECT_EQ(sign_light(browser), nullptr);
  EXPECT_EQ(browser.sign_parts.size(), 2u);
  // Takes out each line naming an OmniLight, not just the sign's. The comparison therefore expects
  // the browser scene to have no such light at all, and everything else in the same order.
  std::erase_if(want, [](const std::string& l) { return l.find("OmniLight") != std::string::npos; });
  EXPECT_EQ(test::scene_lines(browser), want);
}

// Counts of the repeated props, by the sizes of each room's instanced sets in its far part.
TEST_F(RoomTest, RepeatedPropsAreInstancedInTheirCounts) {
  // Multisets, so the order in which a room adds its sets does not matter but a missing, extra or
  // resized one does. Only sets directly under the far part are counted.
  const std::map<std::string, std::multiset<int>> want = {
      {"royal_club", {13}},
      {"underground", {18}},
      // fins, two back bars of 48 bottles, 72 chandelier drops
      {"luxury_lounge", {6, 48, 48, 72}},
      {"championship_hall", {146}},
      {"sports_bar", {32, 32, 68}},
      {"pro_studio", {84}},
      // equaliser bars: pink, violet and cyan sets of the two sides
      {"led_club", {12, 10, 10}},
      {"vip_suite", {48}},
      {"film_set", {74}},
  };
  for (const auto& [key, sizes] : want) {
    Room room(key);
    std::vector<int> got = roomtest::set_sizes(*room.far);
    EXPECT_EQ(std::multiset<int>(got.begin(), got.end()), sizes) << key;
  }
}

TEST_F(RoomTest, OpenRoomsHaveASkyStarsAndACity) {
  {
    Room room("rooftop");
    // stars, city towers and windows of two rows, string-light bulbs
    EXPECT_TRUE(set_of(*room.far, 90));
    // Towers and windows each fill two sets, one per row, and the two rows differ in number; the
    // bulbs are found by their 48.
    EXPECT_TRUE(set_of(*room.far, 26));
    EXPECT_TRUE(set_of(*room.far, 22));
    EXPECT_TRUE(set_of(*room.far, 48));
    // The bush leaves stand near.
    EXPECT_EQ(roomtest::set_sizes(room), (std::vector<int>{24, 24}));
    // The sky is reached as the far part's first child, so whatever is added to an open room's far
    // part has to come after it.
    const bx::Aabb sky = roomtest::world_bounds(*dynamic_cast<const bx::Node3D*>(room.far->child(0)));
    EXPECT_FLOAT_EQ(sky.min.z, -44.0f);
    EXPECT_FLOAT_EQ(sky.min.y, -14.0f);
    EXPECT_FLOAT_EQ(sky.max.y, 34.0f);
  }
  {
    Room room("space_station");
    EXPECT_TRUE(set_of(*room.far, 160));
    // Vectors here, so the two near sets are compared in the order they were added.
    EXPECT_EQ(roomtest::set_sizes(room), (std::vector<int>{30, 30}));
    const bx::Aabb sky = roomtest::world_bounds(*dynamic_cast<const bx::Node3D*>(room.far->child(0)));
    EXPECT_FLOAT_EQ(sky.min.z, -60.0f);
  }
}

TEST_F(RoomTest, ChampionshipStandsLeaveTwentyFourSeatsEmpty) {
  Room room("championship_hall");
  const bx::MultiMeshNode* crowd = set_of(*room.far, 146);
  ASSERT_TRUE(crowd);
  // Five rows of 34 seats; each spectator sits on one of the rows' heights.
  std::map<int, int> per_row;
  for (int i = 0; i < crowd->instance_count(); ++i) {
    // Column 3 of the matrix is the translation, so this is the spectator's height within the set.
    const float y = crowd->instance_transform(i)[3].y;
    // Rows start 2 above the floor and rise by 1.55. A height of floor + 5.1 gives 3.1 / 1.55 = 2,
    // the third row; rounding absorbs float error.
    per_row[static_cast<int>(std::lround((y - (Room::FLOOR + 2.0f)) / 1.55f))]++;
  }
  int seated = 0;
  for (auto [row, n] : per_row) {
    EXPECT_LE(n, 34);
    seated += n;
  }
  // A spectator off the rows' heights by more than half a step at either end would open a sixth
  // row here.
  EXPECT_EQ(per_row.size(), 5u);
  // 5 * 34 = 170 seats, less the 146 seated, leaves 24.
  EXPECT_EQ(5 * 34 - seated, 24);
}

TEST_F(RoomTest, LuxuryLoungeFinsStandWhereTheGapsAllow) {
  Room room("luxury_lounge");
  const bx::MultiMeshNode* fins = set_of(*room.far, 6);
  ASSERT_TRUE(fins);
  // Multiples of 2.45 from the centre: 6, 12 and 13 steps on each side. Instances are compared by
  // index, so they must run from left to right.
  const float want[] = {-31.85f, -29.4f, -14.7f, 14.7f, 29.4f, 31.85f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(fins->instance_transform(i)[3].x, want[i], 1e-4f);
}

TEST_F(RoomTest, LedClubBarsCycleColoursFromTheInnermostOut) {
  Room room("led_club");
  // One set per colour; each side's innermost bar is pink, then violet, then cyan.
  std::vector<const bx::MultiMeshNode*> bars;
  for (auto* m : roomtest::sets(*room.far)) bars.push_back(m);
  ASSERT_EQ(bars.size(), 3u);
  std::map<float, int> colour_at;  // |x| of each bar on the right side -> set index
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < bars[k]->instance_count(); ++i) {
      const float x = bars[k]->instance_transform(i)[3].x;
      if (x > 0) colour_at[x] = k;
      // Equal content hashes mean the sets share one bar shape, and scale and colour come from the
      // transform and the material.
      EXPECT_EQ(bars[k]->mesh()->content_hash(), bars[0]->mesh()->content_hash());
    }
  // The three sets hold 12 + 10 + 10 = 32 bars, 16 a side. Two bars at the same x would share a
  // map entry and lower the count.
  ASSERT_EQ(colour_at.size(), 16u);
  int i = 0;
  // The map iterates by rising x, so this walks outwards from the centre and expects sets 0, 1, 2,
  // 0 and so on. The sets must therefore be added in colour order.
  for (auto [x, k] : colour_at) EXPECT_EQ(k, i++ % 3) << x;
  EXPECT_NE(bars[0]->material(), bars[1]->material());
}

TEST_F(RoomTest, VipDropsAlternateInLength) {
  Room room("vip_suite");
  const bx::MultiMeshNode* drops = set_of(*room.far, 48);
  ASSERT_TRUE(drops);
  int long_ones = 0;
  for (int i = 0; i < 48; ++i) {
    // The length of column 1 is the scale along y, and stays right if the drop is also turned.
    const float sy = glm::length(bx::vec3(drops->instance_transform(i)[1]));
    EXPECT_FLOAT_EQ(sy, i % 2 ? 1.5f : 1.0f) << i;
    long_ones += sy > 1.2f;
  }
  EXPECT_EQ(long_ones, 24);
  // No pendant lamps: nothing hangs at the lamps' height over the table.
  roomtest::each(room, [](const bx::Node& n) {
    if (auto* m = dynamic_cast<const bx::MeshNode*>(&n)) {
      EXPECT_NE(m->position(), bx::vec3(-6.4f, 11.25f, 0));
    }
  });
}

TEST_F(RoomTest, LibraryBooksStayClearOfTheMiddlePosts) {
  Room room("old_library");
  const std::vector<const bx::MultiMeshNode*> all = roomtest::sets(*room.far);
  // The books of both cases share one set.
  ASSERT_EQ(all.size(), 1u);
  const bx::MultiMeshNode* books = all[0];
  EXPECT_GT(books->instance_count(), 300);
  for (int i = 0; i < books->instance_count(); ++i) {
    const float x = books->instance_transform(i)[3].x;
    // The two bookcases are centred on x = 23.2 and -23.2; this is the book's offset within its
    // own case.
    const float local = x - (x > 0 ? 23.2f : -23.2f);
    // The outer `abs` measures the distance to the post at 3.1 and the inner one folds the post at
    // -3.1 onto it. A book at x = 27.0 has local 3.8 and clears the post by 0.7.
    EXPECT_GT(std::abs(std::abs(local) - 3.1f), 0.55f) << x;
    EXPECT_LE(std::abs(local), 8.7f + 1e-4f);
  }
}

TEST_F(RoomTest, ScreensReadTheirTitlesAndScores) {
  // Returns copies of the texts in child order, so they outlive the temporary rooms passed in
  // below. The sign's two words come last, after the screens.
  auto texts = [](const Room& room) {
    std::vector<std::string> out;
    for (const auto& c : room.far->children())
      if (auto* t = dynamic_cast<const bx::TextLabel*>(c.get())) out.push_back(t->text());
    return out;
  };
  EXPECT_EQ(texts(Room("pro_studio")), (std::vector<std::string>{"CAMPEONATO", "5 - 4", "TURNO", "00:28", "BREL", "VANO"}));
  EXPECT_EQ(texts(Room("sports_bar")),
            (std::vector<std::string>{"FINAL EN VIVO", "7 - 6", "RONDA 12", "21 - 18", "MESA 8", "3 - 3",
                                      "GRAN PREMIO", "VUELTA 8", "BREL", "VANO"}));
}

TEST_F(RoomTest, SharedScenerySitsOnTheRoomsFrame) {
  Room room("vip_suite");
  const bx::MeshNode* walls = nullptr;
  for (const auto& c : room.far->children())
    if (auto* m = dynamic_cast<const bx::MeshNode*>(c.get()); m && m->material()->key().find("WASH") != std::string::npos)
      walls = m;
  ASSERT_TRUE(walls);
  const bx::Aabb w = roomtest::world_bounds(*walls);
  EXPECT_EQ(w.min, bx::vec3(-34, Room::FLOOR, Room::WALL_Z));
  EXPECT_EQ(w.max, bx::vec3(34, Room::TOP, 30));
  // `get` gives null for an absent input, and `get_if` passes null through, so the assertion
  // covers both a missing wash and one of another type.
  const auto* washes = std::get_if<std::vector<bx::vec4>>(walls->material()->get("wash"));
  ASSERT_TRUE(washes);
  EXPECT_EQ(washes->size(), 3u);
  EXPECT_EQ((*washes)[2], bx::vec4(0, 13, -24, 13));

  // The floor is the near part's first piece, a square at floor height.
  const bx::Aabb f = roomtest::world_bounds(*dynamic_cast<const bx::Node3D*>(room.child(1)));
  // Minimum and maximum share one y, so the floor is flat as well as square.
  EXPECT_EQ(f.min, bx::vec3(-90, Room::FLOOR, -90));
  EXPECT_EQ(f.max, bx::vec3(90, Room::FLOOR, 90));

  // Curtains fold about their hanging depth, never deeper than the bottom's fold.
  int curtains = 0;
  for (const auto& c : room.far->children()) {
    auto* m = dynamic_cast<const bx::MeshNode*>(c.get());
    if (!m) continue;
    const bx::Aabb b = roomtest::world_bounds(*m);
    // Any other mesh directly under the far part with these same heights would be taken for a
    // curtain and upset the count of two.
    if (b.min.y != Room::FLOOR || std::abs(b.max.y - 16.4f) > 1e-4f) continue;  // curtains alone span these heights
    ++curtains;
    // The folds may reach 0.62 to either side of z = -25.6, that is from -26.22 to -24.98, with a
    // little room for rounding.
    EXPECT_GE(b.min.z, -25.6f - 0.62f - 1e-4f);
    EXPECT_LE(b.max.z, -25.6f + 0.62f + 1e-4f);
    EXPECT_NEAR(b.max.x - b.min.x, 19.6f, 1e-3f);
  }
  EXPECT_EQ(curtains, 2);
}

TEST_F(RoomTest, StageSpotsFaceTheRoomsCentre) {
  Room room("film_set");
  int spots = 0;
  for (const auto& c : room.far->children()) {
    auto* spot = dynamic_cast<const bx::Node3D*>(c.get());
    if (!spot || spot->name() != "spot") continue;
    // Lathe axis (+y) turned to point away from the origin; the lens end faces the centre.
    const bx::vec3 axis = spot->rotation() * bx::vec3(0, 1, 0);
    // Both vectors have length 1, so a dot product of 1 means they point the same way; a spot
    // turned to face outwards would give -1.
    EXPECT_NEAR(glm::dot(axis, glm::normalize(spot->position())), 1.0f, 1e-5f);
    EXPECT_EQ(spot->position().y, 15.8f);
    EXPECT_EQ(spot->child_count(), 2);  // body and lens
    ++spots;
  }
  // Without this count the test would pass on a room where no node is named "spot".
  EXPECT_EQ(spots, 4);
}
