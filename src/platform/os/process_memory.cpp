/*
 * Reports memory from two sources: the allocator's own counters and, on Linux, the kernel's status
 * file.
 */
#include "platform/os/process_memory.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace bx::os {

std::int64_t memory_in_use() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 m = mallinfo2();
  // Large blocks that the allocator maps separately are counted in hblkhd and not in uordblks, so
  // both are needed.
  return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
#elif defined(__EMSCRIPTEN__)
  const struct mallinfo m = mallinfo();
  return static_cast<std::int64_t>(m.uordblks) + m.hblkhd;
#else
  return 0;
#endif
}

namespace {

// One "Name:   123 kB" line of the process's status file, in bytes.
std::int64_t status_kb(const char* name) {
#if defined(__linux__)
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  std::int64_t kb = 0;
  const std::size_t n = std::strlen(name);
  while (std::fgets(line, sizeof line, f)) {
    // The colon keeps a name from matching a longer one that begins with it.
    if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
      long long v = 0;
      if (std::sscanf(line + n + 1, "%lld", &v) == 1) kb = v;
      break;
    }
  }
  std::fclose(f);
  // The file counts in units of 1024 bytes, so 123 kB becomes 125952.
  return kb * 1024;
#else
  (void)name;
  return 0;
#endif
}

}  // namespace

std::int64_t resident_memory() { return status_kb("VmRSS"); }
std::int64_t peak_resident_memory() { return status_kb("VmHWM"); }

}  // namespace bx::os
