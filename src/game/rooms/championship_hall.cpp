/*
 * Builds the championship hall: a low platform edged with neon and flanked by roped posts in the
 * near part, then walls, a seated crowd, a neon frame, banners and lamps in the far part. The
 * switch of `_to` halfway decides which part a piece joins, so its place among the calls matters.
 * The crowd is scattered by a sine of row and seat, which repeats exactly on every build.
 */
#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_championship_hall() {
  const float F = FLOOR;
  const MaterialPtr navy = Finish::make(Kind::LACQUER, hex(0x0e1a36), hex(0), 0.5f, 0.2f);
  const bx::Color blue = hex(0x3b8cff);

  _floor(Kind::RUG, hex(0x0f2350), hex(0x1a3a7c), 0.9f, {{"scale", 0.5f}});
  _block(vec3(31, 0.3f, 19), Finish::make(Kind::LACQUER, hex(0x0a1430), hex(0), 0.4f, 0.1f, {{"fade_start", 19.0f}}),
         vec3(0, F + 0.1f, 0), vec3(0), 0.1f);
  const float y = F + 0.2f;
  // The strips run along the platform's edges: half of 31 is 15.5 and half of 19 is 9.5.
  for (float z : {-9.5f, 9.5f}) _neon({vec3(-15.5f, y, z), vec3(15.5f, y, z)}, blue, 0.07f, 2.2f);
  for (float x : {-15.5f, 15.5f}) _neon({vec3(x, y, -9.5f), vec3(x, y, 9.5f)}, blue, 0.07f, 2.2f);
  const MaterialPtr rope = Finish::make(Kind::LACQUER, hex(0x8a1626), hex(0), 0.8f);
  for (float s : {-1.0f, 1.0f}) {
    vec3 last_top(0);
    for (int i = 0; i < 3; ++i) {
      // Mirrored by s, the posts stand at x 15, 20.5 and 26, each 1.6 nearer the front than the
      // last.
      const vec3 foot(s * (15 + 5.5f * i), F, -18.5f + 1.6f * i);
      _lathe({{0.0f, 4.6f}, {0.35f, 4.4f}, {0.14f, 4.1f}, {0.14f, 0.4f}, {0.9f, 0.2f}, {1.0f, 0.0f}}, 24,
             Finish::gold(), foot);
      const vec3 top = foot + vec3(0, 3.9f, 0);
      if (i > 0) {
        // The rope's middle point hangs 0.9 below the midpoint of the two post tops. The first
        // post has no predecessor, so it only stores its top.
        const vec3 sag = (last_top + top) * 0.5f - vec3(0, 0.9f, 0);
        _put(Shapes::tube({last_top, sag, top}, {0.16f, 0.16f, 0.16f}, 10, 8), rope);
      }
      last_top = top;
    }
  }

  // Everything placed from here on belongs to the far part.
  _to = far;
  _walls(Kind::LACQUER, hex(0x0b1530), hex(0), 0.7f,
         {{vec3(-18, 16, -26), 14, hex(0x3b7dff)}, {vec3(18, 16, -26), 14, hex(0x3b7dff)},
          {vec3(0, 14, -26), 12, hex(0x5fa0ff)}});
  const std::uint32_t crowd[] = {0x04060f, 0x060a16, 0x090610, 0x05090d, 0x0a0709};
  std::vector<bx::mat4> people;
  std::vector<bx::Color> colors;
  for (int row = 0; row <= 4; ++row) {
    // The step's top is at F + 1.2 + 0.8 = F + 2.0 in row 0, exactly where the figures' feet are
    // placed; both rise by 1.55 per row.
    _block(vec3(60, 1.6f, 2.0f), navy, vec3(0, F + 1.2f + 1.55f * row, -21.6f - 1.05f * row), vec3(0), 0.1f);
    for (int i = 0; i <= 33; ++i) {
      // h lies in 0..0.9 and drives the gaps, the sideways shift, the size and the colour. Row 0,
      // seat 0 gives h = 0: no shift, scale 0.92 and the first crowd colour.
      const double h = std::abs(std::sin(12.9 * row + 78.2 * i)) * 0.9;
      if (h > 0.72 && i % 3 == 0) continue;  // an empty seat
      people.push_back(room::place(vec3((i - 16.5f) * 1.72f + 0.5f * static_cast<float>(h), F + 2.0f + 1.55f * row,
                                        -21.4f - 1.05f * row),
                                   vec3(0), vec3(static_cast<float>(0.92 + 0.2 * h))));
      // Pushed together with the transform, so both lists keep the same index per person even
      // where a seat is skipped.
      colors.push_back(hex(crowd[static_cast<int>(std::floor(53 * h)) % 5]));
    }
  }
  _many(Shapes::lathe({{0.0f, 2.3f},
                       {0.2f, 2.25f},
                       {0.32f, 2.0f},
                       {0.24f, 1.7f},
                       {0.2f, 1.6f},
                       {0.6f, 1.35f},
                       {0.68f, 0.6f},
                       {0.6f, 0.0f}},
                      12, 1.0f),
        Finish::plain(hex(0xffffff), 0.9f, 0.0f), people, colors);
  // The frame stands one unit in front of WALL_Z, in the plane of the sign's words, and surrounds
  // them.
  const float z = -26.0f;
  for (float yy : {3.4f, 15.4f}) _neon({vec3(-13.2f, yy, z), vec3(13.2f, yy, z)}, blue, 0.14f, 3.4f);
  for (float x : {-13.2f, 13.2f}) _neon({vec3(x, 3.4f, z), vec3(x, 15.4f, z)}, blue, 0.14f, 3.4f);
  for (float s : {-1.0f, 1.0f})
    for (int i = 0; i < 2; ++i) {
      // Banners hang at x 18.4 and 24.8 on both sides, blue inside and red outside.
      const float x = s * (18.4f + 6.4f * i);
      _block(vec3(4.2f, 12, 0.12f),
             Finish::make(Kind::LACQUER, hex(i == 0 ? 0x123a8c : 0x7a1626), hex(0), 0.8f), vec3(x, 9.6f, -25.9f),
             vec3(0), 0.04f);
      _put(Shapes::star(1.4f, 0.6f, 5, 0.25f, 1.0f), Finish::gold(), vec3(x, 11.6f, -25.75f),
           vec3(bx::PI / 2, 0, 0));
      _block(vec3(4.6f, 0.35f, 0.35f), Finish::gold(), vec3(x, 15.7f, -25.8f), vec3(0), 0.1f);
    }
  _lamps(navy, hex(0xeef5ff), Finish::chrome(), "bar");
}

}  // namespace brelvano
