// Traditional wooden cues: the house cue and its relatives in wood, linen and brass.
#include <cmath>

#include "game/cues/cue_model.h"

namespace brelvano {

using bx::Color;

namespace {
constexpr float PI = bx::PI;
Color hex(std::uint32_t rgb) { return Color::rgb8(rgb); }
}  // namespace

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
  _points(4, 0.83f, 1.04f, 0.62f, veneer);
  _points(4, 0.845f, 1.04f, 0.5f, maple);
  _ring(1.036f, 0.007f, brass);
  _sleeve(1.042f, 1.268f, _linen(_c.wrap), 0.0002f);
  _ring(1.266f, 0.007f, brass);
  _sleeve(1.272f, 1.356f, walnut);
  _rhombs(4, 1.314f, 0.05f, 0.36f, maple);
  _cap(_wood(_c.cap));
}

}  // namespace brelvano
