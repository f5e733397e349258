#pragma once
#include <memory>
#include <string_view>

#include "platform/render/node3d.h"

namespace brelvano {

class PocketEffect;

// The little scene an effect is shown in by itself: a felt disc round a side pocket's hole,
// a gold rim and a dark cup. Without in-shot parts the effect's burst fires on it as soon as
// the stage enters the scene and then every 1.5 s.
class EffectStage : public bx::Node3D {
 public:
  static constexpr double EVERY = 1.5;

  explicit EffectStage(std::string_view model);
  PocketEffect* burst() const { return _burst; }
  int fired() const { return _fired; }

  // Adds the felt disc (out to `felt` table units), the rim and the cup to `at`, centred on
  // its origin.
  static void dress(bx::Node3D& at, float felt);

  std::string_view kind() const override { return "EffectStage"; }

 protected:
  void entered_tree() override;

 private:
  void fire();
  PocketEffect* _burst;
  int _fired = 0;
  bool _started = false;
};

}  // namespace brelvano
