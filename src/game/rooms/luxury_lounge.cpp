#include <cmath>

#include "game/rooms.h"
#include "platform/render/primitives.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_luxury_lounge() {
  const float F = FLOOR, T = TOP;
  const MaterialPtr velvet = Finish::make(Kind::LEATHER, hex(0x1a2142), hex(0x2c3766), 0.7f, 0.0f, {{"scale", 0.8f}});
  const MaterialPtr black = Finish::make(Kind::LACQUER, hex(0x0c0c12), hex(0), 0.18f, 0.1f, {{"coat", 1.0f}});
  const MaterialPtr lit = Finish::make(Kind::LACQUER, hex(0xffb85c), hex(0), 0.6f, 0.0f,
                                       {{"glow_color", hex(0xff9d3c)}, {"glow_energy", 0.55f}});

  _floor(Kind::TILES, hex(0x17161c), hex(0x3a3640), 0.12f, {{"scale", 0.6f}});
  _armchair(velvet, Finish::gold(), vec3(-23, F, -15.5f), 0.55f, 8.0f);
  _armchair(velvet, Finish::gold(), vec3(23, F, -15.5f), -0.55f, 8.0f);
  _side_table(black, Finish::gold(), vec3(-15.4f, F, -19.4f));
  _side_table(black, Finish::gold(), vec3(15.4f, F, -19.4f));

  _to = far;
  const bx::Color warm = hex(0xffca7a);
  _walls(Kind::MARBLE, hex(0x1c1b22), hex(0x8a6a36), 0.2f,
         {{vec3(-20, 3, -26), 13, warm}, {vec3(20, 3, -26), 13, warm}, {vec3(0, 13, -26), 15, warm}});
  std::vector<bx::mat4> fins;
  for (int i = 0; i <= 26; ++i) {
    const float x = (i - 13) * 2.45f;
    const float ax = std::abs(x);
    if (ax > 12.5f && (ax < 15 || ax > 27)) fins.push_back(room::place(vec3(x, 7.0f, -26.4f)));
  }
  _many(Shapes::box(vec3(0.35f, 30.4f, 0.9f), 0.08f), Finish::gold(), fins);
  for (float s : {-1.0f, 1.0f}) {
    _bottles(vec3(21 * s, -0.6f, -25.6f), 10.5f, 4, Finish::gold(), lit);
    _block(vec3(12.4f, 6.6f, 2.2f), black, vec3(21 * s, F + 3.4f, -24.8f), vec3(0), 0.2f);
    _block(vec3(13.0f, 0.35f, 2.8f), Finish::gold(), vec3(21 * s, F + 6.8f, -24.8f), vec3(0), 0.1f);
  }
  const struct {
    float r, y;
    int n;
  } hoops[] = {{4.6f, 12.2f, 34}, {3.1f, 13.4f, 24}, {1.6f, 14.6f, 14}};
  std::vector<bx::mat4> drops;
  for (const auto& h : hoops) {
    _put(bx::Primitives::torus(h.r - 0.12f, h.r + 0.12f), Finish::gold(), vec3(0, h.y, 0));
    for (int i = 0; i < h.n; ++i) {
      const float a = bx::TAU * i / h.n;
      drops.push_back(room::place(vec3(h.r * std::cos(a), h.y - 0.2f, h.r * std::sin(a))));
    }
  }
  _many(Shapes::lathe({{0.02f, 0.1f}, {0.16f, -0.3f}, {0.0f, -1.0f}}, 6, 1.0f, true),
        Finish::make(Kind::ICE, hex(0xffe9c4), hex(0xffffff), 0.05f, 0.2f,
                     {{"glow_color", hex(0xffe0a8)}, {"glow_energy", 3.0f}}),
        drops);
  _put(Shapes::tube({vec3(0, 12.2f, 0), vec3(0, T, 0)}, {0.12f, 0.12f}, 10, 1), Finish::gold());
}

}  // namespace brelvano
