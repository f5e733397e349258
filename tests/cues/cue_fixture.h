#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/cues/cue_model.h"
#include "game/gl_fixture.h"
#include "platform/io/json.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"

namespace cuetest {

using brelvano::CueModel;
using brelvano::ItemDesign;

// The suite's one hidden window and GL context; full quality, ordinary renderer.
class CueTest : public gametest::GlTest {};

// A design as the server sends it, decoded at the edge.
inline ItemDesign design(const bx::Json& json) { return ItemDesign::from(json); }

// One drawn part of a model: its node, mesh, the transforms it is drawn at (one per copy)
// and, for a model built with its data kept, its vertices.
struct Part {
  const bx::Node3D* node = nullptr;
  const bx::Mesh* mesh = nullptr;
  const bx::Material* material = nullptr;
  std::vector<bx::mat4> places;
  const bx::MeshData* data = nullptr;
};

inline std::vector<Part> parts(const CueModel& cue, const std::string& name = {}) {
  std::vector<Part> out;
  for (const auto& c : cue.children()) {
    if (!name.empty() && c->name() != name) continue;
    Part p;
    p.node = dynamic_cast<const bx::Node3D*>(c.get());
    if (auto* m = dynamic_cast<const bx::MeshNode*>(c.get())) {
      p.mesh = m->mesh().get();
      p.material = m->material();
      p.places.push_back(m->transform());
    } else if (auto* mm = dynamic_cast<const bx::MultiMeshNode*>(c.get())) {
      p.mesh = mm->mesh().get();
      p.material = mm->material();
      for (int i = 0; i < mm->instance_count(); ++i) p.places.push_back(mm->transform() * mm->instance_transform(i));
    }
    p.data = cue.data_of(p.mesh);
    out.push_back(p);
  }
  return out;
}

// Bounds of a part in the model's frame, in table units (world / S).
inline bx::Aabb table_bounds(const Part& p) {
  bx::Aabb out{bx::vec3(1e9f), bx::vec3(-1e9f)};
  if (p.places.empty()) return out;
  for (const bx::mat4& m : p.places) out = out.merged(p.mesh->bounds().transformed(m));
  return {out.min / CueModel::S, out.max / CueModel::S};
}

// The angle around the axis of a part's middle (its bounds' centre), radians in [0, 2π).
inline float angle_of(const Part& p) {
  const bx::vec3 c = table_bounds(p).center();
  float a = std::atan2(c.z, c.x);
  if (a < -1e-4f) a += bx::TAU;
  return std::max(a, 0.0f);
}

inline std::string hex(const bx::Color& c) { return c.to_hex(); }

// The first colour of a finish made by the factory, as "#rrggbb".
inline std::string color_a(const bx::Material* m) {
  if (!m) return "none";
  const bx::ShaderValue* v = m->get("color_a");
  if (!v) v = m->get("albedo");
  if (!v) return "unset";
  const bx::Color* c = std::get_if<bx::Color>(v);
  return c ? c->to_hex() : "mistyped";
}

// What each part looks like: its mesh and its material, the shared finish itself (equal
// recipes are one material while both models live) or a plain material's colour.
inline std::vector<std::string> look(const CueModel& cue) {
  std::vector<std::string> out;
  for (const Part& p : parts(cue)) {
    std::string line = p.node->name() + " " + std::to_string(p.mesh->content_hash()) + " ";
    if (p.material->key().rfind("finish", 0) == 0)
      line += std::to_string(reinterpret_cast<std::uintptr_t>(p.material));
    else
      line += cuetest::color_a(p.material);
    out.push_back(line);
  }
  return out;
}

}  // namespace cuetest
