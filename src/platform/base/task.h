#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/base/loop.h"
#include "platform/base/object.h"
#include "platform/base/signal.h"

namespace bx {

namespace task_detail {

// One spawned coroutine chain. It owns the outermost frame; destroying that frame
// destroys every nested task it awaits (each Task owns its frame).
struct Context {
  std::coroutine_handle<> root;
  OwnerTie owner;
  bool finished = false;

  bool alive() const { return root && !finished && !owner.ended(); }
  void kill() {
    if (root) {
      auto h = root;
      root = {};
      h.destroy();
    }
  }
  ~Context() { kill(); }
};
using ContextPtr = std::shared_ptr<Context>;

// Resumes h if its chain may still run; otherwise drops the whole chain.
inline void resume(const ContextPtr& ctx, std::coroutine_handle<> h) {
  if (!ctx) return;
  if (ctx->alive()) {
    h.resume();
  } else {
    ctx->kill();
  }
}

struct PromiseBase {
  ContextPtr ctx;
  std::coroutine_handle<> continuation;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    FinalAwaiter() = default;
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      // The outermost frame of a chain ends here.
      if (p.ctx && p.ctx->root == h) {
        p.ctx->finished = true;
        p.ctx->root = {};
        h.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  // Failures are values in this code base; an escaping exception is a bug.
  void unhandled_exception() noexcept { std::terminate(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};
template <>
struct Promise<void> : PromiseBase {
  void return_void() noexcept {}
};

}  // namespace task_detail

// A lazily started coroutine that runs only on the main thread. Start a chain with
// spawn(); inside a task, co_await another task, next_frame(), wait(seconds),
// wait_for(signal) or a Handoff.
template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : task_detail::Promise<T> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : _h(h) {}
  Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (_h) _h.destroy();
  }

  bool await_ready() const noexcept { return !_h || _h.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
    _h.promise().ctx = caller.promise().ctx;
    _h.promise().continuation = caller;
    return _h;
  }
  T await_resume() {
    if constexpr (!std::is_void_v<T>) return std::move(*_h.promise().value);
  }

  Handle release() { return std::exchange(_h, {}); }

 private:
  Handle _h;
};

namespace task_detail {
template <class T>
void start(Task<T> task, const Object* owner) {
  auto h = task.release();
  if (!h) return;
  auto ctx = std::make_shared<Context>();
  ctx->root = h;
  ctx->owner = OwnerTie(owner);
  h.promise().ctx = ctx;
  Loop::current().adopt_task(ctx);
  h.resume();
}
}  // namespace task_detail

// Starts a task now; it runs until its first suspension before spawn returns.
template <class T>
void spawn(Task<T> task) {
  task_detail::start(std::move(task), nullptr);
}
// The task is dropped, never resumed, once its owner is freed.
template <class T>
void spawn(const Object* owner, Task<T> task) {
  if (!owner) return;
  task_detail::start(std::move(task), owner);
}

// Suspends until the next frame's coroutine phase.
class NextFrame {
 public:
  NextFrame() = default;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto ctx = h.promise().ctx;
    Loop::current().next_frame([ctx, h] { task_detail::resume(ctx, h); });
  }
  void await_resume() const noexcept {}
};
inline NextFrame next_frame() { return NextFrame(); }

// Suspends for a time on the loop clock.
class Wait {
 public:
  explicit Wait(double seconds) : _seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto ctx = h.promise().ctx;
    Loop::current().after(_seconds, [ctx, h] { task_detail::resume(ctx, h); });
  }
  void await_resume() const noexcept {}

 private:
  double _seconds;
};
inline Wait wait(double seconds) { return Wait(seconds); }

// Suspends until the signal is next emitted; yields its arguments (none, one, or a tuple).
template <class... A>
class SignalAwaiter {
 public:
  explicit SignalAwaiter(const Signal<A...>& s) : _signal(const_cast<Signal<A...>*>(&s)) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto ctx = h.promise().ctx;
    _conn = _signal->connect([this, ctx, h](const A&... args) {
      if (_got) return;
      _got.emplace(args...);
      _conn.disconnect();
      task_detail::resume(ctx, h);
    });
  }
  auto await_resume() {
    if constexpr (sizeof...(A) == 0) {
      return;
    } else if constexpr (sizeof...(A) == 1) {
      return std::get<0>(std::move(*_got));
    } else {
      return std::move(*_got);
    }
  }

 private:
  Signal<A...>* _signal;
  std::optional<std::tuple<A...>> _got;
  ScopedConnection _conn;
};
template <class... A>
SignalAwaiter<A...> wait_for(const Signal<A...>& s) {
  return SignalAwaiter<A...>(s);
}

// A value handed over from another thread. deliver() may be called from any thread,
// once; the awaiting task resumes on the main thread in the next frame.
template <class T>
class Handoff {
 public:
  Handoff() : _state(std::make_shared<State>()) { _state->loop = &Loop::current(); }

  void deliver(T value) const {
    auto s = _state;
    s->loop->post([s, v = std::move(value)]() mutable {
      s->value.emplace(std::move(v));
      if (s->waiter) std::exchange(s->waiter, {})();
    });
  }

  bool await_ready() const noexcept { return _state->value.has_value(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto ctx = h.promise().ctx;
    _state->waiter = [ctx, h] { task_detail::resume(ctx, h); };
  }
  T await_resume() { return std::move(*_state->value); }

 private:
  struct State {
    Loop* loop = nullptr;
    std::optional<T> value;
    std::function<void()> waiter;
  };
  std::shared_ptr<State> _state;
};

}  // namespace bx
