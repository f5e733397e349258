// Every model of the catalogue, built whole: sound meshes inside the cue's envelope.
#include <map>
#include <set>

#include "cue_fixture.h"
#include "game/mesh_checks.h"
#include "support/scene_dump.h"

using cuetest::CueModel;
using cuetest::CueTest;
using cuetest::design;

namespace {

// How far from the axis anything may stand at station y: the tip, ferrule and shaft keep to
// their profiles; the butt's ornaments (the dragon's head the tallest) stay within 0.01 of
// the standard surface.
float envelope(float y) {
  if (y < 0.765f) return 0.0118f;
  if (y < 0.8f) return 0.0135f;
  return CueModel::radius_at(y) + 0.01f;
}

// Triangles with two corners in one place or no area.
int collapsed(const bx::MeshData& m) {
  int n = 0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const bx::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    n += glm::length(glm::cross(b - a, c - a)) < 1e-9f;
  }
  return n;
}

// Triangles whose clockwise front looks clearly away from their vertex normals. The walls an
// inlay's raised middle makes at its sharp ends stand edge-on to the surface (their normals
// and faces nearly perpendicular) and are not counted.
int backwards(const bx::MeshData& m) {
  int n = 0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    const bx::vec3 f = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const bx::vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::length(f) < 1e-10f || glm::length(normal) < 1e-6f) continue;
    n += glm::dot(glm::normalize(f), glm::normalize(normal)) > 0.2f;
  }
  return n;
}

}  // namespace

TEST_F(CueTest, EveryCueBuildsSoundWithinItsEnvelopeFromTipToBumper) {
  for (int level : {2, 0}) {
    brelvano::Finish::set_level(level);
    for (const auto& e : CueModel::ALL) {
      SCOPED_TRACE(std::string(e.key) + " level " + std::to_string(level));
      CueModel cue(design({{"model", std::string(e.key)}}), true);
      EXPECT_EQ(cue.model(), e.key);
      float low = 1e9f, high = -1e9f;
      for (const cuetest::Part& p : cuetest::parts(cue)) {
        SCOPED_TRACE(p.node->name());
        ASSERT_NE(p.mesh, nullptr);
        ASSERT_NE(p.material, nullptr);
        ASSERT_NE(p.data, nullptr);
        EXPECT_GT(p.mesh->triangle_count(), 0u);
        EXPECT_TRUE(meshcheck::all_finite(*p.data));
        EXPECT_EQ(backwards(*p.data), 0);
        // A pointed inlay's sharp end closes without slivers.
        if (p.node->name() == "inlay") {
          EXPECT_EQ(collapsed(*p.data), 0);
        }
        for (const bx::mat4& xf : p.places)
          for (const bx::vec3& v : p.data->positions) {
            const bx::vec3 w = bx::vec3(xf * bx::vec4(v, 1)) / CueModel::S;
            low = std::min(low, w.y);
            high = std::max(high, w.y);
            ASSERT_LE(std::hypot(w.x, w.z), envelope(w.y)) << "station " << w.y;
          }
      }
      // The tip's face at the origin; the far end at LENGTH, give or take a crown or claws.
      EXPECT_NEAR(low, 0.0f, 1e-6f);
      EXPECT_NEAR(high, CueModel::LENGTH, 0.004f);
    }
  }
}

TEST_F(CueTest, TwoBuildsOfOneDesignAreIdenticalAndShareTheirFinishes) {
  for (const auto& e : CueModel::ALL) {
    SCOPED_TRACE(e.key);
    const auto d = design({{"model", std::string(e.key)}});
    CueModel a(d), b(d);
    EXPECT_EQ(test::scene_dump(a), test::scene_dump(b));
    // Equal recipes: one material, in the model and across two models.
    const auto pa = cuetest::parts(a), pb = cuetest::parts(b);
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
      // Plain materials (tip, ferrule, bumper, pearls) are the model's own.
      if (pa[i].material->key().rfind("finish", 0) != 0) continue;
      EXPECT_EQ(pa[i].material, pb[i].material) << pa[i].node->name() << " " << i;
    }
  }
}
