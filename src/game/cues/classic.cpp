// Traditional wooden cues: the house cue and its relatives in wood, linen and brass.
#include <cmath>

#include "game/cues/cue_model.h"

namespace brelvano {

using bx::Color;

namespace {
constexpr float PI = bx::PI;
Color hex(std::uint32_t rgb) { return Color::rgb8(rgb); }
}  // namespace

// Each seam between sleeves lies under a ring: the forearm stops at 1.02, the linen starts at
// 1.022, and the ring spans 1.018 to 1.023, so these stations move together.
void CueModel::_house() {
  const MaterialPtr ring = _metal(_c.ring);
  const MaterialPtr forearm = _lacquer(_c.butt);
  _tip();
  _shaft(_maple(), ring);
  _sleeve(0.8f, 1.02f, forearm);
  _ring(1.018f, 0.005f, ring);
  _sleeve(1.022f, 1.27f, _linen(_c.wrap), 0.0001f);
  _ring(1.268f, 0.005f, ring);
  _sleeve(1.272f, 1.356f, forearm);
  _cap(_lacquer(_c.cap, 0.3f));
}

void CueModel::_classic_wood() {
  const MaterialPtr brass = _metal(_c.ring, 0.28f);
  const MaterialPtr maple = _maple();
  const MaterialPtr walnut = _wood(_c.butt);
  _tip();
  _shaft(maple, brass);
  _sleeve(0.8f, 1.04f, walnut);
  const MaterialPtr veneer =
      Finish::make(K::WOOD, hex(0x0d0806), hex(0x21130c), 0.3f, 0.0f, {{"scale", 3.0f}, {"coat", 0.8f}});
  // The dark set goes first because _points raises each later set. The maple set starts 0.015
  // further on and ends 0.12 rad narrower on each side, so a dark border stays visible around it.
  _points(4, 0.83f, 1.04f, 0.62f, veneer);
  _points(4, 0.845f, 1.04f, 0.5f, maple);
  _ring(1.036f, 0.007f, brass);
  _sleeve(1.042f, 1.268f, _linen(_c.wrap), 0.0002f);
  _ring(1.266f, 0.007f, brass);
  _sleeve(1.272f, 1.356f, walnut);
  _rhombs(4, 1.314f, 0.05f, 0.36f, maple);
  _cap(_wood(_c.cap));
}


void CueModel::_heritage() {
  const MaterialPtr brass = _metal(_c.ring, 0.3f);
  const MaterialPtr maple = _maple();
  const MaterialPtr veneer = _lacquer(_c.wrap.lightened(0.18f), 0.35f);
  const MaterialPtr cherry = _wood(_c.butt, 0.28f);
  _tip(hex(0x2f6f4a));
  _shaft(maple, brass);
  _sleeve(0.8f, 1.04f, cherry);
  _points(4, 0.81f, 1.04f, 0.5f, veneer);
  _points(4, 0.825f, 1.04f, 0.42f, maple);
  // Turned by PI / 4, these sets stand midway between the first ones. At station 1.04 they overlap
  // them, since 0.5 + 0.4 exceeds the 0.785 rad between centres, and being laid later they lie on
  // top.
  _points(4, 0.9f, 1.04f, 0.4f, veneer, PI / 4);
  _points(4, 0.915f, 1.04f, 0.32f, maple, PI / 4);
  _points(4, 0.94f, 1.04f, 0.18f, cherry, PI / 4);
  _ring(1.036f, 0.006f, brass);
  _sleeve(1.042f, 1.262f, _linen(_c.wrap), 0.0002f);
  _ring(1.26f, 0.006f, brass);
  _sleeve(1.266f, 1.356f, cherry);
  _ring(1.274f, 0.003f, maple, 0.0003f);
  _ring(1.342f, 0.003f, maple, 0.0003f);
  for (int i = 0; i < 6; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 6;
    _inlay(a, 1.288f, 1.334f, [](float) { return Span{0, 0.2f}; }, veneer);
    _inlay(a, 1.292f, 1.33f, [](float) { return Span{0, 0.14f}; }, maple, 0.0005f);
  }
  _cap(_lacquer(_c.cap, 0.25f));
}

void CueModel::_ash_club() {
  // In this model the ring colour tints the walnut points while the brass is fixed, so a design
  // that repaints the ring changes wood, not metal.
  const MaterialPtr walnut = _wood(_c.ring, 0.3f);
  const MaterialPtr ash = Finish::make(K::WOOD, _c.butt.darkened(0.4f), _c.butt.lightened(0.18f), 0.34f, 0.0f,
                                       {{"coat", 0.5f}, {"scale", 1.3f}});
  const MaterialPtr brass = _metal(hex(0xb58238), 0.28f);
  const MaterialPtr dark = _wood(_c.cap, 0.28f);
  _tip(hex(0x2a6b4c), hex(0xc9a24a), 1.0f);
  _shaft(Finish::make(K::WOOD, _c.shaft.darkened(0.3f), _c.shaft.lightened(0.1f), 0.34f, 0.0f,
                      {{"coat", 0.4f}, {"scale", 1.2f}}),
         brass);
  _sleeve(0.8f, 1.356f, ash);
  _points(4, 0.87f, 1.356f, 0.74f, dark);
  _points(4, 0.89f, 1.356f, 0.68f, walnut);
  _points(4, 1.02f, 1.356f, 0.56f, dark, PI / 4);
  // The sine closes the outline at both ends and is widest halfway. The lacquer lens laid over it
  // is shorter, narrower and higher, so brass remains as its rim.
  _inlay(0, 1.17f, 1.25f, [](float t) { return Span{0, 0.62f * std::sin(PI * t)}; }, brass, 0.0007f);
  _inlay(0, 1.177f, 1.243f, [](float t) { return Span{0, 0.5f * std::sin(PI * t)}; }, _lacquer(hex(0xf1e6cc), 0.25f),
         0.001f);
  _cap(dark, hex(0x1c120c));
}

void CueModel::_league_pro() {
  const MaterialPtr steel = _metal(_c.ring, 0.15f);
  const MaterialPtr green = _lacquer(_c.butt, 0.12f, 0.1f);
  const MaterialPtr maple = _maple();
  _tip(hex(0x1f6fb5), hex(0xf6f3ec));
  _shaft(maple, steel);
  _sleeve(0.8f, 1.05f, green);
  _sleeve(1.05f, 1.246f, _linen(_c.wrap), 0.0003f);
  _sleeve(1.246f, 1.356f, green);
  // Straight sides with curved ends.
  auto window = [](float h) {
    // The factor 2.4 overshoots and min cuts it flat. _inlay samples t in eighteenths, so the
    // half-width is 0.42 h at 1/18, 0.82 h at 2/18 and the full h from 3/18 to 15/18.
    return [h](float t) { return Span{0, h * std::min(1.0f, 2.4f * std::sin(PI * t))}; };
  };
  struct Row {
    float y0, y1, offset;
    bool forearm;
  };
  const Row rows[] = {{0.822f, 0.922f, 0, true}, {0.934f, 1.034f, PI / 5, true}, {1.268f, 1.334f, 0, false}};
  for (int i = 0; i < 5; ++i)
    for (const Row& r : rows) {
      const float a = bx::TAU * static_cast<float>(i) / 5 + r.offset;
      _inlay(a, r.y0, r.y1, window(0.34f), steel, 0.0004f);
      _inlay(a, r.y0 + 0.005f, r.y1 - 0.005f, window(0.25f), maple, 0.0008f);
      // The diamond is inset 0.03 at each end, which leaves 0.04 of a forearm window's 0.1 but
      // would leave only 0.006 of the short butt window.
      if (r.forearm)
        _inlay(a, r.y0 + 0.03f, r.y1 - 0.03f,
               [](float t) { return Span{0, 0.13f * (1.0f - std::abs(2.0f * t - 1.0f))}; }, green, 0.0012f);
    }
  // One ring of each middle pair covers a sleeve seam: 1.049 to 1.0535 hides 1.05, and 1.242 to
  // 1.2465 hides 1.246. Lift 0.0009 clears the linen's 0.0003 swell.
  for (float y : {0.802f, 0.811f, 1.04f, 1.049f, 1.242f, 1.251f, 1.343f}) _ring(y, 0.0045f, steel, 0.0009f);
  _cap(steel, hex(0x14171b));
}

void CueModel::_snakewood() {
  const MaterialPtr brass = _metal(_c.ring, 0.24f);
  const MaterialPtr snake = Finish::make(K::SCALES, _c.butt.lightened(0.16f), _c.butt.darkened(0.72f), 0.24f, 0.0f,
                                         {{"scale", 4.6f}, {"coat", 1.0f}, {"bump", 0.15f}});
  const MaterialPtr bone = _lacquer(hex(0xf0e6cf), 0.2f);
  const MaterialPtr ebony = _wood(hex(0x1a0f0a), 0.2f);
  const MaterialPtr reptile =
      Finish::make(K::SCALES, _c.wrap.lightened(0.14f), _c.wrap.darkened(0.4f), 0.5f, 0.0f, {{"scale", 8.0f}});
  _tip(hex(0x5a3420), hex(0xf2ead6));
  _shaft(_maple(), brass);
  _sleeve(0.8f, 1.05f, snake);
  _points(6, 0.93f, 1.05f, 0.42f, brass);
  _points(6, 0.94f, 1.05f, 0.34f, ebony);
  _rhombs(6, 0.872f, 0.052f, 0.2f, brass, PI / 6, 0.0004f);
  _rhombs(6, 0.872f, 0.04f, 0.14f, bone, PI / 6, 0.0008f);
  // Offset 0 puts these on the ebony points, which reach about 0.25 rad to each side at station
  // 1.02, enough to hold 0.12.
  _rhombs(6, 1.02f, 0.03f, 0.12f, bone, 0.0f, 0.0009f);
  _sleeve(1.05f, 1.25f, reptile, 0.0004f);
  _sleeve(1.25f, 1.356f, snake);
  _rhombs(6, 1.302f, 0.05f, 0.24f, brass, 0.0f, 0.0004f);
  _rhombs(6, 1.302f, 0.038f, 0.17f, bone, 0.0f, 0.0008f);
  for (float y : {0.801f, 1.044f, 1.248f, 1.344f}) {
    _ring(y, 0.0065f, brass, 0.001f);
    // Stands 0.0002 above the brass, so a dark line shows with brass on both sides.
    _sleeve(y + 0.0024f, y + 0.0042f, ebony, 0.0012f);
  }
  _cap(brass, hex(0x1c100b));
}

}  // namespace brelvano
