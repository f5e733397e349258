#include "platform/base/loop.h"

#include <algorithm>
#include <cassert>

#include "platform/base/task.h"
#include "platform/base/tween.h"

namespace bx {

Loop::Loop() : _root(std::make_unique<Node>("root")), _tweens(std::make_unique<TweenRunner>()) {
  _root->enter(this);
  _root->notify_ready();
}

Loop::~Loop() {
  // Tasks first: their frames may hold connections to nodes.
  for (auto& t : _tasks) t->kill();
  _tasks.clear();
  // Leave the tree children-first so every node hears exited_tree while it is whole.
  while (!_root->children().empty()) _root->remove_child(_root->children().back().get());
  _root->exit();
  _root.reset();
  _tweens.reset();
}

void Loop::step(double dt) {
  _dt = dt < 0 ? 0 : dt;
  _time += _dt;
  ++_frame;
  run_hooks(Phase::INPUT, _dt);
  run_timers();
  _tweens->advance(_dt);
  run_next_frame();
  run_hooks(Phase::EARLY, _dt);
  process_nodes(_dt);
  run_hooks(Phase::NET, _dt);
  run_posted();
  run_hooks(Phase::LATE, _dt);
  run_hooks(Phase::RENDER, _dt);
  free_queued();
  sweep_tasks();
}

TimerId Loop::after(double seconds, std::function<void()> fn, const Object* owner) {
  Timer t{_next_timer++, _time + std::max(0.0, seconds), 0.0, std::move(fn), OwnerTie(owner)};
  _timers.push_back(std::move(t));
  return _timers.back().id;
}

TimerId Loop::every(double seconds, std::function<void()> fn, const Object* owner) {
  double period = std::max(seconds, 1e-6);
  Timer t{_next_timer++, _time + period, period, std::move(fn), OwnerTie(owner)};
  _timers.push_back(std::move(t));
  return _timers.back().id;
}

void Loop::cancel(TimerId id) {
  for (auto& t : _timers)
    if (t.id == id) t.fn = nullptr;
}

bool Loop::pending(TimerId id) const {
  for (const auto& t : _timers)
    if (t.id == id) return static_cast<bool>(t.fn);
  return false;
}

void Loop::run_timers() {
  // Fire in due order; a timer added by a callback for "now" fires in this frame too.
  for (;;) {
    std::erase_if(_timers, [](const Timer& t) { return !t.fn || t.owner.ended(); });
    auto it = std::min_element(_timers.begin(), _timers.end(), [](const Timer& a, const Timer& b) {
      return a.due < b.due || (a.due == b.due && a.id < b.id);
    });
    if (it == _timers.end() || it->due > _time + 1e-12) break;
    std::function<void()> fn = it->fn;
    if (it->period > 0) {
      it->due += it->period;
      // A repeating timer fires at most once per frame; skip the periods a long frame swallowed.
      if (it->due <= _time) it->due = _time + it->period;
    } else {
      it->fn = nullptr;
    }
    fn();
    if (_timers.size() > 4096) break;  // runaway guard: a callback re-arming at zero delay
  }
}

HookId Loop::add_hook(Phase phase, std::function<void(double)> fn, const Object* owner) {
  Hook h{_next_hook++, phase, std::move(fn), OwnerTie(owner), false};
  _hooks.push_back(std::move(h));
  return _hooks.back().id;
}

void Loop::remove_hook(HookId id) {
  for (auto& h : _hooks)
    if (h.id == id) h.removed = true;
}

void Loop::run_hooks(Phase phase, double dt) {
  size_t n = _hooks.size();
  for (size_t i = 0; i < n; ++i) {
    if (_hooks[i].phase != phase || _hooks[i].removed) continue;
    if (_hooks[i].owner.ended()) {
      _hooks[i].removed = true;
      continue;
    }
    auto fn = _hooks[i].fn;  // the vector may grow during the call
    fn(dt);
  }
  std::erase_if(_hooks, [](const Hook& h) { return h.removed; });
}

void Loop::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(_post_mutex);
  _posted.push_back(std::move(fn));
  _has_posted.store(true, std::memory_order_release);
}

void Loop::run_posted() {
  if (!_has_posted.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(_post_mutex);
    batch.swap(_posted);
    _has_posted.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : batch) fn();
}

void Loop::next_frame(std::function<void()> fn) { _next_frame.push_back(std::move(fn)); }

void Loop::run_next_frame() {
  std::vector<std::function<void()>> batch;
  batch.swap(_next_frame);
  for (auto& fn : batch) fn();
}

void Loop::process_nodes(double dt) {
  if (_tree_dirty) {
    _tree_dirty = false;
    _process_list.clear();
    std::vector<Node*> stack{_root.get()};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      if (n->_process) _process_list.emplace_back(n);
      const auto& kids = n->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
  }
  // The list may be rebuilt by a node's process; walk a copy of the handles.
  auto list = _process_list;
  for (auto& w : list) {
    Node* n = w.get();
    if (n && n->_process && n->_inside && !n->_queued) n->process(dt);
  }
}

void Loop::queue_free(Node* node) {
  if (node) _free_queue.emplace_back(node);
}

void Loop::free_queued() {
  // Freeing may queue more (exited_tree handlers); drain until quiet.
  for (int round = 0; round < 8 && !_free_queue.empty(); ++round) {
    std::vector<Weak<Node>> batch;
    batch.swap(_free_queue);
    for (auto& w : batch) {
      Node* n = w.get();
      if (!n) continue;
      // A node with no parent belongs to whoever holds it; only tree members are freed here.
      if (Node* p = n->parent()) {
        std::unique_ptr<Node> owned = p->remove_child(n);
        owned.reset();
      }
    }
  }
}

void Loop::adopt_task(std::shared_ptr<task_detail::Context> ctx) { _tasks.push_back(std::move(ctx)); }

void Loop::sweep_tasks() {
  for (auto& t : _tasks)
    if (t->owner.ended()) t->kill();
  std::erase_if(_tasks, [](const std::shared_ptr<task_detail::Context>& t) { return !t->root; });
}

}  // namespace bx
