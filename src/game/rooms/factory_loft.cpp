#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_factory_loft() {
  const float F = FLOOR, W = WALL_Z;
  const MaterialPtr iron = Finish::make(Kind::LACQUER, hex(0x16181b), hex(0), 0.5f, 0.5f);
  const MaterialPtr leather = Finish::make(Kind::LEATHER, hex(0x6a3a1c), hex(0x93572e), 0.42f);
  const MaterialPtr oak = Finish::make(Kind::PLANKS, hex(0x6b4a2a), hex(0xb48656), 0.6f, 0.0f, {{"scale", 1.2f}});
  const MaterialPtr leaf = Finish::plain(hex(0x2d6b3c), 0.5f, 0.0f, true);

  _floor(Kind::PLANKS, hex(0x5a4632), hex(0xa3805a), 0.46f);
  _armchair(leather, iron, vec3(-22.5f, F, -15.5f), 0.6f, 8.0f);
  _block(vec3(5.6f, 0.5f, 3.6f), oak, vec3(21.0f, F + 2.4f, -16.0f));
  for (float cx : {-2.2f, 2.2f})
    for (float cz : {-1.3f, 1.3f})
      _bar(vec3(21.0f + cx, F, -16.0f + cz), vec3(21.0f + 0.9f * cx, F + 2.2f, -16.0f + 0.9f * cz), 0.12f, iron);
  const vec3 pot(15.4f, F, -20.0f);
  _lathe({{1.5f, 3.0f}, {1.65f, 3.0f}, {1.65f, 2.5f}, {1.4f, 2.4f}, {1.05f, 0.0f}}, 28,
         Finish::plain(hex(0xa5553a), 0.8f, 0.0f), pot);
  for (int i = 0; i <= 12; ++i) {
    const float a = 2.4f * i;
    const float lean = static_cast<float>(0.45 + 0.5 * frac(0.618 * i));
    const vec3 tip(3.0f * lean * std::cos(a), 5.4f + 2.6f * (1.2f - lean), 2.2f * lean * std::sin(a));
    _put(Shapes::tube({pot + vec3(0, 2.8f, 0), pot + tip}, {0.07f, 0.04f}, 5, 1), leaf);
    _put(Shapes::star(1.15f, 0.62f, 7, 0.08f, 1.0f), leaf, pot + tip,
         vec3(0.7f * std::sin(a) + 0.4f, a, -0.6f * std::cos(a)));
  }

  _to = far;
  _walls(Kind::BRICK, hex(0x9a6a54), hex(0x5d544c), 0.9f,
         {{vec3(-31, 10, -25), 12, hex(0xffc890)}, {vec3(31, 10, -25), 12, hex(0xffc890)},
          {vec3(0, 12, -25), 12, hex(0xffd8a8)}});
  const MaterialPtr pane = Finish::make(Kind::LACQUER, hex(0x7aa6cc), hex(0), 0.3f, 0.0f,
                                        {{"glow_color", hex(0xf0b88a)}, {"glow_energy", 0.55f}});
  for (float s : {-1.0f, 1.0f}) {
    const float c = 20.6f * s;
    _block(vec3(13.4f, 17.4f, 0.3f), pane, vec3(c, 5.4f, W + 0.2f));
    for (int i = 0; i <= 8; ++i) {
      const double h = frac(std::sin(5.3 * i + s) * 431.0);
      const float tall = static_cast<float>(3.0 + 6.0 * h);
      _block(vec3(1.5f, tall, 0.1f),
             Finish::plain(hex(0x41526a).lerp(hex(0x6a6f86), static_cast<float>(h)), 0.9f, 0.0f),
             vec3(c - 6.0f + 1.5f * i, -3.2f + tall / 2, W + 0.42f), vec3(0), 0.02f);
    }
    for (int k = 0; k <= 5; ++k)
      _block(vec3(0.22f, 17.6f, 0.5f), iron, vec3(c - 6.7f + 2.68f * k, 5.4f, W + 0.7f), vec3(0), 0.04f);
    for (int k = 0; k <= 6; ++k)
      _block(vec3(13.6f, 0.22f, 0.5f), iron, vec3(c, -3.3f + 2.9f * k, W + 0.7f), vec3(0), 0.04f);
    _block(vec3(14.6f, 0.7f, 1.4f), oak, vec3(c, -3.6f, W + 0.9f));
  }
  _block(vec3(68, 1.8f, 0.25f), iron, vec3(0, 16.6f, -24.6f), vec3(0), 0.03f);
  for (float y : {15.7f, 17.5f}) _block(vec3(68, 0.3f, 1.8f), iron, vec3(0, y, -24.6f), vec3(0), 0.03f);
  _bar(vec3(-34, 19.4f, -22.8f), vec3(34, 19.4f, -22.8f), 1.1f,
       Finish::make(Kind::METAL, hex(0x8b929c), hex(0xc2c9d2), 0.4f, 0.6f));
  for (float x : {-24.0f, -12.0f, 0.0f, 12.0f, 24.0f})
    _lathe({{1.12f, 0.2f}, {1.22f, 0.1f}, {1.22f, -0.1f}, {1.12f, -0.2f}}, 24, Finish::steel(), vec3(x, 19.4f, -22.8f),
           vec3(0, 0, bx::PI / 2));
  _lamps(Finish::make(Kind::LACQUER, hex(0x22262b), hex(0), 0.35f, 0.3f, {{"coat", 0.6f}}), hex(0xffe8c4), iron);
}

}  // namespace brelvano
