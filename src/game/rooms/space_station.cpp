/*
 * Builds a space station: two control desks with stools, then a view of sky, stars, planet and
 * moon framed by hull beams instead of the usual walls. What comes before `_to` is set to `far`
 * goes under the node that was current on entry, and all that follows goes under `far`, the lamps
 * included. Moving a line across that switch therefore changes its parent. Most pairs are mirrored
 * by a loop over s = -1 and 1.
 */
#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_space_station() {
  const float F = FLOOR, W = WALL_Z;
  const MaterialPtr hull = Finish::make(Kind::PANEL, hex(0x8b95a4), hex(0xb4bdc9), 0.4f, 0.4f, {{"scale", 0.35f}});
  const MaterialPtr dark = Finish::make(Kind::LACQUER, hex(0x1a2230), hex(0), 0.3f, 0.5f, {{"coat", 0.6f}});
  const bx::Color cyan = hex(0x4dd8ff);
  const std::uint32_t keys[] = {0x4dd8ff, 0xff8a3c, 0x5dffa0, 0xdfe8f4};

  _floor(Kind::PANEL, hex(0x2a3444), hex(0x465368), 0.3f,
         {{"scale", 0.3f}, {"glow_color", cyan}, {"glow_energy", 0.5f}});
  for (float s : {-1.0f, 1.0f}) {
    const vec3 A(22.0f * s, F, -16.5f);
    _block(vec3(7.0f, 4.0f, 2.6f), hull, A + vec3(0, 2.0f, 0), vec3(0, -0.5f * s, 0), 0.3f);
    const vec3 desk_turn(0.45f, -0.5f * s, 0);
    _block(vec3(7.2f, 0.4f, 3.2f), dark, A + vec3(0, 4.3f, 0), desk_turn, 0.1f);
    // The same position and turn as the slab above, so that keys given in the desk's own
    // coordinates lie on its tilted top.
    const bx::mat4 desk = room::place(A + vec3(0, 4.3f, 0), desk_turn);
    std::vector<bx::mat4> spots;
    std::vector<bx::Color> colors;
    for (int i = 0; i < 30; ++i) {
      // Ten columns by three rows from one index: i = 23 is column 3 and row 2, at x -0.93 and z
      // 0.75. The height 0.24 puts the key's underside at 0.18, just inside the slab, whose top is
      // at 0.2.
      spots.push_back(desk * room::place(vec3((i % 10 - 4.5f) * 0.62f, 0.24f, (i / 10 - 1) * 0.75f)));
      colors.push_back(hex(keys[static_cast<int>(std::floor(41 * std::abs(std::sin(3.1 * i + s)))) % 4]));
    }
    _many(Shapes::box(vec3(0.4f, 0.12f, 0.4f), 0.03f), _tinted(0.5f, true), spots, colors);
    _lathe({{0.0f, 2.6f}, {1.3f, 2.5f}, {1.4f, 2.1f}, {0.3f, 1.9f}, {0.3f, 0.3f}, {1.2f, 0.0f}}, 28, dark,
           vec3(16.2f * s, F, -19.0f));
  }

  _to = far;
  _sky(hex(0x02040c), hex(0x050a1c), -60.0f, -30.0f, 50.0f);
  _stars(160, -58.0f, -10.0f);
  const vec3 planet(-21.0f, -3.0f, -50.0f);
  _put_ball(15.0f, 64,
       Finish::make(Kind::MARBLE, hex(0x1d5f9c), hex(0xe8f2fa), 0.7f, 0.0f,
                    {{"scale", 0.16f}, {"glow_color", hex(0x2a78c8)}, {"glow_energy", 0.35f}}),
       planet, vec3(0.3f, 0, 0.4f));
  // A thin glass shell 0.7 larger than the planet, on the same centre, gives it a haze round the
  // rim.
  _put_ball(15.7f, 64, Finish::glass(hex(0x7fc8ff), 0.12f), planet);
  const vec3 moon(26.0f, 13.0f, -48.0f);
  _put_ball(3.2f, 40, Finish::make(Kind::CONCRETE, hex(0x6a5648), hex(0xb89878), 0.9f, 0.0f, {{"scale", 0.5f}}), moon);
  _lathe({{4.4f, 0.02f}, {7.0f, 0.02f}, {7.0f, -0.02f}, {4.4f, -0.02f}}, 72, Finish::glass(hex(0xe8d0a8), 0.5f), moon,
         vec3(0.35f, 0, 0.3f));
  _block(vec3(72, 4.4f, 1.6f), hull, vec3(0, F + 2.2f, W), vec3(0), 0.3f);
  _block(vec3(72, 5.0f, 1.6f), hull, vec3(0, 19.4f, W), vec3(0), 0.3f);
  for (float x : {-31.0f, -13.6f, 13.6f, 31.0f}) {
    _block(vec3(1.8f, 24.0f, 2.2f), hull, vec3(x, 5.8f, W + 0.3f), vec3(0), 0.35f);
    // The post's front face is at W + 1.4, so a line of radius 0.08 at W + 1.5 just clears it.
    _neon({vec3(x, F + 4.6f, W + 1.5f), vec3(x, 16.6f, W + 1.5f)}, cyan, 0.08f, 3.0f);
  }
  // The panel's side edges at 12.8 tuck 0.1 into the posts, whose inner faces are at 12.7.
  _block(vec3(25.6f, 11.4f, 0.6f), dark, vec3(0, 9.4f, W + 0.1f), vec3(0), 0.4f);
  // The strips follow the window opening, 0.2 inside the beams' edges at F + 4.4 and 16.9.
  for (float y : {F + 4.6f, 16.7f}) _neon({vec3(-34, y, W + 1.0f), vec3(34, y, W + 1.0f)}, hex(0xdff2ff), 0.1f, 2.4f);
  for (float s : {-1.0f, 1.0f}) _block(vec3(1.2f, 32, 60), hull, vec3(35.0f * s, 7.0f, 0.0f), vec3(0), 0.2f);
  _lamps(hull, hex(0xe4f4ff), dark, "bar");
}

}  // namespace brelvano
