/*
 * Runs timed steps against a clock that each tween accumulates from the dt passed to advance.
 * Builder calls append steps or adjust the last one, while the runner owns the tweens, advances
 * them and sweeps out dead ones afterwards. Death is only a flag, so callbacks can kill a tween
 * while it is being advanced.
 */
#include "platform/base/tween.h"

#include <algorithm>
#include <utility>

#include "platform/base/loop.h"

namespace bx {

Tween& Tween::ease(Trans t, EaseDir d) {
  if (!_steps.empty()) {
    _steps.back()->trans = t;
    _steps.back()->dir = d;
  }
  return *this;
}

Tween& Tween::delay(double seconds) {
  if (!_steps.empty()) _steps.back()->delay = seconds;
  return *this;
}

Tween& Tween::then() {
  // Later steps start after the latest end so far; _base never moves backwards.
  for (auto& s : _steps) _base = std::max(_base, s->end());
  return *this;
}

Tween& Tween::call(std::function<void()> fn) {
  auto s = std::make_unique<Step>();
  s->start_at = _base;
  s->callback = std::move(fn);
  add(std::move(s));
  return *this;
}

Tween& Tween::on_finished(std::function<void()> fn) {
  _finished = std::move(fn);
  return *this;
}

void Tween::kill() { _dead = true; }

void Tween::add(std::unique_ptr<Step> s) {
  if (_runner && !s->key.empty()) _runner->claim(this, s->key);
  _steps.push_back(std::move(s));
}

bool Tween::advance(double dt) {
  if (_dead) return false;
  if (_owner.ended()) {
    _dead = true;
    return false;
  }
  _elapsed += dt;
  bool all_done = true;
  // Steps may be appended by callbacks; index, do not iterate.
  for (size_t i = 0; i < _steps.size(); ++i) {
    Step& s = *_steps[i];
    if (s.done) continue;
    double begin = s.start_at + s.delay;
    if (_elapsed < begin) {
      all_done = false;
      continue;
    }
    if (!s.started) {
      s.started = true;
      if (s.begin) s.begin();
    }
    if (s.callback) {
      s.done = true;
      s.callback();
      if (_dead) return false;
      continue;
    }
    // Progress runs from 0 to 1. With start_at 1, delay 0.5 and duration 2, an elapsed 2.5 gives
    // (2.5 - 1.5) / 2 = 0.5. A duration of zero or less jumps straight to 1.
    double k = s.duration <= 0 ? 1.0 : std::min(1.0, (_elapsed - begin) / s.duration);
    if (s.apply) s.apply(bx::ease(k, s.trans, s.dir));
    if (_dead || _owner.ended()) return false;
    if (k >= 1.0) {
      s.done = true;
    } else {
      all_done = false;
    }
  }
  if (all_done) {
    _dead = true;
    // Moved out before the call, so it runs at most once.
    if (_finished) std::exchange(_finished, {})();
    return false;
  }
  return true;
}

// A tween created during advance waits in _added, so it does not receive the current dt.
Tween& TweenRunner::create(const Object* target) {
  auto t = std::make_unique<Tween>();
  t->_runner = this;
  t->_target = target;
  t->_owner = OwnerTie(target);
  Tween& ref = *t;
  (_advancing ? _added : _tweens).push_back(std::move(t));
  return ref;
}

// The newest tween wins a key: matching steps in other live tweens of the same target are marked
// done, while their remaining steps carry on.
void TweenRunner::claim(Tween* t, const std::string& key) {
  auto drop = [&](std::vector<std::unique_ptr<Tween>>& list) {
    for (auto& other : list) {
      if (other.get() == t || other->_target != t->_target || other->_dead) continue;
      for (auto& s : other->_steps)
        if (s->key == key) s->done = true;
    }
  };
  drop(_tweens);
  drop(_added);
}

void TweenRunner::advance(double dt) {
  _advancing = true;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    Tween* t = _tweens[i].get();
    if (!t->_dead) t->advance(dt);
  }
  _advancing = false;
  std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return t->_dead; });
  for (auto& t : _added) _tweens.push_back(std::move(t));
  _added.clear();
}

void TweenRunner::kill_all(const Object* target) {
  for (auto& t : _tweens)
    if (t->_target == target) t->_dead = true;
  for (auto& t : _added)
    if (t->_target == target) t->_dead = true;
}

Tween& tween(const Object* target) { return Loop::current().tweens().create(target); }

}  // namespace bx
