#pragma once
#include <string>

namespace bx {
class Image;
}

namespace test {

// Writes `name`.png under the test output folder, for a person to look at.
void save_png(const bx::Image& img, const std::string& name);

}  // namespace test
