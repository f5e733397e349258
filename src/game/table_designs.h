#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/finish.h"
#include "platform/base/color.h"
#include "platform/base/math.h"

namespace brelvano {

// The undercarriages a design can stand on; TableLegs holds one builder for each.
enum class LegStyle {
  TURNED,
  COLUMN,
  CLAW,
  BLADE,
  CROSS,
  PEDESTAL,
  BEAM,
  CRYSTAL,
  BLOCK,
  TRESTLE,
  ARCH,
  PYLON,
  BAMBOO,
  PRISM,
  ROCK,
  HOVER,
  STAGE,
  BALUSTER,
  TUBULAR,
  PLINTH,
  SLABS,
  CABRIOLE,
  ENGINES,
  FACETS,
  MONOLITH,
};

// One table design: shape, colour and ornament keys.
struct TableDesignEntry {
  std::string room{};
  bx::Color accent{};
  bx::Color cloth{};
  int pattern = 0;
  bx::Color pattern_color = bx::Color(1, 1, 1, 1);
  float pattern_strength = 0.0f;
  std::string frame{};
  std::string cabinet{};
  float radius = 0.12f;
  int steps = 8;
  LegStyle legs = LegStyle::MONOLITH;
  std::string sights{};
  std::string rims{};
  bool plates = false;
  std::string emblem{};  // "", "crown", "rosette", "sunburst", "torii" or "brand"
  std::string brand = "BRELVANO";
  bool pilasters = false;
  bool rivets = false;
  bool gems = false;
  bool tufts = false;
  std::vector<bx::Color> sides{};  // none, or four: +y, +x, -y, -x
};

// A finish recipe as the design catalogue writes it: a `make` recipe or one of the presets.
struct Recipe {
  enum class Preset { NONE, MAKE, GOLD, BRASS, CHROME, STEEL, LIGHT, PLAIN };
  Preset preset = Preset::NONE;
  Kind kind = Kind::LACQUER;
  bx::Color a, b;
  float roughness = 0.4f, metallic = 0.0f;
  float coat_value = -1, scale_value = -1, bump_value = -1, glow_energy = -1;  // below 0: absent
  bx::Color glow_color;
  bool cut_value = false;

  Recipe& coat(float v) { coat_value = v; return *this; }
  Recipe& scale(float v) { scale_value = v; return *this; }
  Recipe& bump(float v) { bump_value = v; return *this; }
  Recipe& glow(std::uint32_t c, float e) { glow_color = bx::Color::rgb8(c); glow_energy = e; return *this; }
  Recipe& cut() { cut_value = true; return *this; }
  bool present() const { return preset != Preset::NONE; }
  // The material: shared through the finish factory; plain ones shared by the catalogue.
  MaterialPtr build() const;
};

struct MaterialSet {
  struct Trim {
    float d, width, height;
    MaterialPtr material;
  };
  struct Skirt {
    float d, h, size;
    MaterialPtr material;
  };
  MaterialPtr frame, cabinet, legs, leg_light, sights, plates, emblem, rivets, tufts;
  std::vector<Trim> trims;
  std::vector<Skirt> skirts;
  // The legs' accent parts: leg_light, or legs when the set has none.
  const MaterialPtr& accent() const { return leg_light ? leg_light : legs; }
};

// The same set as recipes, before any material is made.
struct RecipeSet {
  struct Trim {
    float d, width, height;
    Recipe recipe;
  };
  Recipe frame, cabinet, legs, leg_light, sights, plates, emblem, rivets, tufts;
  std::vector<Trim> trims;
  std::vector<Trim> skirts;  // (d, h, size, recipe)
};

// The catalogue of table designs, their cross-sections and material sets.
class TableDesigns {
 public:
  TableDesigns() = delete;
  using Section = std::vector<bx::vec2>;  // (d, h) points

  static constexpr const char* HOUSE = "classic_club";
  static const std::map<std::string, TableDesignEntry>& ALL();
  static const std::map<std::string, Section>& FRAMES();
  static const std::map<std::string, Section>& CABINETS();

  static bool has(std::string_view id) { return ALL().count(std::string(id)) > 0; }
  // The design's record, or the house design's for an id the catalogue lacks.
  static const TableDesignEntry& of(std::string_view id);
  // Any JSON value: a string is the id, null is none, anything else its JSON text.
  static const TableDesignEntry& of(const nlohmann::json& id);
  static const TableDesignEntry& of(const char* id) { return of(std::string_view(id ? id : "")); }
  static const TableDesignEntry& of(const std::string& id) { return of(std::string_view(id)); }
  static RecipeSet recipes(std::string_view id);
  static MaterialSet materials(std::string_view id);
  // Pocket cups: a new material of the pocket program, warm or cool by rim style.
  static MaterialPtr liner(std::string_view style);
  static MaterialPtr rim(std::string_view style);

  // A plain material shared among equal colour, roughness and metallic value while it lives.
  static MaterialPtr shared_plain(bx::Color color, float roughness, float metallic);
};

}  // namespace brelvano
