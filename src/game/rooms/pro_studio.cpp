#include <cmath>

#include "game/rooms.h"
#include "platform/render/mesh_node.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_pro_studio() {
  const float F = FLOOR, W = WALL_Z;
  const MaterialPtr alu = Finish::make(Kind::METAL, hex(0x7d8896), hex(0xb8c2cf), 0.34f, 0.7f);
  const MaterialPtr body = Finish::make(Kind::LACQUER, hex(0x101216), hex(0), 0.4f, 0.3f);

  _floor(Kind::RUG, hex(0x20262e), hex(0x2c343e), 0.95f, {{"scale", 0.4f}});
  _block(vec3(31, 0.3f, 19), Finish::make(Kind::LACQUER, hex(0x161a20), hex(0), 0.5f, 0.1f, {{"fade_start", 19.0f}}),
         vec3(0, F + 0.1f, 0));
  const MaterialPtr lens = Finish::make(Kind::LACQUER, hex(0x0a0b0e), hex(0), 0.1f, 0.3f, {{"coat", 1.0f}});
  for (float s : {-1.0f, 1.0f}) {
    const vec3 A(22.5f * s, F, -16.0f);
    for (int k = 0; k < 3; ++k) {
      const float b = bx::TAU * k / 3 + 0.5f;
      _bar(A + vec3(0, 4.6f, 0), A + vec3(1.9f * std::cos(b), 0, 1.9f * std::sin(b)), 0.11f, alu);
    }
    const vec3 head = A + vec3(0, 5.6f, 0);
    const vec3 turn(0.12f, -0.8f * s, 0);
    _block(vec3(1.5f, 1.5f, 3.2f), body, head, turn, 0.15f);
    // The lens runs along the body's forward axis.
    const bx::quat q = room::turn(turn);
    bx::MeshNode* glass =
        _lathe({{0.0f, 1.0f}, {0.42f, 1.0f}, {0.55f, 1.1f}, {0.5f, 0.0f}}, 24, lens, head + q * vec3(0, 0, 1.6f));
    glass->set_rotation(q * glm::angleAxis(bx::PI / 2, vec3(1, 0, 0)));
    _block(vec3(0.3f, 0.3f, 0.3f), Finish::light(hex(0xff2a2a), 4.0f), A + vec3(0, 6.6f, 0.4f));
    _stool(Finish::make(Kind::LEATHER, hex(0x16202e), hex(0x24344a), 0.5f), alu, vec3(16.0f * s, F, -18.8f));
  }

  _to = far;
  _walls(Kind::LACQUER, hex(0x10141a), hex(0), 0.8f,
         {{vec3(-22, 12, -25), 13, hex(0x5f9ee8)}, {vec3(22, 12, -25), 13, hex(0x5f9ee8)},
          {vec3(0, 13, -25), 12, hex(0x8fb8f0)}});
  std::vector<bx::mat4> wedges;
  for (float s : {-1.0f, 1.0f})
    for (int col = 0; col <= 6; ++col)
      for (int row = 0; row <= 5; ++row) {
        const bx::mat4 flip = (col + row) % 2 ? glm::mat4_cast(glm::angleAxis(bx::PI / 2, vec3(0, 0, 1))) : bx::mat4(1);
        wedges.push_back(glm::translate(bx::mat4(1), vec3(s * (14.6f + 2.7f * col), -4.0f + 2.7f * row, W + 0.5f)) *
                         flip * glm::mat4_cast(glm::angleAxis(bx::PI / 2, vec3(1, 0, 0))));
      }
  _many(room::prism(vec3(2.5f, 0.9f, 2.5f)),
        Finish::make(Kind::LEATHER, hex(0x1c2129), hex(0x2e3540), 0.85f, 0.0f, {{"scale", 0.6f}}), wedges);
  for (float s : {-1.0f, 1.0f}) _neon({vec3(13.0f * s, F, -26.2f), vec3(13.0f * s, 13.0f, -26.2f)}, hex(0x3b8cff), 0.12f, 3.0f);
  _screen(vec3(-22.6f, 14.6f, -25.2f), bx::vec2(13.0f, 3.8f), hex(0x12305e), "CAMPEONATO", "5 - 4");
  _screen(vec3(22.6f, 14.6f, -25.2f), bx::vec2(13.0f, 3.8f), hex(0x12305e), "TURNO", "00:28");
  for (float z : {-19.0f, -21.0f}) _bar(vec3(-30, 18.4f, z), vec3(30, 18.4f, z), 0.16f, alu);
  for (int i = 0; i <= 14; ++i) _bar(vec3(-28 + 4.0f * i, 18.4f, -19.0f), vec3(-26 + 4.0f * i, 18.4f, -21.0f), 0.08f, alu);
  for (float x : {-24.0f, -15.0f, 15.0f, 24.0f}) _spot(body, hex(0xeaf2ff), vec3(x, 16.9f, -19.6f));
  _lamps(Finish::make(Kind::LACQUER, hex(0x1a1f27), hex(0), 0.4f, 0.3f), hex(0xf2f6ff), alu, "bar");
}

}  // namespace brelvano
