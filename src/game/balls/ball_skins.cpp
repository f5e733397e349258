// The ball looks.
#include "game/balls/ball_set.h"

namespace brelvano {

namespace {

using bx::Color;

Color hex(std::uint32_t rgb) { return Color::rgb8(rgb); }
const Color WHITE(1, 1, 1, 1);

// Turns the table into a map by key. Each row is an aggregate, so its values reach BallSkin's
// fields purely by position: roughness, metallic and coat are three floats side by side, and
// reordering them in the struct would swap their values without a compile error.
std::map<std::string, BallSkin> build() {
  using Sheen = BallSkin::Sheen;
  // Read a row as key, name, roughness, metallic, coat, sheet, detail, art, sheen. Pearl, for
  // instance, has roughness 0.22, metallic 0.15, coat 1.0, no art values and a white sheen of
  // iridescence 1.0 and strength 0.75. Empty braces in last place leave the optional sheen unset,
  // so that look has no sheen pass.
  const BallSkin skins[] = {
      {"", "Resina clásica", 0.09f, 0.0f, 1.0f, "", "", {}, {}},
      {"pearl", "Nácar", 0.22f, 0.15f, 1.0f, "", "", {}, Sheen{WHITE, 1.0f, 0.75f}},
      {"chrome", "Metal pulido", 0.16f, 0.82f, 1.0f, "", "", {}, {}},
      {"neon", "Neón", 0.1f, 0.0f, 1.0f, "", "", {}, Sheen{hex(0x2bd4ff), 0.0f, 1.6f}},
      {"ice", "Hielo", 0.3f, 0.05f, 1.0f, "", "", {}, Sheen{hex(0xd6f3ff), 0.0f, 1.15f}},
      {"gold", "Oro", 0.14f, 0.55f, 1.0f, "", "", {}, Sheen{hex(0xffc23a), 0.0f, 1.9f}},
      {"vintage", "Marfil antiguo", 0.28f, 0.0f, 0.5f, "vintage", "", {}, {}},
      {"tour", "Televisión", 0.06f, 0.0f, 1.0f, "tour", "", {}, {}},
      {"carbon", "Fibra de carbono", 0.2f, 0.0f, 1.0f, "", "carbon", {{"shade", 1.0f}, {"rough_detail", 0.2f}}, {}},
      {"marble", "Mármol", 0.12f, 0.0f, 1.0f, "", "marble",
       {{"shade", 0.55f}, {"ink", hex(0xfff6e2)}, {"ink_amount", 0.85f}}, {}},
      {"dragon", "Escamas de dragón", 0.3f, 0.45f, 0.8f, "", "dragon",
       {{"shade", 1.0f}, {"ink", hex(0xf2b843)}, {"ink_amount", 0.75f}}, {}},
      {"tech", "Circuito", 0.3f, 0.2f, 1.0f, "", "tech",
       {{"deep", 0.35f}, {"shade", 0.5f}, {"ink", hex(0x5ff2ff)}, {"ink_amount", 0.9f}, {"glow", 0.9f}}, {}},
      {"galaxy", "Galaxia", 0.08f, 0.0f, 1.0f, "", "galaxy",
       {{"deep", 0.42f}, {"tint", 0.6f}, {"tint_a", hex(0x6a3df0)}, {"tint_b", hex(0x2fb9ff)}, {"ink", WHITE},
        {"ink_amount", 1.0f}, {"glow", 0.7f}},
       {}},
      {"satin", "Satinado", 0.5f, 0.0f, 0.35f, "", "", {}, {}},
      {"wood", "Madera torneada", 0.34f, 0.0f, 0.6f, "", "wood",
       {{"shade", 0.9f}, {"ink", hex(0x3a1c0a)}, {"ink_amount", 0.55f}, {"rough_detail", 0.2f}}, {}},
      {"golf", "Golf", 0.24f, 0.0f, 0.9f, "", "golf", {{"shade", 0.85f}, {"ink", WHITE}, {"ink_amount", 0.35f}}, {}},
      {"terrazzo", "Terrazo", 0.16f, 0.0f, 1.0f, "", "terrazzo",
       {{"shade", 0.6f}, {"ink", hex(0xf6efe2)}, {"ink_amount", 0.5f}}, {}},
      {"graffiti", "Grafiti", 0.3f, 0.0f, 0.8f, "", "graffiti",
       {{"tint", 0.15f}, {"tint_a", hex(0xff3d8a)}, {"tint_b", hex(0x20c8ff)}, {"ink", hex(0x0c0d12)},
        {"ink_amount", 0.6f}},
       {}},
      {"damascus", "Acero damasco", 0.24f, 0.6f, 0.8f, "", "damascus",
       {{"shade", 0.9f}, {"ink", hex(0xeef3fa)}, {"ink_amount", 0.4f}, {"rough_detail", 0.35f}}, {}},
      {"plasma", "Plasma", 0.1f, 0.0f, 1.0f, "", "plasma",
       {{"deep", 0.3f}, {"tint", 0.16f}, {"tint_a", hex(0x5a1cff)}, {"tint_b", hex(0xff2fb0)}, {"ink", hex(0xd8f0ff)},
        {"ink_amount", 0.5f}, {"glow", 0.5f}},
       {}},
      {"opal", "Ópalo", 0.07f, 0.0f, 1.0f, "", "opal",
       {{"tint", 0.26f}, {"tint_a", hex(0xff8a5c)}, {"tint_b", hex(0x3ce0c8)}, {"ink", hex(0xfff6f0)},
        {"ink_amount", 0.35f}, {"glow", 0.15f}},
       Sheen{hex(0xe8f4ff), 0.55f, 0.5f}},
      {"trophy", "Trofeo", 0.22f, 0.7f, 0.7f, "trophy", "trophy", {{"shade", 0.9f}, {"rough_detail", 0.3f}}, {}},
  };
  std::map<std::string, BallSkin> all;
  // The map takes copies, since the table dies with this call. Of two rows with one key, emplace
  // would silently keep the first.
  for (const BallSkin& s : skins) all.emplace(s.key, s);
  return all;
}

}  // namespace

const std::map<std::string, BallSkin>& BallSet::SKINS() {
  // Built on the first call and kept until the program ends, so references into it, such as those
  // skin_of returns, stay valid; the language runs this initialisation once even with several
  // threads.
  static const std::map<std::string, BallSkin> all = build();
  return all;
}

const BallSkin& BallSet::skin_of(std::string_view key) {
  const auto& all = SKINS();
  auto it = all.find(std::string(key));
  // An unknown key gets the house row, so that row must stay in the table, or at would throw.
  return it == all.end() ? all.at("") : it->second;
}

}  // namespace brelvano
