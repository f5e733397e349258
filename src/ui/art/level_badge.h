#pragma once
#include <array>

#include "platform/base/color.h"
#include "platform/gui/control.h"

namespace brelvano {

// A hexagonal badge with the level number, its metal chosen by the level's decade.
// Ignores the pointer; redraws when the level changes.
class LevelBadge : public bx::Control {
 public:
  static constexpr std::array<bx::Color, 6> METALS = {
      bx::Color::rgb8(0x8fa3c4), bx::Color::rgb8(0x3ddc97), bx::Color::rgb8(0x3b9bff),
      bx::Color::rgb8(0xa868ff), bx::Color::rgb8(0xffb938), bx::Color::rgb8(0xff4d6d)};

  explicit LevelBadge(int value = 1, float size = 54);

  int level() const { return _level; }
  void set_level(int value);
  void draw(bx::Canvas& canvas) override;

  // The badge centred at c with outer radius r.
  static void paint(bx::Canvas& on, bx::vec2 c, float r, int level);
  static bx::Color metal(int level);
  // The font size of the number: floor(r) below 100, floor(0.8 r) from 100 on.
  static float font_size(float r, int level);

 private:
  int _level = 1;
};

}  // namespace brelvano
