#pragma once
#include <cstdint>

namespace bx::os {

// Bytes the program's own allocations hold now; 0 where the system does not tell.
std::int64_t memory_in_use();

// Bytes of the program resident in memory now, and the most it has held at once (code,
// driver and allocator slack included); 0 where the system does not tell.
std::int64_t resident_memory();
std::int64_t peak_resident_memory();

}  // namespace bx::os
