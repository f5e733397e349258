#pragma once
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/gui/control.h"

namespace brelvano {

// A short confetti-and-rays celebration over a dialog or overlay. It covers its parent,
// lets the pointer through, slips under the parent's first centring container (the
// dialog's card) once it has entered the tree, and hides itself after LIFE seconds.
class Burst : public bx::Control {
 public:
  static constexpr double LIFE = 2.6;
  static constexpr double FADE = 0.8;
  static constexpr int RAYS = 14;

  struct Piece {
    bx::vec2 launch;
    bx::Color color;
    float half = 0;
    float angle = 0;
    float spin = 0;
  };

  Burst(bx::Color tone, bool rays = true, int amount = 46);

  double time() const { return _t; }
  const std::vector<Piece>& pieces() const { return _pieces; }
  bx::Color tone() const { return _tone; }

  void draw(bx::Canvas& canvas) override;

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void slip_under_card();

  bx::Color _tone;
  bool _rays;
  double _t = 0;
  std::vector<Piece> _pieces;
  bool _placed = false;
};

}  // namespace brelvano
