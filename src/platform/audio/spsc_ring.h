#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace bx {

// Fixed-size ring for one producer thread and one consumer thread. Neither side
// ever blocks or allocates: push fails when full, pop fails when empty.
template <class T, std::size_t N>
class SpscRing {
  static_assert(N >= 2 && (N & (N - 1)) == 0, "capacity must be a power of two");

 public:
  bool push(const T& item) {
    std::size_t head = _head.load(std::memory_order_relaxed);
    if (head - _tail.load(std::memory_order_acquire) == N) return false;
    _items[head & (N - 1)] = item;
    _head.store(head + 1, std::memory_order_release);
    return true;
  }
  bool pop(T& item) {
    std::size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail == _head.load(std::memory_order_acquire)) return false;
    item = _items[tail & (N - 1)];
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  std::size_t size() const {
    return _head.load(std::memory_order_acquire) - _tail.load(std::memory_order_acquire);
  }
  static constexpr std::size_t capacity() { return N; }

 private:
  alignas(64) std::atomic<std::size_t> _head{0};
  alignas(64) std::atomic<std::size_t> _tail{0};
  std::array<T, N> _items{};
};

}  // namespace bx
