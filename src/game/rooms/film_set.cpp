#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_film_set() {
  const float F = FLOOR, W = WALL_Z;
  const MaterialPtr red = Finish::make(Kind::LEATHER, hex(0x7a1015), hex(0xa81c22), 0.8f, 0.0f, {{"scale", 0.8f}});
  const MaterialPtr black = Finish::make(Kind::LACQUER, hex(0x121214), hex(0), 0.45f, 0.3f);
  const MaterialPtr alu = Finish::make(Kind::METAL, hex(0x7d8590), hex(0xb8c0ca), 0.36f, 0.7f);
  const MaterialPtr oak = Finish::make(Kind::WOOD, hex(0x5c3a1c), hex(0xa87848), 0.4f, 0.0f);

  _floor(Kind::PLANKS, hex(0x15110e), hex(0x332a22), 0.28f);
  const vec3 C(-21.5f, F, -16.5f);
  for (float z : {-1.4f, 1.4f}) {
    _bar(C + vec3(-1.9f, 0, z), C + vec3(1.9f, 3.6f, z), 0.14f, oak);
    _bar(C + vec3(1.9f, 0, z), C + vec3(-1.9f, 3.6f, z), 0.14f, oak);
  }
  for (float x : {-1.9f, 1.9f}) _bar(C + vec3(x, 3.6f, -1.4f), C + vec3(x, 8.0f, -1.4f), 0.14f, oak);
  for (float x : {-1.9f, 1.9f}) _block(vec3(0.5f, 0.25f, 3.2f), oak, C + vec3(x, 5.6f, 0));
  _block(vec3(3.8f, 0.2f, 2.8f), black, C + vec3(0, 3.7f, 0));
  _block(vec3(4.0f, 1.9f, 0.2f), black, C + vec3(0, 7.0f, -1.4f));
  const vec3 K(22.5f, F, -16.5f);
  _block(vec3(4.4f, 0.8f, 3.4f), black, K + vec3(0, 0.8f, 0));
  const MaterialPtr rubber = Finish::plain(hex(0x0c0c0e), 0.8f, 0.0f);
  for (float cx : {-1.8f, 1.8f})
    for (float cz : {-1.6f, 1.6f})
      _lathe({{0.0f, 0.2f}, {0.55f, 0.2f}, {0.6f, 0.0f}, {0.55f, -0.2f}, {0.0f, -0.2f}}, 20, rubber,
             K + vec3(cx, 0.6f, cz), vec3(bx::PI / 2, 0, 0));
  _bar(K + vec3(0, 1.2f, 0), K + vec3(0, 7.6f, 0), 0.3f, alu);
  _bar(K + vec3(4.6f, 5.6f, -1.0f), K + vec3(-5.4f, 11.6f, 1.2f), 0.22f, alu);
  _block(vec3(1.6f, 1.5f, 1.5f), black, K + vec3(4.6f, 5.4f, -1.0f));
  _block(vec3(1.5f, 1.6f, 2.8f), black, K + vec3(-5.4f, 10.6f, 1.2f), vec3(0.5f, -0.7f, 0), 0.15f);
  for (float k : {-0.7f, 0.7f})
    _lathe({{0.0f, 0.14f}, {0.7f, 0.14f}, {0.75f, 0.0f}, {0.7f, -0.14f}, {0.0f, -0.14f}}, 24, black,
           K + vec3(-5.4f + k, 12.0f, 1.0f - 0.6f * k), vec3(0, 0.8f, bx::PI / 2));

  _to = far;
  _walls(Kind::LACQUER, hex(0x1a1210), hex(0), 0.8f,
         {{vec3(-21, 10, -23), 15, hex(0xffb070)}, {vec3(21, 10, -23), 15, hex(0xffb070)},
          {vec3(0, 13, -23), 13, hex(0xffcf90)}});
  for (float s : {-1.0f, 1.0f}) _curtain(red, 23.5f * s - 10.5f, 23.5f * s + 10.5f, F, 17.8f, -25.6f, 12);
  _curtain(red, -34.0f, 34.0f, 15.6f, 20.0f, -24.4f, 30);
  _block(vec3(26.0f, 11.6f, 0.5f), Finish::make(Kind::LACQUER, hex(0x2a0a0c), hex(0), 0.5f, 0.0f),
         vec3(0, 9.0f, W + 0.2f));
  std::vector<bx::mat4> bulbs;
  for (float y : {3.5f, 14.5f})
    for (int i = 0; i <= 26; ++i) bulbs.push_back(room::place(vec3(-12.6f + 25.2f * i / 26, y, -26.2f)));
  for (float x : {-12.6f, 12.6f})
    for (int i = 0; i <= 9; ++i) bulbs.push_back(room::place(vec3(x, 4.6f + 1.0f * i, -26.2f)));
  _many(_ball(0.26f, 12), Finish::light(hex(0xffd890), 4.6f), bulbs);
  for (float y : {17.4f, 18.8f}) _bar(vec3(-32, y, -18.5f), vec3(32, y, -18.5f), 0.13f, alu);
  for (int i = 0; i <= 20; ++i) {
    const float x0 = -32 + 3.0f * i, x1 = -29 + 3.0f * i;
    if (i % 2 == 0)
      _bar(vec3(x0, 17.4f, -18.5f), vec3(x1, 18.8f, -18.5f), 0.07f, alu);
    else
      _bar(vec3(x0, 18.8f, -18.5f), vec3(x1, 17.4f, -18.5f), 0.07f, alu);
  }
  for (float x : {-26.0f, -17.0f, 17.0f, 26.0f}) _spot(black, hex(0xfff0cc), vec3(x, 15.8f, -18.0f), 1.3f);
  _lamps(black, hex(0xfff0d0), alu, "bar");
}

}  // namespace brelvano
