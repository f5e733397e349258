/*
 * Turns timed poses and events into motion on a ball set. Chunks fill one keyframe queue per ball
 * and one event queue; advance moves the clock, drops keyframes it has passed, places the balls
 * between the two around it and then emits the events now due. The run counter lets advance notice
 * that a listener started, finished or cancelled a shot in the middle of that loop.
 */
#include "game/balls/shot_playback.h"

#include <algorithm>

#include "game/balls/ball_set.h"

namespace brelvano {

void ShotPlayback::start(std::int64_t id, BallSet* set, double duration_ms, double elapsed_ms) {
  ++_run;
  for (auto& t : _tracks) t.clear();
  _events.clear();
  _shot_id = id;
  _active = true;
  _stalled = false;
  _final = false;
  _data = false;
  _duration = std::max(0.0, duration_ms) / 1000.0;
  // A fresh shot starts at -0.15; one joined 2000 ms in starts at 1.85.
  _clock = elapsed_ms / 1000.0 - BUFFER;
  _received = 0;
  _set = set;
  if (!set) return;
  for (const auto& [n, b] : set->balls()) {
    if (b.pocketed) continue;
    _tracks[static_cast<std::size_t>(n)].push_back({0.0, b.pos, b.node->rotation(), false});
  }
}

void ShotPlayback::add(const PackedBall& b, double t) {
  auto& track = _tracks[static_cast<std::size_t>(b.number)];
  // A frame older than what the ball already has is dropped; an equal time is kept.
  if (!track.empty() && t < track.back().t) return;
  track.push_back({t, b.pos, b.rotation, b.pocketed});
}

void ShotPlayback::push(const PhysicsChunk& chunk) {
  if (!_active || !chunk.valid || chunk.shot_id != _shot_id) return;
  _data = true;
  for (const PhysicsFrame& f : chunk.frames)
    for (const PackedBall& b : f.balls) add(b, f.t);
  _events.insert(_events.end(), chunk.events.begin(), chunk.events.end());
  _received = std::max(_received, chunk.sim_time_ms / 1000.0);
  if (chunk.final) _final = true;
}

void ShotPlayback::seed(double t, const std::vector<PackedBall>& packed) {
  for (const PackedBall& b : packed) {
    auto& track = _tracks[static_cast<std::size_t>(b.number)];
    track.clear();
    // From now on add drops frames of this ball older than t.
    track.push_back({t, b.pos, b.rotation, b.pocketed});
  }
}

void ShotPlayback::advance(double delta) {
  if (!_active) return;
  const std::uint64_t run = _run;
  const double limit = _final ? _duration : _received;
  const double behind = limit - _clock - AHEAD;
  // Up to 1.25 s behind runs at real speed, 1.75 s or more at double: with data to 5.0 and the
  // clock at 3.5, behind is 0.25 and the rate 1.5.
  const double rate = 1.0 + std::clamp(2.0 * behind, 0.0, 1.0);
  const double next = _clock + delta * rate;
  // Waiting for the first data is not a stall; nor is the start buffer.
  _stalled = next > limit && !_final && _clock > 0 && _data;
  if (_clock > 0)
    _clock = std::max(_clock, std::min(next, limit));  // never backwards after a late join
  else
    _clock = next > 0 ? std::min(next, limit) : next;
  place_balls();
  while (!_events.empty() && _events.front().t <= _clock) {
    // Copied and popped first, because a listener may clear or refill the queue.
    const PhysicsEvent e = _events.front();
    _events.pop_front();
    event.emit(e);
    if (run != _run || !_active) return;
  }
  if (_final && _clock >= _duration - 0.0005) finish();
}

void ShotPlayback::place_balls() {
  BallSet* set = _set.get();
  if (!set) return;
  for (int n = 0; n < static_cast<int>(_tracks.size()); ++n) {
    auto& track = _tracks[static_cast<std::size_t>(n)];
    if (track.empty()) continue;
    while (track.size() > 1 && track[1].t <= _clock) track.pop_front();
    const Keyframe& a = track.front();
    // A pocketed pose is held, not blended towards the next keyframe.
    if (a.pocketed || track.size() == 1) {
      set->place(n, a.pos, a.rotation, a.pocketed);
      continue;
    }
    const Keyframe& b = track[1];
    const double span = b.t - a.t;
    // Before the first keyframe's time, as in the start buffer, k clamps to 0 and the pose holds.
    const float k = span > 0 ? static_cast<float>(std::clamp((_clock - a.t) / span, 0.0, 1.0)) : 0.0f;
    set->place(n, glm::mix(a.pos, b.pos, k), glm::slerp(a.rotation, b.rotation, k), false);
  }
}

void ShotPlayback::finish() {
  if (!_active) return;
  ++_run;
  _active = false;
  _stalled = false;
  std::deque<PhysicsEvent> pending;
  // The queue is emptied before emitting, so a listener that calls start cannot disturb this loop.
  pending.swap(_events);
  for (const PhysicsEvent& e : pending) event.emit(e);
  finished.emit();
}

void ShotPlayback::cancel() {
  ++_run;
  _active = false;
  _stalled = false;
  _events.clear();
}

bool ShotPlayback::started() const { return !_active || _clock >= 0; }

double ShotPlayback::countdown() const { return std::clamp(1.0 + _clock / BUFFER, 0.0, 1.0); }

}  // namespace brelvano
