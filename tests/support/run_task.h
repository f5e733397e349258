#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/base/loop.h"
#include "platform/base/task.h"

namespace test {

// Steps the loop in real time (HTTP answers come from a worker thread) until `done` holds
// or `limit` seconds pass. Returns whether `done` held.
inline bool pump_until(bx::Loop& loop, const std::function<bool()>& done, double limit = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    loop.step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

namespace detail {
// The results are shared, so a task that outlives a timed-out run writes nowhere harmful.
template <class T>
bx::Task<void> store_into(bx::Task<T> task, std::shared_ptr<std::optional<T>> out) {
  out->emplace(co_await std::move(task));
}
inline bx::Task<void> mark_done(bx::Task<void> task, std::shared_ptr<bool> done) {
  co_await std::move(task);
  *done = true;
}
}  // namespace detail

// Runs a task on the loop to its end and gives its value (nothing when it did not end in time).
template <class T>
std::optional<T> run(bx::Loop& loop, bx::Task<T> task, double limit = 10) {
  auto out = std::make_shared<std::optional<T>>();
  bx::spawn(detail::store_into(std::move(task), out));
  pump_until(loop, [&] { return out->has_value(); }, limit);
  return *out;
}
inline bool run(bx::Loop& loop, bx::Task<void> task, double limit = 10) {
  auto done = std::make_shared<bool>(false);
  bx::spawn(detail::mark_done(std::move(task), done));
  pump_until(loop, [&] { return *done; }, limit);
  return *done;
}

}  // namespace test
