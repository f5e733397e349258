#pragma once
#include "core/session_records.h"
#include "platform/render/node3d.h"

namespace brelvano {

// A plain turned cue in two woods: what the cue stick poses until the cue models with their
// catalogue stand in its place. Built along its up axis from the tip at 0 to the butt at
// LENGTH * S, like them.
class PlainCue : public bx::Node3D {
 public:
  static constexpr float LENGTH = 1.386f;  // table units
  static constexpr float S = 10.0f;        // world units per table unit

  explicit PlainCue(const ItemDesign& paint = {});

  // The record built from; an empty record when the argument was not one.
  const ItemDesign design;
};

}  // namespace brelvano
