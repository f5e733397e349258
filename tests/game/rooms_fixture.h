#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/finish.h"
#include "game/rooms.h"
#include "gl_fixture.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"

namespace roomtest {

// The suite's one window and GL context (shared with the table checks: one context per
// program keeps the class-wide program caches valid); full quality, ordinary renderer.
class RoomTest : public gametest::GlTest {};

// Every node under `root` (not `root` itself), depth first.
inline void each(const bx::Node& root, const std::function<void(const bx::Node&)>& fn) {
  for (const auto& c : root.children()) {
    fn(*c);
    each(*c, fn);
  }
}

// The instanced sets directly under a node.
inline std::vector<const bx::MultiMeshNode*> sets(const bx::Node& parent) {
  std::vector<const bx::MultiMeshNode*> out;
  for (const auto& c : parent.children())
    if (auto* m = dynamic_cast<const bx::MultiMeshNode*>(c.get())) out.push_back(m);
  return out;
}

inline std::vector<int> set_sizes(const bx::Node& parent) {
  std::vector<int> out;
  for (auto* m : sets(parent)) out.push_back(m->instance_count());
  return out;
}

// World-space bounds of a mesh node (or all instances of an instanced set).
inline bx::Aabb world_bounds(const bx::Node3D& node) {
  std::vector<bx::mat4> xf;
  const bx::Mesh* mesh = nullptr;
  if (auto* m = dynamic_cast<const bx::MeshNode*>(&node)) {
    mesh = m->mesh().get();
    xf.push_back(node.global_transform());
  } else if (auto* mm = dynamic_cast<const bx::MultiMeshNode*>(&node)) {
    mesh = mm->mesh().get();
    for (int i = 0; i < mm->instance_count(); ++i) xf.push_back(node.global_transform() * mm->instance_transform(i));
  }
  bx::Aabb out{bx::vec3(1e9f), bx::vec3(-1e9f)};
  if (!mesh) return out;
  for (const bx::mat4& m : xf) out = out.merged(mesh->bounds().transformed(m));
  return out;
}

}  // namespace roomtest
