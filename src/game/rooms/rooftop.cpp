#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;
using room::lerp;

void Room::_rooftop() {
  const float F = FLOOR;
  const MaterialPtr deck = Finish::make(Kind::PLANKS, hex(0x3a2a1c), hex(0x7a5c3e), 0.6f);
  const MaterialPtr iron = Finish::make(Kind::LACQUER, hex(0x14171c), hex(0), 0.45f, 0.5f);
  const MaterialPtr cushion = Finish::make(Kind::LACQUER, hex(0xd8d2c4), hex(0), 0.9f);

  _floor(Kind::PLANKS, hex(0x3a2c20), hex(0x77604a), 0.5f);
  for (float s : {-1.0f, 1.0f}) {
    _block(vec3(8.4f, 1.2f, 4.0f), deck, vec3(22.5f * s, F + 1.0f, -16.5f), vec3(0, -0.4f * s, 0));
    _block(vec3(8.0f, 1.0f, 3.8f), cushion, vec3(22.5f * s, F + 2.0f, -16.4f), vec3(0, -0.4f * s, 0), 0.35f);
    _block(vec3(8.0f, 2.6f, 1.0f), cushion, vec3(23.2f * s, F + 3.4f, -18.0f), vec3(-0.15f, -0.4f * s, 0), 0.4f);
  }
  for (float s : {-1.0f, 1.0f}) {
    _block(vec3(5.0f, 2.4f, 1.8f),
           Finish::make(Kind::CONCRETE, hex(0x3b3f45), hex(0x5a6068), 0.8f, 0.0f, {{"scale", 1.2f}}),
           vec3(15.4f * s, F + 1.2f, -20.6f));
    std::vector<bx::mat4> leaves;
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(frac(0.618 * i));
      const float b = static_cast<float>(frac(0.382 * i));
      const float c = static_cast<float>(frac(0.755 * i));
      leaves.push_back(room::place(vec3(15.4f * s + (a - 0.5f) * 4.4f, F + 2.8f + 1.3f * b, -20.6f + (c - 0.5f) * 1.2f),
                                   vec3(static_cast<float>(i), 2.1f * i, 0.7f * i), vec3(0.8f + 0.4f * a)));
    }
    _many(Shapes::star(0.8f, 0.4f, 5, 0.5f, 1.0f), Finish::plain(hex(0x24503a), 0.7f, 0.0f, true), leaves);
  }

  _to = far;
  _sky(hex(0x3a2a5c), hex(0x050a1e));
  _stars(90, -43.5f, 6.0f);
  _put_ball(2.0f, 32, Finish::light(hex(0xf6f0dc), 2.4f), vec3(24.0f, 17.0f, -42.0f));
  _skyline(-41.0f, -12.0f, 23.0f, hex(0x141a38), 1.0f, 26);
  _skyline(-35.0f, -12.0f, 16.0f, hex(0x0b1026), 5.0f, 22);
  _block(vec3(72, 4.6f, 0.1f), Finish::glass(hex(0x9fc4ea), 0.14f), vec3(0, F + 2.6f, -25.0f), vec3(0), 0.02f);
  _bar(vec3(-36, F + 5.0f, -25.0f), vec3(36, F + 5.0f, -25.0f), 0.14f, iron);
  for (int i = 0; i <= 10; ++i) _bar(vec3(-30 + 6.0f * i, F, -25.0f), vec3(-30 + 6.0f * i, F + 5.0f, -25.0f), 0.1f, iron);
  for (float x : {-31.0f, -13.8f, 13.8f, 31.0f}) _block(vec3(0.7f, 26.0f, 0.7f), deck, vec3(x, 4.8f, -23.6f));
  _block(vec3(64, 0.9f, 0.7f), deck, vec3(0, 17.6f, -23.6f));
  std::vector<bx::mat4> bulbs;
  for (int line = 0; line < 3; ++line) {
    Points path;
    for (int i = 0; i <= 32; ++i) {
      const float t = i / 32.0f;
      path.emplace_back(lerp(-31, 31, t), 16.6f - 2.3f * std::abs(std::sin(bx::PI * t * (2 + line))),
                        -23.0f + 2.2f * line);
      if (i % 2 == 1) bulbs.push_back(room::place(path.back() - vec3(0, 0.3f, 0)));
    }
    _put(Shapes::tube(path, std::vector<float>(path.size(), 0.03f), 5, 1), iron);
  }
  _many(_ball(0.24f, 12), Finish::light(hex(0xffcf8a), 5.0f), bulbs);
  _lamps(Finish::make(Kind::LACQUER, hex(0x1a1f2a), hex(0), 0.35f, 0.3f, {{"coat", 0.6f}}), hex(0xffe2b0), iron);
}

}  // namespace brelvano
