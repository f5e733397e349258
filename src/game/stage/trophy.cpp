/*
 * Assembles the cup from lathe, tube and star meshes, each added as a named child with its
 * material through part. The coordinates depend on each other: the foot's profile ends at height
 * 0.62, where the cup's begins, so a change to one has to be carried over to the other.
 */
#include "game/stage/trophy.h"

#include <vector>

#include "game/finish.h"
#include "game/shapes.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"

namespace brelvano {
namespace {

bx::MeshNode* part(bx::Node3D& at, const bx::MeshData& data, const MaterialPtr& material, std::string name) {
  auto* node = at.make<bx::MeshNode>(bx::Mesh::make(data), material);
  node->set_name(std::move(name));
  return node;
}

}  // namespace

Trophy::Trophy() : bx::Node3D("Trophy") {
  // Up the outside over the stem's knot to the rolled lip, then down the inside to the bowl's floor.
  const Shapes::Profile cup = {{0, 0.62f},    {0.3f, 0.62f},  {0.34f, 0.7f},  {0.2f, 0.78f},  {0.1f, 0.92f},
                               {0.09f, 1.1f}, {0.17f, 1.18f}, {0.17f, 1.24f}, {0.1f, 1.3f},   {0.34f, 1.5f},
                               {0.52f, 1.82f}, {0.6f, 2.24f}, {0.64f, 2.46f}, {0.68f, 2.5f},  {0.64f, 2.53f},
                               {0.58f, 2.44f}, {0.48f, 1.86f}, {0, 1.56f}};
  part(*this, Shapes::lathe(cup, SIDES, 1.0f), Finish::gold(), "cup");

  // s mirrors the path in x. The five radii pair with the five points in order, so a point added
  // to the path needs a radius too.
  for (float s : {-1.0f, 1.0f}) {
    const std::vector<bx::vec3> path = {{0.6f * s, 2.32f, 0}, {0.98f * s, 2.36f, 0}, {1.04f * s, 1.98f, 0},
                                        {0.78f * s, 1.66f, 0}, {0.42f * s, 1.6f, 0}};
    part(*this, Shapes::tube(path, {0.045f, 0.055f, 0.06f, 0.05f, 0.035f}, 12, 8), Finish::gold(),
         s < 0 ? "handle_left" : "handle_right");
  }

  const Shapes::Profile foot = {{0, 0},        {0.56f, 0},    {0.56f, 0.12f}, {0.5f, 0.16f},
                                {0.46f, 0.5f}, {0.5f, 0.56f}, {0.5f, 0.62f},  {0, 0.62f}};
  part(*this, Shapes::lathe(foot, SIDES, 1.0f),
       Finish::make(Kind::MARBLE, bx::Color::rgb8(0x10131c), bx::Color::rgb8(0xc9a45a), 0.16f), "foot");

  auto* star = part(*this, Shapes::star(0.22f, 0.09f, 5, 0.05f, 1.0f), Finish::brass(), "star");
  star->set_position({0, 2.02f, 0.56f});
  // The star is built with its apex up and its first tip on -z. Turning it 98 degrees about x
  // brings the apex to about (0, -0.14, 0.99) and that tip to (0, 0.99, 0.14): it stands upright
  // and leans slightly down, like the widening bowl behind it.
  star->set_rotation(glm::angleAxis(glm::radians(98.0f), bx::vec3(1, 0, 0)));
}

}  // namespace brelvano
