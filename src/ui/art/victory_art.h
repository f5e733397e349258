#pragma once
#include <span>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace bx {
class Canvas;
}

namespace brelvano {

// The painters of five victory shows and the drawing aids every show shares. Each painter
// draws one frame of its show from nothing, in an area of `size` units, at time t with the
// size scale k (lengths are pixels of a screen 720 high, times k) and every alpha multiplied
// by `fade`; `count` is the number of counted elements to draw. No state: the same arguments
// always draw the same frame.
class VictoryArt {
 public:
  VictoryArt() = delete;

  static void rings(bx::Canvas& on, bx::vec2 size, double t, float k, float fade);
  static void petals(bx::Canvas& on, bx::vec2 size, double t, int count, float k, float fade);
  static void lasers(bx::Canvas& on, bx::vec2 size, double t, float k, float fade);
  static void storm(bx::Canvas& on, bx::vec2 size, double t, int count, float k, float fade);
  static void phoenix(bx::Canvas& on, bx::vec2 size, double t, int count, float k, float fade);

  // ---- aids ----
  // A number in [0, 1) for element i and one of its independent values (salt).
  static double _seed(double i, double salt);
  // 1 - (1 - x)^e with x held to [0, 1].
  static float eo(float x, float e);
  static float lerp(float a, float b, float t) { return a + (b - a) * t; }
  // A bright core in a soft glow: the line at 4x its width at 0.12 of its alpha, at 2x at
  // 0.3, and at 0.8x at full alpha in its colour lightened by half.
  static void _neon(bx::Canvas& on, std::span<const bx::vec2> points, bx::Color colour, float width,
                    bool closed = false);
  // The shared halo over a square of side 2r about `at`, tinted.
  static void _halo(bx::Canvas& on, bx::vec2 at, float r, bx::Color tint);
  // A flame tongue from its root along `length`, w wide, swaying with time and salt.
  static void _flame(bx::Canvas& on, bx::vec2 root, bx::vec2 length, float w, double t, float salt, bx::Color colour);
  // A filled outline that every ray from `centre` crosses once, as a fan of triangles.
  static void _fan(bx::Canvas& on, bx::vec2 centre, std::span<const bx::vec2> outline, bx::Color colour);
};

}  // namespace brelvano
