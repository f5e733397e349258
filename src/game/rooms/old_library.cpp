#include <cmath>

#include "game/rooms.h"

namespace brelvano {

using bx::vec3;
using room::hex;
using room::lerp;

void Room::_old_library() {
  const float F = FLOOR, W = WALL_Z;
  const MaterialPtr wood = Finish::make(Kind::WOOD, hex(0x26120a), hex(0x6a3418), 0.32f, 0.0f, {{"coat", 0.5f}});
  const MaterialPtr leather = Finish::make(Kind::LEATHER, hex(0x2b3a22), hex(0x42552f), 0.45f);

  _floor(Kind::PLANKS, hex(0x24130a), hex(0x654022), 0.34f);
  _rug(hex(0x5a1418), hex(0xc08a46), hex(0x2c0b10));
  _armchair(leather, wood, vec3(-22.5f, F, -15), 0.7f);
  _armchair(leather, wood, vec3(22.5f, F, -15), -0.7f);
  for (float s : {-1.0f, 1.0f}) {
    _block(vec3(5.6f, 0.35f, 3.0f), wood, vec3(16.2f * s, F + 4.3f, -19.6f));
    for (float dx : {-2.0f, 2.0f}) _block(vec3(1.2f, 4.2f, 2.6f), wood, vec3(16.2f * s + dx, F + 2.1f, -19.6f));
    _block(vec3(1.2f, 0.35f, 1.7f), Finish::plain(hex(0x6e1a1a), 0.5f, 0.0f), vec3(17.8f * s, F + 4.66f, -19.3f),
           vec3(0, 0.3f, 0));
    _block(vec3(1.1f, 0.3f, 1.6f), Finish::plain(hex(0x1d3d5c), 0.5f, 0.0f), vec3(17.8f * s, F + 4.98f, -19.3f),
           vec3(0, -0.2f, 0));
  }
  _put_ball(1.05f, 32,
       Finish::make(Kind::MARBLE, hex(0x21506a), hex(0xc9a566), 0.3f, 0.0f, {{"coat", 0.6f}, {"scale", 1.3f}}),
       vec3(-16.8f, F + 6.2f, -19.6f));
  _lathe({{0.1f, 0.8f}, {0.12f, 0.3f}, {0.7f, 0.0f}}, 20, Finish::brass(), vec3(-16.8f, F + 4.48f, -19.6f));
  _bar(vec3(16.2f, F + 4.5f, -19.6f), vec3(16.2f, F + 6.4f, -19.6f), 0.08f, Finish::brass());
  _lathe({{0.0f, 0.5f}, {0.5f, 0.45f}, {0.8f, 0.0f}, {0.76f, -0.04f}}, 24,
         Finish::make(Kind::LACQUER, hex(0x0f6a42), hex(0), 0.15f, 0.0f,
                      {{"coat", 1.0f}, {"glow_color", hex(0x2fd08a)}, {"glow_energy", 0.35f}}),
         vec3(16.2f, F + 6.2f, -19.6f));

  _to = far;
  const bx::Color warm = hex(0xffb05a);
  _walls(Kind::RUG, hex(0x2a1c12), hex(0x4a3320), 0.8f,
         {{vec3(-21, 8, -25), 14, warm}, {vec3(21, 8, -25), 14, warm}, {vec3(0, 11, -25), 12, warm}},
         {{"scale", 0.8f}});
  const std::uint32_t tints[] = {0x5c1a1a, 0x1f3a2a, 0x21344f, 0x6e4a1c, 0x3a2146, 0x7a6a4a, 0x14181f};
  std::vector<bx::mat4> books;
  std::vector<bx::Color> colors;
  for (float s : {-1.0f, 1.0f}) {
    const float c = 23.2f * s;
    _block(vec3(18.6f, 26.0f, 0.4f), wood, vec3(c, 4.8f, W + 0.3f));
    for (float p : {-9.2f, -3.1f, 3.1f, 9.2f}) _block(vec3(0.6f, 26.0f, 2.0f), wood, vec3(c + p, 4.8f, W + 1.1f));
    _block(vec3(19.6f, 1.0f, 2.6f), wood, vec3(c, 17.6f, W + 1.2f), vec3(0), 0.2f);
    for (int row = 0; row <= 7; ++row) {
      const float y = F + 0.9f + 3.1f * row;
      _block(vec3(18.4f, 0.28f, 1.9f), wood, vec3(c, y, W + 1.1f), vec3(0), 0.04f);
      // Books stand clear of the two middle posts; the gaps come from the same hash.
      for (double x = -8.7; x < 8.7;) {
        const double h = frac(std::sin(31.7 * x + 17.3 * row + s) * 4371.0);
        if (std::abs(std::abs(x) - 3.1) > 0.55 && h > 0.08) {
          const float tall = static_cast<float>(0.72 + 0.28 * h);
          books.push_back(room::place(vec3(c + static_cast<float>(x), y + 1.3f * tall + 0.14f, W + 1.25f), vec3(0),
                                      vec3(static_cast<float>(0.8 + 0.5 * h), tall, 1.0f)));
          colors.push_back(hex(tints[static_cast<int>(std::floor(83 * h)) % 7]).lightened(static_cast<float>(0.08 * h)));
        }
        x += 0.46 + 0.22 * h;
      }
    }
  }
  _many(Shapes::box(vec3(0.4f, 2.5f, 1.3f), 0.08f), _tinted(0.62f), books, colors);
  _bar(vec3(13.5f, 14.4f, -24.2f), vec3(33.0f, 14.4f, -24.2f), 0.12f, Finish::brass());
  for (float x : {17.4f, 19.4f}) _bar(vec3(x, F, -22.2f), vec3(x, 14.4f, -24.1f), 0.16f, wood);
  for (int i = 0; i <= 10; ++i) {
    const float t = (i + 1) / 12.0f;
    const float y = lerp(F, 14.4f, t), z = lerp(-22.2f, -24.1f, t);
    _bar(vec3(17.4f, y, z), vec3(19.4f, y, z), 0.1f, wood);
  }
  _block(vec3(25.6f, 9.0f, 0.6f), wood, vec3(0, F + 4.5f, W + 0.3f));
  _block(vec3(26.0f, 0.7f, 1.2f), wood, vec3(0, F + 9.1f, W + 0.6f), vec3(0), 0.2f);
  _lamps(Finish::make(Kind::LACQUER, hex(0x0e5a38), hex(0), 0.14f, 0.0f,
                      {{"coat", 1.0f}, {"glow_color", hex(0x1f9a62)}, {"glow_energy", 0.25f}}),
         hex(0xffe6b8), Finish::brass());
}

}  // namespace brelvano
