#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/table_designs.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/node3d.h"

namespace brelvano {

class TableLegs;

// The 3D model of one pool table, built in its constructor from a design; its origin is the
// centre of the cloth surface. Geometry is shared through a mesh cache kept for the run.
class TableMesh : public bx::Node3D {
 public:
  static constexpr float RAIL_IN = 0.047f;
  static constexpr float RAIL_OUT = 0.19f;
  static constexpr float RAIL_TOP = 0.052f;
  static constexpr float FLOOR_Y = -0.82f;
  static const std::array<bx::vec2, 9> CUSHION;

  explicit TableMesh(std::string_view id = TableDesigns::HOUSE);

  const std::string& design() const { return _design; }
  const TableDesignEntry& record() const { return *_record; }
  const MaterialSet& material_set() const { return _materials; }

  // The CPU data a mesh of this table was built from (cached or its own), for checks.
  const bx::MeshData* data_of(const bx::Mesh* mesh) const;
  static std::size_t cache_size() { return _meshes.size(); }
  // How many cached meshes have been built in this run.
  static int cache_builds() { return _builds; }
  // Empties the mesh cache, for measuring cold builds; the app never calls it.
  static void drop_cache();

  // Building operations, shared with the legs and ornaments.
  using Builder = std::function<bx::MeshData()>;
  std::shared_ptr<bx::Mesh> _once(const std::string& key, const Builder& builder);
  // A mesh built for this table alone.
  std::shared_ptr<bx::Mesh> _own(bx::MeshData data);
  bx::MeshNode* _add(std::shared_ptr<bx::Mesh> mesh, MaterialPtr material, std::string name = {});
  bx::MultiMeshNode* _many(std::shared_ptr<bx::Mesh> mesh, MaterialPtr material, const std::vector<bx::mat4>& transforms,
                           std::string name = {});
  float _top_at(float d) const;
  static bool _outside(bx::vec2 p);

  // A loop point of the rounded outline at distance d.
  struct LoopPoint {
    bx::vec2 p;    // table point
    bx::vec2 dir;  // outward direction
    float u;       // distance along the loop
  };
  static std::vector<LoopPoint> _loop(float d, float radius, int steps);
  // A cross-section carried round the table, concentric with its outermost loop.
  static bx::MeshData _sweep(const std::vector<bx::vec2>& section, float outer_radius, int steps);
  static bx::MeshData _cloth();
  static bx::MeshData _cushions(bool facings);
  static bx::MeshData _cups(int around = 48);
  static bx::MeshData _rims(float thickness = 0.0125f, float offset = 0.0075f, float height_factor = 0.5f,
                            int around = 72, int across = 10);
  // Coarser cups or rims for a table small in the picture (see `MeshNode::set_lods`), made once
  // per key like the cached meshes.
  using StandIns = std::vector<bx::MeshNode::Lod>;
  static const StandIns& _stand_ins(const std::string& key, const std::function<StandIns()>& make);
  bx::MeshData _plates(float radius) const;
  static bx::MeshData _sight(std::string_view style);

 private:
  struct Cached {
    std::shared_ptr<const bx::MeshData> data;
    std::shared_ptr<bx::Mesh> mesh;
  };
  void _add_sights();

  std::string _design;
  const TableDesignEntry* _record;
  MaterialSet _materials;
  std::vector<Cached> _own_meshes;

  static std::unordered_map<std::string, Cached> _meshes;
  static std::unordered_map<std::string, StandIns> _coarse;
  static std::unordered_map<const bx::Mesh*, std::shared_ptr<const bx::MeshData>> _cached_data;
  static int _builds;
};

}  // namespace brelvano
