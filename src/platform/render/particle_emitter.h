#pragma once
#include <memory>
#include <random>
#include <vector>

#include "platform/base/color.h"
#include "platform/render/gpu_buffer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"

namespace bx {

// Particles simulated on the CPU by the loop's clock and drawn instanced: one-shot bursts or
// continuous emission from a sphere, launched within a cone, under gravity, sized and coloured
// over their life, as camera-facing quads or as a mesh turning about its vertical axis.
class ParticleEmitter : public Node3D {
 public:
  struct Particle {
    vec3 position{0};  // in the emitter's frame with local_coords, else in the world
    vec3 velocity{0};
    float age = 0;
    float life = 1;
    float size = 1;    // the drawn factor at birth
    float angle = 0;   // radians
    float spin = 0;    // radians per second
    float pick = 0;    // 0..1, where a per-particle colour is taken from the ramp
  };
  // Colour stops over 0..1 (sRGB); stepped ramps hold each stop's colour until the next.
  struct Ramp {
    std::vector<std::pair<float, Color>> stops{{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
    bool stepped = false;
    Color at(float t) const;
  };
  enum class ColorMode { OVER_LIFE, PER_PARTICLE };  // per particle: a ramp colour fading out

  explicit ParticleEmitter(std::shared_ptr<Mesh> mesh = nullptr, std::shared_ptr<Material> material = nullptr);
  ~ParticleEmitter() override;

  // What to emit.
  int amount = 8;
  float lifetime = 1.0f;
  bool one_shot = false;
  float explosiveness = 0.0f;  // 0: spread over the lifetime; 1: all at once
  float emission_radius = 0.0f;
  vec3 direction{0, 1, 0};
  float spread = 45.0f;        // degrees from the direction
  float speed_min = 1.0f, speed_max = 1.0f;
  vec3 gravity{0, -9.8f, 0};
  float scale_min = 1.0f, scale_max = 1.0f;
  float scale_end = 0.0f;      // the size factor at the end of life, relative to the start
  float angle_min = 0.0f, angle_max = 0.0f;  // degrees
  float spin_min = 0.0f, spin_max = 0.0f;    // degrees per second
  Ramp color;
  ColorMode color_mode = ColorMode::OVER_LIFE;
  bool billboard = true;       // quads turn to the camera; else the mesh keeps its frame
  bool local_coords = true;    // particles move with the emitter, else stay where they were emitted
  bool cast_shadow = false;

  void set_mesh(std::shared_ptr<Mesh> m) { _mesh = std::move(m); }
  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void set_material(std::shared_ptr<Material> m) { _material = std::move(m); }
  const std::shared_ptr<Material>& material() const { return _material; }
  void set_seed(unsigned seed) { _rng.seed(seed); }

  // Starts emitting (again, for a one-shot: a new burst; live particles are dropped).
  void restart();
  void set_emitting(bool on);
  bool emitting() const { return _emitting; }
  // Moves the simulation on; the loop calls it every frame while the emitter is in the tree.
  void advance(float dt);
  const std::vector<Particle>& particles() const { return _particles; }
  int alive() const { return static_cast<int>(_particles.size()); }
  int emitted() const { return _emitted; }

  std::string_view kind() const override { return "ParticleEmitter"; }
  void gather(DrawList& list, const mat4& world, const GatherContext& ctx) override;

 protected:
  void entered_tree() override { set_process(true); }
  void process(double dt) override { advance(static_cast<float>(dt)); }

 private:
  void spawn(const mat4& world);
  float rand(float lo, float hi) { return std::uniform_real_distribution<float>(lo, std::max(lo, hi))(_rng); }
  std::shared_ptr<Mesh> _mesh;
  std::shared_ptr<Material> _material;
  std::vector<Particle> _particles;
  std::mt19937 _rng{12345};
  bool _emitting = false;
  float _clock = 0;      // time into the current cycle
  int _cycle_spawned = 0;
  int _emitted = 0;
  std::unique_ptr<GpuBuffer> _buffer;
  unsigned _vao = 0;
  std::uint32_t _vao_epoch = 0;
  const Mesh* _vao_mesh = nullptr;
  std::vector<float> _scratch;
};

}  // namespace bx
