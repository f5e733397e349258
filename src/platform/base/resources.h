#pragma once
#include <string>
#include <string_view>

namespace bx {

// The checkout the program was built from.
const char* source_dir();

// The full path of a read-only resource ("shaders/finish.glsl", "assets/icons/back.svg"):
// beside the executable when installed there, else in the checkout. Empty when the
// relative path is absolute or climbs out with "..".
std::string resource_path(std::string_view relative);
// The whole file, or nullopt-like empty with ok=false.
bool read_resource(std::string_view relative, std::string& out);

}  // namespace bx
