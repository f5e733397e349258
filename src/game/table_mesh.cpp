/*
 * Builds the geometry of a pool table and hangs it, part by part, under one scene node. The
 * constructor resolves the design, then passes static profile builders through _once, which
 * returns an already built mesh or builds and stores it. Those builders work in table coordinates,
 * a plan point plus a height, and turn to world space only when they emit quads. Outlines come
 * from _loop, which _sweep carries along a cross-section, while pockets, cushions and corner
 * plates lay out their own points. The mesh caches are static and shared by all tables, so a key
 * has to name everything its builder depends on.
 */
#include "game/table_mesh.h"

#include <algorithm>
#include <cmath>

#include "game/shapes.h"
#include "game/table_geometry.h"
#include "game/table_legs.h"

namespace brelvano {
namespace {
using bx::vec2;
using bx::vec3;
using TG = TableGeometry;

constexpr float W = TG::HALF_WIDTH;
constexpr float H = TG::HALF_HEIGHT;

// Plan y runs along negative world z, so a direction built by hand needs the same sign flip as
// world_dir and profile_normal, or its lighting is mirrored.
vec3 world(vec2 p, float h) { return TG::to_world(p, h); }
// A direction in the table plane as a world direction.
vec3 world_dir(vec2 d) { return vec3(d.x, 0, -d.y); }
// Here n is a normal in the cross-section, x outward and y up, and dir is the outward direction in
// plan. With dir (0, 1) and n (1, 0) the result is (0, 0, -1). A vanishing vector gives straight
// up instead of a division by zero.
vec3 profile_normal(vec2 dir, vec2 n) {
  const vec3 v(dir.x * n.x, n.y, -dir.y * n.x);
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : vec3(0, 1, 0);
}
vec2 safe_dir(vec2 v, vec2 fallback) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : fallback;
}

}  // namespace

// Each point is the distance behind the nose line and the height above the cloth, from the
// underside, round the nose and back to the rail. The last distance must equal RAIL_IN, because
// _cushions divides by it to place the back edge.
const std::array<vec2, 9> TableMesh::CUSHION = {vec2(0.021f, 0.0f),     vec2(0.004f, 0.032f),  vec2(0.0006f, 0.0365f),
                                                vec2(0.0002f, 0.039f),  vec2(0.0014f, 0.0418f), vec2(0.0042f, 0.0438f),
                                                vec2(0.0095f, 0.0455f), vec2(0.022f, 0.0478f), vec2(0.047f, 0.05f)};

// Holds the finished meshes by key. A hit returns the stored mesh without running the builder, so
// two designs with different shapes must never share a key.
std::unordered_map<std::string, TableMesh::Cached> TableMesh::_meshes;
std::unordered_map<std::string, TableMesh::StandIns> TableMesh::_coarse;
// Finds the source data from a mesh address. The keys are raw pointers that stay meaningful
// because _meshes owns the same meshes, so both maps have to be filled and emptied together.
std::unordered_map<const bx::Mesh*, std::shared_ptr<const bx::MeshData>> TableMesh::_cached_data;
int TableMesh::_builds = 0;

// An unknown id falls back to the house design, so _design holds a known name before the record
// and the materials are looked up. Those three members must be set before any part is added, since
// the later steps read them.
TableMesh::TableMesh(std::string_view id) : bx::Node3D("table") {
  _design = TableDesigns::has(id) ? std::string(id) : std::string(TableDesigns::HOUSE);
  _record = &TableDesigns::of(_design);
  _materials = TableDesigns::materials(_design);
  const TableDesignEntry& r = *_record;
  const int steps = std::max(1, r.steps);

  _add(_once("cloth", _cloth),
       Finish::shader("cloth", {"PATTERN " + std::to_string(r.pattern)},
                      {{"color", r.cloth}, {"pattern_color", r.pattern_color}, {"pattern_strength", r.pattern_strength}}),
       "cloth");
  // The cushion shape does not depend on the design, so its key carries no design name. Colour
  // differences belong in the material, which is not cached here.
  _add(_once("cushions", [] { return _cushions(false); }),
       Finish::shader("cloth", {"PATTERN 0"}, {{"color", r.cloth.darkened(0.12f)}, {"markings", 0.0f}}), "cushions");
  _add(_once("facings", [] { return _cushions(true); }),
       Finish::plain(bx::Color::rgb8(0x0b0b0c), 0.8f, 0.0f, true), "facings");
  // The pockets' round parts are cut for a table filling a big picture. Smaller, their
  // segments fall under a pixel, and each sliver still costs the rasteriser a shading pass.
  // The widths are the table's on screen (its bounds' diagonal), where a coarser cut's outline
  // strays from the round by under a third of a pixel.
  _add(_once("cups", [] { return _cups(); }), TableDesigns::liner(r.rims), "cups")
      ->set_lods(_stand_ins("cups", [] {
        return StandIns{{800, bx::Mesh::make(_cups(24))}, {1600, bx::Mesh::make(_cups(32))}};
      }));
  // Returns a builder for the coarser cuts. The inner lambda copies the three sizes because it is
  // used after the outer call has returned. The last two arguments of _rims are segments round the
  // pocket and across the tube.
  const auto rims = [](float thickness, float offset, float height_factor) {
    return [=] {
      return StandIns{{800, bx::Mesh::make(_rims(thickness, offset, height_factor, 24, 4))},
                      {1600, bx::Mesh::make(_rims(thickness, offset, height_factor, 32, 6))},
                      {3200, bx::Mesh::make(_rims(thickness, offset, height_factor, 48, 8))}};
    };
  };
  // The three sizes repeat the defaults of _rims, which shape the full mesh. If one changes
  // without the other, the rim changes shape as the table gets smaller on screen.
  _add(_once("rims", [] { return _rims(); }), TableDesigns::rim(r.rims), "rims")
      ->set_lods(_stand_ins("rims", rims(0.0125f, 0.0075f, 0.5f)));
  if (r.rims == "neon") {
    // The halo hugs the rim: the rim ends 0.0075 + 0.0125 = 0.020 outside the hole, and the halo
    // spans 0.0225 plus or minus 0.0025, from 0.020 to 0.025.
    _add(_once("halos", [] { return _rims(0.0025f, 0.0225f, 1.0f); }), Finish::light(r.accent, 3.0f), "halos")
        ->set_lods(_stand_ins("halos", rims(0.0025f, 0.0225f, 1.0f)));
  }

  const auto& frame = TableDesigns::FRAMES().at(r.frame);
  const auto& cabinet = TableDesigns::CABINETS().at(r.cabinet);
  _add(_once(_design + "/frame", [&] { return _sweep(frame, r.radius, steps); }), _materials.frame, "frame");
  // The cabinet corner is 0.012 tighter than the frame's, but never below 0.02.
  _add(_once(_design + "/cabinet", [&] { return _sweep(cabinet, std::max(0.02f, r.radius - 0.012f), steps); }),
       _materials.cabinet, "cabinet");

  // One counter runs through trims and skirts, so with two trims the first skirt is named skirt2.
  // The number is part of the cache key as well as the node name.
  int n = 0;
  for (const auto& t : _materials.trims) {
    // The bevel e is as wide as the trim is high, up to 0.4 of the width, so at least a fifth of
    // the width stays flat on top. A trim 0.01 wide and 0.002 high gets e = 0.002; at a height of
    // 0.01 it gets 0.004. The feet sit 0.001 below the frame's surface so no gap shows.
    const float half = t.width / 2, e = std::min(t.height, 0.4f * t.width), top = _top_at(t.d);
    const std::vector<vec2> section = {vec2(t.d - half, top - 0.001f), vec2(t.d - half + e, top + t.height),
                                       vec2(t.d + half - e, top + t.height), vec2(t.d + half, top - 0.001f)};
    // Moving an outline inward shrinks its corner radius by the same distance, which keeps the
    // corner centre in place. With a radius of 0.1 and an outer edge at 0.15, the trim turns at
    // 0.1 - 0.04 = 0.06.
    const float outer = r.radius - (RAIL_OUT - (t.d + half));
    _add(_once(_design + "/trim" + std::to_string(n), [&] { return _sweep(section, outer, steps); }), t.material,
         "trim" + std::to_string(n));
    ++n;
  }
  for (const auto& s : _materials.skirts) {
    const float w = s.size;
    const std::vector<vec2> section = {vec2(s.d - w, s.h + 0.5f * w), vec2(s.d + 0.35f * w, s.h + 0.4f * w),
                                       vec2(s.d + 0.35f * w, s.h - 0.4f * w), vec2(s.d - w, s.h - 0.5f * w)};
    const float outer = std::max(0.02f, r.radius - (RAIL_OUT - s.d));
    _add(_once(_design + "/skirt" + std::to_string(n), [&] { return _sweep(section, outer, steps); }), s.material,
         "skirt" + std::to_string(n));
    ++n;
  }
  if (r.plates && _materials.plates)
    _add(_once(_design + "/plates", [&] { return _plates(r.radius); }), _materials.plates, "plates");
  _add_sights();
  // The table passes itself on while its constructor is still running, which works because every
  // member the building operations read is already set.
  TableLegs::add_legs(*this);
  TableLegs::add_ornaments(*this);
}

// Tables that still hold a mesh keep it alive, but data_of no longer finds the data of their
// shared meshes. The address map has to go too, or a new mesh at a reused address could be matched
// with old data. The build count carries on.
void TableMesh::drop_cache() {
  _meshes.clear();
  _cached_data.clear();
  _coarse.clear();
}

// The returned reference stays valid while other keys are added, since an unordered_map does not
// move its elements, but not beyond drop_cache. These builds are not counted in _builds.
const TableMesh::StandIns& TableMesh::_stand_ins(const std::string& key, const std::function<StandIns()>& make) {
  auto it = _coarse.find(key);
  if (it == _coarse.end()) it = _coarse.emplace(key, make()).first;
  return it->second;
}

// Looks in the shared cache first, then through this table's own meshes, and returns null for a
// mesh found in neither. The caller does not own the result.
const bx::MeshData* TableMesh::data_of(const bx::Mesh* mesh) const {
  auto it = _cached_data.find(mesh);
  if (it != _cached_data.end()) return it->second.get();
  for (const Cached& c : _own_meshes)
    if (c.mesh.get() == mesh) return c.data.get();
  return nullptr;
}

// The builder runs only on a miss, and its data is kept beside the mesh for data_of. Nothing is
// recorded until the data exists, so a builder that throws leaves the cache as it was.
std::shared_ptr<bx::Mesh> TableMesh::_once(const std::string& key, const Builder& builder) {
  auto it = _meshes.find(key);
  if (it != _meshes.end()) return it->second.mesh;
  auto data = std::make_shared<const bx::MeshData>(builder());
  ++_builds;
  Cached c{data, bx::Mesh::make(*data)};
  _cached_data[c.mesh.get()] = data;
  _meshes.emplace(key, c);
  return c.mesh;
}

// The result enters neither the shared cache nor the build count. The table keeps the data and a
// share of the mesh until it is destroyed.
std::shared_ptr<bx::Mesh> TableMesh::_own(bx::MeshData data) {
  auto shared = std::make_shared<const bx::MeshData>(std::move(data));
  Cached c{shared, bx::Mesh::make(*shared)};
  _own_meshes.push_back(c);
  return c.mesh;
}

bx::MeshNode* TableMesh::_add(std::shared_ptr<bx::Mesh> mesh, MaterialPtr material, std::string name) {
  auto* node = make<bx::MeshNode>(std::move(mesh), std::move(material));
  node->set_name(std::move(name));
  return node;
}

bx::MultiMeshNode* TableMesh::_many(std::shared_ptr<bx::Mesh> mesh, MaterialPtr material,
                                    const std::vector<bx::mat4>& transforms, std::string name) {
  auto* node = make<bx::MultiMeshNode>(std::move(mesh), std::move(material));
  node->set_name(std::move(name));
  node->set_instance_count(static_cast<int>(transforms.size()));
  for (std::size_t i = 0; i < transforms.size(); ++i) node->set_instance_transform(static_cast<int>(i), transforms[i]);
  return node;
}

// Interpolates the frame's height at distance d. The scan starts at the third section point and
// takes the first segment that runs outward and spans d; skipping the others also avoids dividing
// by a zero width. Between (0.06, 0.052) and (0.10, 0.056), d = 0.08 gives 0.054. Without a match
// the plain rail height is used.
float TableMesh::_top_at(float d) const {
  const auto& section = TableDesigns::FRAMES().at(_record->frame);
  for (std::size_t k = 2; k + 1 < section.size(); ++k) {
    const vec2 a = section[k], b = section[k + 1];
    if (b.x > a.x && d >= a.x && d <= b.x) return a.y + (b.y - a.y) * (d - a.x) / (b.x - a.x);
  }
  return RAIL_TOP;
}

// True behind the cushions' back line. Cups and rims both use this test, so the raised pocket wall
// and the rim above it cover the same arc.
bool TableMesh::_outside(vec2 p) { return std::abs(p.x) > W + RAIL_IN || std::abs(p.y) > H + RAIL_IN; }

// Walks a rounded rectangle corner by corner; the straight sides are just the gaps between one
// corner's last point and the next one's first. There are 4 * (steps + 1) + 1 points whatever d
// and radius are, so loops with equal steps can be joined index by index. One step gives 9 points
// and a single cut across each corner.
std::vector<TableMesh::LoopPoint> TableMesh::_loop(float d, float radius, int steps) {
  steps = std::max(1, steps);
  static constexpr float SX[4] = {1, -1, -1, 1}, SY[4] = {1, 1, -1, -1};
  std::vector<LoopPoint> out;
  out.reserve(static_cast<std::size_t>(4 * (steps + 1) + 1));
  float u = 0;
  for (int c = 0; c < 4; ++c) {
    // Setting the centre back by the radius puts the straight sides exactly d beyond the playing
    // area, whatever the radius.
    const vec2 centre(SX[c] * (W + d - radius), SY[c] * (H + d - radius));
    for (int i = 0; i <= steps; ++i) {
      const float phi = (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(steps)) * (bx::PI / 2);
      const vec2 dir(std::cos(phi), std::sin(phi));
      const vec2 p = centre + radius * dir;
      if (!out.empty()) u += glm::distance(out.back().p, p);
      out.push_back({p, dir, u});
    }
  }
  // The closing point repeats the first position but carries the full perimeter as u. Reusing u =
  // 0 would squeeze the whole texture backwards into the last side.
  LoopPoint first = out.front();
  first.u = u + glm::distance(out.back().p, first.p);
  out.push_back(first);
  return out;
}

bx::MeshData TableMesh::_sweep(const std::vector<vec2>& section, float outer_radius, int steps) {
  MeshBuilder st;
  if (section.size() < 2) return Shapes::done(st);
  float d_out = section[0].x;
  for (const vec2& p : section) d_out = std::max(d_out, p.x);
  std::vector<std::vector<LoopPoint>> loops;
  // Each loop loses as much radius as it lies inside the outermost one, stopping at zero. With an
  // outer radius of 0.1 at 0.19, a point at 0.12 turns at 0.03, while one at 0.05 would need -0.04
  // and gets a sharp corner.
  for (const vec2& p : section) loops.push_back(_loop(p.x, std::max(0.0f, outer_radius - (d_out - p.x)), steps));
  const auto slopes = Shapes::slopes(section);
  // From six steps per corner the normals follow each point and the corner looks round. Below
  // that, each strip uses the mean direction of its two ends, so coarse corners keep visible flat
  // faces.
  const bool smooth = steps >= 6;
  float travelled = 0;
  for (std::size_t k = 0; k + 1 < section.size(); ++k) {
    const float seg = glm::distance(section[k], section[k + 1]);
    const auto& l0 = loops[k];
    const auto& l1 = loops[k + 1];
    const vec2 n0 = slopes[k].first, n1 = slopes[k].second;
    const float v0 = travelled * TG::SCALE, v1 = (travelled + seg) * TG::SCALE;
    for (std::size_t i = 0; i + 1 < l0.size(); ++i) {
      const vec2 facet = safe_dir(l0[i].dir + l0[i + 1].dir, l0[i].dir);
      auto d = [&](const LoopPoint& lp) { return smooth ? lp.dir : facet; };
      Shapes::quad(st,
                   {world(l0[i].p, section[k].y), world(l0[i + 1].p, section[k].y), world(l1[i + 1].p, section[k + 1].y),
                    world(l1[i].p, section[k + 1].y)},
                   {vec2(l0[i].u * TG::SCALE, v0), vec2(l0[i + 1].u * TG::SCALE, v0), vec2(l1[i + 1].u * TG::SCALE, v1),
                    vec2(l1[i].u * TG::SCALE, v1)},
                   {profile_normal(d(l0[i]), n0), profile_normal(d(l0[i + 1]), n0), profile_normal(d(l1[i + 1]), n1),
                    profile_normal(d(l1[i]), n1)});
    }
    travelled += seg;
  }
  return Shapes::done(st);
}

bx::MeshData TableMesh::_cloth() {
  MeshBuilder st;
  // The cloth runs 0.1 past the nose lines, which carries it under the cushions. The texture
  // coordinates below are fixed numbers and do not follow a change of table size.
  const float x = W + 0.1f, y = H + 0.1f;
  const vec3 up(0, 1, 0);
  Shapes::quad(st, {world({-x, -y}, 0), world({x, -y}, 0), world({x, y}, 0), world({-x, y}, 0)},
               {vec2(0, 0), vec2(24.4f, 0), vec2(24.4f, 13.2f), vec2(0, 13.2f)}, {up, up, up, up});
  return Shapes::done(st);
}

// Makes either the six cushions' long surfaces or, with facings set, only their end faces, so the
// two can take different materials. Each cushion is a nose line a to b and a longer back line a2
// to b2.
bx::MeshData TableMesh::_cushions(bool facings) {
  struct Cushion {
    vec2 a, b, a2, b2, out;
  };
  // The jaw offsets equal RAIL_IN / tan(38°) = 0.06016 and RAIL_IN / tan(76°) = 0.01172, so they
  // must be worked out again if RAIL_IN changes.
  const float cm = TG::CORNER_MOUTH, sm = TG::SIDE_MOUTH, j38 = 0.06016f, j76 = 0.01172f;
  std::vector<Cushion> list;
  for (float sx : {1.0f, -1.0f}) {
    for (float sy : {1.0f, -1.0f})
      list.push_back({vec2(sx * sm, sy * H), vec2(sx * (W - cm), sy * H), vec2(sx * (sm - j76), sy * (H + RAIL_IN)),
                      vec2(sx * (W - cm + j38), sy * (H + RAIL_IN)), vec2(0, sy)});
    list.push_back({vec2(sx * W, -(H - cm)), vec2(sx * W, H - cm), vec2(sx * (W + RAIL_IN), -(H - cm + j38)),
                    vec2(sx * (W + RAIL_IN), H - cm + j38), vec2(sx, 0)});
  }
  const Shapes::Profile profile(CUSHION.begin(), CUSHION.end());
  const auto slopes = Shapes::slopes(profile, 0.4f);
  MeshBuilder st;
  for (const Cushion& c : list) {
    // Slides a profile point from the nose line to the back line by its share of RAIL_IN: a
    // distance of 0.0235 lands halfway. Surfaces and end faces both use it, so their edges meet.
    auto on = [&](vec2 from, vec2 to, vec2 pt) { return world(from + (to - from) * (pt.x / RAIL_IN), pt.y); };
    if (!facings) {
      for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const vec3 n0 = profile_normal(c.out, slopes[k].first), n1 = profile_normal(c.out, slopes[k].second);
        Shapes::quad(st,
                     {on(c.a, c.a2, profile[k]), on(c.b, c.b2, profile[k]), on(c.b, c.b2, profile[k + 1]),
                      on(c.a, c.a2, profile[k + 1])},
                     {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)}, {n0, n0, n1, n1});
      }
      continue;
    }
    // End faces in each jaw's vertical plane, facing away from the cushion's other end.
    for (int end = 0; end < 2; ++end) {
      const vec2 from = end == 0 ? c.a : c.b, to = end == 0 ? c.a2 : c.b2;
      const vec2 other = end == 0 ? c.b : c.a;
      const vec2 jaw = safe_dir(to - from, c.out);
      vec2 n2(-jaw.y, jaw.x);
      // The perpendicular may point either way depending on the cushion and the end, so it is
      // turned to face away from the other end.
      if (glm::dot(n2, from - other) < 0) n2 = -n2;
      const vec3 n = world_dir(n2);
      for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const vec3 p0 = on(from, to, profile[k]), p1 = on(from, to, profile[k + 1]);
        // Each strip fills the face from the profile back to the rail line. In the last strip the
        // profile is already at RAIL_IN, so p1 and p2 coincide and the quad becomes a triangle.
        const vec3 p2 = on(from, to, vec2(RAIL_IN, profile[k + 1].y)), p3 = on(from, to, vec2(RAIL_IN, profile[k].y));
        const float l1 = glm::distance(p0, p1), l2 = glm::distance(p1, p2);
        Shapes::quad(st, {p0, p1, p2, p3}, {vec2(0, 0), vec2(l1, 0), vec2(l1, l2), vec2(0, l2)}, {n, n, n, n});
      }
    }
  }
  return Shapes::done(st);
}

bx::MeshData TableMesh::_cups(int around) {
  // The first number is a share of the pocket's radius and the second a height, so all pockets are
  // 0.2 deep however wide they are. The final radius of zero closes the bottom.
  static constexpr vec2 ROWS[7] = {vec2(1.0f, 0.0f),    vec2(0.985f, -0.018f), vec2(0.93f, -0.05f), vec2(0.88f, -0.1f),
                                   vec2(0.74f, -0.155f), vec2(0.42f, -0.19f),   vec2(0.0f, -0.2f)};
  MeshBuilder st;
  for (int i = 0; i < 6; ++i) {
    const vec2 c = TG::POCKETS[static_cast<std::size_t>(i)];
    const float r = TG::hole_radius(i);
    for (int k = 0; k < around; ++k) {
      const float a0 = static_cast<float>(k) * bx::TAU / static_cast<float>(around);
      const float a1 = static_cast<float>(k + 1) * bx::TAU / static_cast<float>(around);
      const vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
      const float am = 0.5f * (a0 + a1);
      std::vector<vec2> rows;
      // Behind the cushions the wall starts at the rail top; elsewhere it starts at cloth level.
      // The middle of the segment decides, so a segment is either raised as a whole or not at all.
      if (_outside(c + r * vec2(std::cos(am), std::sin(am)))) rows.push_back(vec2(1.0f, RAIL_TOP));
      rows.insert(rows.end(), std::begin(ROWS), std::end(ROWS));
      for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        const vec2 s1 = rows[j], s2 = rows[j + 1];
        // The radius share is scaled by r before it is combined with a height, or the slope would
        // be wrong. The normal faces into the pocket: a vertical wall gives (-1, 0), towards the
        // axis.
        const vec2 n = safe_dir(vec2(s2.y - s1.y, (s1.x - s2.x) * r), vec2(-1, 0));
        const vec3 n0 = profile_normal(d0, n), n1 = profile_normal(d1, n);
        Shapes::quad(st,
                     {world(c + d0 * (s1.x * r), s1.y), world(c + d1 * (s1.x * r), s1.y), world(c + d1 * (s2.x * r), s2.y),
                      world(c + d0 * (s2.x * r), s2.y)},
                     {vec2(static_cast<float>(k) / static_cast<float>(around), -s1.y),
                      vec2(static_cast<float>(k + 1) / static_cast<float>(around), -s1.y),
                      vec2(static_cast<float>(k + 1) / static_cast<float>(around), -s2.y),
                      vec2(static_cast<float>(k) / static_cast<float>(around), -s2.y)},
                     {n0, n1, n1, n0});
      }
    }
  }
  return Shapes::done(st);
}

// Lays an arched half tube on the rail round each pocket. With the defaults it reaches 0.0125 to
// either side of its centre line, overhanging the hole by 0.005, and rises 0.00625 above the rail.
bx::MeshData TableMesh::_rims(float thickness, float offset, float height_factor, int around, int across) {
  MeshBuilder st;
  for (int i = 0; i < 6; ++i) {
    const vec2 c = TG::POCKETS[static_cast<std::size_t>(i)];
    const float R = TG::hole_radius(i) + offset;
    for (int k = 0; k < around; ++k) {
      const float a0 = static_cast<float>(k) * bx::TAU / static_cast<float>(around);
      const float a1 = static_cast<float>(k + 1) * bx::TAU / static_cast<float>(around);
      const float am = 0.5f * (a0 + a1);
      if (!_outside(c + R * vec2(std::cos(am), std::sin(am)))) continue;
      auto point = [&](float a, float t) {
        const vec2 dir(std::cos(a), std::sin(a));
        const float ct = std::cos(t), sn = std::sin(t);
        // The power 0.6 makes the arch squarer than an ellipse. It is applied to absolute values
        // because a negative base would give NaN, which would also catch a sine rounded just below
        // zero at the far edge; the sign of x is put back afterwards.
        const float x = (ct < 0 ? -1.0f : 1.0f) * std::pow(std::abs(ct), 0.6f);
        const float y = std::pow(std::abs(sn), 0.6f);
        return world(c + dir * (R + x * thickness), RAIL_TOP + y * thickness * height_factor);
      };
      auto normal = [&](float a, float t) {
        const vec2 dir(std::cos(a), std::sin(a));
        // This is the normal of the plain ellipse with the same proportions, which shades the
        // squarer arch softly.
        return glm::normalize(vec3(dir.x * std::cos(t) * height_factor, std::sin(t), -dir.y * std::cos(t) * height_factor));
      };
      for (int j = 0; j < across; ++j) {
        const float t0 = static_cast<float>(j) * bx::PI / static_cast<float>(across);
        const float t1 = static_cast<float>(j + 1) * bx::PI / static_cast<float>(across);
        Shapes::quad(st, {point(a0, t0), point(a1, t0), point(a1, t1), point(a0, t1)},
                     {vec2(a0, t0), vec2(a1, t0), vec2(a1, t1), vec2(a0, t1)},
                     {normal(a0, t0), normal(a1, t0), normal(a1, t1), normal(a0, t1)});
      }
    }
  }
  return Shapes::done(st);
}

bx::MeshData TableMesh::_plates(float radius) const {
  const auto& frame = TableDesigns::FRAMES().at(_record->frame);
  std::vector<vec2> section;
  for (std::size_t k = 2; k + 1 < frame.size(); ++k) {
    vec2 p = frame[k];
    // The copied frame points are raised 0.0028 so the plates do not coincide with the frame. From
    // 0.14 outward they also move out, and there only points above cloth level are raised: (0.19,
    // 0.03) becomes (0.1928, 0.0328), but (0.19, -0.02) becomes (0.1928, -0.02).
    if (p.x < 0.14f) {
      p.y += 0.0028f;
    } else {
      if (p.y > 0) p.y += 0.0028f;
      p.x += 0.0028f;
    }
    section.push_back(p);
  }
  const int steps = std::max(1, _record->steps);
  const bool smooth = steps >= 6;
  static constexpr float SX[4] = {1, -1, -1, 1}, SY[4] = {1, 1, -1, -1};
  struct PolyPoint {
    vec2 p, dir;
  };
  // Gives one corner's outline for one section point: a straight wing, the arc, and another wing.
  // The point count depends only on steps, so neighbouring section points can be joined by index.
  auto polyline = [&](vec2 pt, int c) {
    const float d = pt.x;
    const float r = std::max(0.0f, radius - (RAIL_OUT + 0.0028f - d));
    const vec2 centre(SX[c] * (W + d - r), SY[c] * (H + d - r));
    const float phi0 = static_cast<float>(c) * bx::PI / 2, phi1 = phi0 + bx::PI / 2;
    const vec2 first(std::cos(phi0), std::sin(phi0)), last(std::cos(phi1), std::sin(phi1));
    // The radius cancels out, so the plate's end depends on d alone: it stops 0.15 - 0.35 * (d -
    // RAIL_IN) short of the corner of the playing area. That is 0.15 at the cushion and about 0.1
    // at d = 0.19, which gives a slanted end.
    const float wing = 0.15f + d - r - 0.35f * (d - RAIL_IN);
    std::vector<PolyPoint> out;
    out.push_back({centre + r * first - wing * last, first});
    for (int i = 0; i <= steps; ++i) {
      const float phi = phi0 + (bx::PI / 2) * static_cast<float>(i) / static_cast<float>(steps);
      const vec2 dir(std::cos(phi), std::sin(phi));
      out.push_back({centre + r * dir, dir});
    }
    out.push_back({centre + r * last - wing * first, last});
    return out;
  };
  MeshBuilder st;
  for (std::size_t k = 0; k + 1 < section.size(); ++k) {
    const vec2 t = safe_dir(section[k + 1] - section[k], vec2(1, 0));
    // The left-hand perpendicular faces out of the frame only while the section runs outward over
    // the top and then down: (1, 0) gives up and (0, -1) gives outward.
    const vec2 n(-t.y, t.x);
    for (int c = 0; c < 4; ++c) {
      const auto a = polyline(section[k], c), b = polyline(section[k + 1], c);
      for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        const vec2 facet = safe_dir(a[i].dir + a[i + 1].dir, a[i].dir);
        auto nn = [&](const PolyPoint& pp) { return profile_normal(smooth ? pp.dir : facet, n); };
        Shapes::quad(st,
                     {world(a[i].p, section[k].y), world(a[i + 1].p, section[k].y), world(b[i + 1].p, section[k + 1].y),
                      world(b[i].p, section[k + 1].y)},
                     {a[i].p * TG::SCALE, a[i + 1].p * TG::SCALE, b[i + 1].p * TG::SCALE, b[i].p * TG::SCALE},
                     {nn(a[i]), nn(a[i + 1]), nn(b[i + 1]), nn(b[i])});
      }
    }
  }
  return Shapes::done(st);
}

// An unknown style quietly becomes a bar, so a new one needs its own line above the last return.
// The lathe and star shapes receive the table scale, while the box sizes are given without it.
bx::MeshData TableMesh::_sight(std::string_view style) {
  const float u = TG::SCALE;
  if (style == "diamond") return Shapes::lathe({{0, 0.0012f}, {0.009f, 0.0008f}, {0.01f, 0}}, 4, u, true);
  if (style == "star") return Shapes::star(0.014f, 0.006f, 5, 0.003f, u);
  if (style == "gem") return Shapes::lathe({{0, 0.0055f}, {0.005f, 0.005f}, {0.0095f, 0}}, 6, u, true);
  if (style == "dot") return Shapes::lathe({{0, 0.002f}, {0.005f, 0.0018f}, {0.008f, 0}}, 20, u);
  if (style == "bolt") return Shapes::lathe({{0, 0.004f}, {0.007f, 0.004f}, {0.0085f, 0}}, 6, u, true);
  if (style == "slot") return Shapes::box(vec3(0.06f, 0.022f, 0.4f), 0.01f);
  if (style == "peg") return Shapes::lathe({{0, 0.0014f}, {0.011f, 0.001f}, {0.012f, 0}}, 24, u);
  if (style == "ray") return Shapes::star(0.019f, 0.004f, 4, 0.003f, u);
  if (style == "triangle") return Shapes::lathe({{0, 0.003f}, {0.011f, 0.002f}, {0.013f, 0}}, 3, u, true);
  if (style == "ring") return Shapes::lathe({{0.006f, 0}, {0.007f, 0.0016f}, {0.01f, 0.0016f}, {0.011f, 0}}, 24, u);
  return Shapes::box(vec3(0.05f, 0.022f, 0.28f), 0.01f);  // "bar", "double" and any other
}

// Places 18 sights, six on each long rail and three on each end rail, or 36 instances for the
// double style. All share one mesh, cached by style and so reused across designs.
void TableMesh::_add_sights() {
  const std::string& style = _record->sights;
  const bool twin = style == "double";
  std::vector<bx::mat4> places;
  auto place = [&](vec2 p, float turn) {
    const bx::mat4 base = glm::rotate(glm::translate(bx::mat4(1), world(p, RAIL_TOP)), turn, vec3(0, 1, 0));
    if (!twin) {
      places.push_back(base);
      return;
    }
    // The shift is applied after the turn, in the sight's own axes, so the pair sits side by side
    // along whichever rail it is on, 0.014 apart. It is scaled here because the matrix is already
    // in world units.
    for (float shift : {-0.007f, 0.007f})
      places.push_back(glm::translate(base, vec3(shift * TG::SCALE, 0, 0)));
  };
  for (float s : {1.0f, -1.0f}) {
    // The turns point each sight's local z axis at the cloth: none on the positive y rail, half a
    // turn opposite, and a quarter turn either way on the end rails.
    for (float x : {0.28f, -0.28f, 0.56f, -0.56f, 0.84f, -0.84f})
      place(vec2(x, s * (H + 0.1f)), s > 0 ? 0.0f : bx::PI);
    for (float y : {-0.28f, 0.0f, 0.28f}) place(vec2(s * (W + 0.1f), y), -s * bx::PI / 2);
  }
  const std::string shape(style);
  auto* sights = _many(_once("sight/" + shape, [&] { return _sight(shape); }), _materials.sights, places, "sights");
  sights->set_cast_shadow(false);
}

}  // namespace brelvano
