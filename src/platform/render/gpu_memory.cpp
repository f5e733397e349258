#include "platform/render/gpu_memory.h"

#include <atomic>

namespace bx {
namespace {
std::atomic<std::int64_t> g_bytes{0};
}

void GpuMemory::add(std::int64_t bytes) { g_bytes += bytes; }
std::int64_t GpuMemory::bytes() { return g_bytes.load(); }

}  // namespace bx
