#pragma once
#include <string>
#include <vector>

#include "game/balls/ball_set.h"
#include "game/balls/shot_records.h"
#include "gl_fixture.h"
#include "platform/base/loop.h"

namespace gametest {

// A ball set in a loop's tree on the suite's GL context, stepped by hand.
class BallsTest : public GlTest {
 protected:
  bx::Loop loop;
  brelvano::BallSet* set = nullptr;
  void SetUp() override {
    GlTest::SetUp();
    set = loop.root().make<brelvano::BallSet>();
  }
  void step(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += dt) loop.step(dt);
  }
};

// A packed ball as the server writes it: [n, x, y, vx, vy, qx, qy, qz, qw, pocketed].
inline bx::Json packed(int n, double x, double y, bool pocketed = false) {
  return bx::Json::array({n, x, y, 0, 0, 0, 0, 0, 1, pocketed});
}

inline brelvano::PhysicsChunk chunk(std::int64_t shot, const bx::Json& frames, double sim_ms, bool final = false,
                                    const bx::Json& events = bx::Json::array()) {
  return brelvano::PhysicsChunk::from(
      {{"shotId", shot}, {"frames", frames}, {"events", events}, {"simTimeMs", sim_ms}, {"final", final}});
}

}  // namespace gametest
