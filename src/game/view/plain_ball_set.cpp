/*
 * Builds sixteen plain coloured spheres and sets them out as a racked table. The constructor
 * creates the nodes, then refine gives them a mesh for the current finish level and rack positions
 * them through place, which keeps each ball's record and its node in step.
 */
#include "game/view/plain_ball_set.h"

#include <algorithm>
#include <array>

#include "game/table_geometry.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"

namespace brelvano {
namespace {

constexpr std::array<std::uint32_t, 8> COLORS = {0xf4efe2, 0xf2c12e, 0x2453b8, 0xd43a2f,
                                                 0x5b2f8f, 0xf07b22, 0x1f7a45, 0x7a2a20};
// Read row by row from the apex: index 4 falls on r = 2, k = 1, which puts the 8 in the middle of
// the third row.
constexpr std::array<int, 15> ORDER = {1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 6, 13, 7, 14, 15};
constexpr std::array<std::array<int, 2>, 3> DETAIL = {{{28, 14}, {40, 20}, {56, 28}}};

bx::Color ball_color(int n) {
  if (n == 8) return bx::Color::rgb8(0x15151a);
  return bx::Color::rgb8(COLORS[static_cast<std::size_t>(n == 0 ? 0 : (n - 1) % 7 + 1)]);
}

}  // namespace

PlainBallSet::PlainBallSet() : bx::Node3D("balls") {
  for (int n = 0; n <= 15; ++n) {
    auto* node = make<bx::MeshNode>();
    node->set_name("ball_" + std::to_string(n));
    // Stripes read lighter than solids, enough to tell them apart in a picture.
    bx::Color c = ball_color(n);
    if (n > 8) c = c.lerp(bx::Color(1, 1, 1, 1), 0.35f);
    node->set_material_override(Finish::plain(c, 0.12f, 0.0f));
    balls[n].node = node;
  }
  refine();
  rack();
}

void PlainBallSet::refine() {
  // Clamped so that it can index DETAIL.
  const int level = std::clamp(Finish::level, 0, 2);
  if (level == _detail_level) return;
  _detail_level = level;
  const auto& d = DETAIL[static_cast<std::size_t>(level)];
  // One mesh serves every ball, since the colour comes from each node's material override.
  auto mesh = bx::Mesh::make(
      bx::Primitives::sphere(TableGeometry::BALL_RADIUS * TableGeometry::SCALE, d[0], d[1]));
  for (auto& [n, ball] : balls) ball.node->set_mesh(mesh);
}

void PlainBallSet::place(int n, bx::vec2 p, bool pocketed) {
  Ball& b = balls.at(n);
  b.pos = p;
  b.pocketed = pocketed;
  b.node->set_visible(!pocketed);
  b.node->set_position(TableGeometry::to_world(p, TableGeometry::BALL_RADIUS));
}

void PlainBallSet::rack() {
  constexpr float R = TableGeometry::BALL_RADIUS;
  int i = 0;
  // Rows are 1.74 R apart and neighbours 2.01 R, so centres stay just over 2 R apart, also
  // diagonally, and no balls overlap.
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k <= r; ++k)
      place(ORDER[static_cast<std::size_t>(i++)],
            bx::vec2(0.56f + r * 1.74f * R, (k - r / 2.0f) * 2.01f * R));
  place(0, bx::vec2(TableGeometry::HEAD_STRING_X, 0.06f));
}

}  // namespace brelvano
