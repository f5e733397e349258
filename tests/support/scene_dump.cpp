/*
 * Renders a node tree as text, so that two trees can be compared line by line. scene_dump joins
 * what scene_lines returns, and scene_lines starts walk at the root. The walk writes a node's line
 * before those of its children, so line order follows the tree. Floats pass through rounded and
 * hashes through hex, which give both a fixed form.
 */
#include "scene_dump.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/base/node.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/node3d.h"
#include "platform/render/text_label.h"

namespace test {
namespace {

std::string rounded(float v) {
  // Halves round away from zero in steps of 1e-5: 0.123456 becomes 12346 / 1e5 and prints as
  // 0.12346.
  double r = std::round(static_cast<double>(v) * 1e5) / 1e5;
  if (r == 0.0) r = 0.0;  // no "-0.00000"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5f", r);
  return buf;
}

std::string matrix(const bx::mat4& m) {
  std::string out = "[";
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      if (c || r) out += ' ';
      out += rounded(m[c][r]);
    }
  return out + "]";
}

std::uint64_t fnv(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  // Each byte is mixed in before the multiplication, which wraps modulo 2^64, so the order of the
  // bytes counts too. As unsigned char, bytes above 127 are not sign-extended into the high bits.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string hex(std::uint64_t v) {
  char buf[20];
  // Zero padding keeps the width fixed: 255 gives 00000000000000ff. With its terminator that takes
  // 17 of the 20 bytes.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

void mesh_part(std::string& line, const bx::Mesh* mesh, const bx::Material* material, bool shadow) {
  line += " tris=" + std::to_string(mesh ? mesh->triangle_count() : 0);
  line += " mesh=" + (mesh ? hex(mesh->content_hash()) : std::string("none"));
  line += " material=" + (material ? material->key() : std::string("none"));
  line += std::string(" shadow=") + (shadow ? "1" : "0");
}

void walk(const bx::Node& node, const std::string& path, std::vector<std::string>& out) {
  std::string line = path;
  if (const auto* n3 = dynamic_cast<const bx::Node3D*>(&node)) {
    line += " " + std::string(n3->kind()) + " " + matrix(n3->transform());
    if (const auto* mn = dynamic_cast<const bx::MeshNode*>(&node)) {
      mesh_part(line, mn->mesh().get(), mn->material(), mn->cast_shadow());
    } else if (const auto* mm = dynamic_cast<const bx::MultiMeshNode*>(&node)) {
      mesh_part(line, mm->mesh().get(), mm->material(), mm->cast_shadow());
      std::string xf;
      // The rounded text is hashed rather than the raw floats, so differences that round away
      // leave the hash alone, while swapping two unlike instances changes it.
      for (int i = 0; i < mm->instance_count(); ++i) xf += matrix(mm->instance_transform(i));
      line += " instances=" + std::to_string(mm->instance_count()) + " placed=" + hex(fnv(xf));
    } else if (const auto* tl = dynamic_cast<const bx::TextLabel*>(&node)) {
      line += " text=\"" + tl->text() + "\" size=" + std::to_string(tl->font_size()) + " pixel=" + rounded(tl->pixel_size()) +
              " color=" + tl->color().to_hex() + std::string(" shaded=") + (tl->shaded() ? "1" : "0");
    }
    line += std::string(" visible=") + (n3->visible() ? "1" : "0");
  } else {
    // A plain node has no transform to print, but its children are still walked, as 3D nodes may
    // hang below it.
    line += " Node";
  }
  out.push_back(line);
  // Children named alike are told apart by their order among namesakes.
  std::map<std::string, int> seen;
  for (const auto& child : node.children()) {
    const std::string name = child->name().empty() ? "_" : child->name();
    // The count is per parent and starts at 0: three children named "leg" become leg, leg#1 and
    // leg#2.
    const int n = seen[name]++;
    walk(*child, path + "/" + name + (n ? "#" + std::to_string(n) : ""), out);
  }
}

}  // namespace

std::vector<std::string> scene_lines(const bx::Node& root) {
  std::vector<std::string> out;
  walk(root, root.name().empty() ? "." : root.name(), out);
  return out;
}

std::string scene_dump(const bx::Node& root) {
  std::string out;
  for (const std::string& l : scene_lines(root)) out += l + "\n";
  return out;
}

}  // namespace test
