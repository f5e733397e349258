#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/node.h"
#include "platform/base/current.h"
#include "platform/base/object.h"

namespace bx {

namespace task_detail {
struct Context;
}
class TweenRunner;

// Where a frame hook runs, in frame order.
enum class Phase {
  INPUT,    // window and input events
  EARLY,    // before nodes process
  NET,      // sockets polled
  LATE,     // after nodes and network (end-of-frame mixing, measuring)
  RENDER,   // drawing
};

using TimerId = std::uint64_t;
using HookId = std::uint64_t;

// The one main loop. Each frame: input hooks, due timers, tweens, resumed coroutines,
// node processing, network hooks, answers handed over from other threads, late hooks,
// rendering, then the nodes queued for freeing are freed.
// Time comes from step(dt), so tests drive it exactly and never sleep.
class Loop : public Current<Loop> {
 public:
  Loop();
  ~Loop();

  Node& root() { return *_root; }
  double time() const { return _time; }
  std::uint64_t frame() const { return _frame; }
  double last_dt() const { return _dt; }

  // Runs one frame that advances the clock by dt seconds.
  void step(double dt);
  // Runs frames with the real clock until quit() is asked or keep_going says no.
  void run(const std::function<bool()>& keep_going = {});
  void quit() { _quit = true; }
  bool quitting() const { return _quit; }

  // Timers fire during the frame whose clock reaches them, in due order.
  // An owned timer is dropped once its owner is freed.
  TimerId after(double seconds, std::function<void()> fn, const Object* owner = nullptr);
  TimerId every(double seconds, std::function<void()> fn, const Object* owner = nullptr);
  void cancel(TimerId id);
  bool pending(TimerId id) const;

  HookId add_hook(Phase phase, std::function<void(double dt)> fn, const Object* owner = nullptr);
  void remove_hook(HookId id);

  // Thread-safe: runs fn on the main thread during the next frame.
  void post(std::function<void()> fn);
  // Resumes fn in the coroutine phase of the next frame.
  void next_frame(std::function<void()> fn);

  void queue_free(Node* node);
  TweenRunner& tweens() { return *_tweens; }

  // Coroutine bookkeeping (see task.h).
  void adopt_task(std::shared_ptr<task_detail::Context> ctx);
  std::size_t task_count() const { return _tasks.size(); }

  // The tree's shape or processing flags changed; the process list is rebuilt.
  void tree_changed() { _tree_dirty = true; }

 private:
  struct Timer {
    TimerId id;
    double due;
    double period;  // 0 for one-shot
    std::function<void()> fn;
    OwnerTie owner;
  };
  struct Hook {
    HookId id;
    Phase phase;
    std::function<void(double)> fn;
    OwnerTie owner;
    bool removed = false;
  };

  void run_timers();
  void run_hooks(Phase phase, double dt);
  void run_posted();
  void run_next_frame();
  void process_nodes(double dt);
  void free_queued();
  void sweep_tasks();

  std::unique_ptr<Node> _root;
  std::unique_ptr<TweenRunner> _tweens;
  double _time = 0;
  double _dt = 0;
  std::uint64_t _frame = 0;
  bool _quit = false;

  std::vector<Timer> _timers;
  TimerId _next_timer = 1;
  std::vector<Hook> _hooks;
  HookId _next_hook = 1;
  std::vector<std::function<void()>> _next_frame;

  std::mutex _post_mutex;
  std::vector<std::function<void()>> _posted;
  // Set while _posted holds something, so a frame with nothing posted takes no lock.
  std::atomic<bool> _has_posted{false};

  std::vector<Weak<Node>> _free_queue;
  std::vector<Weak<Node>> _process_list;
  bool _tree_dirty = true;

  std::vector<std::shared_ptr<task_detail::Context>> _tasks;
};

}  // namespace bx
