#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ease.h"
#include "platform/base/object.h"

namespace bx {

class TweenRunner;

template <class T>
T tween_lerp(const T& a, const T& b, double t) {
  return a + (b - a) * static_cast<float>(t);
}
inline double tween_lerp(const double& a, const double& b, double t) { return a + (b - a) * t; }

// A set of property animations run by the loop clock. Steps run in parallel from the
// tween's start, each after its own delay; then() makes later steps start after all
// earlier ones end. The tween dies with its target; a newer step on the same target
// and key replaces the older one.
class Tween {
 public:
  // Animates a property from its current value (read when the step starts) to `end`.
  template <class T>
  Tween& prop(std::string key, std::function<T()> get, std::function<void(const T&)> set, T end,
              double duration) {
    auto s = std::make_unique<Step>();
    s->key = std::move(key);
    s->duration = duration;
    s->start_at = _base;
    auto from = std::make_shared<T>();
    auto has_from = std::make_shared<bool>(false);
    s->begin = [get, from, has_from] {
      if (!*has_from && get) *from = get();
    };
    s->apply = [set, from, end](double k) { set(tween_lerp(*from, end, k)); };
    s->set_from = [from, has_from](const void* v) {
      *from = *static_cast<const T*>(v);
      *has_from = true;
    };
    add(std::move(s));
    return *this;
  }
  template <class T>
  Tween& prop(std::string key, T* field, T end, double duration) {
    return prop<T>(
        std::move(key), [field] { return *field; }, [field](const T& v) { *field = v; }, end,
        duration);
  }
  // Modifiers of the step added last.
  template <class T>
  Tween& from(T start) {
    if (!_steps.empty() && _steps.back()->set_from) _steps.back()->set_from(&start);
    return *this;
  }
  Tween& ease(Trans t, EaseDir d = EaseDir::OUT);
  Tween& delay(double seconds);
  // Later steps start when everything added so far has ended.
  Tween& then();
  // Calls fn at this point of the timeline.
  Tween& call(std::function<void()> fn);
  Tween& on_finished(std::function<void()> fn);

  void kill();
  bool running() const { return !_dead; }
  double elapsed() const { return _elapsed; }

 private:
  friend class TweenRunner;
  struct Step {
    std::string key;
    double start_at = 0;
    double delay = 0;
    double duration = 0;
    Trans trans = Trans::LINEAR;
    EaseDir dir = EaseDir::IN_OUT;
    std::function<void()> begin;
    std::function<void(double)> apply;
    std::function<void(const void*)> set_from;
    std::function<void()> callback;
    bool started = false;
    bool done = false;
    double end() const { return start_at + delay + duration; }
  };
  void add(std::unique_ptr<Step> s);
  // Returns false once everything has ended.
  bool advance(double dt);

  TweenRunner* _runner = nullptr;
  const void* _target = nullptr;
  OwnerTie _owner;
  std::vector<std::unique_ptr<Step>> _steps;
  std::function<void()> _finished;
  double _base = 0;
  double _elapsed = 0;
  bool _dead = false;
};

// Owns and advances every tween; the loop steps it each frame.
class TweenRunner {
 public:
  // A tween on a target node or object; with no target it lives until it ends.
  Tween& create(const Object* target);
  void advance(double dt);
  std::size_t count() const { return _tweens.size(); }
  void kill_all(const Object* target);

 private:
  friend class Tween;
  void claim(Tween* t, const std::string& key);
  std::vector<std::unique_ptr<Tween>> _tweens;
  std::vector<std::unique_ptr<Tween>> _added;
  bool _advancing = false;
};

// The loop's tween on a target.
Tween& tween(const Object* target);

}  // namespace bx
