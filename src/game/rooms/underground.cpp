/*
 * Builds a cellar: drums, crates and a stool near the table, then brick walls, pipes, a riveted
 * iron door and a neon figure. The near things are made under the node current on entry, the rest
 * after `_to` is switched to `far`. Positions are worked out by hand against each other, so a
 * moved piece takes its neighbours with it.
 */
#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_underground() {
  const float F = FLOOR;
  const MaterialPtr oxide =
      Finish::make(Kind::CONCRETE, hex(0x3a2116), hex(0x7a4424), 0.7f, 0.4f, {{"scale", 2.0f}, {"bump", 1.5f}});
  const MaterialPtr iron = Finish::make(Kind::CONCRETE, hex(0x1f2022), hex(0x3c3d40), 0.5f, 0.8f, {{"scale", 1.5f}});
  const MaterialPtr planks = Finish::make(Kind::PLANKS, hex(0x4a3018), hex(0x8a6234), 0.8f, 0.0f, {{"scale", 1.4f}});

  _floor(Kind::CONCRETE, hex(0x3b3834), hex(0x5d564d), 0.6f);
  // The short steps out to 1.85 and 1.86 are the drum's rims and hoops. Both drums use this
  // profile; their centres are 4.4 apart, more than twice the largest radius, so they do not
  // touch.
  const Profile barrel = {{0.0f, 5.6f},  {1.75f, 5.6f},  {1.85f, 5.5f},  {1.75f, 5.35f}, {1.75f, 3.9f}, {1.86f, 3.8f},
                          {1.75f, 3.7f}, {1.75f, 1.95f}, {1.86f, 1.85f}, {1.75f, 1.75f}, {1.75f, 0.2f}, {1.85f, 0.0f}};
  _lathe(barrel, 32, oxide, vec3(-22.5f, F, -16.5f));
  _lathe(barrel, 32, Finish::make(Kind::CONCRETE, hex(0x16324a), hex(0x24506e), 0.6f, 0.4f, {{"scale", 2.0f}}),
         vec3(-18.6f, F, -18.6f));
  _block(vec3(4.6f, 4.2f, 4.2f), planks, vec3(22.5f, F + 2.1f, -16.5f), vec3(0, 0.3f, 0), 0.12f);
  // The upper crate's middle is at F + 5.6 and its half-height 1.4, so it rests on the lower one's
  // top at F + 4.2.
  _block(vec3(3.2f, 2.8f, 3.0f), planks, vec3(22.2f, F + 5.6f, -16.6f), vec3(0, -0.2f, 0), 0.12f);
  _stool(Finish::make(Kind::LEATHER, hex(0x2a1a12), hex(0x4a2f20), 0.5f), iron, vec3(17.6f, F, -18.2f));

  _to = far;
  _walls(Kind::BRICK, hex(0x6e4a3a), hex(0x29231f), 0.9f,
         {{vec3(-21, 12, -25), 12, hex(0xff9440)}, {vec3(21, 12, -25), 12, hex(0xff9440)},
          {vec3(0, 10, -25), 13, hex(0xff7a24)}});
  const struct {
    float y;
    MaterialPtr material;
  } pipes[] = {{17.0f, oxide}, {15.6f, iron}};
  for (const auto& p : pipes)
    _put(Shapes::tube({vec3(-34, p.y, -25.4f), vec3(34, p.y, -25.4f)}, {0.42f, 0.42f}, 16, 1), p.material);
  // The down pipe starts at 17, on the axis of the upper pipe, so the two join without a fitting.
  _put(Shapes::tube({vec3(-28, 17, -25.4f), vec3(-28, 4, -25.4f), vec3(-28, F, -25.4f)}, {0.42f, 0.42f, 0.42f}, 16, 1),
       oxide);
  for (const auto& p : pipes)
    for (float x : {-20.0f, -6.0f, 9.0f, 24.0f})
      _lathe({{0.55f, 0.3f}, {0.62f, 0.15f}, {0.62f, -0.15f}, {0.55f, -0.3f}}, 18, iron, vec3(x, p.y, -25.4f),
             vec3(0, 0, bx::PI / 2));
  _block(vec3(8.4f, 14.6f, 0.5f), iron, vec3(-20, F + 7.3f, -26.6f), vec3(0), 0.1f);
  // The leaf lies 0.3 in front of the frame, and its half-width is 3.6 against 4.2.
  _block(vec3(7.2f, 13.6f, 0.5f), oxide, vec3(-20, F + 6.9f, -26.3f), vec3(0), 0.1f);
  _block(vec3(0.4f, 2.4f, 0.5f), Finish::steel(), vec3(-17.3f, F + 6.6f, -25.9f), vec3(0), 0.1f);
  std::vector<bx::mat4> rivets;
  // Nine rivets a side in the strip of frame beside the leaf: centred 3.9 from the middle with
  // radius 0.2, they cover 3.7 to 4.1. The quarter turn about x points their heads into the room.
  for (float s : {-1.0f, 1.0f})
    for (int i = 0; i <= 8; ++i)
      rivets.push_back(room::place(vec3(-20 + 3.9f * s, F + 1.0f + 1.6f * i, -26.3f), vec3(bx::PI / 2, 0, 0)));
  _many(Shapes::lathe({{0.0f, 0.12f}, {0.14f, 0.08f}, {0.2f, 0.0f}}, 10, 1.0f), Finish::steel(), rivets);
  Points loop;
  // x swings twice while y swings once, which draws an upright figure of eight crossing at (20,
  // 4.6) for i = 10 and 30. Point 40 repeats point 0 to close it.
  for (int i = 0; i <= 40; ++i) {
    const float a = bx::TAU * i / 40;
    loop.emplace_back(20 + 1.9f * std::sin(2 * a), 4.6f + 3.6f * std::cos(a), -25.6f);
  }
  _neon(loop, hex(0xff8a2b), 0.16f, 4.0f);
  _lamps(Finish::make(Kind::CONCRETE, hex(0x1f2022), hex(0x3c3d40), 0.5f, 0.7f, {{"scale", 2.0f}}), hex(0xffdba8),
         iron);
}

}  // namespace brelvano
