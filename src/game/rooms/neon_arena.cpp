#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_neon_arena() {
  const float F = FLOOR;
  const bx::Color cyan = hex(0x22d3ff), blue = hex(0x2f6bff), pink = hex(0xd43dff);
  const MaterialPtr dark = Finish::make(Kind::LACQUER, hex(0x0a1226), hex(0), 0.3f, 0.5f, {{"coat", 0.8f}});

  _floor(Kind::GRID, hex(0x060b1a), hex(0x0b1430), 0.18f, {{"glow_color", hex(0x1c6cff)}, {"glow_energy", 1.1f}});
  for (float s : {-1.0f, 1.0f}) {
    const vec3 foot(22 * s, F, -15);
    _lathe({{1.5f, 7.0f}, {1.9f, 6.4f}, {1.9f, 0.5f}, {2.3f, 0.0f}}, 6, dark, foot, vec3(0), true);
    for (float h : {1.6f, 3.2f, 4.8f})
      _lathe({{1.88f, h + 0.1f}, {1.98f, h}, {1.88f, h - 0.1f}}, 6, Finish::light(h == 3.2f ? pink : cyan, 3.0f), foot,
             vec3(0), true);
  }

  _to = far;
  _walls(Kind::PANEL, hex(0x0a1020), hex(0x141f40), 0.4f,
         {{vec3(-20, 4, -26), 14, hex(0x1c5cff)}, {vec3(20, 4, -26), 14, hex(0x7a2bff)},
          {vec3(0, 12, -26), 16, hex(0x1a8cff)}},
         {{"scale", 0.36f}, {"glow_color", hex(0x2f6bff)}, {"glow_energy", 0.7f}});
  const bx::Color chevron[] = {cyan, blue, pink, blue};
  for (float s : {-1.0f, 1.0f})
    for (int i = 0; i < 4; ++i) {
      const float x = s * (14.5f + 3.2f * i);
      _neon({vec3(x, -5, -25.6f), vec3(x + 3 * s, 4.5f, -25.6f), vec3(x, 14, -25.6f)}, chevron[i], 0.14f, 3.4f);
    }
  Points ring;
  for (int i = 0; i <= 48; ++i) {
    const float a = bx::TAU * i / 48;
    ring.emplace_back(12.6f * std::cos(a), 9.4f + 5.6f * std::sin(a), -26.2f);
  }
  _neon(ring, cyan, 0.12f, 2.8f);
  _block(vec3(40, 0.5f, 1.2f), dark, vec3(0, -2.4f, -25.8f), vec3(0), 0.1f);
  _neon({vec3(-20, -2.0f, -25.2f), vec3(20, -2.0f, -25.2f)}, pink, 0.09f, 3.0f);
  _lamps(dark, hex(0xcfeaff), Finish::steel(), "bar");
}

}  // namespace brelvano
