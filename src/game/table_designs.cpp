/*
 * Turns a table design's id into its data and its materials. A local table maps ids to functions
 * that fill a RecipeSet, a plain description of finishes; materials() looks a set up and calls
 * Recipe::build on each part, and only then is Finish asked for real materials. ALL, FRAMES and
 * CABINETS hold the looks and the section outlines, which designs refer to by name. Both id
 * lookups answer an unknown id with the house design. The tables are constant; the state that
 * changes is the cache of shared plain materials.
 */
#include "game/table_designs.h"

#include <cstring>
#include <unordered_map>

#include "platform/render/shader_library.h"

namespace brelvano {
namespace {

constexpr bx::Color rgb(std::uint32_t v) { return bx::Color::rgb8(v); }

using Preset = Recipe::Preset;
// Meant for gold, brass, chrome and steel, for which build() reads the preset and cut_value alone.
// A coat, scale or glow value on such a recipe is not passed on, so a tinted or coated variant has
// to go through M.
Recipe P(Preset p, bool cut) {
  Recipe r;
  r.preset = p;
  r.cut_value = cut;
  return r;
}
// The energy goes into glow_energy, the field that made materials use for their glow as well,
// while the colour goes into a and not into glow_color. build() hands exactly a, glow_energy and
// cut_value to Finish::light.
Recipe L(std::uint32_t c, float energy, bool cut) {
  Recipe r;
  r.preset = Preset::LIGHT;
  r.a = rgb(c);
  r.glow_energy = energy;
  r.cut_value = cut;
  return r;
}
// There is no cut argument because build() does not pass cut_value on for PLAIN. That suits the
// sights, the one part made this way here; a frame, trim or plate would lose its pocket cut.
Recipe Pl(std::uint32_t c, float roughness, float metallic) {
  Recipe r;
  r.preset = Preset::PLAIN;
  r.a = rgb(c);
  r.roughness = roughness;
  r.metallic = metallic;
  return r;
}
// Leaves coat, scale, bump, glow and cut at the Recipe's defaults; the chained calls in the table
// fill them in afterwards. b is passed to Finish::make whatever the kind, so the LACQUER rows give
// black for it rather than leave it out.
Recipe M(Kind kind, std::uint32_t a, std::uint32_t b, float roughness, float metallic) {
  Recipe r;
  r.preset = Preset::MAKE;
  r.kind = kind;
  r.a = rgb(a);
  r.b = rgb(b);
  r.roughness = roughness;
  r.metallic = metallic;
  return r;
}

// The material recipes of every design of the catalogue, by design id.
const std::pair<std::string_view, RecipeSet (*)()> RECIPE_SETS[] = {
    {"classic_club", [] {
       // Each row holds a lambda without captures, which converts to a function pointer, so no
       // recipe is made until its design is asked for. Every call fills a fresh RecipeSet, and a
       // part that a row does not assign keeps that struct's default.
       RecipeSet s;
       // Frames, trims and plates in this table ask for the pocket cut, through cut() or a true
       // argument, and cabinets, legs and sights do not. In build() the flag becomes cut_pockets
       // for made materials and the argument of the finish for presets. A new design has to keep
       // to this split by hand, since the table does not check it.
       s.frame = M(Kind::WOOD, 0x341a0c, 0x84502a, 0.3f, 0.0f).coat(0.7f).cut();
       s.cabinet = M(Kind::WOOD, 0x2c160a, 0x70421f, 0.34f, 0.0f).coat(0.5f);
       s.legs = M(Kind::WOOD, 0x341a0c, 0x84502a, 0.3f, 0.0f).coat(0.6f);
       s.sights = Pl(0xf3ead2, 0.2f, 0.1f);
       // A trim row gives d, width, height and recipe. d runs on the scale of a section's first
       // number: 0.06 lies on the top of the "round" frame, which is level at 0.052 from 0.051 to
       // 0.164.
       s.trims = {{0.06f, 0.004f, 0.0012f, P(Preset::BRASS, true)}};
       // The first two numbers of a skirt row match a point beside a frame or cabinet section, so
       // the second is usually below zero. Here 0.16 at -0.108 stands 0.01 outside the "classic"
       // cabinet's wall, which is at 0.15 from -0.095 to -0.12.
       s.skirts = {{0.16f, -0.108f, 0.008f, P(Preset::BRASS, false)}};
       return s;
     }},
    {"royal_gold", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0x0b0b10, 0x000000, 0.22f, 0.0f).coat(1.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0x0d0d13, 0x000000, 0.25f, 0.0f).coat(1.0f);
       s.legs = P(Preset::GOLD, false);
       s.sights = P(Preset::GOLD, false);
       // This recipe and plates = true in the same id's row of ALL() belong together: one supplies
       // the material, the other is the design's flag. Each design in the two tables sets both or
       // neither, and a new one should do the same.
       s.plates = P(Preset::GOLD, true);
       s.emblem = P(Preset::GOLD, false);
       s.trims = {{0.062f, 0.006f, 0.003f, P(Preset::GOLD, true)}, {0.146f, 0.01f, 0.005f, P(Preset::GOLD, true)}};
       // Both skirts stand 0.002 outside the "carved" cabinet: 0.16 beside its bulge at 0.158, and
       // 0.158 beside its foot at 0.156. Equal values would put two surfaces in the same place,
       // where they can flicker against each other.
       s.skirts = {{0.16f, -0.102f, 0.008f, P(Preset::GOLD, false)}, {0.158f, -0.266f, 0.01f, P(Preset::GOLD, false)}};
       return s;
     }},
    {"neon_arena", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0x0a1730, 0x000000, 0.2f, 0.35f).coat(1.0f).cut();
       // glow() gives the colour and energy that build() passes on as glow_color and glow_energy,
       // next to the surface's own two colours. In a recipe from L the single colour is the light
       // itself.
       s.cabinet = M(Kind::PANEL, 0x0d1c3a, 0x14294f, 0.3f, 0.4f).glow(0x22d3ff, 1.6f);
       s.legs = M(Kind::LACQUER, 0x0d1c3a, 0x000000, 0.25f, 0.5f).coat(1.0f);
       s.leg_light = L(0x22d3ff, 3.0f, false);
       s.sights = L(0x22d3ff, 3.0f, false);
       s.trims = {{0.058f, 0.004f, 0.002f, L(0x22d3ff, 2.6f, true)}, {0.15f, 0.005f, 0.002f, L(0x2f6bff, 3.2f, true)}};
       // The lower strip follows the foot of the "taper" cabinet: 0.012 is just outside the foot's
       // 0.01, and -0.268 falls between its ends at -0.262 and -0.275. Moving those section points
       // would leave the strip hanging free or buried.
       s.skirts = {{0.181f, -0.08f, 0.006f, L(0x22d3ff, 3.4f, false)}, {0.012f, -0.268f, 0.008f, L(0x2f6bff, 3.0f, false)}};
       return s;
     }},
    {"carbon_elite", [] {
       RecipeSet s;
       s.frame = M(Kind::CARBON, 0x0a0b0d, 0x4a515b, 0.3f, 0.3f).coat(1.0f).scale(2.0f).cut();
       s.cabinet = M(Kind::CARBON, 0x0a0b0d, 0x3d434c, 0.35f, 0.3f).coat(0.8f).scale(2.0f);
       s.legs = P(Preset::CHROME, false);
       s.sights = P(Preset::CHROME, false);
       s.plates = P(Preset::CHROME, true);
       // With d as its middle, the strip reaches from 0.139 to 0.145 and stops just short of
       // 0.146, where the flat top of the "bevel" frame ends. A wider strip needs a smaller d to
       // stay on the flat.
       s.trims = {{0.142f, 0.006f, 0.003f, M(Kind::LACQUER, 0xc81f26, 0x000000, 0.25f, 0.0f).coat(1.0f).cut()}};
       s.skirts = {{0.146f, -0.1f, 0.006f, P(Preset::CHROME, false)}, {0.158f, -0.258f, 0.014f, P(Preset::CHROME, false)}};
       return s;
     }},
    {"luxury_palace", [] {
       RecipeSet s;
       s.frame = M(Kind::WOOD, 0x3d2110, 0xa86a38, 0.24f, 0.0f).coat(1.0f).scale(1.6f).cut();
       s.cabinet = M(Kind::WOOD, 0x351c0d, 0x8c5730, 0.3f, 0.0f).coat(0.8f).scale(1.4f);
       s.legs = M(Kind::WOOD, 0x3d2110, 0x9a6030, 0.26f, 0.0f).coat(1.0f).scale(1.4f);
       s.sights = Pl(0xf6ecd6, 0.15f, 0.1f);
       s.emblem = P(Preset::BRASS, false);
       // The first two strips lie side by side: their d values are 0.006 apart and half their
       // widths add up to 0.005, which leaves 0.001 between them. Widening either one without
       // moving it closes that gap.
       s.trims = {{0.068f, 0.006f, 0.0008f, M(Kind::WOOD, 0xb8874a, 0xe9c48a, 0.3f, 0.0f).cut()}, {0.074f, 0.004f, 0.0006f, M(Kind::WOOD, 0x0d0806, 0x21130c, 0.3f, 0.0f).cut()}, {0.144f, 0.006f, 0.0008f, M(Kind::WOOD, 0xb8874a, 0xe9c48a, 0.3f, 0.0f).cut()}};
       s.skirts = {{0.168f, -0.1f, 0.01f, P(Preset::BRASS, false)}};
       return s;
     }},
    {"cyber_arena", [] {
       RecipeSet s;
       s.frame = M(Kind::PANEL, 0x1b1533, 0x2b2350, 0.32f, 0.6f).glow(0x7a4dff, 2.2f).cut();
       s.cabinet = M(Kind::PANEL, 0x17122b, 0x251d45, 0.34f, 0.6f).glow(0xff3df0, 2.0f);
       s.legs = M(Kind::PANEL, 0x17122b, 0x251d45, 0.34f, 0.6f).glow(0x35d6ff, 2.0f);
       s.leg_light = L(0xff3df0, 3.0f, false);
       s.sights = L(0x35d6ff, 3.0f, false);
       s.plates = M(Kind::LACQUER, 0x2a2148, 0x000000, 0.2f, 0.8f).coat(1.0f).cut();
       s.trims = {{0.054f, 0.004f, 0.002f, L(0xff3df0, 2.4f, true)}};
       // The first row is the one skirt in the table that asks for the pocket cut. It lies on the
       // frame, not the cabinet: 0.171 at 0.033 is just above the ledge of the "step" frame, which
       // runs from 0.152 to 0.186 at 0.032.
       s.skirts = {{0.171f, 0.033f, 0.005f, L(0x35d6ff, 2.8f, true)}, {0.18f, -0.084f, 0.006f, L(0xff3df0, 3.2f, false)}};
       return s;
     }},
    {"underground_club", [] {
       RecipeSet s;
       s.frame = M(Kind::CONCRETE, 0x2c2a29, 0x5a5149, 0.5f, 0.85f).bump(1.4f).cut();
       s.cabinet = M(Kind::CONCRETE, 0x3a2419, 0x6b3c22, 0.75f, 0.5f).bump(1.6f);
       s.legs = M(Kind::CONCRETE, 0x25272a, 0x4b4d50, 0.5f, 0.85f);
       s.sights = M(Kind::METAL, 0xc9ced4, 0xf0f2f5, 0.3f, 1.0f);
       s.plates = M(Kind::METAL, 0x6a6f76, 0xa3a9b0, 0.42f, 1.0f).cut();
       // Goes with rivets = true in ALL(); copper_forge is the other design that has both.
       s.rivets = P(Preset::STEEL, false);
       s.trims = {{0.056f, 0.008f, 0.002f, M(Kind::LACQUER, 0xe57a16, 0x000000, 0.5f, 0.0f).cut()}};
       s.skirts = {{0.146f, -0.1f, 0.01f, P(Preset::STEEL, false)}, {0.146f, -0.226f, 0.01f, P(Preset::STEEL, false)}};
       return s;
     }},
    {"diamond_edition", [] {
       RecipeSet s;
       s.frame = M(Kind::MARBLE, 0xdfe6ee, 0x7c8ea3, 0.14f, 0.0f).coat(1.0f).cut();
       s.cabinet = M(Kind::MARBLE, 0xd3dce6, 0x75879c, 0.18f, 0.0f).coat(1.0f);
       s.legs = M(Kind::ICE, 0x7fd0ee, 0xe8fbff, 0.06f, 0.1f).glow(0x7fdcff, 0.9f).coat(1.0f);
       s.leg_light = P(Preset::CHROME, false);
       s.sights = M(Kind::ICE, 0x9fe6ff, 0xffffff, 0.05f, 0.2f).glow(0xbff0ff, 1.2f);
       s.trims = {{0.06f, 0.005f, 0.003f, P(Preset::CHROME, true)}, {0.148f, 0.008f, 0.004f, P(Preset::CHROME, true)}};
       s.skirts = {{0.146f, -0.1f, 0.008f, P(Preset::CHROME, false)}, {0.158f, -0.258f, 0.012f, P(Preset::CHROME, false)}};
       return s;
     }},
    {"tournament_pro", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0x15181d, 0x000000, 0.38f, 0.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0x1a1e25, 0x000000, 0.45f, 0.0f);
       s.legs = M(Kind::LACQUER, 0x1a1e25, 0x000000, 0.4f, 0.0f);
       s.leg_light = P(Preset::CHROME, false);
       s.sights = Pl(0xf4f6fa, 0.2f, 0.0f);
       s.trims = {{0.18f, 0.01f, 0.002f, P(Preset::CHROME, true)}};
       s.skirts = {{0.19f, -0.086f, 0.012f, P(Preset::CHROME, false)}, {0.158f, -0.258f, 0.02f, M(Kind::LACQUER, 0x1a6fe0, 0x000000, 0.3f, 0.0f).coat(1.0f)}};
       // No emblem recipe is assigned, although ALL() gives this design the "brand" emblem.
       // world_tour and street_court, the other two with "brand", leave it out as well, while the
       // designs with any other emblem assign one.
       return s;
     }},
    {"shadow_black", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0x0e0f13, 0x000000, 0.5f, 0.2f).cut();
       s.cabinet = M(Kind::LACQUER, 0x0b0c10, 0x000000, 0.55f, 0.2f);
       s.legs = M(Kind::LACQUER, 0x0b0c10, 0x000000, 0.35f, 0.4f);
       s.leg_light = L(0x6a5cff, 1.6f, false);
       s.sights = M(Kind::METAL, 0x565c69, 0x8d94a3, 0.35f, 1.0f);
       s.trims = {{0.14f, 0.003f, 0.0015f, M(Kind::METAL, 0x3a3f4a, 0x6b7280, 0.3f, 1.0f).cut()}};
       s.skirts = {{0.176f, -0.088f, 0.003f, L(0x6a5cff, 2.0f, false)}};
       return s;
     }},
    {"jade_palace", [] {
       RecipeSet s;
       s.frame = M(Kind::MARBLE, 0x0d4a38, 0x2f8d6a, 0.14f, 0.0f).coat(1.0f).cut();
       s.cabinet = M(Kind::MARBLE, 0x0a3a2c, 0x216e52, 0.18f, 0.0f).coat(1.0f);
       s.legs = M(Kind::MARBLE, 0x0d4a38, 0x2f8d6a, 0.16f, 0.0f).coat(1.0f);
       s.sights = P(Preset::GOLD, false);
       s.emblem = P(Preset::GOLD, false);
       s.trims = {{0.062f, 0.006f, 0.003f, P(Preset::GOLD, true)}, {0.146f, 0.009f, 0.004f, P(Preset::GOLD, true)}};
       s.skirts = {{0.168f, -0.1f, 0.01f, P(Preset::GOLD, false)}, {0.158f, -0.266f, 0.01f, P(Preset::GOLD, false)}};
       return s;
     }},
    {"grand_final", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0xe9edf4, 0x000000, 0.2f, 0.0f).coat(1.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0xdfe5ee, 0x000000, 0.26f, 0.0f).coat(1.0f);
       s.legs = M(Kind::LACQUER, 0xdfe5ee, 0x000000, 0.24f, 0.0f).coat(1.0f);
       s.leg_light = P(Preset::GOLD, false);
       s.sights = P(Preset::GOLD, false);
       s.plates = P(Preset::GOLD, true);
       s.emblem = P(Preset::GOLD, false);
       s.trims = {{0.06f, 0.006f, 0.002f, P(Preset::GOLD, true)}, {0.15f, 0.016f, 0.002f, M(Kind::LACQUER, 0x1a4fb4, 0x000000, 0.22f, 0.1f).coat(1.0f).cut()}};
       s.skirts = {{0.19f, -0.086f, 0.01f, P(Preset::GOLD, false)}, {0.158f, -0.25f, 0.03f, M(Kind::LACQUER, 0x1a4fb4, 0x000000, 0.25f, 0.1f).coat(1.0f)}};
       return s;
     }},
    {"nordic_loft", [] {
       RecipeSet s;
       s.frame = M(Kind::WOOD, 0xb98f5c, 0xecd2a6, 0.44f, 0.0f).coat(0.25f).scale(1.2f).cut();
       s.cabinet = M(Kind::LACQUER, 0xe9e5db, 0x000000, 0.6f, 0.0f);
       s.legs = M(Kind::WOOD, 0xb98f5c, 0xe8cb9b, 0.5f, 0.0f).scale(1.2f);
       s.leg_light = P(Preset::BRASS, false);
       s.sights = M(Kind::WOOD, 0x3a2415, 0x5c3b22, 0.4f, 0.0f);
       s.trims = {{0.152f, 0.004f, 0.0006f, M(Kind::WOOD, 0x3a2415, 0x5c3b22, 0.4f, 0.0f).cut()}};
       // The band sits on the recessed wall of the "slim" cabinet, 0.088 against 0.085, and at
       // -0.18 it stays above -0.19, where that wall ends.
       s.skirts = {{0.088f, -0.18f, 0.004f, P(Preset::BRASS, false)}};
       return s;
     }},
    {"titanium", [] {
       RecipeSet s;
       s.frame = M(Kind::METAL, 0x6f7786, 0xaab3c2, 0.34f, 0.85f).scale(0.8f).cut();
       s.cabinet = M(Kind::METAL, 0x4d5463, 0x7d8698, 0.36f, 0.85f);
       s.legs = M(Kind::METAL, 0x5a4fb0, 0x58a8e8, 0.24f, 0.9f).scale(0.35f);
       s.leg_light = P(Preset::CHROME, false);
       s.sights = M(Kind::METAL, 0x6a5cff, 0x58c0ff, 0.2f, 0.8f);
       s.trims = {{0.058f, 0.005f, 0.002f, M(Kind::METAL, 0x5a4fd0, 0x49b6ff, 0.2f, 0.9f).scale(0.35f).cut()}, {0.126f, 0.003f, 0.001f, M(Kind::METAL, 0x8a4fd0, 0x5a7bff, 0.2f, 0.9f).scale(0.35f).cut()}};
       // The frame slants where this band sits. Between the "hull" points (0.189, -0.05) and
       // (0.178, -0.085) the outline at -0.066 is at about 0.184, so 0.186 stands 0.002 outside
       // it. If those points move, the value has to be worked out again.
       s.skirts = {{0.186f, -0.066f, 0.005f, M(Kind::METAL, 0x6a4fe0, 0x49b6ff, 0.2f, 0.9f).scale(0.35f)}};
       return s;
     }},
    {"art_deco", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0x0a0d10, 0x000000, 0.16f, 0.0f).coat(1.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0x0c1114, 0x000000, 0.2f, 0.0f).coat(1.0f);
       s.legs = M(Kind::LACQUER, 0x0c1114, 0x000000, 0.2f, 0.0f).coat(1.0f);
       s.leg_light = P(Preset::GOLD, false);
       s.sights = P(Preset::GOLD, false);
       s.emblem = P(Preset::GOLD, false);
       // After the first, each strip belongs to one level of the "terrace" frame, whose flats end
       // at 0.138, 0.163 and 0.188. Taking d as the middle, a width of 0.005 brings the strips to
       // 0.1365, 0.1615 and 0.1855, so all three stay on their own step.
       s.trims = {{0.06f, 0.004f, 0.002f, P(Preset::GOLD, true)}, {0.134f, 0.005f, 0.002f, P(Preset::GOLD, true)}, {0.159f, 0.005f, 0.002f, P(Preset::GOLD, true)}, {0.183f, 0.005f, 0.002f, P(Preset::GOLD, true)}};
       // One band for each of the upper three walls of the "terrace" cabinet: 0.167, 0.142 and
       // 0.117 are 0.002 outside the walls at 0.165, 0.14 and 0.115, and each band sits 0.002
       // above its wall's lower end. black_opal has the same cabinet and uses the same three
       // points.
       s.skirts = {{0.167f, -0.138f, 0.005f, P(Preset::GOLD, false)}, {0.142f, -0.188f, 0.005f, P(Preset::GOLD, false)}, {0.117f, -0.238f, 0.005f, P(Preset::GOLD, false)}};
       return s;
     }},
    {"red_dojo", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0xa3171a, 0x000000, 0.18f, 0.0f).coat(1.0f).cut();
       s.cabinet = M(Kind::WOOD, 0x15100d, 0x2c211a, 0.5f, 0.0f).scale(1.4f);
       s.legs = M(Kind::WOOD, 0x8f7a35, 0xc9b463, 0.36f, 0.0f).coat(0.6f).scale(0.8f);
       s.leg_light = M(Kind::THREAD, 0x7c1416, 0xc23a2e, 0.7f, 0.0f).scale(0.12f);
       s.sights = P(Preset::GOLD, false);
       s.plates = M(Kind::METAL, 0x1b1a1a, 0x3d3a36, 0.4f, 0.9f).cut();
       s.emblem = M(Kind::LACQUER, 0xc01d1f, 0x000000, 0.25f, 0.0f).coat(1.0f);
       s.trims = {{0.058f, 0.004f, 0.001f, P(Preset::GOLD, true)}, {0.17f, 0.012f, 0.002f, M(Kind::WOOD, 0x15100d, 0x2c211a, 0.4f, 0.0f).cut()}};
       s.skirts = {{0.19f, -0.094f, 0.008f, P(Preset::GOLD, false)}};
       return s;
     }},
    {"prisma", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0x161a2a, 0x000000, 0.14f, 0.25f).coat(1.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0x141724, 0x000000, 0.2f, 0.3f).coat(1.0f);
       s.legs = M(Kind::ICE, 0x7b86b8, 0xf1f4ff, 0.05f, 0.1f).glow(0xb9c4ff, 0.5f).coat(1.0f);
       s.sights = Pl(0xeef2ff, 0.2f, 0.1f);
       // This is the one design that assigns no trims. The four side colours in its ALL() row are
       // not part of the recipes, so they do not come out of materials().
       s.skirts = {{0.146f, -0.14f, 0.004f, P(Preset::CHROME, false)}};
       return s;
     }},
    {"magma", [] {
       RecipeSet s;
       s.frame = M(Kind::CONCRETE, 0x191516, 0x3b302d, 0.7f, 0.1f).scale(1.6f).bump(2.2f).cut();
       s.cabinet = M(Kind::EMBER, 0x150f0f, 0x2c1b17, 0.75f, 0.0f).glow(0xff5a14, 3.4f).scale(0.4f);
       s.legs = M(Kind::EMBER, 0x150f0f, 0x2c1b17, 0.75f, 0.0f).glow(0xff5a14, 3.0f).scale(0.45f);
       s.sights = M(Kind::LACQUER, 0xff8a2a, 0x000000, 0.12f, 0.0f).coat(1.0f);
       s.trims = {{0.058f, 0.005f, 0.0015f, L(0xff7a1f, 3.0f, true)}};
       s.skirts = {{0.181f, -0.082f, 0.005f, L(0xff5a14, 3.4f, false)}};
       return s;
     }},
    {"orbital", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0xe4eaf2, 0x000000, 0.2f, 0.05f).coat(1.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0xaab6c8, 0x000000, 0.26f, 0.3f).coat(1.0f);
       // Here the legs themselves are the light and leg_light is a lacquer. Other designs put
       // chrome, brass or thread into leg_light, so code that uses that slot must not count on a
       // glowing material.
       s.legs = L(0x5fe3ff, 3.2f, false);
       s.leg_light = M(Kind::LACQUER, 0xdfe6ef, 0x000000, 0.2f, 0.1f).coat(1.0f);
       s.sights = L(0x5fe3ff, 2.6f, false);
       // Half the width, 0.002, added to 0.126 gives 0.128, exactly where the flat top of the
       // "hull" frame ends and its curve begins. The strip cannot be widened or moved outward
       // without leaving the flat.
       s.trims = {{0.126f, 0.004f, 0.0012f, L(0x5fe3ff, 2.8f, true)}};
       s.skirts = {{0.187f, -0.03f, 0.005f, L(0x5fe3ff, 3.2f, false)}};
       return s;
     }},
    {"world_tour", [] {
       RecipeSet s;
       s.frame = M(Kind::CARBON, 0x0b0e14, 0x303a4a, 0.3f, 0.3f).coat(1.0f).scale(2.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0x0f141d, 0x000000, 0.24f, 0.1f).coat(1.0f);
       s.legs = M(Kind::LACQUER, 0x0f141d, 0x000000, 0.24f, 0.1f).coat(1.0f);
       s.leg_light = L(0xff4a2e, 3.0f, false);
       s.sights = Pl(0xf4f6fa, 0.2f, 0.0f);
       // Lies on the lower ledge of the "step" frame: the strip covers 0.164 to 0.176, inside the
       // ledge's 0.152 to 0.186, while the top already ends at 0.15.
       s.trims = {{0.17f, 0.012f, 0.002f, M(Kind::LACQUER, 0xf1f4f9, 0x000000, 0.2f, 0.0f).coat(1.0f).cut()}};
       s.skirts = {{0.19f, -0.08f, 0.006f, L(0xff4a2e, 3.2f, false)}, {0.158f, -0.26f, 0.006f, L(0xe8f4ff, 2.4f, false)}};
       return s;
     }},
    {"heritage_oak", [] {
       RecipeSet s;
       s.frame = M(Kind::WOOD, 0x5c3a1c, 0xb98348, 0.36f, 0.0f).coat(0.55f).scale(1.9f).cut();
       s.cabinet = M(Kind::WOOD, 0x4d2f16, 0xa06e3a, 0.4f, 0.0f).coat(0.4f).scale(1.7f);
       s.legs = M(Kind::WOOD, 0x54341a, 0xad7942, 0.38f, 0.0f).coat(0.5f).scale(1.7f);
       s.sights = Pl(0xf3e8cc, 0.22f, 0.05f);
       s.emblem = M(Kind::WOOD, 0x5c3a1c, 0xc08a4e, 0.34f, 0.0f).coat(0.5f).scale(1.2f);
       s.trims = {{0.06f, 0.005f, 0.0008f, M(Kind::WOOD, 0x22120a, 0x3a2214, 0.35f, 0.0f).cut()}, {0.146f, 0.003f, 0.0008f, M(Kind::WOOD, 0x22120a, 0x3a2214, 0.35f, 0.0f).cut()}};
       // Both bands are centred on the raised borders of the "panel" cabinet: -0.097 is midway
       // between -0.088 and -0.106, and -0.258 is close to midway between -0.242 and -0.275.
       // copper_forge and velvet_lounge have the same cabinet and use nearly the same heights, so
       // a change to that section touches all three.
       s.skirts = {{0.16f, -0.097f, 0.012f, M(Kind::WOOD, 0x3a2110, 0x7d5129, 0.36f, 0.0f).coat(0.5f)}, {0.16f, -0.258f, 0.014f, M(Kind::WOOD, 0x3a2110, 0x7d5129, 0.36f, 0.0f).coat(0.5f)}};
       return s;
     }},
    {"street_court", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0xf2f4f7, 0x000000, 0.3f, 0.0f).coat(0.8f).cut();
       s.cabinet = M(Kind::LACQUER, 0xff6a14, 0x000000, 0.3f, 0.0f).coat(0.8f);
       s.legs = M(Kind::LACQUER, 0x15181e, 0x000000, 0.4f, 0.3f);
       s.leg_light = M(Kind::LACQUER, 0xff6a14, 0x000000, 0.3f, 0.0f).coat(0.8f);
       s.sights = M(Kind::LACQUER, 0x15181e, 0x000000, 0.35f, 0.0f);
       // Trim rows need not be sorted by d. materials() copies them in the order written, so a
       // position in the recipe list is the same position in the material list.
       s.trims = {{0.142f, 0.012f, 0.001f, M(Kind::LACQUER, 0xff6a14, 0x000000, 0.3f, 0.0f).coat(0.8f).cut()}, {0.064f, 0.005f, 0.001f, M(Kind::LACQUER, 0x15181e, 0x000000, 0.4f, 0.0f).cut()}};
       s.skirts = {{0.174f, -0.104f, 0.014f, M(Kind::LACQUER, 0xf2f4f7, 0x000000, 0.3f, 0.0f).coat(0.8f)}};
       return s;
     }},
    {"pro_arena", [] {
       RecipeSet s;
       s.frame = M(Kind::METAL, 0x30343b, 0x474c55, 0.46f, 0.6f).scale(1.4f).cut();
       s.cabinet = M(Kind::LACQUER, 0x22262d, 0x000000, 0.5f, 0.15f);
       s.legs = M(Kind::LACQUER, 0x22262d, 0x000000, 0.46f, 0.2f);
       s.leg_light = M(Kind::METAL, 0x9ba4b1, 0xd3dae4, 0.3f, 0.8f);
       s.sights = Pl(0xf4f6fa, 0.2f, 0.0f);
       s.plates = M(Kind::METAL, 0x9ba4b1, 0xd3dae4, 0.3f, 0.8f).cut();
       // The strip fills the groove of the "tray" frame: 0.1555 is the middle of the groove's
       // floor, which runs from 0.154 to 0.157, and a width of 0.0035 slightly more than covers
       // it. The groove is 0.004 deep, so a strip 0.0006 high stays below the surface around it.
       s.trims = {{0.1555f, 0.0035f, 0.0006f, M(Kind::METAL, 0x9ba4b1, 0xe2e8f0, 0.25f, 0.8f).cut()}};
       s.skirts = {{0.19f, -0.02f, 0.008f, M(Kind::METAL, 0x9ba4b1, 0xd3dae4, 0.28f, 0.8f)}, {0.158f, -0.258f, 0.016f, M(Kind::METAL, 0x9ba4b1, 0xd3dae4, 0.28f, 0.8f)}};
       return s;
     }},
    {"white_studio", [] {
       RecipeSet s;
       s.frame = M(Kind::LACQUER, 0xeceef0, 0x000000, 0.16f, 0.0f).coat(1.0f).cut();
       s.cabinet = M(Kind::LACQUER, 0xd9dce0, 0x000000, 0.24f, 0.0f).coat(1.0f);
       s.legs = M(Kind::LACQUER, 0xe6e8eb, 0x000000, 0.18f, 0.0f).coat(1.0f);
       s.leg_light = P(Preset::CHROME, false);
       s.sights = M(Kind::METAL, 0x7d858f, 0xb9c2d0, 0.3f, 0.8f);
       s.trims = {{0.054f, 0.003f, 0.0008f, P(Preset::CHROME, true)}};
       s.skirts = {{0.171f, -0.104f, 0.008f, P(Preset::CHROME, false)}};
       return s;
     }},
    {"walnut_craft", [] {
       RecipeSet s;
       s.frame = M(Kind::WOOD, 0x2f1b10, 0x7a5033, 0.42f, 0.0f).coat(0.35f).scale(1.1f).cut();
       s.cabinet = M(Kind::WOOD, 0x2b180e, 0x6d462c, 0.46f, 0.0f).coat(0.25f).scale(1.0f);
       s.legs = M(Kind::WOOD, 0x2f1b10, 0x7a5033, 0.42f, 0.0f).coat(0.3f).scale(1.1f);
       s.leg_light = P(Preset::BRASS, false);
       s.sights = P(Preset::BRASS, false);
       s.trims = {{0.066f, 0.0035f, 0.0006f, P(Preset::BRASS, true)}, {0.15f, 0.0035f, 0.0006f, P(Preset::BRASS, true)}};
       s.skirts = {{0.168f, -0.112f, 0.006f, P(Preset::BRASS, false)}};
       return s;
     }},
    {"copper_forge", [] {
       RecipeSet s;
       s.frame = M(Kind::CONCRETE, 0x6b3318, 0xd98350, 0.34f, 0.85f).scale(0.9f).bump(1.1f).cut();
       s.cabinet = M(Kind::CONCRETE, 0x17181a, 0x303236, 0.6f, 0.7f).bump(1.3f);
       s.legs = M(Kind::CONCRETE, 0x17181a, 0x303236, 0.6f, 0.7f).bump(1.2f);
       s.sights = M(Kind::METAL, 0xe39a68, 0xffd0a8, 0.25f, 0.9f);
       s.plates = M(Kind::CONCRETE, 0x17181a, 0x34363a, 0.5f, 0.8f).scale(0.55f).bump(1.2f).cut();
       s.rivets = M(Kind::METAL, 0xb8653a, 0xeda878, 0.3f, 0.9f);
       s.trims = {{0.058f, 0.007f, 0.002f, M(Kind::CONCRETE, 0x17181a, 0x303236, 0.5f, 0.8f).cut()}};
       s.skirts = {{0.162f, -0.097f, 0.012f, M(Kind::METAL, 0xa85a32, 0xe79a68, 0.32f, 0.9f)}, {0.162f, -0.258f, 0.014f, M(Kind::METAL, 0xa85a32, 0xe79a68, 0.32f, 0.9f)}};
       return s;
     }},
    {"velvet_lounge", [] {
       RecipeSet s;
       s.frame = M(Kind::WOOD, 0x2a0d0c, 0x6a2a20, 0.16f, 0.0f).coat(1.0f).scale(1.3f).cut();
       s.cabinet = M(Kind::WOOD, 0x240b0a, 0x5a231b, 0.2f, 0.0f).coat(0.9f).scale(1.3f);
       s.legs = M(Kind::WOOD, 0x2a0d0c, 0x6a2a20, 0.18f, 0.0f).coat(1.0f).scale(1.3f);
       s.leg_light = M(Kind::METAL, 0xa8803a, 0xe2bd78, 0.34f, 0.85f);
       s.sights = M(Kind::METAL, 0xb08840, 0xecc884, 0.3f, 0.85f);
       // The one tufts recipe in the table, matching the one tufts = true in ALL().
       s.tufts = M(Kind::LEATHER, 0x4a0f22, 0x701a34, 0.46f, 0.0f).scale(1.4f);
       // The second strip lies in the dip of the "roll" frame, whose lowest point is (0.149,
       // 0.044) between neighbours at 0.052 and 0.05. That is why it is 0.006 high and the first
       // only 0.002: at that height it comes up to about 0.05, nearly level with the wood beside
       // it.
       s.trims = {{0.06f, 0.005f, 0.002f, P(Preset::GOLD, true)}, {0.1485f, 0.004f, 0.006f, P(Preset::GOLD, true)}};
       s.skirts = {{0.16f, -0.098f, 0.01f, M(Kind::METAL, 0xa8803a, 0xe2bd78, 0.34f, 0.85f)}, {0.16f, -0.256f, 0.012f, M(Kind::METAL, 0xa8803a, 0xe2bd78, 0.34f, 0.85f)}};
       return s;
     }},
    {"starship", [] {
       RecipeSet s;
       s.frame = M(Kind::PANEL, 0x8d97a6, 0xb7c0cd, 0.34f, 0.55f).glow(0x46c2ff, 0.5f).scale(0.7f).cut();
       s.cabinet = M(Kind::PANEL, 0x5b6575, 0x7c8797, 0.36f, 0.6f).glow(0x46c2ff, 0.9f).scale(0.5f);
       s.legs = M(Kind::METAL, 0x4d5666, 0x8b96a8, 0.34f, 0.8f);
       s.leg_light = L(0x46c2ff, 3.6f, false);
       s.sights = L(0xbfeaff, 2.6f, false);
       s.plates = M(Kind::METAL, 0x3b4352, 0x667286, 0.36f, 0.8f).cut();
       s.trims = {{0.136f, 0.003f, 0.0012f, L(0x46c2ff, 2.8f, true)}};
       // The second strip marks a corner of the "hull" cabinet: 0.17 at -0.12 is 0.002 outside the
       // section point (0.168, -0.12).
       s.skirts = {{0.189f, -0.012f, 0.005f, L(0x46c2ff, 3.0f, false)}, {0.17f, -0.12f, 0.004f, L(0xff8a3c, 2.2f, false)}};
       return s;
     }},
    {"black_opal", [] {
       RecipeSet s;
       s.frame = M(Kind::ICE, 0x0d0a1c, 0x24264a, 0.08f, 0.15f).glow(0x7a3cc8, 0.12f).coat(1.0f).scale(0.5f).cut();
       s.cabinet = M(Kind::MARBLE, 0x0c0a16, 0x6a3f9c, 0.1f, 0.0f).coat(1.0f);
       s.legs = M(Kind::ICE, 0x120c26, 0x58b8c8, 0.07f, 0.15f).glow(0x7a4ce0, 0.45f).coat(1.0f).scale(0.6f);
       s.leg_light = M(Kind::METAL, 0xc27a62, 0xffcdb8, 0.22f, 0.85f);
       s.sights = M(Kind::ICE, 0xff9ac0, 0xa8fff0, 0.05f, 0.1f).glow(0xffa8d0, 0.7f);
       s.emblem = M(Kind::METAL, 0xc27a62, 0xffcdb8, 0.22f, 0.85f);
       s.trims = {{0.061f, 0.005f, 0.003f, M(Kind::METAL, 0xc27a62, 0xffcdb8, 0.22f, 0.85f).cut()}, {0.147f, 0.008f, 0.004f, M(Kind::METAL, 0xc27a62, 0xffcdb8, 0.22f, 0.85f).cut()}};
       s.skirts = {{0.167f, -0.138f, 0.005f, M(Kind::METAL, 0xc27a62, 0xffcdb8, 0.22f, 0.85f)}, {0.142f, -0.188f, 0.005f, M(Kind::METAL, 0xc27a62, 0xffcdb8, 0.22f, 0.85f)}, {0.117f, -0.238f, 0.005f, M(Kind::METAL, 0xc27a62, 0xffcdb8, 0.22f, 0.85f)}};
       return s;
     }},
};

// Walks the table from the top, compares ids as text and calls the matching row's function. An
// unknown id starts over with HOUSE, so HOUSE has to be a key of the table; otherwise the function
// would call itself without end.
RecipeSet recipe_set(std::string_view id) {
  for (const auto& [key, make] : RECIPE_SETS)
    if (key == id) return make();
  return recipe_set(TableDesigns::HOUSE);
}

}  // namespace

// Turns the description into a material. The presets other than MAKE return from inside the switch
// and read just the fields they need; MAKE leaves the switch and collects the optional values
// below. NONE gives a null pointer, so whoever uses a MaterialSet has to expect empty parts.
MaterialPtr Recipe::build() const {
  switch (preset) {
    case Preset::NONE:
      return nullptr;
    case Preset::GOLD:
      return Finish::gold(cut_value);
    case Preset::BRASS:
      return Finish::brass(cut_value);
    case Preset::CHROME:
      return Finish::chrome(cut_value);
    case Preset::STEEL:
      return Finish::steel(cut_value);
    case Preset::LIGHT:
      return Finish::light(a, glow_energy, cut_value);
    case Preset::PLAIN:
      // Goes through the cache, so equal plain recipes in different designs share one material.
      // The sights of tournament_pro, world_tour and pro_arena are such a case: all three use
      // 0xf4f6fa, 0.2 and 0.
      return TableDesigns::shared_plain(a, roughness, metallic);
    case Preset::MAKE:
      break;
  }
  Values more;
  // A negative value means not set and is left out of the map, so Finish::make gets no key for it.
  // Zero counts as set: a coat_value of 0 is passed on as coat = 0, which is not the same as
  // giving no coat.
  if (coat_value >= 0) more["coat"] = coat_value;
  if (scale_value >= 0) more["scale"] = scale_value;
  if (bump_value >= 0) more["bump"] = bump_value;
  // Colour and energy are passed on together or not at all; a glow_color with a negative energy
  // has no effect.
  if (glow_energy >= 0) {
    more["glow_color"] = glow_color;
    more["glow_energy"] = glow_energy;
  }
  // The key is added only when the cut is wanted, so uncut materials carry no cut_pockets value at
  // all.
  if (cut_value) more["cut_pockets"] = true;
  return Finish::make(kind, a, b, roughness, metallic, more);
}

const std::map<std::string, TableDesignEntry>& TableDesigns::ALL() {
  // Built on the first call and kept until the program ends, so references from of() stay valid.
  // The keys are the same ids as in the recipe table; an id added to just one of them would take
  // its other half from the house design. Designated initialisers must follow the order in which
  // the fields are declared, and a field left out keeps its default. std::map is ordered by key,
  // so a walk over it starts with art_deco, not with the first row written here.
  static const std::map<std::string, TableDesignEntry> all = {
      {"classic_club", {.room = "royal_club", .accent = rgb(0xd8aa5c), .cloth = rgb(0x0a5238), .frame = "round", .cabinet = "classic", .radius = 0.12f, .steps = 8, .legs = LegStyle::TURNED, .sights = "diamond", .rims = "brass"}},
      {"royal_gold", {.room = "luxury_lounge", .accent = rgb(0xf0c25a), .cloth = rgb(0x4a3a1e), .pattern = 4, .pattern_color = rgb(0xffdf9a), .pattern_strength = 0.2f, .frame = "ogee", .cabinet = "carved", .radius = 0.13f, .steps = 8, .legs = LegStyle::CLAW, .sights = "star", .rims = "gold", .plates = true, .emblem = "crown"}},
      {"neon_arena", {.room = "neon_arena", .accent = rgb(0x22d3ff), .cloth = rgb(0x0b2a6e), .pattern = 1, .pattern_color = rgb(0x35d6ff), .pattern_strength = 0.1f, .frame = "bevel", .cabinet = "taper", .radius = 0.1f, .steps = 2, .legs = LegStyle::BLADE, .sights = "bar", .rims = "neon"}},
      {"carbon_elite", {.room = "championship_hall", .accent = rgb(0xe03a3e), .cloth = rgb(0x3c4552), .frame = "bevel", .cabinet = "straight", .radius = 0.12f, .steps = 3, .legs = LegStyle::CROSS, .sights = "dot", .rims = "chrome", .plates = true}},
      {"luxury_palace", {.room = "royal_club", .accent = rgb(0xc9743f), .cloth = rgb(0x5c1625), .pattern = 3, .pattern_color = rgb(0xd8a56a), .pattern_strength = 0.07f, .frame = "ogee", .cabinet = "carved", .radius = 0.11f, .steps = 8, .legs = LegStyle::COLUMN, .sights = "diamond", .rims = "leather", .emblem = "rosette", .pilasters = true}},
      {"cyber_arena", {.room = "neon_arena", .accent = rgb(0xff3df0), .cloth = rgb(0x291a62), .pattern = 2, .pattern_color = rgb(0xc66bff), .pattern_strength = 0.14f, .frame = "step", .cabinet = "taper", .radius = 0.14f, .steps = 1, .legs = LegStyle::PEDESTAL, .sights = "bar", .rims = "neon", .plates = true}},
      {"underground_club", {.room = "underground", .accent = rgb(0xff8a2b), .cloth = rgb(0x7a3f1c), .frame = "slab", .cabinet = "straight", .radius = 0.05f, .steps = 1, .legs = LegStyle::BEAM, .sights = "bolt", .rims = "steel", .plates = true, .rivets = true}},
      {"diamond_edition", {.room = "luxury_lounge", .accent = rgb(0x9fe6ff), .cloth = rgb(0x2b6f8c), .pattern = 3, .pattern_color = rgb(0xe8fbff), .pattern_strength = 0.09f, .frame = "ogee", .cabinet = "straight", .radius = 0.12f, .steps = 8, .legs = LegStyle::CRYSTAL, .sights = "gem", .rims = "chrome", .gems = true}},
      {"tournament_pro", {.room = "championship_hall", .accent = rgb(0x3b8cff), .cloth = rgb(0x135a94), .frame = "slab", .cabinet = "straight", .radius = 0.09f, .steps = 4, .legs = LegStyle::BLOCK, .sights = "double", .rims = "black", .emblem = "brand"}},
      {"shadow_black", {.room = "underground", .accent = rgb(0x8a7dff), .cloth = rgb(0x31353e), .frame = "bevel", .cabinet = "taper", .radius = 0.13f, .steps = 1, .legs = LegStyle::MONOLITH, .sights = "slot", .rims = "black"}},
      {"jade_palace", {.room = "luxury_lounge", .accent = rgb(0xf0c25a), .cloth = rgb(0x0c6347), .pattern = 4, .pattern_color = rgb(0xffe3a0), .pattern_strength = 0.1f, .frame = "ogee", .cabinet = "carved", .radius = 0.12f, .steps = 8, .legs = LegStyle::COLUMN, .sights = "diamond", .rims = "gold", .emblem = "rosette", .pilasters = true}},
      {"grand_final", {.room = "championship_hall", .accent = rgb(0xf0c25a), .cloth = rgb(0x16489c), .pattern = 3, .pattern_color = rgb(0xcfe0ff), .pattern_strength = 0.06f, .frame = "slab", .cabinet = "straight", .radius = 0.11f, .steps = 4, .legs = LegStyle::BLOCK, .sights = "star", .rims = "gold", .plates = true, .emblem = "crown"}},
      {"nordic_loft", {.room = "luxury_lounge", .accent = rgb(0xe3c08a), .cloth = rgb(0x5e7c6a), .frame = "knife", .cabinet = "slim", .radius = 0.15f, .steps = 8, .legs = LegStyle::TRESTLE, .sights = "peg", .rims = "leather"}},
      {"titanium", {.room = "championship_hall", .accent = rgb(0x7f8cff), .cloth = rgb(0x26527a), .frame = "hull", .cabinet = "hull", .radius = 0.19f, .steps = 10, .legs = LegStyle::ARCH, .sights = "slot", .rims = "chrome"}},
      {"art_deco", {.room = "royal_club", .accent = rgb(0xf0c25a), .cloth = rgb(0x0b4c52), .pattern = 6, .pattern_color = rgb(0xe8c878), .pattern_strength = 0.1f, .frame = "terrace", .cabinet = "terrace", .radius = 0.1f, .steps = 2, .legs = LegStyle::PYLON, .sights = "ray", .rims = "gold", .emblem = "sunburst"}},
      {"red_dojo", {.room = "royal_club", .accent = rgb(0xe6493a), .cloth = rgb(0x69743a), .pattern = 5, .pattern_color = rgb(0x272b16), .pattern_strength = 0.34f, .frame = "slab", .cabinet = "slim", .radius = 0.03f, .steps = 1, .legs = LegStyle::BAMBOO, .sights = "dot", .rims = "black", .plates = true, .emblem = "torii"}},
      {"prisma", {.room = "neon_arena", .accent = rgb(0xffffff), .cloth = rgb(0x1d2340), .frame = "bevel", .cabinet = "taper", .radius = 0.15f, .steps = 1, .legs = LegStyle::PRISM, .sights = "triangle", .rims = "black", .sides = {rgb(0xff4f7b), rgb(0xffc23d), rgb(0x3df0a0), rgb(0x5a8bff)}}},
      {"magma", {.room = "underground", .accent = rgb(0xff6a1f), .cloth = rgb(0x3d2a2a), .pattern = 8, .pattern_color = rgb(0xff7a2a), .pattern_strength = 0.08f, .frame = "bevel", .cabinet = "crag", .radius = 0.16f, .steps = 3, .legs = LegStyle::ROCK, .sights = "gem", .rims = "steel"}},
      {"orbital", {.room = "neon_arena", .accent = rgb(0x6fe9ff), .cloth = rgb(0x2a4f94), .pattern = 7, .pattern_color = rgb(0xcfeaff), .pattern_strength = 0.11f, .frame = "hull", .cabinet = "hull", .radius = 0.22f, .steps = 12, .legs = LegStyle::HOVER, .sights = "ring", .rims = "chrome"}},
      {"world_tour", {.room = "championship_hall", .accent = rgb(0xff5a3c), .cloth = rgb(0x0e6b86), .pattern = 9, .pattern_color = rgb(0xdff6ff), .pattern_strength = 0.08f, .frame = "step", .cabinet = "straight", .radius = 0.08f, .steps = 4, .legs = LegStyle::STAGE, .sights = "double", .rims = "black", .emblem = "brand", .brand = "WORLD TOUR"}},
      {"heritage_oak", {.room = "old_library", .accent = rgb(0xd8aa5c), .cloth = rgb(0x17603a), .frame = "ogee", .cabinet = "panel", .radius = 0.1f, .steps = 8, .legs = LegStyle::BALUSTER, .sights = "diamond", .rims = "leather", .emblem = "rosette", .pilasters = true}},
      {"street_court", {.room = "sports_bar", .accent = rgb(0xff7a1f), .cloth = rgb(0x1660b8), .pattern = 9, .pattern_color = rgb(0xffffff), .pattern_strength = 0.07f, .frame = "step", .cabinet = "slim", .radius = 0.16f, .steps = 8, .legs = LegStyle::TUBULAR, .sights = "peg", .rims = "black", .emblem = "brand", .brand = "STREET 8"}},
      {"pro_arena", {.room = "pro_studio", .accent = rgb(0xc3ccd8), .cloth = rgb(0x1c6f9e), .frame = "tray", .cabinet = "straight", .radius = 0.1f, .steps = 5, .legs = LegStyle::PLINTH, .sights = "slot", .rims = "chrome", .plates = true}},
      {"white_studio", {.room = "modern_gallery", .accent = rgb(0xf4f6f9), .cloth = rgb(0x7d8894), .frame = "knife", .cabinet = "slim", .radius = 0.17f, .steps = 12, .legs = LegStyle::SLABS, .sights = "dot", .rims = "chrome"}},
      {"walnut_craft", {.room = "factory_loft", .accent = rgb(0xd0a15a), .cloth = rgb(0x35506b), .frame = "round", .cabinet = "taper", .radius = 0.18f, .steps = 12, .legs = LegStyle::TRESTLE, .sights = "peg", .rims = "brass"}},
      {"copper_forge", {.room = "factory_loft", .accent = rgb(0xe08a52), .cloth = rgb(0x3f5a4c), .frame = "bevel", .cabinet = "panel", .radius = 0.07f, .steps = 2, .legs = LegStyle::BEAM, .sights = "bolt", .rims = "steel", .plates = true, .rivets = true}},
      {"velvet_lounge", {.room = "vip_suite", .accent = rgb(0xd9b068), .cloth = rgb(0x6a1230), .pattern = 4, .pattern_color = rgb(0xf0c98a), .pattern_strength = 0.07f, .frame = "roll", .cabinet = "panel", .radius = 0.14f, .steps = 8, .legs = LegStyle::CABRIOLE, .sights = "star", .rims = "gold", .tufts = true}},
      {"starship", {.room = "space_station", .accent = rgb(0x4dc8ff), .cloth = rgb(0x1b3358), .pattern = 1, .pattern_color = rgb(0x7fd8ff), .pattern_strength = 0.09f, .frame = "terrace", .cabinet = "hull", .radius = 0.2f, .steps = 3, .legs = LegStyle::ENGINES, .sights = "bar", .rims = "neon", .plates = true}},
      {"black_opal", {.room = "vip_suite", .accent = rgb(0xe8a58a), .cloth = rgb(0x2c2350), .pattern = 7, .pattern_color = rgb(0xffd0c0), .pattern_strength = 0.1f, .frame = "ogee", .cabinet = "terrace", .radius = 0.14f, .steps = 8, .legs = LegStyle::FACETS, .sights = "gem", .rims = "gold", .emblem = "crown", .gems = true}},
  };
  return all;
}

const std::map<std::string, TableDesigns::Section>& TableDesigns::FRAMES() {
  // Points run from the inner edge over the top and down the outside. Each outline begins with the
  // same three points, tops out at 0.052 and is 0.19 at its widest, so these limits hold whichever
  // frame a design picks. The last point is (0.178, -0.085), or (0.17, -0.085) for "knife". The
  // frame names in ALL() have to be keys of this map.
  static const std::map<std::string, Section> frames = {
      {"round", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.164f, 0.052f}, {0.175f, 0.0505f}, {0.1835f, 0.046f}, {0.1885f, 0.0385f}, {0.19f, 0.029f}, {0.19f, -0.07f}, {0.178f, -0.085f}}},
      {"ogee", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.156f, 0.052f}, {0.166f, 0.046f}, {0.168f, 0.032f}, {0.18f, 0.024f}, {0.19f, 0.006f}, {0.19f, -0.022f}, {0.176f, -0.034f}, {0.186f, -0.058f}, {0.178f, -0.085f}}},
      {"bevel", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.146f, 0.052f}, {0.19f, 0.014f}, {0.19f, -0.045f}, {0.178f, -0.085f}}},
      {"slab", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.186f, 0.052f}, {0.19f, 0.048f}, {0.19f, -0.1f}, {0.186f, -0.104f}, {0.178f, -0.085f}}},
      {"step", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.15f, 0.052f}, {0.152f, 0.05f}, {0.152f, 0.032f}, {0.186f, 0.032f}, {0.19f, 0.028f}, {0.19f, -0.07f}, {0.178f, -0.085f}}},
      {"knife", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.162f, 0.052f}, {0.19f, 0.036f}, {0.19f, 0.026f}, {0.174f, -0.03f}, {0.17f, -0.085f}}},
      {"terrace", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.138f, 0.052f}, {0.14f, 0.05f}, {0.14f, 0.03f}, {0.163f, 0.03f}, {0.165f, 0.028f}, {0.165f, 0.006f}, {0.188f, 0.006f}, {0.19f, 0.004f}, {0.19f, -0.07f}, {0.178f, -0.085f}}},
      {"hull", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.128f, 0.052f}, {0.152f, 0.048f}, {0.172f, 0.036f}, {0.186f, 0.014f}, {0.19f, -0.014f}, {0.189f, -0.05f}, {0.178f, -0.085f}}},
      {"tray", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.15f, 0.052f}, {0.154f, 0.048f}, {0.157f, 0.048f}, {0.161f, 0.052f}, {0.184f, 0.052f}, {0.19f, 0.046f}, {0.19f, -0.02f}, {0.178f, -0.085f}}},
      {"roll", {{0.047f, 0.0f}, {0.047f, 0.048f}, {0.051f, 0.052f}, {0.146f, 0.052f}, {0.149f, 0.044f}, {0.16f, 0.05f}, {0.174f, 0.048f}, {0.186f, 0.036f}, {0.19f, 0.016f}, {0.186f, -0.006f}, {0.172f, -0.018f}, {0.166f, -0.03f}, {0.178f, -0.085f}}},
  };
  return frames;
}

const std::map<std::string, TableDesigns::Section>& TableDesigns::CABINETS() {
  // Cabinets pick up at -0.085, the level where the frames end, and finish at (-0.3, -0.275). They
  // start at 0.178, apart from "slim", whose 0.17 is the end of the "knife" frame. Many skirts in
  // the recipes are placed against these walls, so after moving a point here, check the skirts of
  // each design that names this cabinet.
  static const std::map<std::string, Section> cabinets = {
      {"classic", {{0.178f, -0.085f}, {0.15f, -0.095f}, {0.15f, -0.12f}, {0.115f, -0.24f}, {0.13f, -0.25f}, {0.13f, -0.275f}, {-0.3f, -0.275f}}},
      {"straight", {{0.178f, -0.085f}, {0.14f, -0.086f}, {0.14f, -0.24f}, {0.155f, -0.242f}, {0.155f, -0.275f}, {-0.3f, -0.275f}}},
      {"taper", {{0.178f, -0.085f}, {0.165f, -0.1f}, {0.165f, -0.125f}, {0.01f, -0.262f}, {0.01f, -0.275f}, {-0.3f, -0.275f}}},
      {"carved", {{0.178f, -0.085f}, {0.15f, -0.092f}, {0.158f, -0.11f}, {0.14f, -0.126f}, {0.128f, -0.17f}, {0.128f, -0.215f}, {0.146f, -0.232f}, {0.136f, -0.245f}, {0.156f, -0.258f}, {0.156f, -0.275f}, {-0.3f, -0.275f}}},
      {"slim", {{0.17f, -0.085f}, {0.168f, -0.122f}, {0.085f, -0.125f}, {0.085f, -0.19f}, {0.03f, -0.2f}, {0.03f, -0.275f}, {-0.3f, -0.275f}}},
      {"hull", {{0.178f, -0.085f}, {0.168f, -0.12f}, {0.148f, -0.155f}, {0.115f, -0.19f}, {0.065f, -0.22f}, {-0.01f, -0.245f}, {-0.12f, -0.265f}, {-0.3f, -0.275f}}},
      {"terrace", {{0.178f, -0.085f}, {0.165f, -0.087f}, {0.165f, -0.14f}, {0.14f, -0.142f}, {0.14f, -0.19f}, {0.115f, -0.192f}, {0.115f, -0.24f}, {0.09f, -0.242f}, {0.09f, -0.275f}, {-0.3f, -0.275f}}},
      {"panel", {{0.178f, -0.085f}, {0.158f, -0.088f}, {0.158f, -0.106f}, {0.132f, -0.112f}, {0.132f, -0.236f}, {0.158f, -0.242f}, {0.158f, -0.275f}, {-0.3f, -0.275f}}},
      {"crag", {{0.178f, -0.085f}, {0.186f, -0.115f}, {0.15f, -0.15f}, {0.162f, -0.19f}, {0.11f, -0.225f}, {0.12f, -0.255f}, {0.07f, -0.275f}, {-0.3f, -0.275f}}},
  };
  return cabinets;
}

const TableDesignEntry& TableDesigns::of(std::string_view id) {
  const auto& all = ALL();
  // The map's keys are std::string and it has no lookup by view, so the id is copied for the
  // search.
  auto it = all.find(std::string(id));
  // at() throws if HOUSE is not a key, so that row must stay in ALL(). An empty or unknown id ends
  // here too, and callers need no check of their own.
  return it != all.end() ? it->second : all.at(HOUSE);
}

const TableDesignEntry& TableDesigns::of(const nlohmann::json& id) {
  // Strings are read directly because dump() would add quotes: royal_gold would become
  // "royal_gold" with its quote marks and match no key.
  if (id.is_string()) return of(std::string_view(id.get_ref<const std::string&>()));
  if (id.is_null()) return of(std::string_view());
  // Numbers, booleans, arrays and objects are looked up by their JSON text. The number 7 becomes
  // the id 7, which no row has, so the house design is returned. The result refers to the static
  // map and not to text, so it outlives this local string.
  const std::string text = id.dump();
  return of(std::string_view(text));
}

RecipeSet TableDesigns::recipes(std::string_view id) { return recipe_set(id); }

MaterialSet TableDesigns::materials(std::string_view id) {
  // Looks the recipes up once and builds each part from that copy. The building is repeated on
  // every call, so a caller that needs the same design again should keep the set it got.
  const RecipeSet r = recipe_set(id);
  MaterialSet s;
  s.frame = r.frame.build();
  s.cabinet = r.cabinet.build();
  s.legs = r.legs.build();
  s.leg_light = r.leg_light.build();
  s.sights = r.sights.build();
  s.plates = r.plates.build();
  s.emblem = r.emblem.build();
  s.rivets = r.rivets.build();
  s.tufts = r.tufts.build();
  // The three numbers are carried over unchanged; only the recipe is exchanged for the material
  // built from it.
  for (const auto& t : r.trims) s.trims.push_back({t.d, t.width, t.height, t.recipe.build()});
  for (const auto& t : r.skirts) s.skirts.push_back({t.d, t.width, t.height, t.recipe.build()});
  return s;
}

MaterialPtr TableDesigns::liner(std::string_view style) {
  // Brass, leather and gold rims get the brown liner with the pale cord. Any other style, a
  // misspelt one included, gets the grey pair, so "neon" and "chrome" look the same here.
  const bool warm = style == "brass" || style == "leather" || style == "gold";
  // A new material is made on each call, so changing one liner's values leaves the others alone.
  MaterialPtr m = bx::Material::make(bx::ShaderLibrary::get().program("pocket"));
  m->set("leather", warm ? rgb(0x6b3d22) : rgb(0x34373e));
  m->set("cord", warm ? rgb(0xcdbb92) : rgb(0x9aa3b2));
  m->set("noise", Finish::noise());
  return m;
}

MaterialPtr TableDesigns::rim(std::string_view style) {
  // Styles are compared one after another. "brass" has no test of its own: it reaches the last
  // line together with any unknown name, so a misspelt style shows up as brass and not as an
  // error.
  if (style == "gold") return Finish::gold();
  if (style == "chrome") return Finish::chrome();
  if (style == "steel") return Finish::steel();
  if (style == "neon") return Finish::make(Kind::LACQUER, rgb(0x0c1424), rgb(0x000000), 0.2f, 0.7f);
  if (style == "leather")
    return Finish::make(Kind::LEATHER, rgb(0x2a120b), rgb(0x4a2316), 0.5f, 0.0f, {{"scale", 3.0f}});
  if (style == "black") return Finish::make(Kind::LACQUER, rgb(0x101216), rgb(0x000000), 0.35f, 0.3f);
  return Finish::brass();
}

// Hands out one material for each exact combination of colour, roughness and metallic for as long
// as somebody holds it. Callers must treat it as shared: setting a value on it changes it for
// every other holder. The map has no lock, so calls must not overlap between threads.
MaterialPtr TableDesigns::shared_plain(bx::Color color, float roughness, float metallic) {
  static std::unordered_map<std::string, std::weak_ptr<bx::Material>> cache;
  std::string key;
  // The key is made from the bit pattern of each float, so values match only when they are
  // identical and no rounding in a text form can merge two of them. 1.0 adds "1065353216," and 0.2
  // adds "1045220557,". The comma keeps neighbouring numbers apart; without it 1 followed by 23
  // would read the same as 12 followed by 3.
  for (float f : {color.r, color.g, color.b, color.a, roughness, metallic}) {
    std::uint32_t bits;
    // memcpy reads the bits without breaking the aliasing rules, as a cast from float pointer to
    // integer pointer would.
    std::memcpy(&bits, &f, sizeof bits);
    key += std::to_string(bits) + ",";
  }
  // Looking up a new key inserts an empty weak_ptr, and locking that gives null just as an expired
  // one does. Both cases go on to make the material below.
  if (MaterialPtr alive = cache[key].lock()) return alive;
  MaterialPtr m = Finish::plain(color, roughness, metallic);
  // The cache keeps a weak_ptr only, so it does not hold the material alive; when the last user
  // lets go, the material is freed. Its entry stays in the map and is overwritten here the next
  // time the same values are asked for.
  cache[key] = m;
  return m;
}

}  // namespace brelvano
