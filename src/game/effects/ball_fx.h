#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "game/balls/ball_set.h"
#include "game/balls/shot_records.h"
#include "game/effects/effect_entry.h"
#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/render/image.h"
#include "platform/render/immediate_mesh_node.h"
#include "platform/render/mesh_node.h"
#include "platform/render/node3d.h"
#include "platform/render/texture.h"

namespace bx {
class ParticleEmitter;
}

namespace brelvano {

// The in-shot parts of a shot effect, drawn on the cloth while a shot plays: ribbons or
// twin threads behind moving balls, embers behind the cue ball, pictures stamped where
// balls collide and bolts from a collision to the nearest balls. Lives as a child of the
// ball set whose balls it reads. Asleep (no per-frame work) until a "strike"; falls asleep
// again after 1.4 s without activity.
class BallFx : public bx::Node3D {
 public:
  static constexpr int POOL = 6;
  static constexpr int STEPS = 18;
  static constexpr float JUMP = 0.35f;
  static constexpr double BOLT = 0.3;
  static constexpr double SLEEP = 1.4;
  static const std::array<bx::Color, 9> INK;

  // The ribbon colour of ball n under the trail "all".
  static bx::Color ink_of(int n) { return INK[static_cast<std::size_t>(n <= 0 ? 0 : (n - 1) % 8 + 1)]; }
  // Whether the effect of `model` has a trail or a hit part.
  static bool needed(std::string_view model);

  BallFx(std::string_view model, const BallSet::BallMap& balls);
  ~BallFx() override;

  // One event of the shot, at table point `at`; `a` and `b` are ball numbers or -1.
  void hit(HitKind kind, bx::vec2 at, float speed, int a = -1, int b = -1);

  // A stamp or seal picture; each is made once per run.
  static std::shared_ptr<bx::Texture> _picture(Picture kind);
  // The pixels of a computed picture (all but the wave, which is a gradient).
  static bx::Image picture_image(Picture kind);
  // The text names of the pictures ("wave", "puff", ...); nothing for another name.
  static std::optional<Picture> picture_named(std::string_view name);

  // Random values (stamp angles, inks, sparks, jitter) come from here; tests seed it.
  void set_seed(unsigned seed) { _rng.seed(seed); }
  // The quads drawn last frame, for checking them: their vertices' colours.
  const bx::MeshData& drawing() const { return _mesh->data(); }

  struct TrailPoint {
    bx::vec2 at;
    double time;
  };
  struct Bolt {
    bx::vec2 from, to;
    double born;
    bx::Color color;
  };
  struct Stamp {
    bx::MeshNode* node = nullptr;
    std::shared_ptr<bx::Material> material;
    bool running = false;
    double age = 0, time = 0;
    float reach = 1;
    bx::Color color;
  };
  const EffectEntry& entry() const { return *_entry; }
  bool awake() const { return _awake; }
  double clock() const { return _clock; }
  double idle() const { return _idle; }
  const std::vector<TrailPoint>& trail(int ball) const { return _trails[static_cast<std::size_t>(ball)]; }
  const std::vector<Bolt>& bolts() const { return _bolts; }
  const std::vector<Stamp>& stamps() const { return _stamps; }
  int next_stamp() const { return _next; }
  bx::ParticleEmitter* embers() const { return _embers; }
  bx::ImmediateMeshNode* mesh() const { return _mesh; }
  bool has_surface() const { return _has_surface; }

  std::string_view kind() const override { return "BallFx"; }

 protected:
  void process(double dt) override;

 private:
  void wake();
  void follow(int ball);
  void stamp(bx::vec2 at, float reach, double time);
  void strike(bx::vec2 at, int a, int b);
  void pose_stamp(Stamp& s);
  void redraw();
  float rand(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_rng); }

  const EffectEntry* _entry;
  const BallSet::BallMap* _balls;
  std::array<std::vector<TrailPoint>, 16> _trails;
  bx::ImmediateMeshNode* _mesh = nullptr;
  std::vector<Stamp> _stamps;
  int _next = 0;
  std::vector<Bolt> _bolts;
  bx::ParticleEmitter* _embers = nullptr;
  double _clock = 0;
  double _idle = 0;
  bool _awake = false;
  bool _has_surface = false;
  std::mt19937 _rng{20240611u};
};

}  // namespace brelvano
