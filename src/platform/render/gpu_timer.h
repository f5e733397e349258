#pragma once
#include <cstdint>

namespace bx {

// Measures GPU time between begin() and end() with timer queries, read back a few frames
// later so the CPU never waits. ms() is negative while unknown or where the driver has none.
class GpuTimer {
 public:
  GpuTimer();
  ~GpuTimer();
  GpuTimer(const GpuTimer&) = delete;
  GpuTimer& operator=(const GpuTimer&) = delete;

  static bool supported();
  void begin();
  void end();
  double ms() const { return _ms; }

 private:
  static constexpr int RING = 4;
  unsigned _queries[RING] = {};
  bool _pending[RING] = {};
  int _next = 0;
  std::uint32_t _epoch = 0;
  bool _open = false;
  double _ms = -1;
};

}  // namespace bx
