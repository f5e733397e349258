#pragma once
#include <array>
#include <limits>
#include <vector>

#include "game/view/ball_spots.h"
#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/render/immediate_mesh_node.h"

namespace brelvano {

// The aiming aid on the table: the cue ball's path to the first cushion or ball, a ring
// (the ghost ball) where it would stand then, and after it either the object ball's and the
// cue ball's directions, a red cross when that ball may not be hit first, or one bank off
// the cushion. Pure 2D geometry in table units laid in the plane of the balls' centres,
// rebuilt on every draw.
class AimGuide : public bx::ImmediateMeshNode {
 public:
  static constexpr float BAND = 0.011f;  // half the width of every line and of the ring's band
  static constexpr int SIDES = 40;

  // What a ball centre moving along a direction meets first.
  struct Hit {
    float distance = std::numeric_limits<float>::infinity();
    int ball = -1;                // -1: a cushion or nothing
    bx::vec2 normal{0, 0};       // a cushion's normal back into the table
    bx::vec2 point{0, 0};        // the centre at contact
  };

  // What the last draw put down, for checks.
  struct Line {
    bx::vec2 a, b;
    bx::Color from, to;
  };
  struct Ring {
    bx::vec2 centre;
    bx::Color color;
  };

  AimGuide();

  // Softens the bands for a 3D view this many pixels high.
  void fit(float pixels_high);
  float half_width() const { return _half_width; }

  // Closer than 0.09 to a side pocket's centre or 0.1 to a corner pocket's.
  static bool in_mouth(bx::vec2 p);

  // Ball number `skip` (the cue ball) and pocketed balls are not considered.
  static Hit cast(bx::vec2 from, bx::vec2 dir, const BallSpots& balls, int skip = 0);
  template <class BallMap>
  static Hit cast(bx::vec2 from, bx::vec2 dir, const BallMap& balls, int skip = 0) {
    return cast(from, dir, spots_of(balls), skip);
  }

  // Replaces the drawing with the guide for a cue ball at `from` aimed along `dir`. An empty
  // legal list lets any ball be hit first.
  void draw(bx::vec2 from, bx::vec2 dir, const BallSpots& balls, const std::vector<int>& legal);
  template <class BallMap>
  void draw(bx::vec2 from, bx::vec2 dir, const BallMap& balls, const std::vector<int>& legal) {
    draw(from, dir, spots_of(balls), legal);
  }
  void clear();

  const std::vector<Line>& lines() const { return _lines; }
  const std::vector<Ring>& rings() const { return _rings; }

  std::string_view kind() const override { return "AimGuide"; }

 private:
  void line(bx::vec2 a, bx::vec2 b, bx::Color ca, bx::Color cb);
  void ring(bx::vec2 c, bx::Color k);
  void quad(bx::vec2 a0, bx::vec2 a1, bx::vec2 b1, bx::vec2 b0, bx::Color ca, bx::Color cb);
  void vertex(bx::vec2 p, bx::Color c, bx::vec2 uv);

  float _half_width = 0.85f;
  std::vector<Line> _lines;
  std::vector<Ring> _rings;
};

}  // namespace brelvano
