#include "game/table_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/table_geometry.h"
#include "game/table_legs.h"
#include "platform/render/text_label.h"
#include "gl_fixture.h"
#include "mesh_checks.h"
#include "support/scene_dump.h"

using brelvano::TableDesigns;
using brelvano::TableGeometry;
using brelvano::TableMesh;
using bx::vec2;
using bx::vec3;

namespace {
class TableMeshTest : public gametest::GlTest {};

template <class T>
std::vector<const T*> nodes(const TableMesh& t, const std::string& name = {}) {
  std::vector<const T*> out;
  for (const auto& c : t.children())
    if (auto* n = dynamic_cast<const T*>(c.get()); n && (name.empty() || c->name() == name)) out.push_back(n);
  return out;
}
int instances(const TableMesh& t, const std::string& name) {
  int n = 0;
  for (auto* m : nodes<bx::MultiMeshNode>(t, name)) n += m->instance_count();
  return n;
}
// Parts drawing one cached mesh.
int uses(TableMesh& t, const std::string& key) {
  auto mesh = t._once(key, [] { return bx::MeshData(); });
  int n = 0;
  for (auto* m : nodes<bx::MeshNode>(t))
    if (m->mesh() == mesh) ++n;
  return n;
}
}  // namespace

TEST_F(TableMeshTest, EveryDesignBuildsSoundAndInBoundsAtEveryLevel) {
  const float floor = TableMesh::FLOOR_Y * TableGeometry::SCALE;
  for (int level : {2, 1, 0}) {
    brelvano::Finish::set_level(level);
    for (const auto& [id, record] : TableDesigns::ALL()) {
      SCOPED_TRACE(id + " level " + std::to_string(level));
      TableMesh table(id);
      EXPECT_EQ(table.design(), id);
      const float sink = id == "magma" ? 1.0f : 0.43f;
      for (const auto& child : table.children()) {
        const bx::Mesh* mesh = nullptr;
        std::vector<bx::mat4> places;
        const auto* n3 = static_cast<const bx::Node3D*>(child.get());
        if (auto* mn = dynamic_cast<const bx::MeshNode*>(child.get())) {
          mesh = mn->mesh().get();
          places.push_back(mn->transform());
          EXPECT_NE(mn->material(), nullptr) << child->name();
        } else if (auto* mm = dynamic_cast<const bx::MultiMeshNode*>(child.get())) {
          mesh = mm->mesh().get();
          for (int i = 0; i < mm->instance_count(); ++i) places.push_back(n3->transform() * mm->instance_transform(i));
        } else if (dynamic_cast<const bx::TextLabel*>(child.get())) {
          continue;  // the brand label, checked on its own
        }
        ASSERT_NE(mesh, nullptr) << child->name();
        const bx::MeshData* data = table.data_of(mesh);
        ASSERT_NE(data, nullptr) << child->name();
        EXPECT_TRUE(meshcheck::all_finite(*data)) << child->name();
        if (level != 2) continue;  // geometry is the same at every level
        for (const bx::mat4& xf : places)
          for (const vec3& p : data->positions) {
            const vec3 w = vec3(xf * bx::vec4(p, 1));
            // Inside the rail's outline, down to the floor: slanted tubes ending on it dip
            // by up to their radius (0.42 world), the rocks' wide end rings a little more.
            ASSERT_LE(std::abs(w.x), 13.2f) << child->name();
            ASSERT_LE(std::abs(w.z), 7.6f) << child->name();
            ASSERT_GE(w.y, floor - sink) << child->name();
            ASSERT_LE(w.y, 0.7f) << child->name();
          }
      }
    }
  }
}

TEST_F(TableMeshTest, UnknownDesignBuildsTheHouseTable) {
  for (const char* id : {"", "no_such_table"}) {
    TableMesh t(id);
    EXPECT_EQ(t.design(), "classic_club");
    EXPECT_EQ(t.record().frame, "round");
    EXPECT_EQ(t.record().legs, brelvano::LegStyle::TURNED);
    EXPECT_EQ(instances(t, "sights"), 18);
  }
}

TEST_F(TableMeshTest, CountsOfRepeatedParts) {
  struct Case {
    const char* id;
    const char* set;
    int count;
  };
  const Case cases[] = {
      {"classic_club", "sights", 18}, {"tournament_pro", "sights", 36}, {"underground_club", "rivets", 100},
      {"copper_forge", "rivets", 100}, {"velvet_lounge", "tufts", 128}, {"velvet_lounge", "buttons", 88},
      {"diamond_edition", "gems", 54}, {"black_opal", "gems", 54},     {"luxury_palace", "pilasters", 8},
      {"heritage_oak", "pilasters", 8}, {"classic_club", "rivets", 0},  {"classic_club", "gems", 0},
  };
  for (const Case& c : cases) {
    TableMesh t(c.id);
    EXPECT_EQ(instances(t, c.set), c.count) << c.id << " " << c.set;
  }
  for (const auto& [id, r] : TableDesigns::ALL()) {
    TableMesh t(id);
    for (auto* s : nodes<bx::MultiMeshNode>(t, "sights")) EXPECT_FALSE(s->cast_shadow()) << id;
  }
  // Double sights stand 0.014 apart along the rail.
  TableMesh pro("tournament_pro");
  auto* sights = nodes<bx::MultiMeshNode>(pro, "sights").at(0);
  const vec3 a(sights->instance_transform(0)[3]), b(sights->instance_transform(1)[3]);
  EXPECT_NEAR(glm::distance(a, b), 0.14f, 1e-4f);
  // The velvet buttons stand on the long aprons only: 44 a side.
  TableMesh velvet("velvet_lounge");
  int plus = 0;
  auto* buttons = nodes<bx::MultiMeshNode>(velvet, "buttons").at(0);
  for (int i = 0; i < buttons->instance_count(); ++i) plus += buttons->instance_transform(i)[3].z > 0;
  EXPECT_EQ(plus, 44);
}

TEST_F(TableMeshTest, LegsPerStyle) {
  struct Case {
    const char* id;
    const char* key;
    int count;
  };
  for (Case c : {Case{"classic_club", "leg/turned", 4}, Case{"luxury_palace", "leg/column", 8},
                 Case{"jade_palace", "leg/column_top", 8}, Case{"heritage_oak", "leg/baluster", 6},
                 Case{"tournament_pro", "leg/block", 4}, Case{"diamond_edition", "leg/crystal", 4},
                 Case{"prisma", "leg/prism", 4}, Case{"prisma", "leg/prism_core", 12}, Case{"starship", "leg/engine_fin", 12},
                 Case{"pro_arena", "leg/plinth", 2}, Case{"white_studio", "leg/slab", 4}, Case{"orbital", "leg/hover_pod", 1},
                 Case{"world_tour", "leg/stage", 1}, Case{"velvet_lounge", "leg/cabriole_foot", 8},
                 Case{"black_opal", "leg/facets", 4}, Case{"art_deco", "leg/pylon0", 4}, Case{"red_dojo", "leg/bamboo", 12}}) {
    TableMesh t(c.id);
    EXPECT_EQ(uses(t, c.key), c.count) << c.id << " " << c.key;
  }
  // Monoliths (and any unknown style): two four-faced pillars, 0.55 along and 1.15 across.
  TableMesh shadow("shadow_black");
  int pillars = 0;
  for (auto* n : nodes<bx::MeshNode>(shadow, "leg")) {
    const bx::mat4 xf = n->transform();
    if (std::abs(glm::length(vec3(xf[0])) - 0.55f) < 1e-5f && std::abs(glm::length(vec3(xf[2])) - 1.15f) < 1e-5f) {
      ++pillars;
      EXPECT_NEAR(std::abs(xf[3].x), 6.6f, 1e-4f);
    }
  }
  EXPECT_EQ(pillars, 4);  // body and band of each
  // The prism bands take the sides' colours in the corners' order.
  TableMesh prisma("prisma");
  auto core = prisma._once("leg/prism_core", [] { return bx::MeshData(); });
  std::vector<bx::Color> tones;
  for (auto* n : nodes<bx::MeshNode>(prisma))
    if (n->mesh() == core) tones.push_back(std::get<bx::Color>(*n->material_override()->get("glow_color")));
  ASSERT_EQ(tones.size(), 12u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tones[static_cast<size_t>(i * 3)], prisma.record().sides[static_cast<size_t>(i)]);
}

TEST_F(TableMeshTest, RebuildsReuseMeshesAndMaterialsAndDumpAlike) {
  for (const auto& [id, r] : TableDesigns::ALL()) {
    SCOPED_TRACE(id);
    auto first = std::make_unique<TableMesh>(id);
    const int built = TableMesh::cache_builds();
    const std::string dump = test::scene_dump(*first);
    auto second = std::make_unique<TableMesh>(id);
    EXPECT_EQ(TableMesh::cache_builds(), built);  // nothing new to build
    EXPECT_EQ(test::scene_dump(*second), dump);
    // The same shared materials, node for node; cloth, cushions, facings and cups are made
    // for each table.
    ASSERT_EQ(first->child_count(), second->child_count());
    const std::set<std::string> own = {"cloth", "cushions", "facings", "cups"};
    for (int i = 0; i < first->child_count(); ++i) {
      auto* a = dynamic_cast<bx::MeshNode*>(first->child(i));
      auto* b = dynamic_cast<bx::MeshNode*>(second->child(i));
      if (a && b && !own.count(a->name())) {
        EXPECT_EQ(a->material_override(), b->material_override()) << a->name();
      }
    }
  }
  // A design seen before builds no geometry again, whatever was built in between.
  const int before = TableMesh::cache_builds();
  TableMesh again("starship");
  TableMesh other("classic_club");
  EXPECT_EQ(TableMesh::cache_builds(), before);
  // Rocks come from a seeded generator: the same every run.
  brelvano::TableLegs::Random r1(41), r2(41);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r1.uniform(-1, 1), r2.uniform(-1, 1));
  brelvano::TableLegs::Random r3(42);
  EXPECT_NE(brelvano::TableLegs::Random(41).uniform(0, 1), r3.uniform(0, 1));
}

TEST_F(TableMeshTest, CupsRimsAndCorners) {
  TableMesh t("classic_club");
  auto cups = t._once("cups", [] { return bx::MeshData(); });
  const bx::MeshData& cup = *t.data_of(cups.get());
  // The wall reaches the rail top only where the hole passes under the frame.
  int lifted = 0;
  for (const vec3& p : cup.positions) {
    if (p.y < 0.001f) continue;
    ++lifted;
    const vec2 q = TableGeometry::from_world(p);
    vec2 c = TableGeometry::POCKETS[0];
    for (vec2 pocket : TableGeometry::POCKETS)
      if (glm::distance(q, pocket) < glm::distance(q, c)) c = pocket;
    // Its segment's middle, half a segment either way, lies under the frame.
    bool under = false;
    for (float turn : {-bx::PI / 48, bx::PI / 48}) {
      const vec2 d = q - c;
      const vec2 r(d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn));
      under |= TableMesh::_outside(c + r);
    }
    EXPECT_TRUE(under) << p.x << " " << p.z;
  }
  EXPECT_GT(lifted, 0);
  EXPECT_EQ(meshcheck::wrong_windings(cup), 0);
  auto rims = t._once("rims", [] { return bx::MeshData(); });
  const bx::MeshData& rim = *t.data_of(rims.get());
  EXPECT_EQ(meshcheck::wrong_windings(rim), 0);
  for (const vec3& p : rim.positions) EXPECT_GE(p.y, TableMesh::RAIL_TOP * TableGeometry::SCALE - 1e-4f);

  // Neon halos sit 0.02 to 0.025 beyond the hole's edge.
  TableMesh neon("neon_arena");
  auto halos = neon._once("halos", [] { return bx::MeshData(); });
  for (const vec3& p : neon.data_of(halos.get())->positions) {
    float best = 1e9f;
    for (int i = 0; i < 6; ++i)
      best = std::min(best, std::abs(glm::distance(TableGeometry::from_world(p), TableGeometry::POCKETS[static_cast<size_t>(i)]) -
                                     TableGeometry::hole_radius(i)));
    EXPECT_GE(best, 0.02f - 1e-4f);
    EXPECT_LE(best, 0.025f + 1e-4f);
  }

  // One step per corner chamfers it: a corner span is one flat facet.
  auto loop = TableMesh::_loop(0.1f, 0.05f, 1);
  EXPECT_EQ(loop.size(), 9u);
  EXPECT_EQ(loop.front().p, loop.back().p);
  // A radius below zero after the concentric step gives square corners.
  const auto square = TableMesh::_loop(0.047f, 0.0f, 8);
  EXPECT_EQ(square[0].p, square[8].p);
  EXPECT_NEAR(square[0].p.x, TableGeometry::HALF_WIDTH + 0.047f, 1e-6f);

  // Swept UVs are lengths: along a loop, u grows by the edge's world length.
  const bx::MeshData& frame = *t.data_of(t._once("classic_club/frame", [] { return bx::MeshData(); }).get());
  int checked = 0;
  for (std::size_t i = 0; i + 2 < frame.indices.size(); i += 3)
    for (int e = 0; e < 3; ++e) {
      const auto a = frame.indices[i + e], b = frame.indices[i + (e + 1) % 3];
      if (std::abs(frame.uvs[a].y - frame.uvs[b].y) > 1e-6f) continue;
      EXPECT_NEAR(std::abs(frame.uvs[a].x - frame.uvs[b].x), glm::distance(frame.positions[a], frame.positions[b]), 1e-3f);
      ++checked;
    }
  EXPECT_GT(checked, 100);

  // Every body part faces its normals.
  for (const char* part : {"cloth", "cushions", "facings", "classic_club/frame", "classic_club/cabinet"})
    EXPECT_EQ(meshcheck::wrong_windings(*t.data_of(t._once(part, [] { return bx::MeshData(); }).get())), 0) << part;
}

// The cups, rims and halos carry coarser cuts for a table small in the picture: each stand-in
// has fewer triangles than the one after it and than the mesh, faces its normals, and every
// table shares them.
TEST_F(TableMeshTest, PocketPartsCarrySharedCoarserStandIns) {
  TableMesh neon("neon_arena");
  TableMesh other("classic_club");
  for (const char* part : {"cups", "rims", "halos"}) {
    SCOPED_TRACE(part);
    auto* node = neon.find<bx::MeshNode>(part);
    ASSERT_NE(node, nullptr);
    const auto& lods = node->lods();
    ASSERT_GE(lods.size(), 2u);
    std::uint32_t fewer = node->mesh()->triangle_count();
    for (auto it = lods.rbegin(); it != lods.rend(); ++it) {
      EXPECT_LT(it->mesh->triangle_count(), fewer);
      fewer = it->mesh->triangle_count();
    }
    for (std::size_t i = 1; i < lods.size(); ++i) EXPECT_GT(lods[i].max_pixels, lods[i - 1].max_pixels);
    if (auto* same = other.find<bx::MeshNode>(part)) {
      EXPECT_EQ(same->lods().front().mesh, lods.front().mesh);
    }
  }
  EXPECT_EQ(meshcheck::wrong_windings(TableMesh::_cups(24)), 0);
  EXPECT_EQ(meshcheck::wrong_windings(TableMesh::_rims(0.0125f, 0.0075f, 0.5f, 24, 4)), 0);
}

TEST_F(TableMeshTest, RailTopFollowsTheFrame) {
  TableMesh t("classic_club");
  EXPECT_NEAR(t._top_at(0.1f), 0.052f, 1e-6f);
  EXPECT_NEAR(t._top_at(0.1695f), 0.05125f, 1e-5f);  // halfway down the first rounding
  EXPECT_NEAR(t._top_at(0.5f), TableMesh::RAIL_TOP, 1e-6f);
}

TEST_F(TableMeshTest, BrandLabelsOnBothLongAprons) {
  struct Case {
    const char* id;
    const char* text;
  };
  for (Case c : {Case{"tournament_pro", "BRELVANO"}, Case{"world_tour", "WORLD TOUR"}, Case{"street_court", "STREET 8"}}) {
    TableMesh t(c.id);
    const auto labels = nodes<bx::TextLabel>(t);
    ASSERT_EQ(labels.size(), 2u) << c.id;
    for (auto* l : labels) {
      EXPECT_EQ(l->text(), c.text);
      EXPECT_EQ(l->font_size(), 160);
      EXPECT_FLOAT_EQ(l->pixel_size(), 0.0075f);
      EXPECT_TRUE(l->shaded());
      EXPECT_NEAR(std::abs(l->transform()[3].z), 7.03f, 1e-5f);
      EXPECT_NEAR(l->transform()[3].y, -1.72f, 1e-5f);
    }
    // The second faces the other way, out of the far apron.
    EXPECT_GT(labels[0]->transform()[2].z, 0.9f);
    EXPECT_LT(labels[1]->transform()[2].z, -0.9f);
  }
  TableMesh plain("classic_club");
  EXPECT_TRUE(nodes<bx::TextLabel>(plain).empty());
}
