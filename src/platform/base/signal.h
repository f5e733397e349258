#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/object.h"

namespace bx {

namespace signal_detail {
struct SlotBase {
  bool connected = true;
  OwnerTie owner;
  bool live() const { return connected && !owner.ended(); }
};
}  // namespace signal_detail

// Handle to one listener. Dropping it does not disconnect; call disconnect().
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<signal_detail::SlotBase> s) : _slot(std::move(s)) {}
  void disconnect() {
    if (auto s = _slot.lock()) s->connected = false;
    _slot.reset();
  }
  bool connected() const {
    auto s = _slot.lock();
    return s && s->live();
  }

 private:
  std::weak_ptr<signal_detail::SlotBase> _slot;
};

// Disconnects on destruction.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : _c(c) {}  // NOLINT
  ScopedConnection(ScopedConnection&& o) noexcept : _c(o._c) { o._c = Connection(); }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      _c.disconnect();
      _c = o._c;
      o._c = Connection();
    }
    return *this;
  }
  ~ScopedConnection() { _c.disconnect(); }
  void disconnect() { _c.disconnect(); }
  bool connected() const { return _c.connected(); }

 private:
  Connection _c;
};

// Synchronous observer list. Listeners run in connection order before emit returns.
// Safe when a listener connects, disconnects, emits again, or frees its owner (or the
// signal itself) while an emission is running: each emission walks a snapshot.
template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(const Args&...)>;

  Signal() : _state(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (auto& s : _state->slots) s->connected = false;
  }

  Connection connect(Fn fn) { return add(std::move(fn), nullptr); }
  // The connection ends when the owner is freed.
  Connection connect(const Object* owner, Fn fn) { return add(std::move(fn), owner); }

  template <class... U>
  void emit(U&&... args) const {
    std::shared_ptr<State> keep = _state;  // survives the signal's own destruction mid-emit
    if (keep->slots.empty()) return;
    auto snapshot = keep->slots;
    ++keep->depth;
    for (auto& s : snapshot) {
      if (s->live()) s->fn(args...);
    }
    if (--keep->depth == 0) keep->prune();
  }
  template <class... U>
  void operator()(U&&... args) const {
    emit(std::forward<U>(args)...);
  }

  void disconnect_all() {
    for (auto& s : _state->slots) s->connected = false;
    if (_state->depth == 0) _state->slots.clear();
  }
  std::size_t count() const {
    std::size_t n = 0;
    for (auto& s : _state->slots) n += s->live() ? 1 : 0;
    return n;
  }

 private:
  struct Slot : signal_detail::SlotBase {
    Fn fn;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    int depth = 0;
    void prune() {
      std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->live(); });
    }
  };

  Connection add(Fn fn, const Object* owner) {
    auto s = std::make_shared<Slot>();
    s->fn = std::move(fn);
    s->owner = OwnerTie(owner);
    if (_state->depth == 0) _state->prune();
    _state->slots.push_back(s);
    return Connection(std::weak_ptr<signal_detail::SlotBase>(s));
  }

  std::shared_ptr<State> _state;
};

}  // namespace bx
