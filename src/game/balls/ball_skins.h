#pragma once
#include <optional>
#include <string>

#include "game/finish.h"
#include "platform/base/color.h"

namespace brelvano {

// One look of the ball set: the ball program's values and which textures it reads.
struct BallSkin {
  struct Sheen {
    bx::Color tint;
    float iridescent;
    float strength;
  };
  std::string key;
  std::string name;  // the look's Spanish name
  float roughness = 0.09f;
  float metallic = 0.0f;
  float coat = 1.0f;
  std::string sheet;   // a face series replacing the standard faces; "" for none
  std::string detail;  // a detail texture; "" for none
  Values art;          // further program values that go with `detail`
  std::optional<Sheen> sheen;  // a second, additive pass over the ball
};

}  // namespace brelvano
