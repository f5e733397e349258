// Fantasy cues: a dragon in relief, tongues of fire and a plasma core in a cage of rods.
#include <cmath>

#include "game/cues/cue_model.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/primitives.h"

namespace brelvano {

using bx::Color;
using bx::vec2;
using bx::vec3;

namespace {
constexpr float PI = bx::PI;
Color hex(std::uint32_t rgb) { return Color::rgb8(rgb); }
// The horizontal unit vector from the cue's axis toward a point.
vec3 outward(vec3 p) { return glm::normalize(vec3(p.x, 0, p.z)); }
}  // namespace

// One path function places the body, spines, head and legs, so a change to its constants moves the
// whole dragon together.
void CueModel::_dragon_fury() {
  const MaterialPtr gold = _metal(_c.ring, 0.3f);
  const MaterialPtr scales = Finish::make(K::SCALES, _c.butt.lightened(0.12f), _c.butt.darkened(0.5f), 0.32f, 0.35f,
                                          {{"scale", 3.2f}, {"coat", 0.7f}});
  const MaterialPtr skin =
      Finish::make(K::SCALES, _c.ring.lightened(0.15f), _c.ring.darkened(0.45f), 0.3f, 0.9f, {{"scale", 7.0f}});
  _tip(hex(0x3a0c0c), hex(0x1d1410));
  _shaft(_maple(), gold);
  _sleeve(0.8f, 1.356f, scales);
  // Laid over the scales, which run the full length underneath. The lift of 0.0004 keeps the two
  // surfaces from coinciding and flickering.
  _sleeve(1.1f, 1.24f, _leather(_c.wrap), 0.0004f);
  for (float y : {0.802f, 1.094f, 1.24f, 1.348f}) _ring(y, 0.006f, gold, 0.0012f);

  // The body winds 2.2 times around the forearm with a small wave.
  auto P = [](float t, float h) {
    // t from 0 to 1 climbs from 0.822 to 1.072, and h is the height above the cue's surface at
    // that point.
    const float y = 0.822f + 0.25f * t;
    return _at(radius_at(y) + h, y, 2.2f * bx::TAU * t + 0.4f * std::sin(16.0f * t));
  };
  std::vector<vec3> body;
  std::vector<float> girth;
  for (int i = 0; i < 40; ++i) {
    const float u = static_cast<float>(i) / 39;
    body.push_back(P(u, 0.0012f));
    // The sine runs over only part of its arch, giving a thin tail of about 0.0017, a thickest
    // point of 0.0054 near u = 0.61 and a neck of about 0.0037.
    girth.push_back((0.0008f + 0.0046f * std::sin(PI * (0.06f + 0.72f * u))) * S);
  }
  _tube(body, girth, 10, 3, skin)->set_name("body");
  // Spines lean outward and back along the body.
  for (int i = 0; i < 30; ++i) {
    // Runs from 0.12 to 0.932, leaving the thin tail and the neck bare. The look-ahead of 0.01
    // below therefore stays on the body.
    const float t = 0.12f + 0.028f * static_cast<float>(i);
    const vec3 root = P(t, 0.0035f);
    // The direction of travel, taken from two nearby points on the path.
    const vec3 f = glm::normalize(P(t + 0.01f, 0.0035f) - root);
    // The offsets are added to finished points, so they are in scaled units, unlike the heights
    // passed to P. The tip goes 0.03 out and 0.028 back, a lean of roughly 43 degrees.
    _tube({root, root + 0.03f * outward(root) - 0.028f * f}, {0.012f, 0.001f}, 5, 1, gold)->set_name("spine");
  }
  const vec3 H = P(1.0f, 0.0034f);
  // Measured backwards from the end of the body, since the path is only drawn up to t = 1.
  const vec3 F = glm::normalize(H - P(0.97f, 0.0034f));
  const vec3 O = outward(H);
  // F, O and L form the head's own frame: forward, away from the cue, and sideways. F and O need
  // not be square to each other, so the cross product has to be normalized.
  const vec3 L = glm::normalize(glm::cross(F, O));
  // Starts 0.03 behind the end of the body so that neck and head overlap, widens to 0.044 and
  // narrows to the snout.
  _tube({H - 0.03f * F, H + 0.03f * F, H + 0.075f * F, H + 0.12f * F}, {0.032f, 0.044f, 0.03f, 0.014f}, 10, 4, skin)
      ->set_name("head");
  _tube({H + 0.03f * F - 0.018f * O, H + 0.11f * F - 0.03f * O}, {0.022f, 0.01f}, 8, 2, gold)->set_name("jaw");
  const MaterialPtr ruby = Finish::light(hex(0xff2a1a), 3.0f);
  const bx::MeshData eye = bx::Primitives::sphere(0.009f, 12, 6);
  // The sign mirrors horns and eyes across the head, and also picks which way each leg reaches.
  for (float s : {-1.0f, 1.0f}) {
    _tube({H + 0.02f * s * L + 0.02f * O, H - 0.05f * F + 0.05f * s * L + 0.045f * O,
           H - 0.12f * F + 0.055f * s * L + 0.035f * O},
          {0.014f, 0.01f, 0.002f}, 7, 5, gold)
        ->set_name("horn");
    _add(eye, ruby, "eye")->set_position(H + 0.045f * F + 0.026f * s * L + 0.026f * O);
    for (float t : {0.45f, 0.78f}) {
      const vec3 B = P(t, 0.002f);
      // Both legs of a pair share the root B. The sign sends one foot up and forward along the
      // path and the other down and back.
      const vec3 T = P(t + 0.02f * s, 0.0005f) + vec3(0, 0.07f * s, 0);
      // Six tenths of the way to the foot, pushed outward, so the leg bends above the surface
      // instead of cutting straight through.
      const vec3 knee = B + 0.6f * (T - B) + 0.015f * outward(B);
      _tube({B, knee, T}, {0.016f, 0.011f, 0.003f}, 7, 3, gold)->set_name("leg");
    }
  }
  for (int i = 0; i < 4; ++i)
    _inlay(bx::TAU * static_cast<float>(i) / 4, 1.256f, 1.345f,
           [](float t) { return Span{0.35f * std::sin(1.5f * PI * t), 0.3f * t * (1.25f - t)}; }, gold, 0.0007f);
  _cap(gold);
  for (int i = 0; i < 5; ++i) {
    const float a = bx::TAU * static_cast<float>(i) / 5;
    // Claws bulge to 0.0195 and then close in to 0.0165 beyond the cap.
    _tube({_at(0.016f, 1.36f, a), _at(0.0195f, 1.372f, a), _at(0.0165f, 1.387f, a)}, {0.03f, 0.022f, 0.003f}, 7, 4,
          gold)
        ->set_name("claw");
  }
}

// Flames are inlays laid over two ember sleeves, with the leather filling the stretch from 1.05 to
// 1.24 between them.
void CueModel::_inferno() {
  const MaterialPtr ember =
      Finish::make(K::EMBER, _c.butt.darkened(0.35f), _c.butt, 0.5f, 0.0f,
                   {{"scale", 5.0f}, {"coat", 0.6f}, {"glow_color", hex(0xff5a12)}, {"glow_energy", 3.0f}});
  const MaterialPtr fire = _lacquer(_c.ring, 0.22f, 0.5f);
  const MaterialPtr hot = Finish::light(hex(0xffc23a), 1.5f);
  _tip(hex(0x7a1d10), hex(0x1c0c08));
  _shaft(_maple(), _metal(hex(0x7a3a20), 0.22f));
  _sleeve(0.8f, 1.05f, ember);
  _sleeve(1.24f, 1.356f, ember);
  // Sharp at the start, broad at the end; neighbouring flames sway to opposite sides.
  for (int i = 0; i < 7; ++i) {
    const float fi = static_cast<float>(i);
    const float a = bx::TAU * fi / 7;
    // The sine of the index staggers the roots without random numbers, so the cue looks the same
    // each time: flame 0 starts at 0.83, flame 1 near 0.867.
    const float start = 0.83f + 0.055f * std::abs(std::sin(2.4f * fi));
    const float w = i % 2 == 0 ? 1.0f : -1.0f;
    _inlay(a, start, 1.05f,
           [w](float t) {
             // The width grows from 0 to 0.46, and the last factor calms the sway to 40 percent at
             // the broad end.
             return Span{0.34f * w * std::sin(1.6f * PI * t) * (1 - 0.6f * t), 0.46f * std::pow(t, 0.8f)};
           },
           fire, 0.0008f);
    // The hot core begins 40 percent along its flame, at 0.918 for one starting at 0.83. Its
    // higher lift, 0.0013 over 0.0008, puts it on top.
    _inlay(a, start + 0.4f * (1.05f - start), 1.05f,
           [w](float t) { return Span{0.2f * w * std::sin(1.4f * PI * t) * (1 - t), 0.22f * t}; }, hot, 0.0013f);
    // Butt flames are turned 0.3 rad, about a third of the spacing, so they do not continue the
    // forearm ones.
    _inlay(a + 0.3f, 1.262f + 0.02f * std::abs(std::sin(1.7f * fi)), 1.35f,
           [w](float t) {
             return Span{0.3f * w * std::sin(1.4f * PI * t) * (1 - 0.6f * t), 0.44f * std::pow(t, 0.8f)};
           },
           fire, 0.0008f);
  }
  _sleeve(1.05f, 1.24f, _leather(_c.wrap), 0.0002f);
  const MaterialPtr rings = _metal(hex(0x3a2420), 0.35f);
  for (float y : {0.802f, 1.046f, 1.238f, 1.348f}) _ring(y, 0.006f, rings, 0.0014f);
  _cap(_lacquer(_c.cap, 0.25f, 0.4f), hex(0x1a0806));
}

void CueModel::_quantum() {
  const MaterialPtr glow = Finish::light(_c.ring, 3.4f);
  const MaterialPtr violet = Finish::light(hex(0x8a5cff), 2.8f);
  const MaterialPtr body = _lacquer(_c.butt, 0.16f, 0.5f);
  const MaterialPtr steel = _metal(hex(0x9fb0c8), 0.2f);
  const MaterialPtr core =
      Finish::make(K::EMBER, hex(0x06202c), hex(0x0c3a4c), 0.4f, 0.0f,
                   {{"scale", 4.0f}, {"glow_color", _c.ring}, {"glow_energy", 3.6f}});
  _tip(hex(0x0d2638), _c.ring);
  _shaft(_lacquer(_c.shaft, 0.14f, 0.3f), steel);
  _ring(0.786f, 0.003f, glow, 0.0004f);
  _ring(0.793f, 0.003f, violet, 0.0004f);
  // No forearm sleeve: a glowing core between two collars, caged by six rods.
  _turn({vec2(0.0092f, 0.82f), vec2(0.0098f, 1.035f)}, core)->set_name("core");
  // The profile widens to 0.0136 and then drops to 0.0094, close to the core, which closes the
  // collar over the core's end at 0.82.
  _turn({vec2(0.0126f, 0.8f), vec2(0.0136f, 0.822f), vec2(0.0094f, 0.828f)}, body)->set_name("collar");
  _turn({vec2(0.0096f, 1.026f), vec2(0.0148f, 1.032f), vec2(0.0146f, 1.05f)}, body)->set_name("collar");
  // Three rods wind each way, 0.9 of a turn, so the two sets cross and form the cage. The sign
  // also selects the material.
  for (float w : {-1.0f, 1.0f})
    for (int i = 0; i < 3; ++i) {
      std::vector<vec3> rod;
      for (int k = 0; k < 22; ++k) {
        const float f = static_cast<float>(k) / 21;
        const float y = 0.82f + (1.032f - 0.82f) * f;
        // The rods keep to the radius a sleeve would have here, so the cue's outline carries on
        // across the open part.
        rod.push_back(_at(radius_at(y), y, bx::TAU * static_cast<float>(i) / 3 + w * 0.9f * bx::TAU * f));
      }
      // The tube needs a radius for each point, so the one thickness is repeated to the length of
      // the path.
      _tube(rod, std::vector<float>(rod.size(), 0.0017f * S), 7, 2, w > 0 ? steel : body)->set_name("rod");
    }
  _sleeve(1.05f, 1.25f, _leather(_c.wrap), 0.0002f);
  _sleeve(1.25f, 1.356f, body);
  // Rings of diamond section standing clear of the butt sleeve.
  for (int k = 0; k < 4; ++k) {
    const float y = 1.268f + 0.022f * static_cast<float>(k);
    // Inner, lower, outer, upper, then the inner point again: repeating the first point closes the
    // section.
    _turn({vec2(0.0166f, y + 0.003f), vec2(0.0172f, y), vec2(0.018f, y + 0.003f), vec2(0.0172f, y + 0.006f),
           vec2(0.0166f, y + 0.003f)},
          steel)
        ->set_name("floating");
    // Sits in the gap between floating rings. The first diamond ends at 1.274, this ring covers
    // 1.276 to 1.279, and the next diamond starts at 1.29.
    _ring(y + 0.008f, 0.003f, k % 2 == 0 ? glow : violet, 0.0005f);
  }
  _ring(1.047f, 0.0035f, glow, 0.001f);
  _ring(1.248f, 0.0035f, glow, 0.001f);
  _cap(body, hex(0x0a1020));
  _ring(1.3605f, 0.004f, glow, 0.0009f);
}

}  // namespace brelvano
