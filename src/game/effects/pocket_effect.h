#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/effects/effect_entry.h"
#include "platform/base/task.h"
#include "platform/render/material.h"
#include "platform/render/mesh_node.h"
#include "platform/render/node3d.h"
#include "platform/render/texture.h"

namespace bx {
class OmniLight;
class ParticleEmitter;
}  // namespace bx

namespace brelvano {

// The burst that plays where a ball drops into a pocket: expanding rings, a picture laid
// flat under it (the seal), a particle burst and, at high quality outside a browser, a
// flash of light. Built hidden at the quality level of the moment; fired any number of
// times (a new firing cuts the last one short); hides itself 1.3 s after firing.
// Also holds the effect catalogue and the cache of soft radial gradients.
class PocketEffect : public bx::Node3D {
 public:
  static constexpr float S = 10.0f;       // world units per table unit
  static constexpr double SHOW = 1.3;     // seconds from firing to hiding

  // Every shot effect by key; "" is the house effect.
  static const std::map<std::string, EffectEntry>& ALL();
  // The entry of `model`; the house entry for an unknown or empty key.
  static const EffectEntry& of(std::string_view model);
  // The winner's victory show of `model`; "" for the house effect and unknown keys.
  static const std::string& celebration(std::string_view model);

  explicit PocketEffect(std::string_view model = "");
  ~PocketEffect() override;

  const EffectEntry& entry() const { return *_entry; }
  // Shows the burst tiny for four frames so its programs are ready before the first firing.
  bx::Task<> warm();
  // Plays the burst at `at`, in the parent's frame.
  void fire(bx::vec3 at);
  bool playing() const { return _playing; }
  double age() const { return _age; }

  // The store's looping preview of an effect.
  static std::unique_ptr<bx::Node3D> showcase(std::string_view model);
  // A 64 x 64 white radial gradient whose alpha runs through the stops (offset 0 at the
  // centre, 1 at the middle of each edge, the last stop beyond); made once per stop list.
  static std::shared_ptr<bx::Texture> halo(const std::vector<float>& at, const std::vector<float>& alpha);
  // The pixels `halo` uploads, for checking them.
  static bx::Image halo_image(const std::vector<float>& at, const std::vector<float>& alpha);
  // The one material of all effects: unshaded, alpha-blended, two-sided, in `color`.
  static std::shared_ptr<bx::Material> _glow(bx::Color color, std::shared_ptr<bx::Texture> texture = nullptr);

  struct Ring {
    bx::MeshNode* node;
    std::shared_ptr<bx::Material> material;
    float reach;
    double delay;
  };
  const std::vector<Ring>& rings() const { return _rings; }
  bx::ParticleEmitter* particles() const { return _particles; }
  bx::MeshNode* seal() const { return _seal; }
  bx::OmniLight* light() const { return _light; }

  std::string_view kind() const override { return "PocketEffect"; }

 protected:
  void process(double dt) override;

 private:
  void pose(double t);
  const EffectEntry* _entry;
  std::vector<Ring> _rings;
  bx::ParticleEmitter* _particles = nullptr;
  bx::MeshNode* _seal = nullptr;
  std::shared_ptr<bx::Material> _seal_material;
  bx::OmniLight* _light = nullptr;
  bool _playing = false;
  bool _fired = false;  // fired since the warm-up began
  double _age = 0;
};

}  // namespace brelvano
