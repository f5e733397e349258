// Faceted cues: prisms turned with few sides, lit by glowing channels, cuts and veins.
#include <cmath>

#include "game/cues/cue_model.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"

namespace brelvano {

using bx::Color;
using bx::vec2;
using bx::vec3;

namespace {
Color hex(std::uint32_t rgb) { return Color::rgb8(rgb); }
}  // namespace

// Fits the parts end to end along the cue: the six-sided forearm ends at 1.05, a collar bridges to
// the wrap at 1.06, and a second collar bridges from the wrap to the butt prism at 1.25. Moving
// one height means moving its neighbours.
void CueModel::_neon_strike() {
  const MaterialPtr glow = Finish::light(_c.ring, 3.2f);
  const MaterialPtr body = _lacquer(_c.butt, 0.22f, 0.5f);
  _tip(hex(0x0d1c3a), _c.ring);
  _shaft(_lacquer(_c.shaft, 0.18f, 0.1f), _metal(hex(0x9fb0c8), 0.22f));
  _ring(0.79f, 0.004f, glow, 0.0007f);
  _turn({vec2(0.0126f, 0.8f), vec2(0.0146f, 1.05f)}, body, 6, true);
  _turn({vec2(0.0158f, 1.25f), vec2(0.0167f, 1.356f)}, body, 6, true);
  // Long and short channels alternate along the prisms' edges.
  for (int i = 0; i < 6; ++i) {
    // Steps of 60 degrees match the side count 6 given to both prisms. Change one without the
    // other and the channels leave the edges.
    const float a = bx::TAU * static_cast<float>(i) / 6;
    const bool even = i % 2 == 0;
    // Even edges are lit from 0.806 and odd ones from 0.9. All six end at 1.045, where the collar
    // begins and hides their ends.
    _tube({_at(0.0126f, even ? 0.806f : 0.9f, a), _at(0.0146f, 1.045f, a)}, {0.008f, 0.014f}, 6, 1, glow)
        ->set_name("channel");
    // Here the far end varies instead, 1.352 against 1.31, with the long ones again on the even
    // edges, so long lines up with long across the wrap.
    _tube({_at(0.0158f, 1.262f, a), _at(0.0167f, even ? 1.352f : 1.31f, a)}, {0.014f, 0.01f}, 6, 1, glow)
        ->set_name("channel");
  }
  _turn({vec2(0.0146f, 1.045f), vec2(0.0158f, 1.052f), vec2(0.0158f, 1.058f), vec2(0.0142f, 1.06f)}, body)
      ->set_name("collar");
  _sleeve(1.06f, 1.245f, _leather(_c.wrap), 0.0002f);
  _turn({vec2(0.0148f, 1.244f), vec2(0.0166f, 1.247f), vec2(0.0166f, 1.254f), vec2(0.0156f, 1.258f)}, body)
      ->set_name("collar");
  // A ring's first number is its lower edge. This one covers 1.0525 to 1.056, inside the collar's
  // level stretch from 1.052 to 1.058.
  _ring(1.0525f, 0.0035f, glow, 0.0016f);
  _ring(1.249f, 0.0035f, glow, 0.0019f);
  _cap(body, hex(0x0a1226));
  _ring(1.361f, 0.005f, glow, 0.0008f);
}

// Each faceted part is two prisms pushed through each other, the second with twice the sides.
// Whichever lies further out at a given angle is the one seen.
void CueModel::_phantom() {
  const MaterialPtr matte = Finish::make(K::LACQUER, _c.butt, Color(0, 0, 0, 1), 0.62f, 0.25f);
  const MaterialPtr facets = Finish::make(K::LACQUER, _c.butt.lightened(0.06f), Color(0, 0, 0, 1), 0.35f, 0.5f);
  const MaterialPtr violet = Finish::light(_c.ring, 2.2f);
  _tip(hex(0x1a1822), hex(0x0d0c12));
  _shaft(Finish::make(K::LACQUER, _c.shaft, Color(0, 0, 0, 1), 0.55f, 0.1f), matte);
  _ring(0.781f, 0.0025f, violet, 0.0002f);
  // At height 0.9 the corners reach 0.0162, but the middle of a flat is only 0.0162 * cos 45° =
  // 0.0115 from the axis.
  _turn({vec2(0.0128f, 0.8f), vec2(0.0162f, 0.9f), vec2(0.0142f, 1.04f)}, matte, 4, true);
  // At 0.9 this prism has radius 0.0145 and never comes nearer than 0.0134, so it shows through
  // the four flats while the matte corners still stand out.
  _turn({vec2(0.0134f, 0.84f), vec2(0.0152f, 0.94f), vec2(0.0148f, 1.04f)}, facets, 8, true);
  _sleeve(1.04f, 1.25f, _leather(_c.wrap));
  _turn({vec2(0.015f, 1.25f), vec2(0.0178f, 1.3f), vec2(0.0162f, 1.356f)}, matte, 5, true);
  _turn({vec2(0.0153f, 1.25f), vec2(0.0168f, 1.31f), vec2(0.0164f, 1.356f)}, facets, 10, true);
  for (int i = 0; i < 4; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 4;
    // The three points trace a corner of the four-sided prism: out to its widest at 0.9, then in
    // to 0.0149 at 0.99, which is the prism's own radius there.
    _tube({_at(0.0128f, 0.804f, a), _at(0.0163f, 0.9f, a), _at(0.0149f, 0.99f, a)}, {0.003f, 0.009f, 0.002f}, 5, 1,
          violet)
        ->set_name("cut");
  }
  _ring(1.039f, 0.003f, violet, 0.0005f);
  _ring(1.249f, 0.003f, violet, 0.0005f);
  _cap(matte, hex(0x0b0a10));
  _ring(1.3665f, 0.0025f, violet, 0.0007f);
}

// The ice is a zigzag profile turned with seven sides, and the silver rings hide the joints
// between ice and linen.
void CueModel::_arctic() {
  const MaterialPtr silver = _metal(_c.ring, 0.16f);
  const MaterialPtr ice =
      Finish::make(K::ICE, _c.butt, _c.butt.lightened(0.75f), 0.05f, 0.1f,
                   {{"scale", 1.7f}, {"coat", 1.0f}, {"glow_color", hex(0x5cc8f0)}, {"glow_energy", 0.35f}});
  _tip(hex(0x2b4a66), hex(0xeaf6ff), 0.3f);
  _shaft(_lacquer(_c.shaft, 0.2f), silver);
  // Radii alternate between wide and narrow, so neighbouring bands tilt opposite ways and break
  // the light like crystal.
  _turn({vec2(0.0126f, 0.8f), vec2(0.0152f, 0.84f), vec2(0.0128f, 0.885f), vec2(0.0158f, 0.935f),
         vec2(0.0132f, 0.985f), vec2(0.016f, 1.02f), vec2(0.0142f, 1.04f)},
        ice, 7, true);
  _turn({vec2(0.0152f, 1.25f), vec2(0.0178f, 1.275f), vec2(0.0154f, 1.305f), vec2(0.018f, 1.335f),
         vec2(0.0162f, 1.356f)},
        ice, 7, true);
  _sleeve(1.045f, 1.245f, _linen(_c.wrap), 0.0002f);
  // The ring at 1.038 reaches 1.046 and covers the gap from 1.04 to 1.045; the one at 1.242 does
  // the same up to 1.25.
  for (float y : {0.8f, 1.038f, 1.242f, 1.35f}) _ring(y, 0.008f, silver, 0.0014f);
  const bx::MeshData flake = Shapes::star(0.006f, 0.0014f, 6, 0.0008f, S);
  // Each row turns 45 degrees further, half the 90 between its four flakes, so the middle row sits
  // between the columns of the other two.
  for (int i = 0; i < 3; ++i)
    _around(flake, silver, 1.085f + 0.06f * static_cast<float>(i), 4, 0.0009f, static_cast<float>(i) * bx::PI / 4)
        ->set_name("flakes");
  _cap(silver, hex(0x24384a));
  for (int i = 0; i < 6; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 6;
    const bool even = i % 2 == 0;
    // Even spikes rise 0.02 and lean out further; odd ones rise 0.012. Both narrow from 0.03 to
    // 0.003.
    _tube({_at(0.0145f, 1.366f, a), even ? _at(0.0172f, 1.386f, a) : _at(0.016f, 1.378f, a)}, {0.03f, 0.003f}, 5, 1,
          ice, true)
        ->set_name("spike");
  }
}

void CueModel::_obsidian() {
  const MaterialPtr gold = _metal(_c.ring, 0.2f);
  const MaterialPtr glass = Finish::make(K::LACQUER, _c.butt, Color(0, 0, 0, 1), 0.05f, 0.35f, {{"coat", 1.0f}});
  const MaterialPtr edge =
      Finish::make(K::LACQUER, _c.butt.lightened(0.13f), Color(0, 0, 0, 1), 0.08f, 0.5f, {{"coat", 1.0f}});
  _tip(hex(0x2a2022), _c.ring, 1.0f);
  _shaft(Finish::make(K::WOOD, _c.shaft.darkened(0.5f), _c.shaft.lightened(0.1f), 0.25f, 0.0f,
                      {{"coat", 0.8f}, {"scale", 2.0f}}),
         gold);
  _turn({vec2(0.0126f, 0.8f), vec2(0.0156f, 0.86f), vec2(0.0138f, 0.95f), vec2(0.0157f, 1.0f),
         vec2(0.0144f, 1.042f)},
        glass, 9, true);
  // Seven sides against nine share no divisor, so the two sets of edges interleave irregularly. At
  // 0.9 the corner radii are nearly equal, 0.0149 and 0.0148, and both materials surface.
  _turn({vec2(0.0122f, 0.8f), vec2(0.0149f, 0.9f), vec2(0.0151f, 0.96f), vec2(0.0142f, 1.042f)}, edge, 7, true);
  _turn({vec2(0.0154f, 1.244f), vec2(0.0178f, 1.28f), vec2(0.0162f, 1.32f), vec2(0.0174f, 1.356f)}, glass, 9, true);
  // Eight veins, each wandering and twisting 0.9 rad along its stretch.
  struct Stretch {
    // Lower and upper height of a vein, and how strongly it swells.
    float y0, y1, g;
  };
  for (int i = 0; i < 4; ++i)
    for (const Stretch& s : {Stretch{0.81f, 1.038f, 0.0032f}, Stretch{1.25f, 1.35f, 0.0026f}}) {
      std::vector<vec3> points;
      std::vector<float> radii;
      for (int k = 0; k < 10; ++k) {
        const float fk = static_cast<float>(k), fi = static_cast<float>(i);
        // Dividing by 9 for ten points makes t run from 0 to 1 inclusive, so a vein ends exactly
        // at y1.
        const float t = fk / 9;
        const float y = s.y0 + (s.y1 - s.y0) * t;
        // The term 1.7 * fi shifts the wobble for each vein, so the four are not copies of one
        // another.
        const float a = fi * bx::PI / 2 + 0.45f * std::sin(2.3f * fk + 1.7f * fi) + 0.9f * t;
        points.push_back(_at(radius_at(y) + 0.0012f, y, a));
        // The 0.0004 keeps a vein from pinching to nothing where the sine is zero; on the forearm
        // it swells to at most 0.00136. Tube radii are given in scaled units, hence the factor S.
        radii.push_back((0.0004f + 0.3f * s.g * std::abs(std::sin(1.9f * fk + fi))) * S);
      }
      _tube(points, radii, 5, 1, gold)->set_name("vein");
    }
  _sleeve(1.042f, 1.244f, _leather(_c.wrap), 0.0003f);
  for (float y : {0.801f, 1.038f, 1.24f, 1.35f}) _ring(y, 0.006f, gold, 0.0013f);
  _cap(gold, hex(0x0d0c10));
}

}  // namespace brelvano
