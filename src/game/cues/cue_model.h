#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session_records.h"
#include "game/finish.h"
#include "game/shapes.h"
#include "game/table_geometry.h"
#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/render/mesh_data.h"
#include "platform/render/node3d.h"

namespace bx {
class Mesh;
class MeshNode;
class MultiMeshNode;
}  // namespace bx

namespace brelvano {

// One model of the cue catalogue: its Spanish name and description and the default colours
// of its five parts, each "#" and six hexadecimal digits.
struct CueEntry {
  std::string_view key;
  std::string_view name;
  std::string_view detail;
  std::string_view shaft;
  std::string_view ring;
  std::string_view butt;
  std::string_view wrap;
  std::string_view cap;
};

// The five part colours a model is built in, resolved from a design and the catalogue.
struct CueColors {
  bx::Color shaft, ring, butt, wrap, cap;
  bool operator==(const CueColors&) const = default;
};

// One pool cue built entirely in code from a design record: its model key picks the builder,
// its part colours (where they parse) override the catalogue's. The model is complete when
// the constructor returns and never changes; it needs neither the scene tree nor a frame.
//
// The cue's frame: its axis is the node's +y, the tip's face at the origin and the bumper's end
// at LENGTH * S; a station is a distance along the axis in table units from the tip's face.
// An angle a around the axis runs from +x toward +z, the outward direction (cos a, 0, sin a).
// Geometry does not depend on the quality level; its factory materials follow the low switch.
class CueModel : public bx::Node3D {
 public:
  static constexpr float LENGTH = 1.386f;
  static constexpr int SIDES = 28;
  static constexpr float S = TableGeometry::SCALE;
  static constexpr std::string_view HOUSE = "house";
  using K = Kind;

  // The catalogue, in its order.
  static const std::array<CueEntry, 25> ALL;
  static bool known(std::string_view key);
  // The entry of a key; the house entry for a key the catalogue lacks.
  static const CueEntry& of(std::string_view key);

  // An unknown or missing model builds the house cue, still in the design's part colours
  // where they parse. With `keep_data` the model keeps each mesh's vertex data, for checks
  // and tools. Each part is a direct child named for what it is ("tip", "ferrule", "shaft",
  // "joint", "sleeve", "ring", "inlay", "cap", "bumper", ...), in the order it was laid.
  explicit CueModel(const ItemDesign& paint = {}, bool keep_data = false);

  // The record the model was built from.
  const ItemDesign design;
  // The key of the model built, and the part colours it was built in.
  const std::string& model() const { return _model; }
  const CueColors& colors() const { return _c; }
  // The vertex data of one of the model's meshes, when built with `keep_data`; else nullptr.
  const bx::MeshData* data_of(const bx::Mesh* mesh) const;

  // The key a design selects: its `model`, "house" when missing or not in ALL.
  static std::string model_of(const ItemDesign& paint);
  // The part colours a design gives: each part's text when it parses, else the entry's colour
  // for the model the design builds.
  static CueColors colors_of(const ItemDesign& paint);
  // The radius of the butt's standard surface at station y.
  static float radius_at(float y);

  // An inlay's outline: for t in [0, 1] along it, its centre line's sideways offset and its
  // half-width, both angles in radians.
  struct Span {
    float dx;
    float w;
  };
  using Shape = std::function<Span(float t)>;
  // A shape of constant half-width.
  static Shape even(float w) {
    return [w](float) { return Span{0, w}; };
  }
  using Profile = Shapes::Profile;

 private:
  // The toolkit every builder shares. Stations, radii, swells and lifts are table units;
  // angles radians; tube radii and sphere sizes world units.
  std::shared_ptr<bx::Mesh> _upload(const bx::MeshData& mesh);
  bx::MeshNode* _add(const bx::MeshData& mesh, const MaterialPtr& material, std::string name = "part");
  bx::MeshNode* _turn(const Profile& profile, const MaterialPtr& material, int sides = SIDES, bool flat = false,
                      int flutes = 0, float depth = 0.0f);
  bx::MeshNode* _sleeve(float a, float b, const MaterialPtr& material, float swell = 0.0f, int sides = SIDES,
                        bool flat = false);
  bx::MeshNode* _ring(float y, float width, const MaterialPtr& material, float lift = 0.0006f);
  void _tip(bx::Color leather = bx::Color::rgb8(0x2f7fa8), bx::Color ferrule = bx::Color::rgb8(0xf4efe2),
            float metallic = 0.0f);
  void _shaft(const MaterialPtr& material, const MaterialPtr& joint);
  void _cap(const MaterialPtr& material, bx::Color rubber = bx::Color::rgb8(0x101114));

  MaterialPtr _wood(bx::Color colour, float gloss = 0.28f, const Values& more = {}) const;
  MaterialPtr _maple() const;
  MaterialPtr _metal(bx::Color colour, float roughness = 0.22f) const;
  MaterialPtr _lacquer(bx::Color colour, float roughness = 0.2f, float metallic = 0.0f) const;
  MaterialPtr _linen(bx::Color colour) const;
  MaterialPtr _leather(bx::Color colour) const;

  bx::MeshNode* _inlay(float turn, float y0, float y1, const Shape& shape, const MaterialPtr& material,
                       float lift = 0.0002f);
  void _points(int count, float y0, float y1, float width, const MaterialPtr& material, float offset = 0.0f);
  void _rhombs(int count, float y, float length, float width, const MaterialPtr& material, float offset = 0.0f,
               float lift = 0.0004f);
  static Shape _disc(float width);
  bx::MultiMeshNode* _around(const bx::MeshData& mesh, const MaterialPtr& material, float y, int count,
                             float lift = 0.0f, float offset = 0.0f);

  // A tube of Shapes through world points, and the world point at radius r, station y, angle a.
  bx::MeshNode* _tube(const std::vector<bx::vec3>& points, const std::vector<float>& radii, int sides, int steps,
                      const MaterialPtr& material, bool flat = false);
  static bx::vec3 _at(float r, float y, float a);

  // The builders, one per key of ALL, grouped in files by family.
  void _house();
  void _classic_wood();
  void _royal_gold();
  void _carbon_x();
  void _neon_strike();
  void _dragon_fury();
  void _phantom();
  void _diamond_pro();
  void _inferno();
  void _arctic();
  void _championship();
  void _heritage();
  void _tour_pro();
  void _obsidian();
  void _imperial_jade();
  void _grand_final();
  void _ash_club();
  void _corner_eight();
  void _aero();
  void _league_pro();
  void _monolith();
  void _snakewood();
  void _ivory_lux();
  void _quantum();
  void _fire_opal();

  using Builder = void (CueModel::*)();
  struct Build {
    std::string_view key;
    Builder builder;
  };
  static const std::vector<Build> BUILDERS;

  std::string _model;
  CueColors _c;
  bool _keep = false;
  int _point_sets = 0;
  static constexpr float NESTING = 0.00002f;
  std::vector<std::pair<const bx::Mesh*, bx::MeshData>> _data;
};

}  // namespace brelvano
