/*
 * Builds a table's undercarriage and its outer decoration out of lathed profiles, boxes and tubes.
 * add_legs looks up the design's leg style in a table of builder functions and runs one of them on
 * a Build, which carries the table, the record and the materials. add_ornaments works from the
 * same record and adds side lights, emblems and repeated studs, each behind its own flag or key.
 * Meshes are requested under string keys where they can be shared, so a key has to tell apart
 * shapes that differ.
 */
#include "game/table_legs.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "game/shapes.h"
#include "game/table_geometry.h"
#include "game/table_mesh.h"
#include "platform/render/text_label.h"

namespace brelvano {
namespace {
using bx::mat4;
using bx::vec2;
using bx::vec3;
using TG = TableGeometry;
using Profile = Shapes::Profile;

// Profiles and calls to at() are in table units; box sizes, tube radii and offsets added to a vec3
// are in world units, ten times larger. FLOOR is in table units, hence FLOOR * S wherever a world
// height is written by hand.
constexpr float S = TG::SCALE;
constexpr float W = TG::HALF_WIDTH;
constexpr float H = TG::HALF_HEIGHT;
constexpr float FLOOR = TableMesh::FLOOR_Y;
const vec3 UP(0, 1, 0);
// Signs of the four corners, going round the table. prism picks a light colour and rock a random
// seed by index, so reordering them changes those designs.
constexpr vec2 CORNERS[4] = {vec2(1, 1), vec2(-1, 1), vec2(-1, -1), vec2(1, -1)};

vec3 at(float x, float y, float h = 0) { return TG::to_world(vec2(x, y), h); }
mat4 T(vec3 p) { return glm::translate(mat4(1), p); }
mat4 R(float angle, vec3 axis) { return glm::rotate(mat4(1), angle, axis); }
mat4 Sc(vec3 s) { return glm::scale(mat4(1), s); }
// The fourth component is 0, so v is turned as a direction and not as a point.
vec3 turn_about_up(vec3 v, float angle) { return vec3(R(angle, UP) * bx::vec4(v, 0)); }
// World direction from the table's centre out through a corner, with table y negated as in
// to_world: (1, 1) gives (0.707, 0, -0.707).
vec3 horizontal(vec2 c) { return glm::normalize(vec3(c.x, 0, -c.y)); }

// Takes (radius, height) pairs in table units and passes S as the scale. Most profiles carry their
// real height below the cloth, so their transform only has to move them sideways.
bx::MeshData lathe(const Profile& p, int sides, bool flat = false, int flutes = 0, float depth = 0) {
  return Shapes::lathe(p, sides, S, flat, flutes, depth);
}
// Lathes a half circle from the top pole (0, radius) to the bottom one, rings + 1 points in all.
// The radius is already in world units, so the scale is 1 and not S.
bx::MeshData sphere(float radius, int rings, int sides) {
  Profile p;
  for (int i = 0; i <= rings; ++i) {
    const float a = bx::PI * static_cast<float>(i) / static_cast<float>(rings);
    p.emplace_back(radius * std::sin(a), radius * std::cos(a));
  }
  return Shapes::lathe(p, sides, 1.0f);
}

// What a leg builder works with. It holds references to the table, its record and its material
// set, so it must not outlive them; add_legs keeps it on the stack for a single call.
struct Build {
  TableMesh& t;
  const TableDesignEntry& r;
  const MaterialSet& m;
  MaterialPtr main, accent;
  std::string name;

  // Returns the node so that a caller can go on to adjust it, as rock and hover do to stop their
  // parts casting shadows.
  bx::MeshNode* put(const std::shared_ptr<bx::Mesh>& mesh, const MaterialPtr& mat, const mat4& xf) {
    auto* n = t._add(mesh, mat, name);
    n->set_transform(xf);
    return n;
  }
  // The key stands for the generator's result. Any value the generator captures that can vary
  // between calls must therefore show in the key, or two different shapes would share one mesh.
  std::shared_ptr<bx::Mesh> once(const std::string& key, const std::function<bx::MeshData()>& f) { return t._once(key, f); }
  std::shared_ptr<bx::Mesh> own(bx::MeshData d) { return t._own(std::move(d)); }
  // Tubes are kept in the run's mesh cache under a digest of their inputs, so a warm build
  // of the same legs makes nothing.
  std::shared_ptr<bx::Mesh> tube(const std::vector<vec3>& pts, const std::vector<float>& radii, int sides, int steps,
                                 bool flat = false) {
    // A byte-wise hash in the FNV-1a manner: xor a byte in, then multiply. The product wraps
    // modulo 2^64, which unsigned arithmetic defines.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    // The raw float bits are hashed, so points that differ in the last bit get separate meshes.
    mix(pts.data(), pts.size() * sizeof(vec3));
    mix(radii.data(), radii.size() * sizeof(float));
    // Gathering the settings as ints leaves no padding bytes of unknown content in what is hashed.
    const int shape[3] = {sides, steps, flat ? 1 : 0};
    mix(shape, sizeof shape);
    // The text needs 22 bytes: five for the prefix, sixteen hex digits and the terminator.
    char key[32];
    std::snprintf(key, sizeof key, "tube/%016llx", static_cast<unsigned long long>(h));
    // The generator captures the parameters by reference, so it has to run before this call
    // returns.
    return once(key, [&] { return Shapes::tube(pts, radii, sides, steps, flat); });
  }
};

// Formats a number for a mesh key. %g keeps six significant digits and drops trailing zeros, so
// 1.0f becomes "1" and 0.138f becomes "0.138"; values that differ only beyond that would share a
// key.
std::string num(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}
// Gives keys such as "leg/beam1.4x5.5x0.22". The edge rounding is not part of the key, so boxes
// under one prefix must use the same rounding.
std::string box_key(const char* prefix, vec3 size) { return std::string(prefix) + num(size.x) + "x" + num(size.y) + "x" + num(size.z); }

void claw(Build& b) {
  auto ball = b.once("leg/claw_ball", [] { return sphere(0.42f, 10, 16); });
  for (vec2 c : CORNERS) {
    const vec3 out = horizontal(c);
    const vec3 base = at(c.x * 1.0f, c.y * 0.47f);
    std::vector<vec3> pts;
    std::vector<float> radii;
    // Rows of outward offset, height and tube radius in table units. The leg swells out to 0.055
    // at height -0.43, draws back to 0 at -0.66 and turns out again to 0.05 at the ankle.
    const float leg[7][3] = {{-0.02f, -0.26f, 0.075f}, {0.035f, -0.34f, 0.085f}, {0.055f, -0.43f, 0.07f},
                             {0.03f, -0.55f, 0.045f},  {0.0f, -0.66f, 0.034f},   {0.015f, -0.74f, 0.036f},
                             {0.05f, -0.785f, 0.045f}};
    for (const auto& p : leg) {
      pts.push_back(base + (out * p[0] + UP * p[1]) * S);
      radii.push_back(p[2] * S);
    }
    b.put(b.tube(pts, radii, 16, 5), b.main, mat4(1));
    // The ball's world radius of 0.42 is 0.042 in table units, the same as the lift above FLOOR,
    // so it just touches the floor.
    const vec3 foot = base + out * 0.06f * S;
    b.put(ball, b.m.cabinet, T(vec3(foot.x, (FLOOR + 0.042f) * S, foot.z)));
    // Three toes fan out at -0.75, 0 and 0.75 radians from the corner's direction. Each runs level
    // to its tip, bends down and ends straight below the tip, thinning from 0.2 to 0.03 to form
    // the nail.
    for (int k = 0; k < 3; ++k) {
      const vec3 dir = turn_about_up(out, static_cast<float>(k - 1) * 0.75f);
      const vec3 from = base + (out * 0.045f + UP * -0.765f) * S;
      const vec3 tip = from + dir * 0.045f * S;
      b.put(b.tube({from, tip, tip + (dir * 0.012f - UP * 0.03f) * S, tip - UP * 0.052f * S}, {0.2f, 0.16f, 0.13f, 0.03f},
                   8, 3),
            b.main, mat4(1));
    }
  }
}

void turned(Build& b) {
  auto mesh = b.once("leg/turned", [] {
    return lathe({{0.078f, -0.27f}, {0.078f, -0.35f}, {0.07f, -0.36f}, {0.05f, -0.38f}, {0.066f, -0.42f},
                  {0.072f, -0.47f}, {0.06f, -0.53f}, {0.045f, -0.6f}, {0.034f, -0.7f}, {0.05f, -0.72f},
                  {0.054f, -0.75f}, {0.036f, -0.79f}, {0.036f, -0.82f}},
                 28);
  });
  for (vec2 c : CORNERS) b.put(mesh, b.main, T(at(c.x * 1.0f, c.y * 0.46f)));
}

void column(Build& b) {
  // With 48 sides and 12 flutes, each flute gets four sides. The shaft runs from -0.33 to -0.7 and
  // reaches slightly into both the capital, which ends at -0.335, and the foot, which starts at
  // -0.69, so no gap shows between the parts.
  auto shaft = b.once("leg/column", [] { return lathe({{0.062f, -0.33f}, {0.066f, -0.45f}, {0.062f, -0.7f}}, 48, false, 12, 0.12f); });
  auto top = b.once("leg/column_top", [] {
    return lathe({{0.095f, -0.27f}, {0.095f, -0.295f}, {0.08f, -0.31f}, {0.068f, -0.33f}, {0.06f, -0.335f}}, 32);
  });
  auto foot = b.once("leg/column_foot", [] {
    return lathe({{0.06f, -0.69f}, {0.076f, -0.71f}, {0.07f, -0.735f}, {0.092f, -0.76f}, {0.096f, -0.82f}}, 32);
  });
  // The capital takes the brass preset rather than a material of the set, so it stays brass
  // whatever the design's legs are made of.
  const MaterialPtr brass = Finish::brass();
  for (vec2 c : CORNERS)
    for (float x : {1.02f, 0.36f}) {
      const mat4 place = T(at(c.x * x, c.y * 0.47f));
      b.put(shaft, b.main, place);
      b.put(top, brass, place);
      b.put(foot, b.main, place);
    }
}

void blade(Build& b) {
  for (vec2 c : CORNERS) {
    // The blade starts inboard at 0.86 and 0.4 and lands outboard at 1.14 and 0.56, so the legs
    // splay towards the floor.
    const vec3 top = at(c.x * 0.86f, c.y * 0.4f, -0.26f), foot = at(c.x * 1.14f, c.y * 0.56f, FLOOR);
    b.put(b.tube({top, foot}, {0.95f, 0.42f}, 4, 1, true), b.main, mat4(1));
    // A world offset, hence the negated y. It shrinks along with the blade: 0.72 against a radius
    // of 0.95 at the top, and half of that, 0.36, against 0.42 at the foot. This keeps the thin
    // accent strip near the blade's surface instead of deep inside it.
    const vec3 o(c.x * 0.1f, 0, -c.y * 0.72f);
    b.put(b.tube({top + o, foot + o * 0.5f + vec3(0, 0.2f, 0)}, {0.07f, 0.05f}, 6, 1), b.accent, mat4(1));
  }
}

void cross(Build& b) {
  auto pad = b.once("leg/pad", [] { return lathe({{0, 0.03f}, {0.05f, 0.028f}, {0.07f, 0}}, 24); });
  auto hub = b.own(Shapes::box(vec3(0.9f, 1.6f, 1.6f), 0.15f));
  for (float sx : {1.0f, -1.0f}) {
    for (float sy : {1.0f, -1.0f}) {
      // Each bar goes from the top on one side to the floor on the other, so the pair crosses at y
      // = 0, where the hub box covers the joint.
      b.put(b.tube({at(sx * 0.92f, sy * 0.5f, -0.27f), at(sx * 0.92f, -sy * 0.5f, FLOOR + 0.02f)}, {0.42f, 0.42f}, 4, 1, true),
            b.main, mat4(1));
      // This pad sits on the pass's own side, under the foot of the opposite bar; after both
      // passes each foot has one.
      b.put(pad, b.m.cabinet, T(at(sx * 0.92f, sy * 0.5f, FLOOR)));
    }
    b.put(hub, b.m.cabinet, T(at(sx * 0.92f, 0, -0.545f)));
  }
  b.put(b.tube({at(0.92f, 0, -0.545f), at(-0.92f, 0, -0.545f)}, {0.3f, 0.3f}, 16, 1), b.main, mat4(1));
}

void pedestal(Build& b) {
  auto body = b.own(lathe({{0.34f, -0.26f}, {0.2f, -0.46f}, {0.2f, -0.62f}, {0.36f, -0.79f}, {0.36f, -0.82f}}, 6, true));
  std::shared_ptr<bx::Mesh> rings[2];
  // Both heights lie on the straight waist between -0.46 and -0.62, where the body's radius is
  // 0.2. The rings start from that radius and stand out to 0.215.
  const float hs[2] = {-0.47f, -0.61f};
  for (int i = 0; i < 2; ++i) {
    const float h = hs[i];
    rings[i] = b.own(lathe({{0.2f, h + 0.008f}, {0.215f, h}, {0.2f, h - 0.008f}}, 6, true));
  }
  for (float x : {0.62f, -0.62f}) {
    const mat4 place = T(at(x, 0));
    b.put(body, b.main, place);
    for (auto& ring : rings) b.put(ring, b.accent, place);
  }
}

void beam(Build& b) {
  struct Part {
    vec3 size, offset;
  };
  // Two flanges, the web between them, a foot plate and a top plate. The web is 1.0 deep while the
  // flanges' inner faces are 0.88 apart, so it sinks 0.06 into each. The flanges have equal sizes
  // and so share one key.
  const Part parts[] = {{vec3(1.4f, 5.5f, 0.22f), vec3(0, 0, 0.55f)},  {vec3(1.4f, 5.5f, 0.22f), vec3(0, 0, -0.55f)},
                        {vec3(0.24f, 5.5f, 1.0f), vec3(0)},           {vec3(2.2f, 0.25f, 2.0f), vec3(0, -2.62f, 0)},
                        {vec3(2.0f, 0.25f, 1.8f), vec3(0, 2.6f, 0)}};
  for (vec2 c : CORNERS) {
    const vec3 place = at(c.x * 0.98f, c.y * 0.46f) + vec3(0, -5.45f, 0);
    for (const Part& p : parts) {
      const vec3 size = p.size;
      b.put(b.once(box_key("leg/beam", size), [size] { return Shapes::box(size, 0.04f); }), b.main, T(place + p.offset));
    }
  }
  // The rail ends at z = 4.3, past the inner flange centred on 4.05, so it runs into the legs and
  // leaves no gap.
  auto rail = b.own(Shapes::box(vec3(0.5f, 0.5f, 8.6f), 0.05f));
  for (float sx : {1.0f, -1.0f}) b.put(rail, b.main, T(at(sx * 0.98f, 0, -0.68f)));
  b.put(b.tube({at(0.98f, 0, -0.68f), at(-0.98f, 0, -0.68f)}, {0.22f, 0.22f}, 14, 1), Finish::steel(), mat4(1));
}

void crystal(Build& b) {
  auto gem = b.once("leg/crystal", [] {
    return lathe({{0.05f, -0.3f}, {0.085f, -0.36f}, {0.07f, -0.55f}, {0.085f, -0.72f}, {0.05f, -0.79f}}, 6, true);
  });
  // Cap and foot are drawn from height 0, unlike the gem, and are moved into place. The cap spans
  // -2.68 to -3.08 in world units and so hides the gem's upper end at -3.0.
  auto cap = b.once("leg/crystal_cap", [] { return lathe({{0.09f, 0}, {0.1f, -0.01f}, {0.095f, -0.03f}, {0.055f, -0.04f}}, 32); });
  auto foot = b.once("leg/crystal_foot", [] { return lathe({{0.05f, 0.045f}, {0.09f, 0.03f}, {0.1f, 0.012f}, {0.1f, 0}}, 32); });
  for (vec2 c : CORNERS) {
    const vec3 p = at(c.x * 1.0f, c.y * 0.45f);
    b.put(gem, b.main, T(p));
    b.put(cap, b.accent, T(p + vec3(0, -2.68f, 0)));
    b.put(foot, b.accent, T(vec3(p.x, FLOOR * S, p.z)));
  }
}

void block(Build& b) {
  auto body = b.once("leg/block", [] { return Shapes::box(vec3(2.4f, 5.2f, 2.2f), 0.2f); });
  // The band is 0.06 larger than the body both ways and so stands out 0.03 on each face; at equal
  // size the two surfaces would coincide and flicker.
  auto band = b.once("leg/block_band", [] { return Shapes::box(vec3(2.46f, 0.16f, 2.26f), 0.05f); });
  auto foot = b.once("leg/block_foot", [] { return Shapes::box(vec3(2.0f, 0.3f, 1.8f), 0.05f); });
  for (vec2 c : CORNERS) {
    const vec3 p = at(c.x * 0.98f, c.y * 0.44f);
    b.put(body, b.main, T(p + vec3(0, -5.3f, 0)));
    b.put(band, b.accent, T(p + vec3(0, -3.4f, 0)));
    // Boxes are placed by their centre, so half the foot's height of 0.3 is added to rest it on
    // the floor.
    b.put(foot, b.accent, T(vec3(p.x, FLOOR * S + 0.15f, p.z)));
  }
}

void trestle(Build& b) {
  auto tie = b.once("leg/trestle_tie", [] { return Shapes::box(vec3(3.1f, 0.3f, 0.26f), 0.05f); });
  auto rail = b.once("leg/trestle_rail", [] { return Shapes::box(vec3(0.5f, 0.34f, 9.4f), 0.06f); });
  for (float sx : {1.0f, -1.0f}) {
    for (float sy : {1.0f, -1.0f}) {
      // Two bars lean apart from 0.05 to 0.21 on either side of x = 0.8, forming an A seen from
      // the long side.
      for (float lean : {1.0f, -1.0f})
        b.put(b.tube({at(sx * 0.8f + lean * 0.05f, sy * 0.4f, -0.27f), at(sx * 0.8f + lean * 0.21f, sy * 0.46f, FLOOR)},
                     {0.36f, 0.27f}, 4, 1, true),
              b.main, mat4(1));
      b.put(tie, b.main, T(at(sx * 0.8f, sy * 0.435f, -0.58f)));
    }
    b.put(rail, b.main, T(at(sx * 0.8f, 0, -0.58f)));
  }
  b.put(b.once("leg/trestle_beam", [] { return Shapes::box(vec3(18.2f, 0.5f, 0.36f), 0.06f); }), b.main, T(vec3(0, -5.45f, 0)));
  // The pin is 1.2 tall in world units and the beam 0.5, so it sticks out 0.35 above and below. At
  // x = 8.7 it sits between the trestle's centre at 8.0 and the beam's end at 9.1.
  auto pin = b.once("leg/trestle_pin", [] { return lathe({{0, 0.06f}, {0.016f, 0.058f}, {0.018f, -0.06f}, {0, -0.06f}}, 16); });
  for (float x : {8.7f, -8.7f}) b.put(pin, b.accent, T(vec3(x, -5.45f, 0)));
}

// Two long arches and two end arches meet over four shared feet. Their position is part of the
// mesh, so the transform is the identity and the key must carry the sign: "leg/arch1" and
// "leg/arch-1".
void arch_style(Build& b) {
  for (float sy : {1.0f, -1.0f})
    b.put(b.once("leg/arch" + num(sy), [sy] { return TableLegs::arch(vec2(-1.1f, sy * 0.5f), vec2(1.1f, sy * 0.5f), 0.36f); }),
          b.main, mat4(1));
  auto foot = b.once("leg/arch_foot", [] { return lathe({{0, 0.05f}, {0.05f, 0.046f}, {0.075f, 0.012f}, {0.078f, 0}}, 28); });
  for (float sx : {1.0f, -1.0f}) {
    b.put(b.once("leg/arch_end" + num(sx),
                 [sx] { return TableLegs::arch(vec2(sx * 1.1f, -0.5f), vec2(sx * 1.1f, 0.5f), 0.3f); }),
          b.main, mat4(1));
    for (float sy : {1.0f, -1.0f}) b.put(foot, b.accent, T(at(sx * 1.1f, sy * 0.5f, FLOOR)));
  }
}

void pylon(Build& b) {
  for (vec2 c : CORNERS) {
    for (int k = 0; k < 4; ++k) {
      const float kf = static_cast<float>(k);
      // Tiers shrink downwards, from 3.4 wide at k = 0 to 1.54 at k = 3. They are 1.32 tall but
      // 1.375 apart, and the accent band on each lower edge takes up most of the 0.055 left
      // between them.
      const vec3 size(3.4f - 0.62f * kf, 1.32f, 2.3f - 0.4f * kf);
      const vec3 p = at(c.x * (0.92f - 0.012f * kf), c.y * 0.42f, -0.27f - 0.066f - 0.1375f * kf);
      b.put(b.once("leg/pylon" + std::to_string(k), [size] { return Shapes::box(size, 0.05f); }), b.main, T(p));
      const vec3 band(size.x + 0.06f, 0.09f, size.z + 0.06f);
      b.put(b.once("leg/pylon_band" + std::to_string(k), [band] { return Shapes::box(band, 0.03f); }), b.accent,
            T(p + vec3(0, -0.66f, 0)));
    }
    // Slightly deeper than the top tier, 2.36 against 2.3, so a single box shows as a stripe on
    // both faces.
    b.put(b.once("leg/pylon_flute", [] { return Shapes::box(vec3(0.14f, 5.2f, 2.36f), 0.05f); }), b.accent,
          T(at(c.x * 0.92f, c.y * 0.42f, -0.54f)));
  }
}

void bamboo(Build& b) {
  auto cane = b.once("leg/bamboo", [] {
    Profile p;
    // Five segments of 0.11, each with a swollen joint at its top and a slimmer middle. They end
    // at -0.82, where the closing point is added.
    for (int k = 0; k < 5; ++k) {
      const float t = -0.27f - 0.11f * static_cast<float>(k);
      for (vec2 q : {vec2(0.036f, t), vec2(0.0405f, t - 0.004f), vec2(0.036f, t - 0.01f), vec2(0.034f, t - 0.05f),
                     vec2(0.036f, t - 0.106f)})
        p.push_back(q);
    }
    p.emplace_back(0.036f, -0.82f);
    return lathe(p, 20);
  });
  auto tie = b.once("leg/bamboo_tie", [] { return lathe({{0.082f, 0.03f}, {0.088f, 0.024f}, {0.088f, -0.024f}, {0.082f, -0.03f}}, 24); });
  for (vec2 c : CORNERS) {
    const vec2 place(c.x * 0.98f, c.y * 0.43f);
    for (int k = 0; k < 3; ++k) {
      // Three canes stand 120 degrees apart, 0.043 from the centre. That puts their axes about
      // 0.0745 apart, just over twice the 0.036 radius, so they nearly touch. The drop of 0.18 per
      // cane below staggers the joints.
      const float a = static_cast<float>(k) * glm::radians(120.0f) + 0.5f;
      const vec2 p = place + 0.043f * vec2(std::cos(a), std::sin(a));
      b.put(cane, b.main, T(at(p.x, p.y) - vec3(0, 0.18f * static_cast<float>(k), 0)) * R(static_cast<float>(k) * 2.0f, UP));
    }
    for (float h : {-0.4f, -0.68f}) b.put(tie, b.accent, T(at(place.x, place.y, h)));
  }
}

void prism(Build& b) {
  auto body = b.once("leg/prism", [] {
    return lathe({{0.03f, -0.27f}, {0.115f, -0.34f}, {0.115f, -0.74f}, {0.03f, -0.8f}, {0.03f, -0.82f}}, 3, true);
  });
  // The ring's radius of 0.119 to 0.125 lies just outside the body's 0.115, so it shows around the
  // part between -0.34 and -0.74, where the three heights below fall.
  auto core = b.once("leg/prism_core", [] { return lathe({{0.119f, 0.005f}, {0.125f, 0}, {0.119f, -0.005f}}, 3, true); });
  for (int i = 0; i < 4; ++i) {
    const vec2 c = CORNERS[i];
    const mat4 place = T(at(c.x * 0.95f, c.y * 0.42f)) * R(static_cast<float>(i) * bx::PI / 2, UP);
    b.put(body, b.main, place);
    // Corners beyond the end of the sides list use the design's accent, so a design without side
    // colours still lights up.
    const bx::Color tone = i < static_cast<int>(b.r.sides.size()) ? b.r.sides[static_cast<std::size_t>(i)] : b.r.accent;
    const MaterialPtr glow = Finish::light(tone, 3.0f);
    for (float h : {-0.36f, -0.54f, -0.72f}) b.put(core, glow, T(vec3(0, h * S, 0)) * place);
  }
}

void rock(Build& b) {
  for (int i = 0; i < 4; ++i) {
    const vec2 c = CORNERS[i];
    auto mesh = b.once("leg/rock" + std::to_string(i), [c, i] {
      // A fixed seed for each corner, 40 to 43, gives four different rocks that come out the same
      // on each build.
      TableLegs::Random rng(40u + static_cast<std::uint32_t>(i));
      const vec3 place = at(c.x * 0.9f, c.y * 0.38f);
      const float base_r[6] = {1.7f, 1.25f, 0.95f, 1.05f, 1.45f, 1.9f};
      std::vector<vec3> pts;
      std::vector<float> radii;
      for (int k = 0; k < 6; ++k) {
        // The draws are separate statements so that their order is fixed; as arguments of one call
        // their order would be up to the compiler. Reordering them changes the rocks.
        const float x = rng.uniform(-0.35f, 0.35f);
        const float z = rng.uniform(-0.25f, 0.25f);
        const float f = rng.uniform(0.88f, 1.12f);
        // Six rings from -2.6 down to -8.2 in world units, 1.12 apart. The corner's place is
        // already in the points, so the node keeps the identity.
        const float y = -2.6f + (-8.2f + 2.6f) * static_cast<float>(k) / 5.0f;
        pts.push_back(place + vec3(x, y, z));
        radii.push_back(base_r[k] * f);
      }
      return Shapes::tube(pts, radii, 7, 1, true);
    });
    b.put(mesh, b.main, mat4(1))->set_cast_shadow(false);
  }
}

void hover(Build& b) {
  // Stretches round lathed parts into ovals that follow the table: a radius of 5 world units
  // becomes 8.5 along and 3.6 across.
  const mat4 wide = Sc(vec3(1.7f, 1, 0.72f));
  b.put(b.once("leg/hover_pod", [] { return lathe({{0.5f, -0.27f}, {0.46f, -0.32f}, {0.3f, -0.37f}, {0, -0.385f}}, 48); }),
        b.accent, wide);
  for (int k = 0; k < 3; ++k) {
    // Rings shrink as they descend: radii 0.5, 0.39 and 0.28 at heights -0.45, -0.56 and -0.67.
    // The profile is a small diamond whose first point is repeated at the end to close it.
    const float r = 0.5f - 0.11f * static_cast<float>(k), h = -0.45f - 0.11f * static_cast<float>(k);
    auto ring = b.once("leg/hover" + std::to_string(k), [r, h] {
      return lathe({{r, h + 0.008f}, {r + 0.012f, h}, {r, h - 0.008f}, {r - 0.012f, h}, {r, h + 0.008f}}, 64);
    });
    b.put(ring, b.main, wide)->set_cast_shadow(false);
  }
  b.put(b.once("leg/hover_base", [] { return lathe({{0, -0.785f}, {0.44f, -0.785f}, {0.5f, -0.805f}, {0.5f, -0.82f}}, 64); }),
        b.accent, Sc(vec3(1.5f, 1, 0.66f)));
}

void stage(Build& b) {
  const float floor = FLOOR * S;
  b.put(b.once("leg/stage", [] { return Shapes::box(vec3(20.6f, 4.2f, 8.6f), 0.3f); }), b.main, T(vec3(0, -4.85f, 0)));
  b.put(b.once("leg/stage_foot", [] { return Shapes::box(vec3(23.4f, 0.7f, 11.4f), 0.2f); }), b.main,
        T(vec3(0, floor + 0.35f, 0)));
  // 0.1 wider and deeper than the foot, so a lit line shows 0.05 proud all round.
  b.put(b.once("leg/stage_light", [] { return Shapes::box(vec3(23.5f, 0.12f, 11.5f), 0.04f); }), b.accent,
        T(vec3(0, floor + 0.52f, 0)));
  auto bar = b.once("leg/stage_bar", [] { return Shapes::box(vec3(5.6f, 0.1f, 0.1f), 0.03f); });
  auto post = b.once("leg/stage_post", [] { return Shapes::box(vec3(0.1f, 2.6f, 0.1f), 0.03f); });
  for (float z : {4.32f, -4.32f})
    for (float x : {-6.6f, 0.0f, 6.6f}) {
      // Centre of one frame. At z = 4.32 the 0.1 thick bars lie half in the stage's face, which is
      // at 4.3. Bars reach 2.8 to each side and posts 1.3 up and down, which makes the frame's
      // corners flush.
      const vec3 c(x, -5.0f, z);
      for (float s : {1.0f, -1.0f}) {
        b.put(bar, b.accent, T(c + vec3(0, 1.25f * s, 0)));
        b.put(post, b.accent, T(c + vec3(2.75f * s, 0, 0)));
      }
    }
}

void baluster(Build& b) {
  auto head = b.once("leg/baluster_head", [] { return Shapes::box(vec3(1.75f, 0.8f, 1.75f), 0.12f); });
  auto bulb = b.once("leg/baluster", [] {
    return lathe({{0.05f, -0.36f}, {0.092f, -0.42f}, {0.102f, -0.49f}, {0.082f, -0.57f}, {0.05f, -0.63f}}, 60, false, 10, 0.1f);
  });
  auto collar = b.once("leg/baluster_ring", [] { return lathe({{0.056f, -0.335f}, {0.072f, -0.345f}, {0.056f, -0.362f}}, 32); });
  auto foot = b.once("leg/baluster_foot", [] {
    return lathe({{0.048f, -0.62f}, {0.066f, -0.64f}, {0.05f, -0.66f}, {0.058f, -0.72f}, {0.084f, -0.755f}, {0.084f, -0.79f},
                  {0.07f, -0.82f}},
                 32);
  });
  // Stacks one baluster at a table point. Bulb, collar and foot have their heights in their
  // profiles; the head is a box and needs its own drop.
  auto one = [&](vec2 p) {
    const vec3 w = at(p.x, p.y);
    b.put(head, b.main, T(w + vec3(0, -3.0f, 0)));
    b.put(bulb, b.main, T(w));
    b.put(collar, b.main, T(w));
    b.put(foot, b.main, T(w));
  };
  for (vec2 c : CORNERS) {
    one(vec2(c.x * 1.04f, c.y * 0.47f));
    // Adds the middle leg of a long side. Without the test both corners of that side would put one
    // at the same spot.
    if (c.x > 0) one(vec2(0, c.y * 0.47f));
  }
}

void tubular(Build& b) {
  for (float sx : {1.0f, -1.0f}) {
    const vec3 top = at(sx * 0.98f, 0.44f, -0.26f), foot = at(sx * 1.1f, 0.5f, FLOOR + 0.03f);
    // Half of a U in world space: down from the top, then along the floor. Walking it backwards
    // with z negated adds the other half, so one tube of six points forms both legs and the
    // runner. The radius list takes its length from the points to stay in step.
    std::vector<vec3> half = {top, foot + vec3(0, 0.6f, 0), foot + vec3(0, 0, 0.5f)};
    std::vector<vec3> pts = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it) pts.push_back(vec3(it->x, it->y, -it->z));
    b.put(b.tube(pts, std::vector<float>(pts.size(), 0.26f), 14, 5), b.main, mat4(1));
    for (float sy : {1.0f, -1.0f})
      b.put(b.tube({at(sx * 1.03f, sy * 0.47f, -0.5f), at(sx * 0.42f, sy * 0.4f, -0.27f)}, {0.17f, 0.17f}, 12, 1), b.accent,
            mat4(1));
  }
  for (float sy : {1.0f, -1.0f})
    b.put(b.tube({at(1.04f, sy * 0.47f, -0.6f), at(-1.04f, sy * 0.47f, -0.6f)}, {0.15f, 0.15f}, 12, 1), b.main, mat4(1));
}

void plinth(Build& b) {
  const float floor = FLOOR * S;
  auto body = b.once("leg/plinth", [] { return Shapes::box(vec3(4.6f, 5.0f, 8.2f), 0.3f); });
  auto foot = b.once("leg/plinth_foot", [] { return Shapes::box(vec3(5.4f, 0.5f, 9.4f), 0.12f); });
  auto slot = b.once("leg/plinth_slot", [] { return Shapes::box(vec3(4.66f, 3.2f, 0.16f), 0.04f); });
  auto line = b.once("leg/plinth_line", [] { return Shapes::box(vec3(3.2f, 0.14f, 8.26f), 0.04f); });
  for (float sx : {1.0f, -1.0f}) {
    const vec3 p = at(sx * 0.72f, 0);
    b.put(body, b.main, T(p + vec3(0, -5.2f, 0)));
    b.put(foot, b.accent, T(vec3(p.x, floor + 0.25f, p.z)));
    for (float z : {-2.6f, 0.0f, 2.6f}) b.put(slot, b.accent, T(vec3(p.x, -5.1f, z)));
    for (float dy : {-1.6f, 1.6f}) b.put(line, b.accent, T(vec3(p.x, -(5.1f + dy), p.z)));
  }
}

void slabs(Build& b) {
  auto slab = b.once("leg/slab", [] { return Shapes::box(vec3(0.5f, 5.75f, 7.4f), 0.14f); });
  auto foot = b.once("leg/slab_foot", [] { return Shapes::box(vec3(4.4f, 0.16f, 7.8f), 0.05f); });
  for (float sx : {1.0f, -1.0f}) {
    // The tilt moves a slab's top inwards and its bottom outwards: offset 1.1 in world units with
    // a half length of 2.875 at 0.3 radians, it runs from about 0.25 to 1.95. The pair forms an A
    // that the foot, 2.2 to each side, still covers.
    for (float lean : {1.0f, -1.0f})
      b.put(slab, b.main, T(at(sx * 0.74f + lean * 0.11f, 0, -0.54f)) * R(lean * 0.3f, vec3(0, 0, 1)));
    b.put(foot, b.accent, T(at(sx * 0.74f, 0, FLOOR + 0.01f)));
  }
}

void cabriole(Build& b) {
  auto knob = b.once("leg/cabriole_foot", [] {
    return lathe({{0, 0.07f}, {0.034f, 0.064f}, {0.05f, 0.04f}, {0.044f, 0.014f}, {0.03f, 0}}, 24);
  });
  auto star = b.own(Shapes::star(0.05f, 0.02f, 7, 0.02f, S));
  // Outward offset, height and radius, as in claw; the knee is furthest out at -0.41.
  const float leg[7][3] = {{0.0f, -0.265f, 0.085f}, {0.045f, -0.33f, 0.092f}, {0.068f, -0.41f, 0.072f}, {0.04f, -0.52f, 0.048f},
                           {0.012f, -0.63f, 0.034f}, {0.02f, -0.72f, 0.03f},  {0.045f, -0.765f, 0.036f}};
  for (vec2 c : CORNERS)
    for (float x : {1.02f, 0.3f}) {
      // Corner legs bow out diagonally. The inner ones at 0.3 bow straight across the table, with
      // y negated for world z.
      const vec3 out = x > 1.0f ? horizontal(c) : vec3(0, 0, -c.y);
      const vec3 base = at(c.x * x, c.y * 0.45f);
      std::vector<vec3> pts;
      std::vector<float> radii;
      for (const auto& p : leg) {
        pts.push_back(base + (out * p[0] + UP * p[1]) * S);
        radii.push_back(p[2] * S);
      }
      b.put(b.tube(pts, radii, 16, 4), b.main, mat4(1));
      const vec3 f = base + out * 0.045f * S;
      b.put(knob, b.accent, T(vec3(f.x, FLOOR * S, f.z)));
      // A quarter turn about UP x out carries the star's up axis onto out, so it faces away from
      // the leg. At 0.135 it lies close to the knee's surface.
      b.put(star, b.accent, T(base + (out * 0.135f + UP * -0.35f) * S) * R(bx::PI / 2, glm::cross(UP, out)));
    }
}

void engines(Build& b) {
  // The profile turns back on itself after the rim at -0.73 and climbs inside to -0.63, which
  // gives the nozzle an inner wall. The jet's disc fits within that hollow.
  auto shell = b.once("leg/engine", [] {
    return lathe({{0.07f, -0.24f}, {0.115f, -0.31f}, {0.125f, -0.44f}, {0.1f, -0.56f}, {0.075f, -0.6f}, {0.085f, -0.62f},
                  {0.13f, -0.73f}, {0.122f, -0.735f}, {0.07f, -0.63f}},
                 36);
  });
  auto jet = b.once("leg/engine_jet", [] { return lathe({{0, -0.66f}, {0.085f, -0.68f}, {0.1f, -0.725f}, {0, -0.73f}}, 30); });
  auto band = b.once("leg/engine_band", [] { return lathe({{0.124f, -0.376f}, {0.13f, -0.384f}, {0.124f, -0.392f}}, 36); });
  auto pad = b.once("leg/engine_pad", [] { return lathe({{0, 0.03f}, {0.1f, 0.028f}, {0.16f, 0.008f}, {0.16f, 0}}, 36); });
  auto fin = b.once("leg/engine_fin", [] { return Shapes::box(vec3(0.12f, 2.9f, 0.7f), 0.04f); });
  for (vec2 c : CORNERS) {
    const vec3 p = at(c.x * 0.86f, c.y * 0.36f);
    b.put(shell, b.main, T(p));
    b.put(jet, b.accent, T(p));
    b.put(band, b.accent, T(p));
    b.put(pad, b.main, T(vec3(p.x, FLOOR * S, p.z)));
    for (int k = 0; k < 3; ++k) {
      const vec3 dir = turn_about_up(horizontal(c), static_cast<float>(k - 1) * 1.1f);
      // atan2(x, z) is the turn about up that brings the z axis onto dir, so each fin's 0.7 depth
      // points away from the shell.
      b.put(fin, b.main, T(p + dir * 1.35f + vec3(0, -6.65f, 0)) * R(std::atan2(dir.x, dir.z), UP));
    }
  }
}

void facets(Build& b) {
  auto gem = b.once("leg/facets", [] {
    return lathe({{0.06f, -0.3f}, {0.15f, -0.4f}, {0.17f, -0.47f}, {0.1f, -0.64f}, {0.06f, -0.72f}}, 9, true);
  });
  // Cup and foot overlap the gem by 0.02 at either end, hiding where it stops.
  auto cup = b.once("leg/facets_cup", [] { return lathe({{0.12f, -0.262f}, {0.125f, -0.275f}, {0.07f, -0.3f}, {0.066f, -0.32f}}, 36); });
  auto foot = b.once("leg/facets_foot", [] {
    return lathe({{0.064f, -0.7f}, {0.075f, -0.715f}, {0.06f, -0.74f}, {0.12f, -0.785f}, {0.14f, -0.8f}, {0.14f, -0.82f}}, 36);
  });
  for (vec2 c : CORNERS) {
    const mat4 place = T(at(c.x * 0.94f, c.y * 0.4f));
    b.put(gem, b.main, place);
    b.put(cup, b.accent, place);
    b.put(foot, b.accent, place);
  }
}

void monolith(Build& b) {
  auto body = b.own(lathe({{0.3f, -0.26f}, {0.42f, -0.5f}, {0.3f, -0.78f}, {0.3f, -0.82f}}, 4, true));
  auto band = b.own(lathe({{0.3f, -0.778f}, {0.312f, -0.786f}, {0.3f, -0.794f}}, 4, true));
  for (float x : {0.66f, -0.66f}) {
    // The scale narrows the four-sided body along the table to 0.55 and widens it across to 1.15;
    // the band shares the matrix and so keeps its fit.
    const mat4 place = T(at(x, 0)) * Sc(vec3(0.55f, 1, 1.15f));
    b.put(body, b.main, place);
    b.put(band, b.accent, place);
  }
}

// Every leg style and its builder, in the order of LegStyle.
constexpr std::pair<LegStyle, void (*)(Build&)> LEG_BUILDERS[] = {
    {LegStyle::TURNED, turned},
    {LegStyle::COLUMN, column},
    {LegStyle::CLAW, claw},
    {LegStyle::BLADE, blade},
    {LegStyle::CROSS, cross},
    {LegStyle::PEDESTAL, pedestal},
    {LegStyle::BEAM, beam},
    {LegStyle::CRYSTAL, crystal},
    {LegStyle::BLOCK, block},
    {LegStyle::TRESTLE, trestle},
    {LegStyle::ARCH, arch_style},
    {LegStyle::PYLON, pylon},
    {LegStyle::BAMBOO, bamboo},
    {LegStyle::PRISM, prism},
    {LegStyle::ROCK, rock},
    {LegStyle::HOVER, hover},
    {LegStyle::STAGE, stage},
    {LegStyle::BALUSTER, baluster},
    {LegStyle::TUBULAR, tubular},
    {LegStyle::PLINTH, plinth},
    {LegStyle::SLABS, slabs},
    {LegStyle::CABRIOLE, cabriole},
    {LegStyle::ENGINES, engines},
    {LegStyle::FACETS, facets},
    {LegStyle::MONOLITH, monolith},
};
// Checked at compile time because add_legs uses the style's value as an index. The size test takes
// MONOLITH as the last style, so a new one belongs before it, with its row at the same position in
// LEG_BUILDERS.
constexpr bool every_style_in_order() {
  if (std::size(LEG_BUILDERS) != static_cast<std::size_t>(LegStyle::MONOLITH) + 1) return false;
  for (std::size_t i = 0; i < std::size(LEG_BUILDERS); ++i)
    if (LEG_BUILDERS[i].first != static_cast<LegStyle>(i)) return false;
  return true;
}
static_assert(every_style_in_order(), "every leg style has its builder, in the order of LegStyle");

}  // namespace

float TableLegs::Random::uniform(float lo, float hi) {
  // xorshift32: small, fast and the same everywhere.
  _state ^= _state << 13;
  // A zero state would stay zero through all three shifts and each draw would return lo, so the
  // generator needs a nonzero state.
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // The top 24 bits divided by 2^24. A float holds 24-bit integers exactly, so t is at least 0 and
  // stays below 1.
  const float t = static_cast<float>(_state >> 8) / 16777216.0f;
  return lo + (hi - lo) * t;
}

// Sweeps a tube through 13 points from a to b, feet on the floor and crown under the table. The
// ends fall exactly on a and b, which lets neighbouring arches meet at a corner.
bx::MeshData TableLegs::arch(vec2 a, vec2 b, float thickness) {
  std::vector<vec3> pts;
  std::vector<float> radii;
  for (int k = 0; k <= 12; ++k) {
    const float t = static_cast<float>(k) / 12.0f;
    // 1 at both ends and 0 in the middle. The power keeps the crown flat and the legs steep: a
    // quarter of the way along, it has already dropped to about 0.11.
    const float rise = std::pow(std::abs(2 * t - 1), 3.2f);
    // Draws the points towards the middle where rise is small, so the feet flare out. At t = 0.25
    // the point lies about 0.281 of the way from a to b.
    const vec2 p = a + (b - a) * (0.5f + (t - 0.5f) * (0.86f + 0.14f * rise));
    const float h = -0.285f + (FLOOR + 0.02f + 0.285f) * rise;
    pts.push_back(at(p.x, p.y, h));
    // Full thickness at the crown, 70 percent at the feet.
    radii.push_back(thickness * (1 - 0.3f * rise));
  }
  return Shapes::tube(pts, radii, 10, 3);
}

void TableLegs::add_legs(TableMesh& table) {
  const MaterialSet& m = table.material_set();
  // The table needs its record and material set by now. Accent parts fall back to the leg material
  // when the set has no leg_light.
  Build b{table, table.record(), m, m.legs, m.accent(), "leg"};
  LEG_BUILDERS[static_cast<std::size_t>(table.record().legs)].second(b);
}

void TableLegs::add_sides(TableMesh& table) {
  const TableDesignEntry& r = table.record();
  // Sides run +y, +x, -y, -x: even indices are the long ones and the first two are positive. Index
  // 3 thus gives a bar across the table at x = -(W + d). A shorter list lights fewer sides.
  for (int i = 0; i < 4 && i < static_cast<int>(r.sides.size()); ++i) {
    const bool along_x = i % 2 == 0;  // sides 0 and 2 are the long ones
    const float sign = i < 2 ? 1.0f : -1.0f;
    const MaterialPtr glow = Finish::light(r.sides[static_cast<std::size_t>(i)], 3.0f);
    struct Bar {
      float d, h, across;
    };
    // One strip lies on the rail, raised by 0.002 to clear its surface; the other sits lower and
    // further out.
    for (Bar bar : {Bar{0.138f, TableMesh::RAIL_TOP + 0.002f, 0.13f}, Bar{0.184f, -0.07f, 0.16f}}) {
      const float length = along_x ? (W + 0.03f) * 2 * S : (H + 0.03f) * 2 * S;
      const vec3 size = along_x ? vec3(length, 0.08f, bar.across) : vec3(bar.across, 0.08f, length);
      // Opposite sides share a mesh, since colour lives in the material. The distance is in the
      // key because the two strips differ in width.
      const std::string key = table.design() + "/side" + (along_x ? "long" : "short") + num(bar.d);
      auto mesh = table._once(key, [size] { return Shapes::box(size, 0.03f); });
      const vec2 p = along_x ? vec2(0, sign * (H + bar.d)) : vec2(sign * (W + bar.d), 0);
      table._add(mesh, glow, "side")->set_transform(T(at(p.x, p.y, bar.h)));
    }
  }
}

void TableLegs::add_ornaments(TableMesh& table) {
  const TableDesignEntry& r = table.record();
  const MaterialSet& m = table.material_set();
  if (!r.sides.empty()) add_sides(table);

  const float apron = (H + 0.14f) * S;  // 7.0 world
  const float emblem_h = -1.72f;
  // Modelled emblems need an emblem material and are skipped without it. The brand is a text label
  // with a colour of its own, so it goes ahead regardless.
  if (!r.emblem.empty() && (m.emblem || r.emblem == "brand")) {
    for (int side = 0; side < 2; ++side) {
      // The emblem is composed for the +z side; a half turn about up gives the other side, so its
      // text and shapes are not mirrored there.
      const mat4 face = side == 0 ? mat4(1) : R(bx::PI, UP);
      const float z = side == 0 ? apron : -apron;
      const vec3 point(0, emblem_h, z);
      const vec3 outward = vec3(face * bx::vec4(0, 0, 1, 0));
      // Lathed parts have their axis along up. The tilt is applied first and takes that axis to
      // +z, then face turns it to the side being built.
      const mat4 upright = face * R(bx::PI / 2, vec3(1, 0, 0));
      if (r.emblem == "crown") {
        table._add(table._once("emblem/crown_disc",
                               [] { return Shapes::lathe({{0, 0.006f}, {0.05f, 0.006f}, {0.056f, 0.012f}, {0.062f, 0}}, 40, S); }),
                   m.emblem, "emblem")
            ->set_transform(T(point) * upright);
        table._add(table._once("emblem/crown",
                               [] {
                                 const std::vector<vec2> crown(Shapes::CROWN.begin(), Shapes::CROWN.end());
                                 return Shapes::badge(crown, 0.38f, 0.14f);
                               }),
                   m.emblem, "emblem")
            ->set_transform(T(point + outward * 0.07f) * face);
      } else if (r.emblem == "rosette") {
        auto mesh = table._once("rosette", [] {
          return Shapes::lathe({{0, 0.018f}, {0.014f, 0.014f}, {0.02f, 0.006f}, {0.04f, 0.012f}, {0.05f, 0}}, 60, S, false, 12, 0.16f);
        });
        for (float x : {0.0f, -6.9f, 6.9f})
          table._add(mesh, m.emblem, "emblem")->set_transform(T(vec3(x, emblem_h, z)) * upright);
      } else if (r.emblem == "sunburst") {
        for (float x : {0.0f, -7.0f, 7.0f}) {
          const vec3 hub = vec3(x, emblem_h - 0.95f, z) + outward * 0.32f;
          for (int k = 0; k < 9; ++k) {
            // Nine rays at 10, 30 and on to 170 degrees, a half circle above the hub. Long and
            // short alternate, so two meshes keyed by k % 2 serve them all.
            const float a = glm::radians((static_cast<float>(k) + 0.5f) * 20.0f);
            const float length = k % 2 == 0 ? 1.35f : 1.0f;
            auto ray = table._once("sunburst" + std::to_string(k % 2),
                                   [length] { return Shapes::box(vec3(length, 0.07f, 0.08f), 0.02f); });
            const vec3 along = vec3(face * bx::vec4(std::cos(a), std::sin(a), 0, 0));
            // The ray is a box placed by its centre, so half its length is added to leave a gap of
            // 0.35 at the hub; a long ray covers 0.35 to 1.7.
            table._add(ray, m.emblem, "emblem")
                ->set_transform(T(hub + along * (0.35f + length / 2)) * face * R(a, vec3(0, 0, 1)));
          }
        }
      } else if (r.emblem == "torii") {
        const vec3 side_axis = vec3(face * bx::vec4(1, 0, 0, 0));
        auto post = table._once("torii_post", [] { return Shapes::box(vec3(0.16f, 1.15f, 0.14f), 0.03f); });
        // The post tops reach 0.325 above the emblem's point, inside the lintel that spans 0.23 to
        // 0.43, so the two join without a gap.
        for (float s : {1.0f, -1.0f})
          table._add(post, m.emblem, "emblem")
              ->set_transform(T(point + side_axis * (0.55f * s) + vec3(0, -0.25f, 0) - outward * 0.4f) * face);
        table._add(table._once("torii_top", [] { return Shapes::box(vec3(1.9f, 0.2f, 0.18f), 0.05f); }), m.emblem, "emblem")
            ->set_transform(T(point + vec3(0, 0.33f, 0) - outward * 0.38f) * face);
        table._add(table._once("torii_bar", [] { return Shapes::box(vec3(1.45f, 0.12f, 0.14f), 0.03f); }), m.emblem, "emblem")
            ->set_transform(T(point - outward * 0.38f) * face);
      } else if (r.emblem == "brand") {
        // One label for each side; an empty brand falls back to the house name.
        auto* label = table.make<bx::TextLabel>(r.brand.empty() ? std::string("BRELVANO") : r.brand);
        label->set_name("brand");
        label->set_font_file("assets/fonts/BarlowCondensed-ExtraBoldItalic.ttf");
        label->set_font_size(160);
        label->set_pixel_size(0.0075f);
        label->set_color(bx::Color::rgb8(0xe9eef7));
        label->set_shaded(true);
        label->set_transform(T(point + outward * 0.03f) * face);
      }
    }
  }

  if (r.pilasters) {
    std::vector<mat4> xf;
    // At 6.95 with a depth of 0.22, the blocks stand 0.06 beyond the apron at 7.0.
    for (float z : {6.95f, -6.95f})
      for (float x : {-10.4f, -3.4f, 3.4f, 10.4f}) xf.push_back(T(vec3(x, emblem_h, z)));
    table._many(table._own(Shapes::box(vec3(0.5f, 1.15f, 0.22f), 0.08f)), m.legs, xf, "pilasters");
  }

  if (r.rivets && m.rivets) {
    std::vector<mat4> xf;
    for (float s : {1.0f, -1.0f}) {
      // Two rows of 21 on each long side, from -11.2 to 11.2. The turn's sign follows the side, so
      // the heads point outwards on both.
      for (float h : {-1.2f, -2.05f})
        for (int k = 0; k <= 20; ++k)
          xf.push_back(T(vec3(static_cast<float>(k - 10) * 1.12f, h, s * apron)) * R(s * bx::PI / 2, vec3(1, 0, 0)));
      // Four more around each corner on top of the rail. Their heads already point up, so they
      // need no turn.
      for (float x : {-1.0f, 1.0f})
        for (vec2 ab : {vec2(0.175f, 0.06f), vec2(0.06f, 0.175f), vec2(0.175f, -0.07f), vec2(-0.07f, 0.175f)})
          xf.push_back(T(at(x * (W + ab.x), s * (H + ab.y), TableMesh::RAIL_TOP + 0.002f)));
    }
    table._many(table._own(Shapes::lathe({{0, 0.006f}, {0.005f, 0.0045f}, {0.0075f, 0}}, 10, S)), m.rivets, xf, "rivets");
  }

  if (r.tufts && m.tufts) {
    std::vector<mat4> pads, buttons;
    // The quarter-pi turn comes first and the squash second, which makes a rhombus; the other
    // order would give a tilted rectangle. Before edge rounding a pad measures about 1.05 by 0.65,
    // slightly more than its spacing of 1 by 0.62, so neighbours close up.
    const mat4 diamond = Sc(vec3(1, 0.62f, 1)) * R(bx::PI / 4, vec3(0, 0, 1));
    for (float s : {1.0f, -1.0f}) {
      const float z = s * (7.0f - 0.09f);
      for (int k = 0; k < 22; ++k)
        for (int row = 0; row < 2; ++row) {
          const vec3 p(static_cast<float>(k) - 10.5f, -1.43f - 0.62f * static_cast<float>(row), z);
          pads.push_back(T(p) * diamond);
          // Buttons sit half a step along from the pads, where two neighbours meet, and 0.1
          // further out.
          buttons.push_back(T(p + vec3(0.5f, 0, s * 0.1f)) * R(s * bx::PI / 2, vec3(1, 0, 0)));
        }
      // The short ends use the same pads turned a quarter about up, ten to a row, and get no
      // buttons.
      const float x = s * ((W + 0.14f) * S - 0.09f);
      for (int k = 0; k < 10; ++k)
        for (int row = 0; row < 2; ++row)
          pads.push_back(T(vec3(x, -1.43f - 0.62f * static_cast<float>(row), static_cast<float>(k) - 4.5f)) *
                         R(bx::PI / 2, UP) * diamond);
    }
    table._many(table._once("tuft", [] { return Shapes::box(vec3(0.74f, 0.74f, 0.34f), 0.16f); }), m.tufts, pads, "tufts");
    table._many(table._own(Shapes::lathe({{0, 0.005f}, {0.004f, 0.004f}, {0.006f, 0}}, 12, S)), m.accent(), buttons, "buttons");
  }

  if (r.gems) {
    std::vector<mat4> xf;
    // 27 six-sided studs on each long side, from -10.92 to 10.92, in the material of the sights
    // and turned outwards like the rivets.
    for (float s : {1.0f, -1.0f})
      for (int k = 0; k <= 26; ++k)
        xf.push_back(T(vec3(static_cast<float>(k - 13) * 0.84f, -1.78f, s * apron)) * R(s * bx::PI / 2, vec3(1, 0, 0)));
    table._many(table._own(Shapes::lathe({{0, 0.009f}, {0.004f, 0.008f}, {0.0085f, 0}}, 6, S, true)), m.sights, xf, "gems");
  }
}

}  // namespace brelvano
