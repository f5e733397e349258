#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/balls/shot_records.h"
#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/base/signal.h"

namespace brelvano {

class BallSet;

// Plays a shot back from the server's stream: buffers each ball's keyframes, runs its own
// clock a little behind the data, places the balls on a ball set every frame by
// interpolating, emits each event when its time comes, speeds up when it lags, reports a
// stall when data runs out, and announces the end. All times are seconds.
// Listeners of `event` and `finished` may call start, finish or cancel.
class ShotPlayback : public bx::Object {
 public:
  static constexpr double BUFFER = 0.15;  // the start buffer
  static constexpr double AHEAD = 1.25;   // how far the clock may lag the data at real speed

  struct Keyframe {
    double t;
    bx::vec2 pos;
    bx::quat rotation;
    bool pocketed;
  };

  bx::Signal<PhysicsEvent> event;
  bx::Signal<> finished;

  // Begins shot `id` on `set`: every ball on the table holds its current pose from time 0.
  void start(std::int64_t id, BallSet* set, double duration_ms, double elapsed_ms = 0.0);
  // Adds a chunk of the current shot; anything else is ignored.
  void push(const PhysicsChunk& chunk);
  // Replaces the listed balls' tracks by one keyframe at time t.
  void seed(double t, const std::vector<PackedBall>& packed);
  // One frame of playback.
  void advance(double delta);
  // Ends the shot now: the pending events, then `finished`.
  void finish();
  // Ends the shot silently.
  void cancel();
  // No shot is playing, or the start buffer is over.
  bool started() const;
  // The start buffer's progress, 0 at a fresh start to 1 when the clock reaches 0.
  double countdown() const;

  std::int64_t shot_id() const { return _shot_id; }
  bool active() const { return _active; }
  bool stalled() const { return _stalled; }
  double clock() const { return _clock; }
  double received() const { return _received; }
  double duration() const { return _duration; }
  const std::deque<Keyframe>& track(int ball) const { return _tracks[static_cast<std::size_t>(ball)]; }
  std::size_t pending() const { return _events.size(); }

 private:
  void add(const PackedBall& b, double t);
  void place_balls();
  std::int64_t _shot_id = 0;
  bool _active = false;
  bool _stalled = false;
  bool _final = false;
  bool _data = false;  // a chunk of this shot has arrived
  double _clock = 0, _received = 0, _duration = 0;
  std::array<std::deque<Keyframe>, 16> _tracks;
  std::deque<PhysicsEvent> _events;
  bx::Weak<BallSet> _set;
  std::uint64_t _run = 0;  // rises with every start, finish and cancel
};

}  // namespace brelvano
