#pragma once
#include <string_view>

#include "platform/base/math.h"
#include "platform/render/node3d.h"

namespace brelvano {

class BallSet;

// The store's looping preview of an effect with in-shot parts: a scripted 2.6 s mini-shot
// beside a side pocket, on a ball set of its own, at half scale. The cue ball strikes ball 3,
// which drops into the pocket; three bystanders stand by.
class EffectDemo : public bx::Node3D {
 public:
  static constexpr double LOOP = 2.6;
  static constexpr bx::vec2 START{-0.36f, 0.2f};
  static constexpr bx::vec2 TOUCH{-0.1f, 0.46f};
  static constexpr bx::vec2 TARGET{-0.056f, 0.504f};
  static constexpr bx::vec2 REST{0.17f, 0.4f};
  static constexpr bx::vec2 ORIGIN{-0.06f, 0.47f};  // the table point at the demo's origin

  explicit EffectDemo(std::string_view model);

  BallSet* balls() const { return _set; }
  double time() const { return _time; }
  int stage() const { return _stage; }
  // The resting orientation of ball n, and that orientation rolled along a table displacement.
  static bx::quat base_pose(int n);
  static bx::quat rolled(int n, bx::vec2 displacement);

  std::string_view kind() const override { return "EffectDemo"; }

 protected:
  void entered_tree() override { set_process(true); }
  void process(double dt) override;

 private:
  BallSet* _set;
  double _time = 0;
  int _stage = 0;
};

}  // namespace brelvano
