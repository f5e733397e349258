#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_royal_club() {
  const float F = FLOOR, W = WALL_Z;
  const MaterialPtr wood = Finish::make(Kind::WOOD, hex(0x2a160b), hex(0x6b4020), 0.35f, 0.0f, {{"coat", 0.4f}});
  const MaterialPtr leather = Finish::make(Kind::LEATHER, hex(0x4a1712), hex(0x6e251c), 0.42f);

  _floor(Kind::PLANKS, hex(0x2c1a0d), hex(0x7a5230), 0.36f);
  _rug(hex(0x3d1014), hex(0x8a6230), hex(0x2a0a0d));
  _armchair(leather, wood, vec3(-22.5f, F, -15), 0.7f);
  _armchair(leather, wood, vec3(22.5f, F, -15), -0.7f);
  _side_table(wood, Finish::brass(), vec3(-17.0f, F, -18.5f));
  _side_table(wood, Finish::brass(), vec3(17.0f, F, -18.5f));

  _to = far;
  const bx::Color warm = hex(0xffb35c);
  _walls(Kind::RUG, hex(0x14352e), hex(0x265047), 0.8f,
         {{vec3(-24, 9, -26), 11, warm}, {vec3(24, 9, -26), 11, warm}, {vec3(-11.5f, 10, -26), 9, warm},
          {vec3(11.5f, 10, -26), 9, warm}},
         {{"scale", 0.8f}});
  _block(vec3(68, 9.0f, 0.6f), wood, vec3(0, F + 4.5f, W + 0.3f), vec3(0), 0.05f);
  _block(vec3(68, 0.7f, 1.1f), wood, vec3(0, F + 9.1f, W + 0.5f), vec3(0), 0.2f);
  std::vector<bx::mat4> panels;
  for (int i = 0; i <= 12; ++i) panels.push_back(room::place(vec3((i - 6) * 5.2f, F + 4.8f, W + 0.7f)));
  _many(Shapes::box(vec3(4.2f, 6.4f, 0.35f), 0.16f), wood, panels);
  for (float x : {-24.0f, -11.5f, 11.5f, 24.0f}) {
    const vec3 at(x, 8.6f, -25.7f);
    _lathe({{0.2f, 1.0f}, {0.75f, 0.9f}, {0.55f, -0.5f}, {0.3f, -0.55f}}, 24, Finish::light(hex(0xffcf8a), 2.6f), at);
    _lathe({{0.34f, -0.5f}, {0.5f, -0.7f}, {0.1f, -1.6f}, {0.0f, -1.62f}}, 20, Finish::brass(), at);
  }
  const MaterialPtr art = Finish::make(Kind::MARBLE, hex(0x1d2c26), hex(0xb98b3e), 0.5f, 0.0f, {{"scale", 2.0f}});
  for (float x : {-17.8f, 17.8f}) _picture(Finish::gold(), art, vec3(x, 8.4f, -26.3f), bx::vec2(6.0f, 8.0f));
  _cue_rack(wood, vec3(29.5f, 4.6f, -25.6f));
  _lamps(Finish::make(Kind::LACQUER, hex(0x0c4a33), hex(0), 0.18f, 0.1f, {{"coat", 1.0f}}), hex(0xffe6b8),
         Finish::brass());
}

}  // namespace brelvano
