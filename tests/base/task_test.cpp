/*
 * Runs coroutines on a loop stepped by hand and checks when they resume and when their frames are
 * destroyed. spawn() starts a task at once, up to its first suspension; after that the loop's
 * steps, or a signal, carry it on. Shared pointers held in a frame show through their use count
 * whether it still exists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/base/loop.h"
#include "platform/base/task.h"

using namespace bx;

namespace {
Task<int> add_later(int a, int b) {
  co_await wait(0.5);
  co_return a + b;
}

// The frame keeps a reference to log, so the vector must live until the task ends.
Task<> chain(std::vector<std::string>& log) {
  log.push_back("start");
  co_await next_frame();
  log.push_back("frame");
  int v = co_await add_later(2, 3);
  log.push_back("sum " + std::to_string(v));
}
}  // namespace

TEST(Task, RunsToFirstSuspensionThenResumesOnTheLoop) {
  Loop loop;
  std::vector<std::string> log;
  spawn(chain(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  loop.step(0.1);
  EXPECT_EQ(log.back(), "frame");
  // The 0.5 s wait began in the previous step. This brings it to 0.3, still short, and the next
  // step to 0.6.
  loop.step(0.3);
  EXPECT_EQ(log.size(), 2u);
  loop.step(0.3);
  EXPECT_EQ(log.back(), "sum 5");
  EXPECT_EQ(loop.task_count(), 0u);
}

TEST(Task, OwnerFreedMeansNeverResumedAndFrameDestroyed) {
  Loop loop;
  Node* owner = loop.root().make<Node>("owner");
  auto alive = std::make_shared<int>(0);
  bool resumed = false;
  // Captures nothing: the parameters are copied into the coroutine frame, so the use count follows
  // the frame and not the lambda.
  auto body = [](std::shared_ptr<int> keep, bool& flag) -> Task<> {
    co_await wait(1.0);
    flag = true;
    (void)keep;
  };
  spawn(owner, body(alive, resumed));
  EXPECT_EQ(alive.use_count(), 2);  // the frame holds a copy
  owner->queue_free();
  loop.step(0.1);
  loop.step(2.0);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(alive.use_count(), 1);  // frame (and its locals) gone
}

TEST(Task, OwnerFreedWhileAwaitingNestedTask) {
  Loop loop;
  Node* owner = loop.root().make<Node>("owner");
  int steps = 0;
  auto inner = [](int& s) -> Task<int> {
    co_await wait(0.2);
    ++s;
    co_await wait(0.2);
    ++s;
    co_return 1;
  };
  auto outer = [&](int& s) -> Task<> {
    co_await inner(s);
    ++s;
  };
  spawn(owner, outer(steps));
  // Passes the first 0.2 s wait and leaves the inner task in its second, so the owner is freed
  // with two frames suspended.
  loop.step(0.25);
  EXPECT_EQ(steps, 1);
  owner->queue_free();
  loop.step(0.01);
  loop.step(1.0);
  EXPECT_EQ(steps, 1);
}

TEST(Task, AwaitSignalAndHandoffFromAnotherThread) {
  Loop loop;
  Signal<int, std::string> answered;
  std::string got;
  int handed = 0;
  // The coroutine reaches its captures through this lambda object, which therefore has to outlive
  // the task.
  auto body = [&]() -> Task<> {
    auto [n, text] = co_await wait_for(answered);
    got = text + std::to_string(n);
    Handoff<int> h;
    // The thread's copy of h delivers to the same handoff. After join() the value is already
    // there, yet handed stays 0 until the loop steps.
    std::thread([h] { h.deliver(42); }).join();
    handed = co_await h;
  };
  spawn(body());
  answered.emit(7, "siete ");
  // The signal resumes the task inside emit(), with no step needed.
  EXPECT_EQ(got, "siete 7");
  EXPECT_EQ(handed, 0);
  loop.step(0.016);
  EXPECT_EQ(handed, 42);
}

TEST(Task, LoopDestroyedWithSuspendedTasks) {
  auto alive = std::make_shared<int>(0);
  {
    Loop loop;
    auto body = [](std::shared_ptr<int> keep) -> Task<> {
      co_await wait(100);
      (void)keep;
    };
    spawn(body(alive));
  }
  EXPECT_EQ(alive.use_count(), 1);
}
