// Jewelled cues: gold, silver and rose gold set with stones, pearls and gems.
#include <cmath>

#include "game/cues/cue_model.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"

namespace brelvano {

using bx::Color;
using bx::vec2;

namespace {
constexpr float PI = bx::PI;
Color hex(std::uint32_t rgb) { return Color::rgb8(rgb); }
// A shape swelling to `w` at its middle and closing at both ends.
CueModel::Shape oval(float w) {
  // The width w is captured by value because the returned shape outlives this call. With w = 0.26
  // the width is 0 at t = 0, 0.26 at t = 0.5 and 0 again at t = 1.
  return [w](float t) { return CueModel::Span{0, w * std::sin(PI * t)}; };
}
}  // namespace

// Inlays are built by laying a smaller figure in another material over a larger one, and the cap
// is a closed profile that carries the pearls and the crown.
void CueModel::_royal_gold() {
  const MaterialPtr gold = _metal(_c.ring, 0.22f);
  const MaterialPtr ebony = _wood(_c.butt, 0.16f);
  _tip(hex(0x6a3b22), hex(0xf0c25a), 1.0f);
  _shaft(_maple(), gold);
  _sleeve(0.8f, 1.03f, ebony);
  _points(4, 0.815f, 1.03f, 0.42f, gold);
  // An eighth of a turn sets these shorter points midway between the first four.
  _points(4, 0.9f, 1.03f, 0.3f, gold, PI / 4);
  // Begins 0.015 later and is narrower, 0.3 against 0.42, so a gold border remains around the
  // ebony.
  _points(4, 0.83f, 1.03f, 0.3f, ebony);
  for (float y : {0.802f, 0.809f, 1.026f, 1.034f}) _ring(y, 0.0045f, gold, 0.0009f);
  _sleeve(1.04f, 1.252f, _leather(_c.wrap), 0.0003f);
  for (float y : {1.25f, 1.258f, 1.346f}) _ring(y, 0.006f, gold, 0.0011f);
  _sleeve(1.262f, 1.35f, ebony);
  _around(Shapes::star(0.0062f, 0.0028f, 5, 0.0012f, S), gold, 1.303f, 4, 0.0002f);
  // Turned by PI / 4 to fall between the four stars at the same height.
  _rhombs(4, 1.303f, 0.06f, 0.22f, gold, PI / 4, 0.0004f);
  // The last point has radius 0, which closes the end of the cue. The same holds for the other
  // caps turned here.
  _turn({vec2(0.0157f, 1.352f), vec2(0.0172f, 1.356f), vec2(0.0172f, 1.366f), vec2(0.015f, 1.37f), vec2(0, 1.372f)},
        gold)
      ->set_name("cap");
  // The profile gives radius and height above the surface. It starts on the axis at the top and
  // stays open at height 0, where the pearl rests on the cue.
  const bx::MeshData pearl =
      Shapes::lathe({vec2(0, 0.0034f), vec2(0.0018f, 0.0028f), vec2(0.0024f, 0.0012f), vec2(0.0018f, 0)}, 10, S);
  // Height 1.361 is the middle of the cap's rim, which runs level from 1.356 to 1.366.
  _around(pearl, Finish::plain(hex(0xfff6e2), 0.15f, 0.2f), 1.361f, 12, 0.0013f);
  for (int i = 0; i < 8; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 8;
    _tube({_at(0.0158f, 1.364f, a), _at(0.0178f, 1.383f, a)}, {0.036f, 0.004f}, 6, 1, gold)->set_name("crown");
  }
}

// Each gem is a rhomb laid over a larger silver one. The gem's lift must stay above the silver's,
// 0.0011 over 0.0005, or the setting would cover it.
void CueModel::_diamond_pro() {
  const MaterialPtr silver = _metal(_c.ring, 0.14f);
  const MaterialPtr pearl = _lacquer(_c.butt, 0.14f);
  const MaterialPtr gem = Finish::make(K::ICE, hex(0xa9ecff), hex(0xffffff), 0.04f, 0.2f,
                                       {{"scale", 3.0f}, {"glow_color", hex(0x9fe8ff)}, {"glow_energy", 0.4f}});
  const bx::MeshData stone = Shapes::lathe({vec2(0, 0.0017f), vec2(0.0011f, 0.0016f), vec2(0.0021f, 0)}, 6, S, true);
  _tip(hex(0x3a7fb8), hex(0xe9f1f8), 0.6f);
  _shaft(_maple(), silver);
  _sleeve(0.8f, 1.03f, pearl);
  _rhombs(6, 0.87f, 0.075f, 0.42f, silver, 0.0f, 0.0005f);
  _rhombs(6, 0.87f, 0.05f, 0.27f, gem, 0.0f, 0.0011f);
  // Half the 60 degree spacing, so this row nests between the rhombs of the row before. The gems
  // below need the same turn to stay in their settings.
  _rhombs(6, 0.955f, 0.095f, 0.42f, silver, PI / 6, 0.0005f);
  _rhombs(6, 0.955f, 0.065f, 0.27f, gem, PI / 6, 0.0011f);
  _sleeve(1.04f, 1.25f, _linen(_c.wrap), 0.0002f);
  _sleeve(1.25f, 1.356f, pearl);
  _rhombs(6, 1.3f, 0.062f, 0.42f, silver, 0.0f, 0.0005f);
  _rhombs(6, 1.3f, 0.042f, 0.27f, gem, 0.0f, 0.0011f);
  for (float y : {0.803f, 1.028f, 1.246f, 1.342f}) {
    _ring(y, 0.009f, silver, 0.001f);
    // The ring is 0.009 high, so adding 0.0045 centres the stones on it. Change both together.
    _around(stone, gem, y + 0.0045f, 20, 0.0009f)->set_name("stones");
  }
  _cap(silver, hex(0x2a3342));
}

// Crossing gold strands make a lattice on the jade, and the rhombs and pearls are placed from the
// strands' and rings' own measures.
void CueModel::_imperial_jade() {
  const MaterialPtr gold = _metal(_c.ring, 0.22f);
  const MaterialPtr jade = Finish::make(K::MARBLE, _c.butt, _c.butt.lightened(0.32f), 0.1f, 0.0f,
                                        {{"coat", 1.0f}, {"scale", 5.0f}});
  const MaterialPtr pearl = Finish::plain(hex(0xfff6e6), 0.12f, 0.25f);
  const bx::MeshData bead =
      Shapes::lathe({vec2(0, 0.003f), vec2(0.0015f, 0.0026f), vec2(0.0021f, 0.0012f), vec2(0.0015f, 0)}, 10, S);
  _tip(hex(0x17513c), hex(0xf0c25a), 1.0f);
  _shaft(_maple(), gold);
  _sleeve(0.8f, 1.036f, jade);
  _sleeve(1.256f, 1.356f, jade);
  for (int i = 0; i < 3; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 3;
    for (float s : {-1.0f, 1.0f}) {
      // The two signs give mirrored strands that cross at t = 0, 0.5 and 1. At t = 0.25 a strand
      // is PI / 3 from its column, just where the next column's opposite strand arrives, so the
      // three columns join into one net.
      _inlay(a, 0.818f, 1.026f, [s](float t) { return Span{s * PI / 3 * std::sin(bx::TAU * t), 0.075f}; }, gold,
             0.0007f);
      // Half the wave of the forearm, so each pair of strands encloses a single loop.
      _inlay(a, 1.272f, 1.342f, [s](float t) { return Span{s * PI / 3 * std::sin(PI * t), 0.075f}; }, gold, 0.0007f);
    }
  }
  // A quarter of the way from 0.818 to 1.026, where the strands are furthest apart; 0.974 below is
  // three quarters. The rhombs thus fill the centres of the loops.
  _rhombs(3, 0.87f, 0.03f, 0.26f, gold, 0.0f, 0.0006f);
  _rhombs(3, 0.974f, 0.03f, 0.26f, gold, 0.0f, 0.0006f);
  // The middle of the butt strands, which run from 1.272 to 1.342.
  _rhombs(3, 1.307f, 0.026f, 0.3f, gold, 0.0f, 0.0006f);
  _sleeve(1.044f, 1.25f, _leather(_c.wrap), 0.0003f);
  for (float y : {0.802f, 1.034f, 1.246f, 1.346f}) _ring(y, 0.008f, gold, 0.0011f);
  // The ring starts at 1.034 and is 0.008 high, so 1.038 is its middle; 1.25 follows from 1.246 in
  // the same way.
  _around(bead, pearl, 1.038f, 18, 0.0009f)->set_name("pearls");
  _around(bead, pearl, 1.25f, 18, 0.0009f)->set_name("pearls");
  _cap(gold, hex(0x10201a));
  _around(bead, pearl, 1.3635f, 16, 0.0006f)->set_name("pearls");
}

// Ornaments are stacked as gold, ivory and gold layers, each narrower and lifted higher than the
// one beneath, so every layer leaves a rim of the last.
void CueModel::_ivory_lux() {
  const MaterialPtr gold = _metal(_c.ring, 0.2f);
  const MaterialPtr ivory = Finish::make(K::MARBLE, _c.butt, _c.butt.darkened(0.14f), 0.16f, 0.0f,
                                         {{"coat", 1.0f}, {"scale", 3.0f}});
  const MaterialPtr ruby = Finish::make(K::ICE, hex(0x8a0f24), hex(0xff6a7a), 0.05f, 0.1f,
                                        {{"coat", 1.0f}, {"glow_color", hex(0xd01c3a)}, {"glow_energy", 0.3f}});
  const bx::MeshData stone = Shapes::lathe({vec2(0, 0.0026f), vec2(0.0016f, 0.0022f), vec2(0.003f, 0)}, 8, S, true);
  _tip(hex(0x5a1f28), hex(0xe6bb58), 1.0f);
  _shaft(_maple(), gold);
  _sleeve(0.8f, 1.04f, ivory);
  // An acanthus blade: sharp toward the tip, broad and rounded toward the wrap.
  auto blade = [](float h) {
    // The sine stops at 0.72 PI, short of closing. For h = 0.3 the width is 0 at t = 0, 0.3 near t
    // = 0.63 and still 0.23 at t = 1. h is captured by value because the shape is used after blade
    // returns.
    return [h](float t) { return Span{0, h * std::sin(0.72f * PI * std::pow(t, 0.8f))}; };
  };
  for (int i = 0; i < 6; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 6;
    _inlay(a, 0.9f, 1.04f, blade(0.3f), gold, 0.0006f);
    _inlay(a, 0.925f, 1.035f, blade(0.17f), ivory, 0.001f);
    _inlay(a, 0.94f, 1.035f, even(0.025f), gold, 0.0013f);
    for (float w : {-1.0f, 1.0f})
      _inlay(a + PI / 6, 0.825f, 0.905f,
             [w](float t) { return Span{w * 0.3f * std::sin(PI * t) * t, 0.06f * std::sin(PI * t) + 0.012f}; }, gold,
             0.0006f);
    _inlay(a, 1.264f, 1.336f, oval(0.26f), gold, 0.0006f);
    _inlay(a, 1.275f, 1.325f, oval(0.15f), ivory, 0.001f);
  }
  // PI / 6 is the turn given to the scrolls above, so each stone sits within a pair of strokes.
  _around(stone, ruby, 0.888f, 6, 0.0006f, PI / 6)->set_name("stones");
  // 1.3 is the middle of both ovals, 1.264 to 1.336 and 1.275 to 1.325.
  _around(stone, ruby, 1.3f, 6, 0.001f)->set_name("stones");
  _sleeve(1.046f, 1.25f, _leather(_c.wrap), 0.0003f);
  _sleeve(1.25f, 1.356f, ivory);
  for (float y : {0.802f, 0.812f, 1.036f, 1.046f, 1.246f, 1.342f}) _ring(y, 0.006f, gold, 0.0011f);
  _turn({vec2(0.0157f, 1.348f), vec2(0.0174f, 1.352f), vec2(0.0174f, 1.36f), vec2(0.015f, 1.365f),
         vec2(0.0162f, 1.374f), vec2(0.0128f, 1.384f), vec2(0, 1.386f)},
        gold)
      ->set_name("cap");
}

// Eight-sided opal bodies carry curved settings, and a separate faceted gem at the end is held by
// four prongs.
void CueModel::_fire_opal() {
  const MaterialPtr rose = _metal(_c.ring, 0.18f);
  const MaterialPtr opal =
      Finish::make(K::ICE, _c.butt.lightened(0.06f), hex(0x4f7de0), 0.06f, 0.15f,
                   {{"scale", 1.3f}, {"coat", 1.0f}, {"glow_color", hex(0x6a3cd0)}, {"glow_energy", 0.4f}});
  const MaterialPtr fire =
      Finish::make(K::ICE, hex(0xff5a3c), hex(0xffd27a), 0.05f, 0.1f,
                   {{"scale", 2.4f}, {"coat", 1.0f}, {"glow_color", hex(0xff6a3c)}, {"glow_energy", 0.9f}});
  const MaterialPtr sea =
      Finish::make(K::ICE, hex(0x2fc8b8), hex(0xc8fff0), 0.05f, 0.1f,
                   {{"scale", 2.4f}, {"coat", 1.0f}, {"glow_color", hex(0x3ce0c8)}, {"glow_energy", 0.6f}});
  const bx::MeshData stone = Shapes::lathe({vec2(0, 0.0017f), vec2(0.0011f, 0.0015f), vec2(0.002f, 0)}, 6, S, true);
  _tip(hex(0x2a1c2c), _c.ring, 1.0f);
  _shaft(_maple(), rose);
  _turn({vec2(0.0126f, 0.8f), vec2(0.0153f, 0.85f), vec2(0.0136f, 0.91f), vec2(0.0158f, 0.975f),
         vec2(0.0144f, 1.042f)},
        opal, 8, true);
  _turn({vec2(0.0154f, 1.25f), vec2(0.0178f, 1.3f), vec2(0.0162f, 1.35f)}, opal, 8, true);
  // S-curved settings of rose gold, each holding a fire or a sea gem.
  for (int i = 0; i < 4; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 4 + 0.2f;
    const float w = i % 2 == 0 ? 1.0f : -1.0f;
    // One layer of a setting: how much is trimmed from either end, its greatest width, its lift
    // and its material.
    struct Layer {
      float e, h, lift;
      MaterialPtr material;
    };
    // The gem is trimmed, narrower and lifted above the rose gold, which leaves a metal border.
    // Fire and sea alternate along with the direction of the curve.
    const Layer layers[] = {{0.0f, 0.3f, 0.0019f, rose}, {0.012f, 0.21f, 0.0025f, i % 2 == 0 ? fire : sea}};
    for (const Layer& l : layers) {
      // Copied to a local because a lambda cannot capture a member of l by its name alone.
      const float h = l.h;
      // With the trim of 0.012 the gem runs from 0.837 to 1.018 inside a setting from 0.825 to
      // 1.03.
      _inlay(a, 0.825f + l.e, 1.03f - l.e,
             [w, h](float t) { return Span{0.5f * w * std::sin(bx::TAU * t), h * std::sin(PI * t)}; }, l.material,
             l.lift);
      // The butt stretch is 0.08 long against 0.205, so the trim is halved to keep the gem from
      // shrinking too much.
      _inlay(a, 1.262f + l.e / 2, 1.342f - l.e / 2,
             [w, h](float t) { return Span{0.22f * w * std::sin(bx::TAU * t), h * std::sin(PI * t)}; }, l.material,
             l.lift);
    }
  }
  _sleeve(1.042f, 1.248f, _leather(_c.wrap), 0.0003f);
  for (float y : {0.801f, 1.038f, 1.244f, 1.346f}) {
    _ring(y, 0.0085f, rose, 0.0013f);
    // The test on height gives the two forearm rings sea stones and the two butt rings fire
    // stones.
    _around(stone, y > 1.2f ? fire : sea, y + 0.0042f, 16, 0.0012f)->set_name("stones");
  }
  _turn({vec2(0.0157f, 1.354f), vec2(0.0172f, 1.358f), vec2(0.0168f, 1.366f), vec2(0, 1.368f)}, rose)
      ->set_name("cap");
  // Starts at 1.366, below the cap's top at 1.368, so no gap opens between gem and metal.
  _turn({vec2(0.0118f, 1.366f), vec2(0.0142f, 1.373f), vec2(0.0092f, 1.382f), vec2(0, 1.386f)}, fire, 8, true)
      ->set_name("gem");
  for (int i = 0; i < 4; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 4;
    // The prongs pass outside the gem's widest point, 0.0142 at 1.373, and then bend in to 0.0118
    // above it, hooking over the stone.
    _tube({_at(0.0158f, 1.362f, a), _at(0.0154f, 1.375f, a), _at(0.0118f, 1.381f, a)}, {0.018f, 0.014f, 0.006f}, 6,
          3, rose)
        ->set_name("prong");
  }
}

}  // namespace brelvano
