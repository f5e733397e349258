#include <cmath>

#include "game/rooms.h"
#include "platform/render/primitives.h"

namespace brelvano {

using bx::vec3;
using room::hex;

void Room::_modern_gallery() {
  const float F = FLOOR, W = WALL_Z;
  const MaterialPtr white = Finish::make(Kind::LACQUER, hex(0xdfe1e4), hex(0), 0.5f, 0.0f);
  const MaterialPtr black = Finish::make(Kind::LACQUER, hex(0x17181b), hex(0), 0.4f, 0.2f);
  const std::uint32_t paints[] = {0xe8492c, 0xf0b429, 0x2a5fc8, 0x17181b, 0xf3eee4, 0x2f8f6f};

  _floor(Kind::CONCRETE, hex(0x8b8d90), hex(0xb4b6b8), 0.22f, {{"scale", 0.6f}, {"bump", 0.2f}});
  for (float s : {-1.0f, 1.0f})
    _block(vec3(3.4f, 4.4f, 3.4f), white, vec3(21.5f * s, F + 2.2f, -16.5f), vec3(0, 0.3f * s, 0), 0.04f);
  const std::uint32_t hoops[] = {0xe8492c, 0x17181b, 0xf0b429, 0x2a5fc8};
  for (int i = 0; i < 4; ++i)
    _put(bx::Primitives::torus(1.5f - 0.32f * i, 1.72f - 0.32f * i),
         Finish::make(Kind::LACQUER, hex(hoops[i]), hex(0), 0.16f, 0.0f, {{"coat", 1.0f}}),
         vec3(-21.5f, F + 6.2f, -16.5f), vec3(bx::PI / 2 + 0.5f * i, 0.7f * i, 0.2f));
  Points spiral;
  std::vector<float> radii;
  for (int i = 0; i < 40; ++i) {
    const float a = 0.42f * i, r = 1.5f - 0.03f * i;
    spiral.emplace_back(21.5f + r * std::cos(a), F + 4.5f + 0.12f * i, -16.5f + r * std::sin(a));
    radii.push_back(0.3f - 0.005f * i);
  }
  _put(Shapes::tube(spiral, radii, 14, 2), Finish::chrome());
  _block(vec3(7.0f, 0.9f, 2.4f), Finish::make(Kind::LEATHER, hex(0x2a2c30), hex(0x3d4046), 0.5f),
         vec3(14.6f, F + 1.9f, -20.4f));
  _block(vec3(6.4f, 1.3f, 1.6f), black, vec3(14.6f, F + 0.75f, -20.4f));

  _to = far;
  const bx::Color warm = hex(0xfff2e0);
  _walls(Kind::LACQUER, hex(0x8f9296), hex(0), 0.8f,
         {{vec3(-27, 12, -25.5f), 9, warm}, {vec3(-16.5f, 12, -25.5f), 8, warm}, {vec3(16.5f, 12, -25.5f), 8, warm},
          {vec3(27, 12, -25.5f), 9, warm}});
  _block(vec3(68, 0.9f, 0.3f), black, vec3(0, F + 0.45f, W + 0.2f), vec3(0), 0.03f);
  const struct {
    float x, w, h;
  } paintings[] = {{-27.0f, 7.0f, 9.4f}, {-16.8f, 8.0f, 6.4f}, {16.8f, 8.0f, 6.4f}, {27.0f, 7.0f, 9.4f}};
  for (int n = 1; n <= 4; ++n) {
    const auto& p = paintings[n - 1];
    const vec3 centre(p.x, 6.6f, W + 0.6f);
    _block(vec3(p.w + 0.4f, p.h + 0.4f, 0.5f), black, centre, vec3(0), 0.04f);
    _block(vec3(p.w, p.h, 0.1f), Finish::plain(hex(0xf3eee4), 0.8f, 0.0f), centre + vec3(0, 0, 0.26f), vec3(0), 0.01f);
    for (int k = 0; k <= 6; ++k) {
      const double e = frac(std::sin(3.7 * k + 9.1 * n) * 517.0);
      const double g = frac(std::sin(8.3 * k + 4.7 * n) * 917.0);
      const float fw = static_cast<float>(p.w * (0.16 + 0.34 * e));
      const float fh = static_cast<float>(p.h * (0.1 + 0.36 * g));
      const vec3 at = centre + vec3(static_cast<float>((g - 0.5) * (p.w - fw)),
                                    static_cast<float>((frac(7.3 * e) - 0.5) * (p.h - fh)), 0.34f + 0.012f * k);
      _block(vec3(fw, fh, 0.06f), Finish::plain(hex(paints[(k + 2 * n) % 6]), 0.7f, 0.0f), at, vec3(0), 0.01f);
    }
    _lathe({{0.0f, 0.7f}, {0.34f, 0.6f}, {0.4f, -0.5f}, {0.3f, -0.5f}}, 16, black, vec3(p.x, 15.2f, -21.6f),
           vec3(-0.6f, 0, 0));
  }
  _bar(vec3(-33, 16.0f, -21.6f), vec3(33, 16.0f, -21.6f), 0.14f, black);
  _neon({vec3(-33, 18.6f, -26.4f), vec3(33, 18.6f, -26.4f)}, hex(0xfff6ea), 0.2f, 2.6f);
  _lamps(white, hex(0xffffff), black, "bar");
}

}  // namespace brelvano
