#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/color.h"
#include "platform/render/material.h"
#include "platform/render/surface_shader.h"
#include "platform/render/texture.h"

namespace brelvano {

// Finish families, numbered as the finish program's KIND define and `kind` input.
enum class Kind {
  LACQUER = 0,
  WOOD = 1,
  CARBON = 2,
  MARBLE = 3,
  LEATHER = 4,
  METAL = 5,
  BRICK = 6,
  CONCRETE = 7,
  PANEL = 8,
  PLANKS = 9,
  TILES = 10,
  GRID = 11,
  RUG = 12,
  SCALES = 13,
  ICE = 14,
  EMBER = 15,
  THREAD = 16,
};

using MaterialPtr = std::shared_ptr<bx::Material>;
// Extras of a recipe and inputs of a material, by input name.
using Values = std::map<std::string, bx::ShaderValue>;

// The one source of surface materials for everything built in code in 3D. Equal recipes
// share one material while it lives; each program variant is made once per run; every
// material made here follows the low-quality switch of `set_level`.
class Finish {
 public:
  Finish() = delete;

  static const std::vector<Kind> RAISED;
  static constexpr const char* BAKED = "shaders/baked/";
  static constexpr int LIVE_PRUNE = 400;

  // Quality 0 "Baja", 1 "Media", 2 "Alta". Writing it alone switches no material.
  static int level;
  // Decided once at start: a phone or tablet; the compatibility renderer is in use.
  static bool mobile;
  static bool shared;

  static bool raised(Kind kind);

  // The shared finish for a recipe. Callers never change its inputs.
  static MaterialPtr make(Kind kind, bx::Color a, bx::Color b, float roughness = 0.4f, float metallic = 0.0f,
                          const Values& more = {});
  // A new, unshared material of a family ("finish", "cloth") with those defines and inputs.
  static MaterialPtr shader(const std::string& file, const std::vector<std::string>& defines, const Values& values);
  // Sets `level` (held to 0..2) and switches live materials when the low state changes.
  static void set_level(int wanted);
  static std::shared_ptr<bx::Texture> noise();
  // Builds the colour pass of every variant made so far that has not drawn yet.
  static void prepare();
  static std::string baked_path(const std::string& key);

  static MaterialPtr gold(bool cut = false);
  static MaterialPtr brass(bool cut = false);
  static MaterialPtr chrome(bool cut = false);
  static MaterialPtr steel(bool cut = false);
  static MaterialPtr light(bx::Color color, float energy = 2.5f, bool cut = false);
  static MaterialPtr plain(bx::Color color, float roughness, float metallic, bool two_sided = false);
  static MaterialPtr glass(bx::Color color, float alpha = 0.35f);

  // The define list `make` builds for a recipe, and the defines and key of the variant a
  // family and define list resolve to in the current state.
  static std::vector<std::string> recipe_defines(Kind kind, const Values& more);
  static std::vector<std::string> variant_defines(const std::string& family, const std::vector<std::string>& defines);
  static std::string variant_key(const std::string& family, const std::vector<std::string>& defines);
  // The text a variant is generated from (before its includes are resolved), for a tool
  // that writes pre-built variants to `baked_path`.
  static std::string variant_source(const std::string& family, const std::vector<std::string>& defines);
  // The exact cache key of a recipe: equal keys only for equal recipes.
  static std::string recipe_key(Kind kind, bx::Color a, bx::Color b, float roughness, float metallic,
                                const Values& more);
  static bool low() { return _low; }
  static std::size_t live_count() { return _live.size(); }
  static std::size_t program_count() { return _shaders.size(); }

 private:
  struct Live {
    std::weak_ptr<bx::Material> material;
    std::string family;
    std::vector<std::string> defines;
  };
  static std::shared_ptr<bx::SurfaceShader> _variant(const std::string& family,
                                                     const std::vector<std::string>& defines);
  static void _prune();

  static std::unordered_map<std::string, std::weak_ptr<bx::Material>> _cache;
  static std::unordered_map<std::string, std::shared_ptr<bx::SurfaceShader>> _shaders;
  static std::vector<Live> _live;
  static bool _low;
  static std::shared_ptr<bx::Texture> _noise;
};

}  // namespace brelvano
