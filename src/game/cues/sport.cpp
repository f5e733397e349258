// Sporting cues: carbon and lacquer, team stripes, trophies and the plain turned metal one.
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
}  // namespace

// The carbon sleeves and the thread wrap meet at 1.06 and 1.24, and steel rings cover both joints.
// The blue braces lie on the carbon only.
void CueModel::_carbon_x() {
  const MaterialPtr blue = _lacquer(_c.ring, 0.2f, 0.4f);
  const MaterialPtr weave =
      Finish::make(K::CARBON, _c.butt, _c.butt.lightened(0.32f), 0.25f, 0.3f, {{"scale", 5.0f}, {"coat", 1.0f}});
  const MaterialPtr steel = _metal(hex(0x8b95a3), 0.22f);
  _tip(hex(0x1c1f24), hex(0x2a2e34));
  _shaft(Finish::make(K::CARBON, _c.shaft.darkened(0.5f), _c.shaft.lightened(0.16f), 0.3f, 0.2f,
                      {{"scale", 5.0f}, {"coat", 1.0f}}),
         steel);
  _ring(0.783f, 0.004f, blue);
  _sleeve(0.8f, 1.06f, weave);
  _sleeve(1.06f, 1.24f,
          Finish::make(K::THREAD, _c.wrap, _c.wrap.lightened(0.2f), 0.85f, 0.0f, {{"scale", 0.35f}}), 0.0004f);
  _sleeve(1.24f, 1.356f, weave);
  // Each pair of directions crosses at the middle of its stretch: an X on either side.
  for (float a : {0.0f, PI})
    for (float d : {-1.0f, 1.0f}) {
      // The angle runs from -1.1 to 1.1 rad and is 0 at t = 0.5, where both signs of d meet. The
      // braces on opposite sides of the cue stay apart, since 2.2 is less than PI.
      const Shape brace = [d](float t) { return Span{2.2f * d * (t - 0.5f), 0.085f}; };
      _inlay(a, 0.83f, 1.05f, brace, blue, 0.0005f);
      // The same shape on a stretch of 0.09 instead of 0.22 keeps its sweep in angle, so this X
      // comes out flatter.
      _inlay(a, 1.255f, 1.345f, brace, blue, 0.0005f);
    }
  for (float y : {0.802f, 1.056f, 1.238f, 1.35f}) _ring(y, 0.005f, steel, 0.0008f);
  _cap(blue, hex(0x16181c));
}

// Nested points, stars and laurels are placed from shared counts: five around the forearm, three
// around the butt.
void CueModel::_championship() {
  const MaterialPtr gold = _metal(_c.ring, 0.22f);
  const MaterialPtr blue = _lacquer(_c.butt, 0.14f, 0.1f);
  const MaterialPtr white = _lacquer(hex(0xf4f1e8), 0.16f);
  _tip(hex(0x2f7fa8), hex(0xf7f3ea));
  _shaft(_maple(), gold);
  _sleeve(0.8f, 1.03f, blue);
  _points(5, 0.82f, 1.03f, 0.44f, gold);
  _points(5, 0.84f, 1.03f, 0.34f, white);
  // Each set starts later and is narrower than the one before, 0.44, 0.34 and 0.2, while all end
  // at 1.03. That leaves gold and white outlines around the blue.
  _points(5, 0.87f, 1.03f, 0.2f, blue);
  // PI / 5 is half the spacing of the five points, so the stars stand between them.
  _around(Shapes::star(0.0052f, 0.0023f, 5, 0.0011f, S), gold, 0.845f, 5, 0.0002f, PI / 5)->set_name("stars");
  _around(Shapes::star(0.0038f, 0.0017f, 5, 0.0009f, S), gold, 0.885f, 5, 0.0002f, PI / 5)->set_name("stars");
  _sleeve(1.04f, 1.24f, _linen(_c.wrap), 0.0002f);
  _sleeve(1.24f, 1.35f, blue);
  for (float y : {0.802f, 1.028f, 1.036f, 1.238f, 1.246f, 1.342f}) _ring(y, 0.0055f, gold, 0.0011f);
  _around(Shapes::star(0.008f, 0.0036f, 5, 0.0016f, S), gold, 1.297f, 3, 0.0002f)->set_name("stars");
  // A laurel around each star: five leaves on either side, thirty in six arcs.
  for (int i = 0; i < 3; ++i)
    for (float s : {-1.0f, 1.0f})
      for (int k = 0; k < 5; ++k) {
        const float fk = static_cast<float>(k);
        // The leaves stand 0.72 rad from the star at the ends of the arc and 0.92 at its middle,
        // which bows each side around the star.
        const float a = bx::TAU * static_cast<float>(i) / 3 + s * (0.72f + 0.2f * std::sin(PI * fk / 4));
        // Heights run from 1.275 to 1.319 and the middle leaf is at 1.297, the star's own height.
        const float y = 1.275f + 0.011f * fk;
        // A leaf is 0.014 long but the step is 0.011, so neighbours overlap by 0.003. The minus
        // sign tilts each leaf toward its star as it rises.
        _inlay(a, y - 0.006f, y + 0.008f,
               [s](float t) { return Span{-0.18f * s * (t - 0.5f), 0.11f * std::sin(PI * t)}; }, gold, 0.0006f)
            ->set_name("leaf");
      }
  // The profile narrows to a waist of 0.0135 and flares to 0.0178. Its last point drops from 1.386
  // to 1.384 at the axis, so the end is slightly hollow.
  _turn({vec2(0.0157f, 1.348f), vec2(0.0175f, 1.352f), vec2(0.0175f, 1.357f), vec2(0.0135f, 1.362f),
         vec2(0.0135f, 1.366f), vec2(0.0172f, 1.376f), vec2(0.0178f, 1.384f), vec2(0.0165f, 1.386f),
         vec2(0, 1.384f)},
        gold)
      ->set_name("cap");
}

// Three columns repeat around the cue, with the chevrons, stripes and panels all placed from the
// column angle c.
void CueModel::_tour_pro() {
  const MaterialPtr steel = _metal(_c.ring, 0.16f);
  const MaterialPtr body = _lacquer(_c.butt, 0.16f, 0.25f);
  const MaterialPtr dark = _lacquer(_c.butt.darkened(0.55f), 0.2f, 0.2f);
  _tip(hex(0x1f6fb5), hex(0xf6f3ec));
  _shaft(_maple(), steel);
  _sleeve(0.8f, 1.05f, body);
  _sleeve(1.05f, 1.246f,
          Finish::make(K::THREAD, _c.wrap, _c.wrap.lightened(0.22f), 0.85f, 0.0f, {{"scale", 0.35f}}), 0.0004f);
  _sleeve(1.246f, 1.356f, body);
  for (int i = 0; i < 3; ++i) {
    const float c = bx::TAU * static_cast<float>(i) / 3;
    // Chevrons: two strokes meeting on the column at the butt's side, a V toward the butt.
    for (int k = 0; k < 4; ++k) {
      // The step equals the height of a stroke, so each chevron starts where the last one ended.
      // The fourth ends at 1.04, short of the wrap.
      const float y = 0.84f + 0.05f * static_cast<float>(k);
      // Starts 0.42 rad to one side and moves back by 0.42, reaching the column at t = 1. The next
      // call mirrors it, so the offset and the slope must change together in both.
      _inlay(c - 0.42f, y, y + 0.05f, [](float t) { return Span{0.42f * t, 0.07f}; }, steel, 0.0004f);
      _inlay(c + 0.42f, y, y + 0.05f, [](float t) { return Span{-0.42f * t, 0.07f}; }, steel, 0.0004f);
    }
    // PI / 3 is half the spacing of the columns, which puts the dark stripe between the chevrons.
    _inlay(c + PI / 3, 0.82f, 1.04f, even(0.16f), dark, 0.0003f);
    _inlay(c, 1.262f, 1.34f, even(0.34f), dark, 0.0003f);
    // Wider than the dark panel and lifted above it, this bar crosses it at mid height: both are
    // centred on 1.301.
    _inlay(c, 1.29f, 1.312f, even(0.5f), steel, 0.0006f);
  }
  for (float y : {0.802f, 0.812f, 1.046f, 1.244f, 1.346f}) _ring(y, 0.006f, steel, 0.0009f);
  _cap(steel, hex(0x15181d));
}

// The forearm bands and the stars between them rely on the same twist and the same end heights,
// which are written out separately in each call.
void CueModel::_grand_final() {
  const MaterialPtr gold = _metal(_c.ring, 0.16f);
  const MaterialPtr white = _lacquer(_c.butt, 0.1f);
  // Takes the wrap's colour, so the bands and the leather change together.
  const MaterialPtr blue = _lacquer(_c.wrap, 0.14f, 0.15f);
  _tip(hex(0x173a7c), hex(0xf0c25a), 1.0f);
  _shaft(_maple(), gold);
  _sleeve(0.8f, 1.04f, white);
  _sleeve(1.244f, 1.35f, white);
  // A blue band edged in gold, turning 2.3 rad along the forearm.
  for (int i = 0; i < 3; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 3;
    _inlay(a, 0.812f, 1.034f, [](float t) { return Span{2.3f * t, 0.36f}; }, gold, 0.0004f);
    // Same turn and same ends as the gold beneath, only narrower and higher, so the gold edge is
    // even on both sides.
    _inlay(a, 0.812f, 1.034f, [](float t) { return Span{2.3f * t, 0.28f}; }, blue, 0.0008f);
    _inlay(a + 0.6f, 1.256f, 1.34f, [](float t) { return Span{0.9f * t, 0.3f}; }, blue, 0.0005f);
  }
  // Midway between two bands at each row's station, so the stars follow the spiral.
  const bx::MeshData small = Shapes::star(0.0048f, 0.0021f, 5, 0.0011f, S);
  for (int k = 0; k < 4; ++k) {
    const float fk = static_cast<float>(k);
    // A row at height y is (y - 0.812) / 0.222 along the band, since the band runs from 0.812 to
    // 1.034. The first row gives 0.033 / 0.222 = 0.149 and a turn of 0.34 rad, added to the PI / 3
    // that lies midway between bands. Change the band's ends or its 2.3 and this line must follow.
    _around(small, gold, 0.845f + 0.05f * fk, 3, 0.0006f, PI / 3 + 2.3f * (0.033f + 0.05f * fk) / 0.222f)
        ->set_name("stars");
  }
  _sleeve(1.04f, 1.244f, _leather(_c.wrap), 0.0003f);
  for (float y : {0.802f, 1.032f, 1.041f, 1.238f, 1.247f, 1.342f}) _ring(y, 0.006f, gold, 0.0012f);
  _around(Shapes::star(0.0074f, 0.0033f, 5, 0.0015f, S), gold, 1.297f, 3, 0.0008f, 0.05f)->set_name("stars");
  _turn({vec2(0.0157f, 1.348f), vec2(0.0176f, 1.352f), vec2(0.0176f, 1.358f), vec2(0.0138f, 1.363f),
         vec2(0.0138f, 1.367f), vec2(0.0174f, 1.377f), vec2(0.018f, 1.385f), vec2(0, 1.386f)},
        gold)
      ->set_name("cap");
}

// Stripes are thin sleeves just above the body, and each ball is a pile of discs ordered by their
// lift.
void CueModel::_corner_eight() {
  const MaterialPtr team = _lacquer(_c.ring, 0.2f);
  const MaterialPtr body = _lacquer(_c.butt, 0.3f);
  const MaterialPtr white = _lacquer(hex(0xf2f4f7), 0.2f);
  const MaterialPtr black = _lacquer(hex(0x0c0d10), 0.15f);
  const MaterialPtr steel = _metal(hex(0x9aa3b0), 0.22f);
  _tip(hex(0x1c1f26), hex(0xf2f4f7));
  _shaft(_maple(), steel);
  _sleeve(0.8f, 1.05f, body);
  _sleeve(1.05f, 1.246f, Finish::make(K::THREAD, _c.wrap, _c.ring, 0.85f, 0.0f, {{"scale", 0.6f}}), 0.0003f);
  _sleeve(1.246f, 1.356f, body);
  // The finish is a reference to one of the materials above, so a stripe must not outlive this
  // function's locals.
  struct Stripe {
    float start, length;
    const MaterialPtr& finish;
  };
  const Stripe stripes[] = {{0.815f, 0.022f, team},  {0.842f, 0.008f, white}, {0.855f, 0.008f, team},
                            {1.0f, 0.008f, team},    {1.013f, 0.022f, white}, {1.262f, 0.01f, team},
                            {1.278f, 0.034f, white}, {1.318f, 0.01f, team}};
  // The lift of 0.00025 raises the stripe off the body sleeve, which would otherwise share its
  // surface.
  for (const Stripe& s : stripes) _sleeve(s.start, s.start + s.length, s.finish, 0.00025f)->set_name("stripe");
  // Three eight balls: stacked discs, the figure eight two small rings on the white.
  constexpr float MID = 0.932f;
  for (int i = 0; i < 3; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 3;
    // Each disc going up the pile is smaller and 0.0004 higher. Half height and angle shrink
    // together, 0.029 to 0.92 here and 0.026 to 0.82 next, which keeps the discs in nearly the
    // same proportion.
    _inlay(a, MID - 0.029f, MID + 0.029f, _disc(0.92f), team, 0.0003f);
    _inlay(a, MID - 0.026f, MID + 0.026f, _disc(0.82f), black, 0.0007f);
    _inlay(a, MID - 0.0135f, MID + 0.0135f, _disc(0.42f), white, 0.0011f);
    // The two centres lie 0.0045 on either side of MID. The black discs reach 0.0052 each way, so
    // they overlap and join into one figure.
    for (float y : {0.9275f, 0.9365f}) {
      _inlay(a, y - 0.0052f, y + 0.0052f, _disc(0.17f), black, 0.0015f);
      _inlay(a, y - 0.0022f, y + 0.0022f, _disc(0.075f), white, 0.0019f);
    }
  }
  _ring(1.046f, 0.005f, steel, 0.0009f);
  _ring(1.244f, 0.005f, steel, 0.0009f);
  _cap(team, hex(0x16171b));
}

// Smooth bodies of 40 sides carry curved fins, and the rubber grip between them is covered with
// staggered rims.
void CueModel::_aero() {
  const MaterialPtr white = _lacquer(_c.butt, 0.12f);
  const MaterialPtr red = _lacquer(_c.ring, 0.14f, 0.1f);
  const MaterialPtr dark = _lacquer(_c.wrap, 0.25f, 0.2f);
  const MaterialPtr rubber = Finish::make(K::LACQUER, _c.wrap, Color(0, 0, 0, 1), 0.75f, 0.0f);
  // A low rim around an open centre.
  const bx::MeshData hole = Shapes::lathe({vec2(0.0012f, 0.0006f), vec2(0.0022f, 0.0007f), vec2(0.0026f, 0)}, 12, S);
  _tip(hex(0xb81f28), hex(0xf4f6fa));
  _shaft(_lacquer(_c.shaft, 0.16f), _metal(hex(0xc3ccd8), 0.22f));
  _ring(0.79f, 0.004f, red, 0.0005f);
  // The radius swells to 0.0146 at 0.9, draws in to 0.0136 at 0.98 and opens again toward the
  // grip.
  _turn({vec2(0.0123f, 0.8f), vec2(0.0144f, 0.84f), vec2(0.0146f, 0.9f), vec2(0.0136f, 0.98f), vec2(0.0142f, 1.05f)},
        white, 40);
  // Swept fins that curve sideways toward the wrap.
  for (int i = 0; i < 3; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 3;
    // Squaring t holds the fin nearly straight at first: it has turned 0.225 rad at half length
    // and 0.9 at the end. The power 0.7 moves the widest point forward to about t = 0.37.
    _inlay(a, 0.83f, 1.04f, [](float t) { return Span{0.9f * t * t, 0.34f * std::sin(PI * std::pow(t, 0.7f))}; },
           red, 0.0012f);
    _inlay(a + 0.5f, 0.86f, 1.035f,
           [](float t) { return Span{0.9f * t * t, 0.12f * std::sin(PI * std::pow(t, 0.7f))}; }, dark, 0.0014f);
  }
  _sleeve(1.05f, 1.25f, rubber, 0.0004f);
  // Nine rows from 1.07 to 1.23. Rows 0, 4 and 8 are red, and odd rows turn by half the spacing of
  // the eight holes, so the pattern is staggered.
  for (int k = 0; k < 9; ++k)
    _around(hole, k % 4 == 0 ? red : dark, 1.07f + 0.02f * static_cast<float>(k), 8, 0.0003f,
            k % 2 == 1 ? PI / 8 : 0.0f)
        ->set_name("holes");
  _turn({vec2(0.0156f, 1.25f), vec2(0.0172f, 1.29f), vec2(0.0168f, 1.33f), vec2(0.0158f, 1.356f)}, white, 40);
  for (int i = 0; i < 3; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 3 + 0.35f;
    // The middle point stands at 0.0192 where the body is about 0.0169, so the fin rises out of
    // the butt and stays clear of it to its end.
    _tube({_at(0.0165f, 1.268f, a), _at(0.0192f, 1.32f, a), _at(0.0186f, 1.35f, a)}, {0.004f, 0.018f, 0.008f}, 6, 3,
          red)
        ->set_name("fin");
  }
  _cap(red, hex(0x16181d));
}

// Shape and ornament are kept plain, so the look depends on the metal finishes and the turned
// grip.
void CueModel::_monolith() {
  const MaterialPtr alu = Finish::make(K::METAL, _c.butt.darkened(0.1f), _c.butt.lightened(0.35f), 0.34f, 0.85f,
                                       {{"scale", 2.0f}});
  const MaterialPtr bright = _metal(_c.ring, 0.12f);
  const MaterialPtr grip = Finish::make(K::CARBON, _c.wrap.darkened(0.3f), _c.wrap.lightened(0.25f), 0.4f, 0.7f,
                                        {{"scale", 9.0f}});
  _tip(hex(0x2a2e34), hex(0xd8dde4), 0.8f);
  _shaft(Finish::make(K::METAL, _c.shaft.darkened(0.28f), _c.shaft, 0.4f, 0.5f, {{"scale", 2.0f}}), alu);
  _sleeve(0.8f, 1.05f, alu, 0.0f, 48);
  // Taking both radii from radius_at lets the grip meet the metal sleeves at 1.05 and 1.25 without
  // a step.
  _turn({vec2(radius_at(1.05f), 1.05f), vec2(radius_at(1.25f), 1.25f)}, grip, 60, false, 30, 0.035f)
      ->set_name("grip");
  _sleeve(1.25f, 1.356f, alu, 0.0f, 48);
  for (float y : {0.9f, 1.046f, 1.248f}) _ring(y, 0.0035f, bright, 0.0002f);
  // A single mark at angle 0, not repeated around the cue, so it shows from one side.
  _inlay(0, 1.276f, 1.334f, even(0.1f), bright, 0.0003f);
  _cap(bright, hex(0x24282e));
}

}  // namespace brelvano
