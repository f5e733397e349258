#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace bx {
class Image;
}

namespace test {

// Writes `name`.png under the test output folder, for a person to look at.
void save_png(const bx::Image& img, const std::string& name);
// The same for rows of RGBA bytes, top row first.
void save_png(const std::vector<std::uint8_t>& rgba, bx::ivec2 size, const std::string& name);

}  // namespace test
