#include "platform/os/process_memory.h"

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace bx::os {

std::int64_t memory_in_use() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 m = mallinfo2();
  return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
#elif defined(__EMSCRIPTEN__)
  const struct mallinfo m = mallinfo();
  return static_cast<std::int64_t>(m.uordblks) + m.hblkhd;
#else
  return 0;
#endif
}

}  // namespace bx::os
