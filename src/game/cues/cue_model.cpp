/*
 * Turns a design record into a finished cue, a set of mesh nodes made while the constructor runs.
 * The constructor first settles the model key and the five part colours, then runs the builder
 * found for that key. Sleeves, rings and inlays are described by station and radius or angle in
 * table units; the toolkit turns them into vertex data scaled by S and uploads it into a node. Two
 * things carry over between calls: the count of point sets, which makes the order of _points calls
 * matter, and the vertex data kept on request for data_of.
 */
#include "game/cues/cue_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"

namespace brelvano {

using bx::Color;
using bx::vec2;
using bx::vec3;

namespace {

// The design's text for each part and the entry's colour for it, in the order
// shaft, ring, butt, wrap, cap.
std::array<const std::string*, 5> given_parts(const ItemDesign& d) {
  return {&d.shaft, &d.ring, &d.butt, &d.wrap, &d.cap};
}
std::array<std::string_view, 5> entry_parts(const CueEntry& e) { return {e.shaft, e.ring, e.butt, e.wrap, e.cap}; }
std::array<Color*, 5> parts_of(CueColors& c) { return {&c.shaft, &c.ring, &c.butt, &c.wrap, &c.cap}; }

// Drops triangles that collapse to a line or a point (two corners merged into one vertex, or
// no area at all): a pointed inlay's sharp row would otherwise give slivers of zero area.
void drop_collapsed(bx::MeshData& m) {
  std::vector<std::uint32_t> kept;
  kept.reserve(m.indices.size());
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    if (a == b || b == c || a == c) continue;
    const vec3 f = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The length of f is twice the triangle's area, so this drops areas below 5e-10 square world
    // units.
    if (glm::dot(f, f) < 1e-18f) continue;
    kept.insert(kept.end(), {a, b, c});
  }
  m.indices = std::move(kept);
}

}  // namespace

bool CueModel::known(std::string_view key) {
  return std::any_of(ALL.begin(), ALL.end(), [&](const CueEntry& e) { return e.key == key; });
}

const CueEntry& CueModel::of(std::string_view key) {
  for (const CueEntry& e : ALL)
    if (e.key == key) return e;
  // The fallback here is by position while model_of falls back by name, so the house entry must
  // stay first in ALL.
  return ALL.front();
}

std::string CueModel::model_of(const ItemDesign& paint) {
  return known(paint.model) ? paint.model : std::string(HOUSE);
}

CueColors CueModel::colors_of(const ItemDesign& paint) {
  const CueEntry& entry = of(model_of(paint));
  CueColors out;
  const auto given = given_parts(paint);
  const auto base = entry_parts(entry);
  const auto into = parts_of(out);
  // Each part falls back alone: a classic_wood design whose ring text does not parse gets #c8923f
  // for the ring and keeps its other colours.
  for (std::size_t i = 0; i < 5; ++i) *into[i] = Color::parse(*given[i]).value_or(Color::hex(base[i]));
  return out;
}

float CueModel::radius_at(float y) {
  if (y <= 0.78f) return 0.0122f;
  if (y >= 1.36f) return 0.0157f;
  // Grows evenly over the 0.58 between the bounds: station 1.07 gives 0.0122 + 0.0035 * 0.5 =
  // 0.01395. Below 0.78 the result is not the shaft's own radius, which is 0.0092 at 0.55.
  return 0.0122f + 0.0035f * (y - 0.78f) / 0.58f;
}

// The key and colours are read from design, so design must stay declared before _model and _c:
// members are initialised in declaration order.
CueModel::CueModel(const ItemDesign& paint, bool keep_data)
    : bx::Node3D("CueModel"),
      design(paint),
      _model(model_of(design)),
      _c(colors_of(design)),
      _keep(keep_data) {
  // A key without a row in BUILDERS is built by _house, in its own entry's colours and with
  // model() still giving that key.
  auto found = std::find_if(BUILDERS.begin(), BUILDERS.end(), [&](const Build& b) { return b.key == _model; });
  (this->*(found != BUILDERS.end() ? found->builder : &CueModel::_house))();
}

const bx::MeshData* CueModel::data_of(const bx::Mesh* mesh) const {
  for (const auto& [m, data] : _data)
    if (m == mesh) return &data;
  return nullptr;
}

// ---- Placement ----

std::shared_ptr<bx::Mesh> CueModel::_upload(const bx::MeshData& mesh) {
  auto gpu = bx::Mesh::make(mesh);
  if (_keep) _data.emplace_back(gpu.get(), mesh);
  return gpu;
}

bx::MeshNode* CueModel::_add(const bx::MeshData& mesh, const MaterialPtr& material, std::string name) {
  auto* node = make<bx::MeshNode>(_upload(mesh), material);
  node->set_name(std::move(name));
  return node;
}

bx::MeshNode* CueModel::_turn(const Profile& profile, const MaterialPtr& material, int sides, bool flat, int flutes,
                              float depth) {
  return _add(Shapes::lathe(profile, sides, S, flat, flutes, depth), material, "turn");
}

bx::MeshNode* CueModel::_sleeve(float a, float b, const MaterialPtr& material, float swell, int sides, bool flat) {
  // Two profile points are enough because radius_at is a straight line between 0.78 and 1.36; a
  // sleeve crossing either bound would leave the standard surface.
  bx::MeshNode* n = _turn({vec2(radius_at(a) + swell, a), vec2(radius_at(b) + swell, b)}, material, sides, flat);
  n->set_name("sleeve");
  return n;
}

bx::MeshNode* CueModel::_ring(float y, float width, const MaterialPtr& material, float lift) {
  // The ring takes the radius of its first station for its whole width. At the default lift its
  // bevelled ends begin 0.0002 below the surface, which hides their edges; width must exceed
  // 0.0018 or the bevels cross.
  const float r = radius_at(y) + lift;
  bx::MeshNode* n = _turn(
      {vec2(r - 0.0008f, y), vec2(r, y + 0.0009f), vec2(r, y + width - 0.0009f), vec2(r - 0.0008f, y + width)},
      material);
  n->set_name("ring");
  return n;
}

void CueModel::_tip(Color leather, Color ferrule, float metallic) {
  // Starts at radius 0 to close the tip's face. The leather ends at 0.012, where the ferrule
  // begins, and the ferrule at 0.036, where _shaft begins, so these stations change together.
  _turn({vec2(0, 0), vec2(0.003f, 0.0005f), vec2(0.005f, 0.0018f), vec2(0.0061f, 0.005f), vec2(0.0063f, 0.012f)},
        Finish::plain(leather, 0.95f, 0.0f))
      ->set_name("tip");
  _turn({vec2(0.0064f, 0.012f), vec2(0.0066f, 0.034f), vec2(0.0067f, 0.036f)}, Finish::plain(ferrule, 0.22f, metallic))
      ->set_name("ferrule");
}

void CueModel::_shaft(const MaterialPtr& material, const MaterialPtr& joint) {
  _turn({vec2(0.0067f, 0.036f), vec2(0.0074f, 0.25f), vec2(0.0092f, 0.55f), vec2(0.0117f, 0.765f)}, material)
      ->set_name("shaft");
  // The dip to 0.0119 forms a groove, and the last radius, 0.0123 at station 0.8, meets radius_at
  // there.
  _turn({vec2(0.0117f, 0.765f), vec2(0.0122f, 0.767f), vec2(0.0122f, 0.778f), vec2(0.0119f, 0.779f),
         vec2(0.0119f, 0.782f), vec2(0.0122f, 0.783f), vec2(0.0123f, 0.8f)},
        joint)
      ->set_name("joint");
}

void CueModel::_cap(const MaterialPtr& material, Color rubber) {
  _turn({vec2(0.0157f, 1.355f), vec2(0.0162f, 1.357f), vec2(0.0162f, 1.37f), vec2(0.015f, 1.374f)}, material)
      ->set_name("cap");
  // Begins 0.001 inside the cap so that no gap shows, and closes on the axis at 1.386, which must
  // equal LENGTH.
  _turn({vec2(0.0135f, 1.373f), vec2(0.0135f, 1.38f), vec2(0.011f, 1.386f), vec2(0, 1.386f)},
        Finish::plain(rubber, 0.9f, 0.0f))
      ->set_name("bumper");
}

// ---- Material recipes ----

MaterialPtr CueModel::_wood(Color colour, float gloss, const Values& more) const {
  Values extras = {{"coat", 0.8f}, {"scale", 3.0f}};
  // Values in more win over the defaults: passing only a scale of 1.3 leaves coat at 0.8.
  for (const auto& [name, value] : more) extras[name] = value;
  return Finish::make(K::WOOD, colour.darkened(0.45f), colour.lightened(0.08f), gloss, 0.0f, extras);
}

// Takes the shaft's colour wherever it is used, so maple inlays in the butt follow a repainted
// shaft.
MaterialPtr CueModel::_maple() const {
  return Finish::make(K::WOOD, _c.shaft.darkened(0.16f), _c.shaft.lightened(0.12f), 0.3f, 0.0f,
                      {{"coat", 0.5f}, {"scale", 2.0f}});
}

MaterialPtr CueModel::_metal(Color colour, float roughness) const {
  return Finish::make(K::METAL, colour.darkened(0.15f), colour.lightened(0.3f), roughness, 1.0f, {{"scale", 4.0f}});
}

MaterialPtr CueModel::_lacquer(Color colour, float roughness, float metallic) const {
  return Finish::make(K::LACQUER, colour, Color(0, 0, 0, 1), roughness, metallic, {{"coat", 1.0f}});
}

MaterialPtr CueModel::_linen(Color colour) const {
  return Finish::make(K::THREAD, colour, colour.lightened(0.35f), 0.8f, 0.0f);
}

MaterialPtr CueModel::_leather(Color colour) const {
  return Finish::make(K::LEATHER, colour, colour.lightened(0.2f), 0.6f, 0.0f, {{"scale", 9.0f}});
}

// ---- Ornaments ----

bx::MeshNode* CueModel::_inlay(float turn, float y0, float y1, const Shape& shape, const MaterialPtr& material,
                               float lift) {
  constexpr int ROWS = 18, COLS = 6;
  std::array<std::array<vec3, COLS + 1>, ROWS + 1> pos;
  std::array<std::array<vec3, COLS + 1>, ROWS + 1> nor;
  std::array<std::array<vec2, COLS + 1>, ROWS + 1> uv;
  for (int i = 0; i <= ROWS; ++i) {
    const float t = static_cast<float>(i) / ROWS;
    const float y = y0 + (y1 - y0) * t;
    const Span s = shape(t);
    for (int k = 0; k <= COLS; ++k) {
      const float a = turn + s.dx + s.w * (2.0f * static_cast<float>(k) / COLS - 1.0f);
      const bool rim = k == 0 || k == COLS;
      // The edge columns stay 0.00012 above the standard surface and only the inside rises by
      // lift, so the sides slope down. A sleeve's swell is not counted here; lift has to clear it.
      const float d = radius_at(y) + 0.00012f + (rim ? 0.0f : lift);
      pos[i][k] = vec3(d * std::cos(a), y, d * std::sin(a)) * S;
      nor[i][k] = vec3(std::cos(a), 0, std::sin(a));
      uv[i][k] = vec2(y * S, 0.14f * a);
    }
  }
  MeshBuilder st;
  for (int i = 0; i < ROWS; ++i)
    for (int k = 0; k < COLS; ++k) {
      const vec3 gap = pos[i][k] - pos[i + 1][k + 1];
      if (glm::dot(gap, gap) < 1e-9f) continue;
      Shapes::quad(st, {pos[i][k], pos[i + 1][k], pos[i + 1][k + 1], pos[i][k + 1]},
                   {uv[i][k], uv[i + 1][k], uv[i + 1][k + 1], uv[i][k + 1]},
                   {nor[i][k], nor[i + 1][k], nor[i + 1][k + 1], nor[i][k + 1]});
    }
  bx::MeshData mesh = Shapes::done(st);
  // Where an outline closes to a point, the inner corners of that row coincide and leave empty
  // triangles to remove.
  drop_collapsed(mesh);
  return _add(mesh, material, "inlay");
}

void CueModel::_points(int count, float y0, float y1, float width, const MaterialPtr& material, float offset) {
  // Sets of points are laid one inside the other at the inlays' default lift; each later set
  // stands a hair above the one before, so the inner point shows instead of flickering.
  const float lift = 0.0002f + NESTING * static_cast<float>(_point_sets++);
  // The half-width grows from 0 at y0 to width at y1. The set count is never reset, so lifts run
  // 0.0002, 0.00022, 0.00024 across all the model's sets.
  for (int i = 0; i < count; ++i)
    _inlay(offset + bx::TAU * static_cast<float>(i) / static_cast<float>(count), y0, y1,
           [width](float t) { return Span{0.0f, width * t}; }, material, lift);
}

void CueModel::_rhombs(int count, float y, float length, float width, const MaterialPtr& material, float offset,
                       float lift) {
  // Unlike _points, nothing raises later sets here, so rhombs laid over one another need rising
  // lifts from the caller.
  for (int i = 0; i < count; ++i)
    _inlay(offset + bx::TAU * static_cast<float>(i) / static_cast<float>(count), y - length / 2, y + length / 2,
           [width](float t) { return Span{0.0f, width * (1.0f - std::abs(2.0f * t - 1.0f))}; }, material, lift);
}

CueModel::Shape CueModel::_disc(float width) {
  // Traces an ellipse: t = 0.1 gives 0.6 * width, t = 0.5 the full width. It looks round when the
  // inlay's length is about 2 * width * radius. The max keeps a negative rounding error out of
  // sqrt.
  return [width](float t) { return Span{0.0f, 2.0f * width * std::sqrt(std::max(0.0f, t * (1.0f - t)))}; };
}

bx::MultiMeshNode* CueModel::_around(const bx::MeshData& mesh, const MaterialPtr& material, float y, int count,
                                     float lift, float offset) {
  auto* set = make<bx::MultiMeshNode>(_upload(mesh), material);
  set->set_name("around");
  set->set_instance_count(count);
  const float r = radius_at(y) + lift;
  for (int i = 0; i < count; ++i) {
    const float a = offset + bx::TAU * static_cast<float>(i) / static_cast<float>(count);
    bx::mat4 m(1.0f);
    // The mesh's y axis turns outward and its z axis toward the tip, a rotation without mirroring.
    // Only the position is scaled by S, so the mesh must already be in world units.
    m[0] = bx::vec4(std::sin(a), 0, -std::cos(a), 0);
    m[1] = bx::vec4(std::cos(a), 0, std::sin(a), 0);
    m[2] = bx::vec4(0, -1, 0, 0);
    m[3] = bx::vec4(vec3(r * std::cos(a), y, r * std::sin(a)) * S, 1);
    set->set_instance_transform(i, m);
  }
  return set;
}

bx::MeshNode* CueModel::_tube(const std::vector<vec3>& points, const std::vector<float>& radii, int sides, int steps,
                              const MaterialPtr& material, bool flat) {
  // Unlike _turn, this applies no scale: the points come in world units, as _at returns them.
  return _add(Shapes::tube(points, radii, sides, steps, flat), material, "tube");
}

vec3 CueModel::_at(float r, float y, float a) { return vec3(r * std::cos(a), y, r * std::sin(a)) * S; }

}  // namespace brelvano
