#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_led_club() {
  const float F = FLOOR, T = TOP;
  const bx::Color pink = hex(0xff3da8), violet = hex(0x8a3dff), cyan = hex(0x2fd8ff);
  const MaterialPtr dark = Finish::make(Kind::LACQUER, hex(0x120a1c), hex(0), 0.2f, 0.4f, {{"coat", 1.0f}});

  _floor(Kind::GRID, hex(0x0c0614), hex(0x1c0c30), 0.14f,
         {{"glow_color", hex(0xc03dff)}, {"glow_energy", 1.5f}, {"scale", 0.8f}});
  const bx::Color tiles[] = {pink, violet, cyan};
  const bx::Color rings[] = {pink, cyan, violet};
  for (float s : {-1.0f, 1.0f}) {
    const int r = s > 0 ? 1 : 0;
    for (int i = 0; i < 5; ++i)
      _block(vec3(3.6f, 0.12f, 3.6f), Finish::light(tiles[(i + r) % 3], 0.9f),
             vec3(s * (17.5f + 4.2f * (i % 3)), F + 0.06f, -18.0f + 4.2f * (i / 3) + 1.2f * (i % 3)), vec3(0), 0.04f);
    const vec3 A(24.5f * s, F, -15.5f);
    _lathe({{1.0f, 24.0f}, {1.0f, 0.6f}, {1.5f, 0.4f}, {1.5f, 0.0f}}, 32, dark, A);
    for (int k = 0; k < 8; ++k)
      _lathe({{1.0f, 0.16f}, {1.12f, 0.0f}, {1.0f, -0.16f}}, 32, Finish::light(rings[k % 3], 3.4f),
             A + vec3(0, 1.8f + 1.5f * k, 0));
  }

  _to = far;
  _walls(Kind::PANEL, hex(0x10081c), hex(0x231038), 0.4f,
         {{vec3(-22, 4, -25), 15, hex(0xff3da8)}, {vec3(22, 4, -25), 15, hex(0x2fd8ff)},
          {vec3(0, 13, -25), 14, hex(0x8a3dff)}},
         {{"scale", 0.5f}, {"glow_color", hex(0x8a3dff)}, {"glow_energy", 0.5f}});
  const bx::Color bars[] = {pink, violet, cyan};
  for (int k = 0; k < 3; ++k) {
    std::vector<bx::mat4> spots;
    for (float s : {-1.0f, 1.0f})
      for (int i = k; i < 16; i += 3) {
        const float hb = static_cast<float>(2.0 + 11.0 * std::abs(std::sin(1.37 * i + s)) *
                                                      (0.6 + 0.4 * std::abs(std::sin(0.51 * i))));
        spots.push_back(room::place(vec3(s * (14.2f + 1.15f * i), -2.6f + hb / 2, -25.9f), vec3(0), vec3(1, hb, 1)));
      }
    _many(Shapes::box(vec3(0.62f, 1.0f, 0.3f), 0.02f), Finish::light(bars[k], 1.7f), spots);
  }
  _block(vec3(13.0f, 5.0f, 2.6f), dark, vec3(0, F + 2.5f, -24.0f), vec3(0), 0.3f);
  _neon({vec3(-6.4f, F + 0.6f, -22.6f), vec3(6.4f, F + 0.6f, -22.6f)}, cyan, 0.1f, 3.2f);
  _neon({vec3(-6.4f, F + 4.6f, -22.6f), vec3(6.4f, F + 4.6f, -22.6f)}, pink, 0.1f, 3.2f);
  for (float s : {-1.0f, 1.0f}) {
    _lathe({{0.0f, 0.16f}, {0.3f, 0.16f}, {0.32f, 0.1f}, {1.15f, 0.1f}, {1.2f, 0.0f}}, 32,
           Finish::plain(hex(0x0a0a0e), 0.2f, 0.2f), vec3(3.2f * s, F + 5.1f, -23.9f));
    for (int k = 0; k < 3; ++k) {
      _block(vec3(3.6f, 3.4f, 2.4f), dark, vec3(9.8f * s, F + 1.7f + 3.5f * k, -24.6f), vec3(0), 0.12f);
      _lathe({{0.0f, -0.3f}, {0.4f, -0.05f}, {1.1f, 0.12f}, {1.3f, 0.2f}, {1.36f, 0.0f}}, 28,
             Finish::plain(hex(0x1c1c24), 0.5f, 0.3f), vec3(9.8f * s, F + 1.7f + 3.5f * k, -23.35f),
             vec3(bx::PI / 2, 0, 0));
    }
  }
  _lathe({{0.0f, 1.5f},
          {0.57f, 1.39f},
          {1.06f, 1.06f},
          {1.39f, 0.57f},
          {1.5f, 0.0f},
          {1.39f, -0.57f},
          {1.06f, -1.06f},
          {0.57f, -1.39f},
          {0.0f, -1.5f}},
         18, Finish::chrome(), vec3(0, 16.6f, -18.0f), vec3(0), true);
  _bar(vec3(0, 18.0f, -18.0f), vec3(0, T, -18.0f), 0.05f, dark);
  _lamps(dark, hex(0xf0e2ff), Finish::steel(), "bar");
}

}  // namespace brelvano
