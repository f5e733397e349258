#pragma once
#include "platform/base/math.h"
#include "platform/render/mesh_data.h"

namespace brelvano {

class TableMesh;

// The undercarriage of every leg style and the ornaments on the aprons and rails,
// added last by the table's constructor.
class TableLegs {
 public:
  TableLegs() = delete;
  static void add_legs(TableMesh& table);
  static void add_ornaments(TableMesh& table);
  // One arch between two table points, from under the cabinet down to the floor.
  static bx::MeshData arch(bx::vec2 a, bx::vec2 b, float thickness);
  // The deterministic generator behind the rock legs: uniform draws in [lo, hi).
  class Random {
   public:
    explicit Random(std::uint32_t seed) : _state(seed * 2654435761u + 0x9e3779b9u) {}
    float uniform(float lo, float hi);

   private:
    std::uint32_t _state;
  };

 private:
  static void add_sides(TableMesh& table);
};

}  // namespace brelvano
