/*
 * Builds a sports bar: stools near the table, then brick walls, two mirrored counters with bottles
 * and taps, four screens and two strings of pennants. The floor and stools come first, under the
 * node current on entry; after `_to` becomes `far`, everything is built there. The shared
 * materials are made at the top and passed on to the helpers.
 */
#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;
using room::lerp;

void Room::_sports_bar() {
  const float F = FLOOR;
  const MaterialPtr dark = Finish::make(Kind::WOOD, hex(0x17100b), hex(0x3d2718), 0.4f, 0.0f, {{"coat", 0.5f}});
  const MaterialPtr iron = Finish::make(Kind::LACQUER, hex(0x14161a), hex(0), 0.45f, 0.5f);
  const MaterialPtr red = Finish::make(Kind::LEATHER, hex(0x7a1714), hex(0xa82a20), 0.4f);

  _floor(Kind::PLANKS, hex(0x2c1d12), hex(0x6d4a2c), 0.4f);
  // Three stools a side, from x 15.5 to 24.3, each 0.5 nearer than the last so that the row runs
  // at a slant.
  for (float s : {-1.0f, 1.0f})
    for (int i = 0; i < 3; ++i) _stool(red, iron, vec3(s * (15.5f + 4.4f * i), F, -18.4f + 0.5f * i));

  _to = far;
  _walls(Kind::BRICK, hex(0x3a2a26), hex(0x171314), 0.9f,
         {{vec3(-21, 10, -25), 14, hex(0xff8a3c)}, {vec3(21, 10, -25), 14, hex(0xff8a3c)},
          {vec3(0, 12, -25), 12, hex(0xffae60)}});
  const MaterialPtr glow_back = Finish::make(Kind::LACQUER, hex(0xff9a48), hex(0), 0.6f, 0.0f,
                                             {{"glow_color", hex(0xff8a30)}, {"glow_energy", 0.4f}});
  for (float s : {-1.0f, 1.0f}) {
    // Heights build on one another: the body ends at F + 6.2, the top board covers F + 6.2 to F +
    // 6.6, and the taps stand at F + 6.6. Change one and the others must follow.
    _block(vec3(17.0f, 6.2f, 2.4f), dark, vec3(22.5f * s, F + 3.1f, -23.6f), vec3(0), 0.15f);
    _block(vec3(17.6f, 0.4f, 3.2f), Finish::make(Kind::WOOD, hex(0x4a2c16), hex(0xa06a38), 0.2f, 0.0f, {{"coat", 1.0f}}),
           vec3(22.5f * s, F + 6.4f, -23.5f));
    _neon({vec3(14.2f * s, F + 0.5f, -22.3f), vec3(30.8f * s, F + 0.5f, -22.3f)}, hex(0xff7a1f), 0.08f, 2.6f);
    _bottles(vec3(22.5f * s, 0.2f, -26.0f), 14.0f, 2, dark, glow_back);
    for (int i = 0; i < 4; ++i)
      _lathe({{0.0f, 2.2f}, {0.16f, 2.1f}, {0.2f, 1.2f}, {0.1f, 1.1f}, {0.12f, 0.0f}}, 14,
             i % 2 == 0 ? Finish::chrome() : Finish::gold(), vec3(22.5f * s + 1.1f * (i - 1.5f), F + 6.6f, -23.6f));
  }
  const struct {
    float x;
    std::uint32_t tone;
    const char* title;
    const char* score;
  } screens[] = {{-18, 0x1c8a4a, "FINAL EN VIVO", "7 - 6"},
                 {-28, 0xb8401c, "RONDA 12", "21 - 18"},
                 {18, 0x1a5cc8, "MESA 8", "3 - 3"},
                 {28, 0x6a2aa8, "GRAN PREMIO", "VUELTA 8"}};
  for (const auto& sc : screens) _screen(vec3(sc.x, 9.6f, -25.8f), bx::vec2(8.0f, 4.6f), hex(sc.tone), sc.title, sc.score);
  const std::uint32_t flags[] = {0xff7a1f, 0xf4f6fa, 0x1a5cc8, 0xffc43c};
  std::vector<bx::mat4> pennants;
  std::vector<bx::Color> colors;
  for (int line = 0; line < 2; ++line)
    for (int i = 0; i <= 33; ++i) {
      const float t = i / 33.0f;
      // The sine is squared below, so the string only ever hangs down, by 1.1 at most, in four
      // swags. Adding `line` shifts the second string's swags against the first.
      const float sag = std::sin(4 * bx::PI * t + line);
      // The prism is built point up; half a turn about x makes the pennant point down.
      pennants.push_back(room::place(
          vec3(lerp(-32, 32, t), 17.6f - 1.7f * line - 1.1f * sag * sag, -24.4f + 0.4f * line), vec3(bx::PI, 0, 0)));
      // The second string starts two colours further on, so the two do not show the same colour
      // side by side.
      colors.push_back(hex(flags[(i + 2 * line) % 4]));
    }
  _many(room::prism(vec3(1.1f, 1.4f, 0.04f)), _tinted(0.85f), pennants, colors);
  _lamps(iron, hex(0xffe2b4), iron);
}

}  // namespace brelvano
