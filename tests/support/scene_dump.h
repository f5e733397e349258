#pragma once
// A text picture of a 3D node tree, the common oracle of the table and room tests: one line
// per node with its path, kind, local transform (rounded to 1e-5), mesh triangle count and
// content hash, material key, shadow switch and visibility; instanced sets add their
// instance count and a hash of their instance transforms.
#include <string>
#include <vector>

namespace bx {
class Node;
class Material;
}

namespace test {

std::vector<std::string> scene_lines(const bx::Node& root);
std::string scene_dump(const bx::Node& root);

}  // namespace test
