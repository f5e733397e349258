/*
 * Builds a private lounge: rug, armchairs and drinks tables near the table, then lacquer walls,
 * curtains on gold rails, wall lights and a chandelier of two hoops. The floor must come before
 * the rug, which cuts a hole in it. Setting `_to` to `far` sends everything after it, chandelier
 * included, to that node.
 */
#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_vip_suite() {
  const float F = FLOOR, T = TOP;
  const MaterialPtr velvet = Finish::make(Kind::LEATHER, hex(0x5a1226), hex(0x7e1e38), 0.75f, 0.0f, {{"scale", 0.8f}});
  const MaterialPtr black = Finish::make(Kind::LACQUER, hex(0x0d0a0c), hex(0), 0.15f, 0.1f, {{"coat", 1.0f}});
  const MaterialPtr gold = Finish::gold();

  _floor(Kind::MARBLE, hex(0x1a1214), hex(0x3f2f20), 0.12f, {{"scale", 0.22f}});
  _rug(hex(0x3d0c1a), hex(0xb88a48), hex(0x1d070d));
  _armchair(velvet, gold, vec3(-23, F, -15.5f), 0.55f, 9.0f);
  _armchair(velvet, gold, vec3(23, F, -15.5f), -0.55f, 9.0f);
  for (float s : {-1.0f, 1.0f}) {
    const vec3 A(14.8f * s, F, -19.6f);
    _side_table(black, gold, A);
    _lathe({{0.75f, 1.5f}, {0.82f, 1.46f}, {0.7f, 1.3f}, {0.5f, 0.0f}}, 24, Finish::chrome(), A + vec3(0, 3.25f, -0.5f));
    // The bottle's foot is at 4.1, inside the cooler, which reaches from 3.25 to 4.75, and it
    // leans over by 0.25 radians.
    _lathe({{0.0f, 2.2f}, {0.13f, 2.2f}, {0.13f, 1.5f}, {0.34f, 0.9f}, {0.34f, 0.0f}}, 16,
           Finish::plain(hex(0x123a22), 0.1f, 0.1f), A + vec3(0.1f, 4.1f, -0.5f), vec3(0, 0, -0.25f));
  }

  _to = far;
  const bx::Color warm = hex(0xffb070);
  _walls(Kind::LACQUER, hex(0x2a0f18), hex(0), 0.6f,
         {{vec3(-21, 6, -24), 14, warm}, {vec3(21, 6, -24), 14, warm}, {vec3(0, 13, -24), 13, warm}});
  for (float s : {-1.0f, 1.0f}) {
    // Only the centre is multiplied by s, so `from` stays below `to` on both sides: 13.4 to 33.0
    // and -33.0 to -13.4.
    _curtain(velvet, 23.2f * s - 9.8f, 23.2f * s + 9.8f, F, 16.4f, -25.6f, 13);
    // The rail's underside is at 16.36, so the cloth, which ends at 16.4, just reaches into it.
    _bar(vec3(12.8f * s, 16.6f, -25.4f), vec3(34.0f * s, 16.6f, -25.4f), 0.24f, gold);
    _bar(vec3(13.0f * s, 1.0f, -24.6f), vec3(33.0f * s, 1.0f, -24.6f), 0.16f, gold);
    for (float x : {17.0f, 23.2f, 29.4f})
      _lathe({{0.0f, 0.5f}, {0.34f, 0.3f}, {0.2f, 0.0f}, {0.42f, -1.6f}, {0.0f, -1.6f}}, 14, gold,
             vec3(s * x, 0.6f, -24.4f));
    _lathe({{0.0f, 0.9f}, {0.5f, 0.7f}, {0.7f, 0.0f}, {0.5f, -0.7f}, {0.0f, -0.9f}}, 8,
           Finish::light(hex(0xffd9a0), 2.6f), vec3(12.4f * s, 6.2f, -25.2f), vec3(0), true);
  }
  _block(vec3(24.6f, 0.6f, 0.8f), gold, vec3(0, 14.4f, -26.4f));
  _block(vec3(24.6f, 0.4f, 0.8f), gold, vec3(0, 3.2f, -26.4f));
  const struct {
    float r, y;
    int n;
  } hoops[] = {{3.9f, 13.0f, 30}, {2.1f, 14.6f, 18}};
  std::vector<bx::mat4> drops;
  for (const auto& h : hoops) {
    // The profile returns to its first point, so the hoop is closed all round. It goes down the
    // outside and up the inside, as Shapes::lathe needs for normals that point outward.
    _lathe({{h.r - 0.14f, 0.3f}, {h.r + 0.16f, 0.16f}, {h.r + 0.16f, -0.16f}, {h.r - 0.14f, -0.2f}, {h.r - 0.14f, 0.3f}},
           48, gold, vec3(0, h.y, 0));
    // Drops hang 0.3 below the hoop's middle, about 0.82 apart on the large one and 0.73 on the
    // small. Every second one is half as long again; an even n keeps the alternation whole where
    // the circle closes.
    for (int i = 0; i < h.n; ++i) {
      const float a = bx::TAU * i / h.n;
      drops.push_back(room::place(vec3(h.r * std::cos(a), h.y - 0.3f, h.r * std::sin(a)), vec3(0),
                                  vec3(1, 1 + 0.5f * (i % 2), 1)));
    }
  }
  _many(Shapes::lathe({{0.02f, 0.1f}, {0.18f, -0.4f}, {0.0f, -1.1f}}, 6, 1.0f, true),
        Finish::make(Kind::ICE, hex(0xffe0c0), hex(0xffffff), 0.05f, 0.2f,
                     {{"glow_color", hex(0xffd09a)}, {"glow_energy", 3.0f}}),
        drops);
  // The rod rises from the large hoop's height through the centre of the small one, at 14.6, to
  // the ceiling.
  _bar(vec3(0, 13.0f, 0), vec3(0, T, 0), 0.12f, gold);
}

}  // namespace brelvano
