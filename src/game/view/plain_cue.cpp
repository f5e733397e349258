/*
 * Stacks six tapered cylinders along y, each starting at the station where the one before ends, in
 * fixed colours; the given design is only stored.
 */
#include "game/view/plain_cue.h"

#include "game/finish.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"

namespace brelvano {
namespace {

// Runs in the constructor's initialiser list, since `design` is const and cannot be corrected
// afterwards; json that is not an object gives a default record.
ItemDesign as_record(const ItemDesign& d) {
  if (d.json.is_object()) return d;
  return ItemDesign{};
}

// A tapered length of the cue between two stations (table units from the tip).
void part(bx::Node3D& cue, float from, float to, float r0, float r1, bx::Color color, float roughness) {
  const float s = PlainCue::S;
  auto mesh = bx::Mesh::make(bx::Primitives::cylinder(r1 * s, r0 * s, (to - from) * s, 20));
  auto* node = cue.make<bx::MeshNode>(mesh, Finish::plain(color, roughness, 0.0f));
  // The cylinder is placed by its middle: the shaft from 0.03 to 0.8 is 7.7 long and sits at y
  // 4.15.
  node->set_position(bx::vec3(0, (from + to) * 0.5f * s, 0));
}

}  // namespace

PlainCue::PlainCue(const ItemDesign& paint) : bx::Node3D("cue_model"), design(as_record(paint)) {
  part(*this, 0.0f, 0.012f, 0.0062f, 0.0062f, bx::Color::rgb8(0x3a6fb0), 0.7f);   // tip
  part(*this, 0.012f, 0.03f, 0.0064f, 0.0066f, bx::Color::rgb8(0xf4f0e6), 0.3f);  // ferrule
  part(*this, 0.03f, 0.8f, 0.0066f, 0.0105f, bx::Color::rgb8(0xe2c28e), 0.35f);   // shaft
  part(*this, 0.8f, 1.05f, 0.0105f, 0.0128f, bx::Color::rgb8(0x5a2f1a), 0.3f);    // forearm
  part(*this, 1.05f, 1.3f, 0.0128f, 0.0142f, bx::Color::rgb8(0x1c1c20), 0.6f);    // wrap
  part(*this, 1.3f, LENGTH, 0.0142f, 0.0145f, bx::Color::rgb8(0x5a2f1a), 0.3f);   // butt
}

}  // namespace brelvano
