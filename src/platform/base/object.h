#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace bx {

// Anything whose lifetime others can observe without owning it. Signals, timers,
// tweens and tasks bound to an owner end when the owner's life token expires.
class Object {
 public:
  Object() : _life(std::make_shared<char>(0)) { _count.fetch_add(1, std::memory_order_relaxed); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _count.fetch_sub(1, std::memory_order_relaxed); }

  // Objects alive now, of every kind (the performance overlay shows it).
  static std::int64_t count() { return _count.load(std::memory_order_relaxed); }

  std::weak_ptr<const void> life() const { return _life; }

 protected:
  // Ends the token early, so observers see the object gone before derived parts are torn down.
  void end_life() { _life.reset(); }

 private:
  std::shared_ptr<char> _life;
  inline static std::atomic<std::int64_t> _count{0};
};

// What a timer, hook, connection, tween or task is bound to: nothing, or an owner whose
// freeing ends it.
class OwnerTie {
 public:
  OwnerTie() = default;
  explicit OwnerTie(const Object* owner) : _tied(owner != nullptr) {
    if (owner) _life = owner->life();
  }
  // True once a tied owner is freed; never without an owner.
  bool ended() const { return _tied && _life.expired(); }
  bool tied() const { return _tied; }
  const std::weak_ptr<const void>& life() const { return _life; }

 private:
  bool _tied = false;
  std::weak_ptr<const void> _life;
};

// A non-owning handle that tells whether its object still exists.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* obj) : _ptr(obj) {  // NOLINT: implicit on purpose, like a pointer
    if (obj) _life = obj->life();
  }
  template <class U>
  Weak(const Weak<U>& other) : _life(other._life), _ptr(other._ptr) {}

  T* get() const { return _life.expired() ? nullptr : _ptr; }
  bool alive() const { return _ptr && !_life.expired(); }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return get(); }
  void reset() { _life.reset(); _ptr = nullptr; }
  bool operator==(const Weak& o) const { return _ptr == o._ptr; }

 private:
  template <class U>
  friend class Weak;
  std::weak_ptr<const void> _life;
  T* _ptr = nullptr;
};

}  // namespace bx
