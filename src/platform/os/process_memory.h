#pragma once
#include <cstdint>

namespace bx::os {

// Bytes the program's own allocations hold now; 0 where the system does not tell.
std::int64_t memory_in_use();

}  // namespace bx::os
