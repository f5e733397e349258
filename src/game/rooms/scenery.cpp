// The shared builders of every room: floor, rug, walls, lamps, furniture and backdrops.
#include <cmath>

#include "game/mesh_builder.h"
#include "game/rooms.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/primitives.h"

namespace brelvano {

using bx::Color;
using bx::vec2;
using bx::vec3;
using room::hex;
using room::lerp;
using room::place;

namespace {

// A flat horizontal square facing up, UVs equal to world x and z.
bx::MeshData flat(float x0, float x1, float z0, float z1, float y) {
  MeshBuilder st;
  const vec3 up(0, 1, 0);
  // The corners may run either way round, since Shapes::quad picks the triangle order from the
  // normals given here.
  Shapes::quad(st, {vec3(x0, y, z0), vec3(x1, y, z0), vec3(x1, y, z1), vec3(x0, y, z1)},
               {vec2(x0, z0), vec2(x1, z0), vec2(x1, z1), vec2(x0, z1)}, {up, up, up, up});
  return Shapes::done(st);
}

// The square x0..x1, z0..z1 less the rectangle `hole` (x0, x1, z0, z1, inside the square): four
// strips, UVs equal to world x and z as in `flat`.
bx::MeshData flat_around(float x0, float x1, float z0, float z1, float y, bx::vec4 hole) {
  MeshBuilder st;
  const vec3 up(0, 1, 0);
  auto strip = [&](float a0, float a1, float b0, float b1) {
    Shapes::quad(st, {vec3(a0, y, b0), vec3(a1, y, b0), vec3(a1, y, b1), vec3(a0, y, b1)},
                 {vec2(a0, b0), vec2(a1, b0), vec2(a1, b1), vec2(a0, b1)}, {up, up, up, up});
  };
  // The hole is packed as x0, x1 in x and y, and z0, z1 in z and w. The first two strips take the
  // full width before and behind it. The last two fill only the band beside it, so no two strips
  // overlap.
  strip(x0, x1, z0, hole.z);
  strip(x0, x1, hole.w, z1);
  strip(x0, hole.x, hole.z, hole.w);
  strip(hole.y, x1, hole.z, hole.w);
  return Shapes::done(st);
}

// Entries of `over` win over those of `base`.
Values merged(Values base, const Values& over) {
  // Assigning through operator[] overwrites a key that is already there. The base came in by
  // value, so the caller's map stays as it was.
  for (const auto& [k, v] : over) base[k] = v;
  return base;
}

}  // namespace

namespace room {

// A triangular prism centred on the origin and filling `size`: the triangle lies in the xy plane
// with its point up, and is drawn out along z.
bx::MeshData prism(vec3 size) {
  const vec3 h = size * 0.5f;
  MeshBuilder st;
  const vec3 l(-h.x, -h.y, 0), r(h.x, -h.y, 0), a(0, h.y, 0);
  for (float z : {-h.z, h.z}) Shapes::tri(st, l + vec3(0, 0, z), r + vec3(0, 0, z), a + vec3(0, 0, z), vec3(0, 0, z > 0 ? 1 : -1));
  auto side = [&](vec3 p, vec3 q) {
    // The cross product with +z points out of the triangle only if p to q runs counterclockwise
    // seen from +z. For the bottom edge l to r, +x cross +z gives -y, which is down and outward.
    const vec3 n = glm::normalize(glm::cross(q - p, vec3(0, 0, 1)));
    const float len = glm::length(q - p);
    Shapes::quad(st, {p + vec3(0, 0, -h.z), q + vec3(0, 0, -h.z), q + vec3(0, 0, h.z), p + vec3(0, 0, h.z)},
                 {vec2(0, 0), vec2(len, 0), vec2(len, size.z), vec2(0, size.z)}, {n, n, n, n});
  };
  // The three calls go round counterclockwise; swapping the ends of one would turn its normal
  // inward, and quad would then wind the face inward too.
  side(l, r);
  side(r, a);
  side(a, l);
  return Shapes::done(st);
}

}  // namespace room

// Floor, rug and walls ---------------------------------------------------------------------

void Room::_floor(Kind kind, Color a, Color b, float roughness, const Values& more) {
  // The caller's `more` is merged over the default, so a room can replace fade_start.
  const Values values = merged({{"fade_start", 17.0f}}, more);
  // The node is kept in `_ground` because `_rug` later swaps its mesh for one with a hole. Hence
  // the floor has to be laid before the rug.
  _ground = _put(flat(-90, 90, -90, 90, FLOOR), Finish::make(kind, a, b, roughness, 0.0f, values));
}

// What lies under the rug's field is never seen, but the software rasteriser shades every
// covered pixel when multisampling, whatever lies in front: so the floor leaves out the border
// slab's foot (cut 0.4 inside the slab's edge), and the slab's top leaves out the middle of the
// field, as far as the field is fully opaque (its fade starts 17 from the centre). The field
// then writes depth itself, for the depth of field that reads it.
void Room::_rug(Color a, Color b, Color border) {
  const vec3 slab(32, 0.1f, 20);
  // This must stay below 0.045, 0.9 of half the slab's thickness, where Shapes::box begins to
  // clamp the bevel. The ring's edge further down is worked out from this same value and would no
  // longer meet the box's top face.
  const float bevel = 0.04f;
  bx::MeshData block = Shapes::box(slab, bevel);
  const float top = slab.y / 2;
  std::vector<std::uint32_t> kept;
  for (std::size_t t = 0; t + 2 < block.indices.size(); t += 3) {
    bool on_top = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t v = block.indices[t + k];
      // A triangle is dropped only when all three of its corners face straight up at the top
      // height. Bevel strips and corner pieces have slanted normals, so they stay.
      on_top = on_top && block.normals[v].y > 0.999f && std::abs(block.positions[v].y - top) < 1e-5f;
    }
    if (!on_top) kept.insert(kept.end(), block.indices.begin() + static_cast<std::ptrdiff_t>(t),
                             block.indices.begin() + static_cast<std::ptrdiff_t>(t) + 3);
  }
  block.indices = std::move(kept);
  // Half-sizes of the top face inside the bevel, 15.96 by 9.96, so the ring takes the exact place
  // of the triangles removed.
  const float ex = slab.x / 2 - bevel, ez = slab.z / 2 - bevel;
  // Every corner of the hole lies within 17 of the centre (14.2, 9.0: 16.8).
  const bx::MeshData ring = flat_around(-ex, ex, -ez, ez, top, bx::vec4(-14.2f, 14.2f, -9.0f, 9.0f));
  // Read before the loop adds vertices: the ring's indices count from 0 and need shifting past the
  // vertices the box already has.
  const std::uint32_t base = block.vertex_count();
  for (std::uint32_t v = 0; v < ring.vertex_count(); ++v) block.add_vertex(ring.positions[v], ring.normals[v], ring.uvs[v]);
  for (std::uint32_t i : ring.indices) block.indices.push_back(base + i);
  // The slab's middle is 0.04 above the floor, so it spans FLOOR - 0.01 to FLOOR + 0.09. The field
  // goes at FLOOR + 0.11, 0.02 clear of the border.
  _put(block, Finish::make(Kind::LACQUER, border, border, 0.95f), vec3(0, FLOOR + 0.04f, 0));

  MaterialPtr field = Finish::make(Kind::RUG, a, b, 0.95f, 0.0f, {{"fade_start", 17.0f}});
  field->set_depth_write(true);
  // Under the table the cloth hides it: left undrawn there (a plain weave, no relief).
  field->set_cut_by_occluder(true);
  // The field's corners are 18.0 from the centre, past the 17 where the fade starts, and the ring
  // still lies beneath them. Between 15.4 and 15.96 in x the border shows on its own.
  _put(flat(-15.4f, 15.4f, -9.4f, 9.4f, FLOOR + 0.11f), field);
  // With no earlier `_floor` there is nothing to cut. The hole is 15.6 by 9.6 in half-sizes
  // against the slab's 16 by 10, so the floor still reaches under the slab's edge and leaves no
  // gap.
  if (_ground) {
    const float hx = slab.x / 2 - 0.4f, hz = slab.z / 2 - 0.4f;
    _ground->set_mesh(bx::Mesh::make(flat_around(-90, 90, -90, 90, FLOOR, bx::vec4(-hx, hx, -hz, hz))));
  }
}

void Room::_walls(Kind kind, Color a, Color b, float roughness, const std::vector<Wash>& washes, const Values& more) {
  MeshBuilder st;
  // Texture v is 0 at the top of the wall and grows downward in world units, reaching TOP - FLOOR
  // at the foot.
  const float v_floor = TOP - FLOOR;
  // Only x and z of p0 and p1 place the corners, as the heights come from FLOOR and TOP. Both must
  // have the same y, or the length used for u would come out too long.
  auto wall = [&](vec3 p0, vec3 p1, vec3 n) {
    const float len = glm::length(p1 - p0);
    Shapes::quad(st, {vec3(p0.x, FLOOR, p0.z), vec3(p1.x, FLOOR, p1.z), vec3(p1.x, TOP, p1.z), vec3(p0.x, TOP, p0.z)},
                 {vec2(0, v_floor), vec2(len, v_floor), vec2(len, 0), vec2(0, 0)}, {n, n, n, n});
  };
  // The back wall and two sides; the room stays open toward +z. Texture u starts again from 0 on
  // each wall.
  wall(vec3(-34, 0, WALL_Z), vec3(34, 0, WALL_Z), vec3(0, 0, 1));
  wall(vec3(-34, 0, 30), vec3(-34, 0, WALL_Z), vec3(1, 0, 0));
  wall(vec3(34, 0, WALL_Z), vec3(34, 0, 30), vec3(-1, 0, 0));

  std::vector<bx::vec4> centres;
  std::vector<Color> colors;
  for (const Wash& w : washes) {
    // The radius travels in w beside the centre. Both vectors grow together, so entry i of one
    // belongs to entry i of the other.
    centres.emplace_back(w.centre, w.radius);
    colors.push_back(w.color);
  }
  // The count is set even when it is 0, while the two arrays are left out in that case.
  Values values = {{"wash_count", static_cast<int>(washes.size())}};
  if (!washes.empty()) {
    values["wash"] = centres;
    values["wash_color"] = colors;
  }
  // The opposite rule to `merged` in `_floor`: here the wash values win over the caller's.
  for (const auto& [k, v] : more) values.emplace(k, v);  // a value already set stays
  _put(Shapes::done(st), Finish::make(kind, a, b, roughness, 0.0f, values))->set_cast_shadow(false);
}

// Pendant lamps ----------------------------------------------------------------------------

void Room::_lamps(const MaterialPtr& shade, Color inside, const MaterialPtr& cord, std::string_view shape) {
  // Only the exact word "bell" gives bells; any other shape gives flat bars.
  const bool bell = shape == "bell";
  for (float x : {-6.4f, 0.0f, 6.4f}) {
    const vec3 at(x, 11.6f, 0);
    if (bell) {
      _lathe({{0.18f, 0.95f}, {0.3f, 0.8f}, {0.7f, 0.55f}, {1.35f, 0.15f}, {1.7f, -0.15f}, {1.72f, -0.3f}}, 40, shade,
             at);
      // A thin band in the cord's material round the lip of the bell, which ends at radius 1.72
      // and height -0.3.
      _lathe({{1.72f, -0.26f}, {1.76f, -0.31f}, {1.7f, -0.36f}}, 40, cord, at);
    } else {
      _block(vec3(5.2f, 0.35f, 2.2f), shade, at);
    }
    bx::MeshNode* bulb = _put_ball(0.5f, 32, Finish::light(inside, 5.0f), vec3(x, 11.25f, 0));
    bulb->set_cast_shadow(false);
    // For a bar the ball is flattened into a long strip, narrower than the 5.2 by 2.2 block and
    // below its underside at 11.425.
    if (!bell) bulb->set_scale(vec3(4.6f, 0.15f, 1.7f));
    _put(Shapes::tube({vec3(x, 12.5f, 0), vec3(x, TOP, 0)}, {0.05f, 0.05f}, 8, 1), cord);
  }
  // One rail joins the three bell cords at height 13.6 and runs 2.2 past the outer lamps at 6.4 on
  // either side.
  if (bell) _put(Shapes::tube({vec3(-8.6f, 13.6f, 0), vec3(8.6f, 13.6f, 0)}, {0.14f, 0.14f}, 14, 1), cord);
}

// Furniture --------------------------------------------------------------------------------

void Room::_armchair(const MaterialPtr& leather, const MaterialPtr& legs, vec3 at, float turn, float width) {
  // The pieces are built under a child node in the chair's own coordinates, so one position and
  // one turn move them all. `_to` must be put back at the end, or whatever is built next would
  // hang from the chair.
  bx::Node3D* keep = _to;
  _to = _to->make<bx::Node3D>("armchair");
  _to->set_position(at);
  _to->set_rotation(room::turn(vec3(0, turn, 0)));
  const float h = width / 2;
  // Heights stack up from the floor point `at`: legs 0 to 0.8, base 0.8 to 2.0, cushion 1.9 to
  // 2.7. The cushion sinks 0.1 into the base so that no gap shows.
  _block(vec3(width, 1.2f, 4.4f), leather, vec3(0, 1.4f, 0), vec3(0), 0.35f);
  _block(vec3(width - 0.9f, 0.8f, 3.6f), leather, vec3(0, 2.3f, 0.35f), vec3(0), 0.38f);
  _block(vec3(width, 3.6f, 1.0f), leather, vec3(0, 3.4f, -1.9f), vec3(-0.12f, 0, 0), 0.45f);
  for (float s : {-1.0f, 1.0f}) {
    // The arms stand outside `width`. With width 9 the arm rolls are centred at 4.65 with radius
    // 0.62, so the chair measures about 10.5 across.
    _block(vec3(0.9f, 2.2f, 4.2f), leather, vec3(s * (h + 0.1f), 2.2f, 0), vec3(0), 0.42f);
    _put(Shapes::tube({vec3(s * (h + 0.15f), 3.3f, -2.0f), vec3(s * (h + 0.15f), 3.3f, 2.2f)}, {0.62f, 0.62f}, 20, 1),
         leather);
    for (float z : {-1.6f, 1.7f})
      _lathe({{0.26f, 0.8f}, {0.32f, 0.6f}, {0.16f, 0.0f}}, 14, legs, vec3(s * (h - 0.3f), 0, z));
  }
  _to = keep;
}

void Room::_stool(const MaterialPtr& seat, const MaterialPtr& metal, vec3 at) {
  // `at` is the foot of the stool. The seat's profile ends at 4.7 and the post begins at 4.75, so
  // the post reaches into the seat.
  _lathe({{0.0f, 5.3f}, {1.0f, 5.25f}, {1.25f, 5.05f}, {1.25f, 4.8f}, {1.05f, 4.7f}}, 28, seat, at);
  _lathe({{1.1f, 4.75f}, {0.3f, 4.6f}, {0.2f, 4.2f}, {0.2f, 0.4f}, {0.5f, 0.25f}, {1.3f, 0.12f}, {1.35f, 0.0f}}, 24,
         metal, at);
  _put(bx::Primitives::torus(0.75f, 0.9f), metal, at + vec3(0, 1.9f, 0));
}

void Room::_side_table(const MaterialPtr& top, const MaterialPtr& metal, vec3 at) {
  _lathe({{0.0f, 3.25f}, {1.5f, 3.25f}, {1.6f, 3.15f}, {1.5f, 3.0f}, {0.2f, 2.95f}}, 36, top, at);
  _lathe({{0.2f, 2.95f}, {0.14f, 1.5f}, {0.2f, 0.5f}, {0.9f, 0.15f}, {1.0f, 0.0f}}, 24, metal, at);
  // The glass stands on the table top at 3.25. The ball's centre is at 3.56, which is the same
  // height plus its radius of 0.31, so it rests there too.
  _lathe({{0.28f, 0.75f}, {0.24f, 0.0f}}, 20, Finish::glass(hex(0xffe3b0)), at + vec3(0.5f, 3.25f, 0.3f));
  _put_ball(0.31f, 32, Finish::plain(hex(0x101114), 0.1f, 0.0f), at + vec3(-0.5f, 3.56f, 0.1f));
}

void Room::_cue_rack(const MaterialPtr& wood, vec3 at) {
  _block(vec3(5.4f, 0.6f, 0.6f), wood, at + vec3(0, -6.4f, 0.2f), vec3(0), 0.1f);
  _block(vec3(5.4f, 0.5f, 0.5f), wood, at + vec3(0, 3.4f, 0.2f), vec3(0), 0.1f);
  _block(vec3(5.8f, 11.4f, 0.2f), wood, at + vec3(0, -1.6f, -0.1f), vec3(0), 0.08f);
  // One tint for each cue: the loop below runs to 5 without checking, so the array and that bound
  // must change together.
  const std::uint32_t tints[] = {0xd9ab6c, 0x1d1d22, 0x7a2430, 0x24406e, 0xc99a5a};
  for (int i = 0; i < 5; ++i)
    _lathe({{0.06f, 6.4f}, {0.11f, 0.0f}, {0.14f, -6.2f}, {0.0f, -6.22f}}, 12, Finish::plain(hex(tints[i]), 0.25f, 0.0f),
           at + vec3((i - 2) * 1.0f, -0.1f, 0.3f));
}

void Room::_picture(const MaterialPtr& frame, const MaterialPtr& art, vec3 at, vec2 size) {
  _block(vec3(size.x, size.y, 0.12f), art, at, vec3(0), 0.02f);
  for (float s : {-1.0f, 1.0f}) {
    // Each bar is centred on the picture's edge, so half its 0.45 width covers the art and hides
    // the rim. The extra 0.9 of length makes bars and uprights cross at the corners.
    _block(vec3(size.x + 0.9f, 0.45f, 0.4f), frame, at + vec3(0, s * size.y / 2, 0.1f), vec3(0), 0.14f);
    _block(vec3(0.45f, size.y + 0.9f, 0.4f), frame, at + vec3(s * size.x / 2, 0, 0.1f), vec3(0), 0.14f);
  }
}

void Room::_bottles(vec3 at, float width, int rows, const MaterialPtr& shelf, const MaterialPtr& back) {
  _block(vec3(width + 0.8f, rows * 2.6f + 0.6f, 0.3f), back, at + vec3(0, rows * 1.3f, -0.7f), vec3(0), 0.05f);
  const std::uint32_t tints[] = {0x7a3d10, 0x1f5a38, 0xb8822c, 0x3a1330, 0xcfd8df, 0x16304a};
  // Bottles stand 0.85 apart. A width of 14 gives 16.47, so 16 a shelf; less than 0.85 gives none.
  const int per_shelf = static_cast<int>(std::floor(width / 0.85f));
  std::vector<bx::mat4> spots;
  std::vector<Color> colors;
  for (int r = 0; r < rows; ++r) {
    _block(vec3(width + 0.8f, 0.18f, 1.5f), shelf, at + vec3(0, 2.6f * r, 0), vec3(0), 0.05f);
    for (int i = 0; i < per_shelf; ++i) {
      // A sine stands in for a random number, so a shelf looks the same on every run. It lies in 0
      // to 1 and sets both height and tint. For r 0 and i 1 it is 0.53: the bottle is scaled by
      // 0.935, and floor(97 * 0.53) = 51 picks tint 3.
      const double h = std::abs(std::sin(7.1 * r + 3.7 * i));
      // At a scale of at most 1.1 the 1.75 profile reaches 1.93, below the next shelf 2.6 up.
      spots.push_back(place(at + vec3((i + 0.5f) * 0.85f - width / 2, 2.6f * r + 0.1f, 0.1f), vec3(0),
                            vec3(1, 0.75 + 0.35 * h, 1)));
      colors.push_back(hex(tints[static_cast<int>(std::floor(97 * h)) % 6]));
    }
  }
  // One mesh serves all the bottles. Spots and colours were pushed in pairs, so their indices
  // match.
  _many(Shapes::lathe({{0.1f, 1.75f}, {0.1f, 1.35f}, {0.3f, 1.05f}, {0.3f, 0.02f}, {0.0f, 0.0f}}, 12, 1.0f),
        Finish::plain(Color(1, 1, 1, 1), 0.08f, 0.2f), spots, colors);
}

// The cloth is one sheet whose depth follows a sine along x, `folds` full waves from `from` to
// `to`. The two ends must differ, as must `bottom` and `top`, because both differences are divided
// by.
void Room::_curtain(const MaterialPtr& material, float from, float to, float bottom, float top, float z, int folds) {
  MeshBuilder st;
  // Eight steps to a wave put a sample every 45 degrees; with 0 folds the loop does not run and
  // the mesh stays empty.
  const int steps = 8 * folds;
  auto vertex = [&](int i, float y, vec3* p, vec3* n, vec2* uv) {
    const float t = static_cast<float>(i) / steps;
    const float a = bx::TAU * folds * t;
    // The waves are deeper at the hem, 0.62, than at the top, 0.4. The normal is (-dz/dx, 0, 1)
    // for the wave at that height and leaves out the slight slope from this change of depth.
    const float d = lerp(0.62f, 0.4f, (y - bottom) / (top - bottom));
    *p = vec3(lerp(from, to, t), y, z + d * std::sin(a));
    *n = glm::normalize(vec3(-std::cos(a) * d * bx::TAU * folds / (to - from), 0, 1));
    *uv = vec2(t * (to - from), top - y);
  };
  for (int i = 0; i < steps; ++i) {
    std::array<vec3, 4> p, n;
    std::array<vec2, 4> uv;
    // Neighbouring strips compute their common edge with the same index, so positions, normals and
    // UVs agree and the cloth shades smoothly.
    vertex(i, bottom, &p[0], &n[0], &uv[0]);
    vertex(i + 1, bottom, &p[1], &n[1], &uv[1]);
    vertex(i + 1, top, &p[2], &n[2], &uv[2]);
    vertex(i, top, &p[3], &n[3], &uv[3]);
    Shapes::quad(st, p, uv, n);
  }
  _put(Shapes::done(st), material);
}

void Room::_spot(const MaterialPtr& body, Color beam, vec3 at, float big) {
  // The profile's +y end points away from the room's centre, the lens toward it.
  const vec3 away = glm::normalize(at);
  // Turning +y about this axis by acos(away.y) brings it onto `away`. Straight above the centre
  // the axis has no length and cannot be normalised, so no turn is applied and the lens looks
  // straight down. `at` must not be the origin, which gives no direction.
  const vec3 axis = glm::cross(vec3(0, 1, 0), away);
  const bx::quat aim = glm::length(axis) < 1e-6f
                           ? bx::quat(1, 0, 0, 0)
                           : glm::angleAxis(std::acos(glm::clamp(away.y, -1.0f, 1.0f)), glm::normalize(axis));
  // Body and lens turn together, in a frame of their own.
  bx::Node3D* keep = _to;
  _to = _to->make<bx::Node3D>("spot");
  _to->set_position(at);
  _to->set_rotation(aim);
  _put(Shapes::lathe({{0.0f, 1.0f}, {0.55f, 0.9f}, {0.7f, 0.4f}, {0.75f, -0.9f}, {0.9f, -1.0f}, {0.9f, -1.2f},
                      {0.78f, -1.2f}},
                     24, big),
       body);
  // The lens lies between -1.02 and -1.1, set back inside the housing, whose lip reaches -1.2.
  // Both scale with `big`.
  _put(Shapes::lathe({{0.0f, -1.02f}, {0.76f, -1.1f}}, 24, big), Finish::light(beam, 5.0f));
  _to = keep;
}

void Room::_screen(vec3 at, vec2 size, Color tone, std::string_view title, std::string_view score) {
  _block(vec3(size.x + 0.5f, size.y + 0.5f, 0.4f), Finish::make(Kind::LACQUER, hex(0x0b0c10), hex(0), 0.3f, 0.3f), at);
  // Depths are stepped so that no faces coincide: the case ends at 0.2, the lit panel at 0.25, and
  // the text stands at 0.32.
  _block(vec3(size.x, size.y, 0.1f), Finish::light(tone, 0.9f), at + vec3(0, 0, 0.2f), vec3(0), 0.02f);
  const Color ink = hex(0xf4f8ff);
  // Text size and offsets follow the screen's height. At 4.6 the title has scale 0.008 and sits
  // 1.24 above the middle, the score 0.64 below it.
  _label(title, ink, at + vec3(0, 0.27f * size.y, 0.32f), 128, 0.008f * size.y / 4.6f, 0);
  _label(score, ink, at + vec3(0, -0.14f * size.y, 0.32f), 128, 0.017f * size.y / 4.6f, 0);
}

// Glowing lines and backdrops --------------------------------------------------------------

bx::MeshNode* Room::_neon(const Points& points, Color color, float radius, float energy, int smooth_steps) {
  // Every point gets the same radius, so the line keeps its thickness. `smooth_steps` is the
  // number of samples between two points, and 1 keeps straight pieces.
  bx::MeshNode* node = _put(Shapes::tube(points, std::vector<float>(points.size(), radius), 8, smooth_steps),
                            Finish::light(color, energy));
  node->set_cast_shadow(false);
  return node;
}

void Room::_skyline(float z, float base, float tall, Color tone, float salt, int count) {
  // The towers share 78 units. Each fills 0.94 of its slot, which leaves a narrow gap to the next.
  const float w = 78.0f / count;
  const Color lights[] = {hex(0xffd08a), hex(0xffb45a), hex(0xbfe0ff)};
  std::vector<bx::mat4> towers, windows;
  std::vector<Color> colors;
  for (int i = 0; i < count; ++i) {
    // A hash of the index and `salt`: the same salt gives the same skyline each time, another salt
    // a different one. Heights run from 0.35 to 1.0 of `tall`.
    const double h = frac(std::sin(12.9898 * i + salt) * 43758.5);
    const float height = static_cast<float>(tall * (0.35 + 0.65 * h));
    const float x = (i - (count - 1) / 2.0f) * w;
    towers.push_back(place(vec3(x, base + height / 2, z), vec3(0), vec3(0.94f * w, height, 1.0f)));
    // Rounding down keeps windows below the roof. A height of 10 gives 10 rows, and the top one
    // ends at 0.7 + 0.95 * 9 + 0.25 = 9.5.
    const int rows = static_cast<int>(std::floor(height / 0.95f));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 3; ++c) {
        const double o = frac(std::sin(7.1 * i + 3.3 * r + 5.7 * c + salt) * 9137.0);
        // Unlit windows are skipped, so roughly 45 in 100 remain.
        if (o <= 0.55) continue;
        // The tower's front face is at z + 0.5; the extra 0.06 keeps the window in front of it.
        windows.push_back(place(vec3(x + (c - 1) * 0.27f * w, base + 0.7f + 0.95f * r, z + 0.56f)));
        // The dimming uses the tower's own hash, so all windows of one tower are darkened alike,
        // by 0.25 at most.
        colors.push_back(lights[static_cast<int>(std::floor(97 * o)) % 3].darkened(static_cast<float>(0.25 * h)));
      }
  }
  _many(bx::Primitives::box(vec3(1)), Finish::plain(tone, 0.9f, 0.0f), towers);
  _many(bx::Primitives::quad(vec2(0.4f, 0.5f)), _tinted(0.5f, true), windows, colors);
}

void Room::_sky(Color low, Color high, float z, float bottom, float top) {
  bx::MeshData m;
  const vec3 n(0, 0, 1);
  // Vertex colours are converted to linear light before the gradient is interpolated between
  // bottom and top.
  const bx::vec4 lo(glm::vec3(low.to_linear().r, low.to_linear().g, low.to_linear().b), 1.0f);
  const bx::vec4 hi(glm::vec3(high.to_linear().r, high.to_linear().g, high.to_linear().b), 1.0f);
  const auto a = m.add_vertex(vec3(-90, bottom, z), n, vec2(0, 0), lo);
  const auto b = m.add_vertex(vec3(90, bottom, z), n, vec2(1, 0), lo);
  const auto c = m.add_vertex(vec3(90, top, z), n, vec2(1, 1), hi);
  const auto d = m.add_vertex(vec3(-90, top, z), n, vec2(0, 1), hi);
  bx::Primitives::add_facing(m, a, b, c);
  bx::Primitives::add_facing(m, a, c, d);
  _put(m, _tinted(1.0f, true));
}

void Room::_stars(int count, float z, float bottom) {
  std::vector<bx::mat4> spots;
  for (int i = 0; i < count; ++i) {
    const double h = frac(std::sin(91.7 * i) * 4375.3);
    // Steps of 0.618 spread the stars evenly over -55 to 55 without clumps. Star 1 lands at (0.618
    // - 0.5) * 110 = 13.0.
    const float x = static_cast<float>((frac(0.6180339 * i) - 0.5) * 110);
    const float y = static_cast<float>(bottom + 30 * frac(std::sin(37.1 * i) * 917.0));
    spots.push_back(place(vec3(x, y, z), vec3(0), vec3(static_cast<float>(0.4 + h))));
  }
  _many(bx::Primitives::quad(vec2(0.16f, 0.16f)), Finish::light(hex(0xeaf2ff), 2.6f), spots);
}

}  // namespace brelvano
