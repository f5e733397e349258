#pragma once
#include <string_view>

#include "platform/render/node3d.h"

namespace brelvano {

// The champion's cup, built whole by its constructor: a gold cup with two handles on a dark
// marble foot and a brass star on the front of the bowl. About 2.5 units tall, the bottom of
// the foot at height 0, the star facing +z. The owner places and turns it.
class Trophy : public bx::Node3D {
 public:
  static constexpr int SIDES = 48;
  Trophy();
  std::string_view kind() const override { return "Trophy"; }
};

}  // namespace brelvano
