/*
 * Keeps process-wide atomic byte counters. Texture bytes enter both, so the total already includes
 * them; owners report freed storage as a negative amount.
 */
#include "platform/render/gpu_memory.h"

#include <atomic>

namespace bx {
namespace {
std::atomic<std::int64_t> g_bytes{0};
std::atomic<std::int64_t> g_texture_bytes{0};
}  // namespace

void GpuMemory::add(std::int64_t bytes) { g_bytes += bytes; }
void GpuMemory::add_texture(std::int64_t bytes) {
  g_bytes += bytes;
  g_texture_bytes += bytes;
}
std::int64_t GpuMemory::bytes() { return g_bytes.load(); }
std::int64_t GpuMemory::texture_bytes() { return g_texture_bytes.load(); }

}  // namespace bx
