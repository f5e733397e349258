#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/balls/ball_skins.h"
#include "game/balls/shot_records.h"
#include "game/finish.h"
#include "platform/base/math.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/node3d.h"

namespace brelvano {

class BallFx;
class PocketEffect;

// The sixteen balls of a game (0 the cue ball, 1-7 solids, 8, 9-15 stripes) as a 3D node:
// their meshes and skin, a soft contact shadow under each, the rack and the showcase heap,
// placing balls at table points, sinking a pocketed ball with the shooter's pocket effect,
// and handing shot events to the in-shot effects. Positions are table points (x along the
// table, y across); the set's frame is the table's world frame.
class BallSet : public bx::Node3D {
 public:
  // The slide of a pocketed ball into its pocket: 0.07 s in to the hole's edge, then
  // 0.2 s down into the cup. Stopped when the ball is shown again.
  struct Sink {
    bool running = false;
    double t = 0;
    bx::vec3 from{0}, inside{0}, bottom{0};
    void stop() { running = false; }
  };
  // One ball. `node` shows it; `pos` is the table point it was last shown at.
  struct Ball {
    bx::MeshNode* node = nullptr;
    bx::vec2 pos{0, 0};
    bool pocketed = false;
    bool sinking = false;
    Sink sink;
    std::shared_ptr<bx::Material> material;
    bx::MeshNode* sheen = nullptr;  // the sheen pass, when the skin has one
  };
  using BallMap = std::map<int, Ball>;

  static constexpr const char* SHEETS = "assets/textures/balls/";
  // Sphere (segments, rings) by quality level.
  static constexpr std::array<std::array<int, 2>, 3> DETAIL = {{{28, 14}, {40, 20}, {56, 28}}};
  static constexpr double SINK_IN = 0.07;
  static constexpr double SINK_DOWN = 0.2;
  // The 22 looks by the model of the player's "BALLS" item; "" is the house look.
  static const std::map<std::string, BallSkin>& SKINS();
  static const BallSkin& skin_of(std::string_view key);
  // The shared sphere of a quality level (made once per level for the program).
  static const std::shared_ptr<bx::Mesh>& sphere(int level);
  // The coarser shared spheres a ball of that level is drawn with while it spans few pixels:
  // no rounder a picture than the level's at that size, at a fraction of the triangles.
  static const std::vector<bx::MeshNode::Lod>& distant_spheres(int level);

  BallSet();
  ~BallSet() override;

  const BallMap& balls() const { return _balls; }
  const Ball& ball(int n) const { return _balls.at(n); }

  // Matches the current quality level: meshes, skin, effects and shadows made again.
  void refine();
  // Gives every ball the look of `skin` (an unknown key gives the house look).
  void paint(std::string_view skin);
  const std::string& skin() const { return _skin; }
  // Lighting values (`lamp`, `room`, `ground`, `rail`, `on_table`) for every ball material.
  void surround(const Values& values);
  const Values& surroundings() const { return _surround; }
  // The fresh rack: the triangle with its apex at (0.56, 0), the cue ball on the head string.
  void rack();
  // The showcase pile of six balls for a skin preview; shadows off for good.
  void heap();
  // Ball n at table point p turned to q; with `pocketed`, sinks it once instead.
  void place(int n, bx::vec2 p, bx::quat q, bool pocketed);
  // A received state: pocketed balls vanish (or finish sinking), the others are shown.
  void apply(const std::vector<BallPosition>& positions);
  // A shot event for the in-shot effects; nothing without them.
  void hit(HitKind kind, bx::vec2 at, float speed, int a = -1, int b = -1);

  // The shot-effect key whose bursts and in-shot effects play.
  const std::string& pocket_effect() const { return _effect; }
  void set_pocket_effect(std::string_view key);
  BallFx* fx() const { return _fx; }
  // The burst pairs made so far, by effect key.
  const std::map<std::string, std::array<PocketEffect*, 2>>& pocket_effects() const { return _pairs; }
  int burst_index() const { return _flip; }
  bx::MultiMeshNode* shadows() const { return _shadows; }

  std::string_view kind() const override { return "BallSet"; }

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void show(int n, bx::vec2 p, bx::quat q);
  void sink(int n);
  void place_shadow(int n);
  void build_shadows();
  void make_pair(const std::string& key);
  void make_fx();
  void free_effects();
  std::shared_ptr<bx::Material> material_for(int n, const BallSkin& skin) const;

  BallMap _balls;
  std::string _skin;
  std::string _effect;
  Values _surround;
  std::map<std::string, std::array<PocketEffect*, 2>> _pairs;
  int _flip = 1;  // the first burst flips it to 0
  BallFx* _fx = nullptr;
  bx::MultiMeshNode* _shadows = nullptr;
  bool _shadows_off = false;
  int _level = -1;
};

}  // namespace brelvano
