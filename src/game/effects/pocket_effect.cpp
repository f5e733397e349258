/*
 * Builds a burst's nodes once from its catalogue entry, then animates them as a function of the
 * time since firing. fire resets the age and shows the node, process advances the age, and pose
 * derives rings, seal and light from it until the show time hides the node. Particles run by
 * themselves and are only restarted. The warm-up borrows the same nodes and gives way to a real
 * firing through _fired.
 */
#include "game/effects/pocket_effect.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "game/effects/ball_fx.h"
#include "game/effects/effect_demo.h"
#include "game/effects/effect_stage.h"
#include "game/finish.h"
#include "game/shapes.h"
#include "platform/base/loop.h"
#include "platform/os/device.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/primitives.h"

namespace brelvano {

namespace {

// The ring is a thin band: clear up to 0.7, brightest at 0.91 and clear again at 0.99, so the
// square's own edge does not show.
const std::vector<float> RING_AT = {0.0f, 0.7f, 0.86f, 0.91f, 0.99f};
const std::vector<float> RING_ALPHA = {0.0f, 0.0f, 0.25f, 1.0f, 0.0f};
const std::vector<float> DOT_AT = {0.0f, 0.18f, 0.45f, 1.0f};
const std::vector<float> DOT_ALPHA = {1.0f, 0.9f, 0.3f, 0.0f};
const std::vector<float> BUBBLE_AT = {0.0f, 0.55f, 0.8f, 0.9f, 1.0f};
const std::vector<float> BUBBLE_ALPHA = {0.1f, 0.16f, 0.9f, 1.0f, 0.0f};

constexpr double RING_TIME = 0.5;
constexpr double LIGHT_TIME = 0.55;

// Fast at first, then easing out: half the time gives 1 - 0.5^3 = 0.875 of the way.
double cubic_out(double t) { return 1.0 - std::pow(1.0 - t, 3.0); }
double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// One mesh per side length, shared by the bursts and kept for the rest of the run. Looking up by
// exact float works because the callers pass constants.
const std::shared_ptr<bx::Mesh>& flat_square(float side) {
  static std::map<float, std::shared_ptr<bx::Mesh>> meshes;
  auto& m = meshes[side];
  if (!m) m = bx::Mesh::make(bx::Primitives::plane(bx::vec2(side)));
  return m;
}

void set_alpha(bx::Material& m, bx::Color c, float alpha) { m.set("albedo", c.with_alpha(alpha)); }

float particle_factor(int level) { return level <= 0 ? 0.5f : level == 1 ? 0.75f : 1.0f; }

}  // namespace

PocketEffect::PocketEffect(std::string_view model) : bx::Node3D("PocketEffect"), _entry(&of(model)) {
  const EffectEntry& e = *_entry;
  auto ring_texture = halo(RING_AT, RING_ALPHA);
  // There is at least one ring, even for an entry with rings = 0. Ring i starts 0.09 * i seconds
  // late, so the third starts at 0.18 s and has faded at 0.68 s.
  for (int i = 0; i < std::max(1, e.rings); ++i) {
    const bx::Color c = i % 2 == 0 ? e.primary : e.secondary;
    auto material = _glow(c, ring_texture);
    auto* node = make<bx::MeshNode>(flat_square(1.7f), material);
    node->set_cast_shadow(false);
    _rings.push_back({node, material, e.ring, 0.09 * i});
  }
  if (e.count > 0) {
    auto* p = make<bx::ParticleEmitter>();
    // The product is cut down to a whole number: 25 particles at level 1 give 18.75, so 18. The
    // lower bound keeps one where a count of 1 at level 0 would give none. The level is read only
    // while building, so a later change leaves this burst as it is.
    p->amount = std::max(1, static_cast<int>(static_cast<float>(e.count) * particle_factor(Finish::level)));
    p->lifetime = e.life;
    p->one_shot = true;
    p->explosiveness = 0.92f;
    p->emission_radius = 0.35f;
    p->direction = bx::vec3(0, 1, 0);
    p->spread = 48.0f;
    p->speed_min = 0.45f * e.up;
    p->speed_max = e.up;
    p->gravity = bx::vec3(0, e.gravity, 0);
    p->scale_min = 0.5f;
    p->scale_max = 1.2f;
    p->scale_end = 0.0f;
    p->color.stops = {{0.0f, e.primary}, {1.0f, e.secondary.with_alpha(0.0f)}};
    switch (e.form) {
      case EffectEntry::Form::FLAKES:
        p->set_mesh(bx::Mesh::make(Shapes::star(1.3f * e.size, 0.35f * e.size, 6, 0.02f, 1.0f)));
        p->billboard = false;
        p->angle_max = 180.0f;
        p->spin_max = 260.0f;
        p->set_material(_glow(bx::Color(1, 1, 1, 1)));
        break;
      case EffectEntry::Form::PETAL:
        p->set_mesh(bx::Mesh::make(Shapes::star(1.2f * e.size, 0.62f * e.size, 2, 0.015f, 1.0f)));
        p->billboard = false;
        p->angle_max = 180.0f;
        p->spin_min = -320.0f;
        p->spin_max = 320.0f;
        p->set_material(_glow(bx::Color(1, 1, 1, 1)));
        break;
      case EffectEntry::Form::PAPER:
        p->set_mesh(bx::Mesh::make(bx::Primitives::box(bx::vec3(e.size, 0.004f, 0.6f * e.size))));
        p->billboard = false;
        p->angle_max = 180.0f;
        p->spin_min = -620.0f;
        p->spin_max = 620.0f;
        // 40 % primary, 35 % secondary, 25 % white, each fading out over its life.
        p->color_mode = bx::ParticleEmitter::ColorMode::PER_PARTICLE;
        p->color.stepped = true;
        p->color.stops = {{0.0f, e.primary}, {0.4f, e.secondary}, {0.75f, bx::Color(1, 1, 1, 1)}};
        p->set_material(_glow(bx::Color(1, 1, 1, 1)));
        break;
      case EffectEntry::Form::BUBBLE:
      case EffectEntry::Form::DOTS: {
        const bool bubble = e.form == EffectEntry::Form::BUBBLE;
        p->set_mesh(bx::Mesh::make(bx::Primitives::quad(bx::vec2(4.5f * e.size))));
        p->billboard = true;
        p->set_material(_glow(bx::Color(1, 1, 1, 1), bubble ? halo(BUBBLE_AT, BUBBLE_ALPHA) : halo(DOT_AT, DOT_ALPHA)));
        break;
      }
    }
    _particles = p;
  }
  if (auto picture = e.seal_picture()) {
    // The HOLE picture brings its own colours, so its tint is white; the others are tinted with
    // the primary colour.
    const bool own_colours = *picture == Picture::HOLE;
    _seal_material = _glow(own_colours ? bx::Color(1, 1, 1, 1) : e.primary, BallFx::_picture(*picture));
    _seal = make<bx::MeshNode>(flat_square(3.0f), _seal_material);
    _seal->set_position(bx::vec3(0, 0.03f, 0));
    _seal->set_cast_shadow(false);
  }
  if (Finish::level == 2 && !bx::os::flags().web) {
    _light = make<bx::OmniLight>();
    _light->set_color(e.secondary);
    _light->set_range(3.5f);
    _light->set_position(bx::vec3(0, 0.8f, 0));
    _light->set_energy(0.0f);
  }
  set_visible(false);
}

PocketEffect::~PocketEffect() = default;

bx::Task<> PocketEffect::warm() {
  // The node may be destroyed while this waits, so the weak handle is checked after each frame
  // before a member is touched.
  bx::Weak<PocketEffect> self(this);
  // fire sets this flag again. If a firing lands within the four frames, the last line must not
  // hide the running burst.
  _fired = false;
  set_position(bx::vec3(0, 0.5f, 0));
  set_scale(0.001f);
  set_visible(true);
  if (_particles) _particles->restart();
  if (_light) _light->set_energy(0.001f);
  for (int i = 0; i < 4; ++i) {
    co_await bx::next_frame();
    if (!self) co_return;
  }
  set_scale(1.0f);
  if (!_fired) set_visible(false);
}

void PocketEffect::fire(bx::vec3 at) {
  _fired = true;
  set_position(at);
  // A warm-up still in progress leaves the scale at 0.001, so it is restored here.
  set_scale(1.0f);
  set_visible(true);
  _age = 0;
  _playing = true;
  if (_particles) _particles->restart();
  // Posed at once, so that no frame shows the sizes and alphas left by the previous firing.
  pose(0);
  set_process(true);
}

void PocketEffect::process(double dt) {
  // pose only clears _playing; the next call lands here and switches processing off until fire
  // turns it on again.
  if (!_playing) {
    set_process(false);
    return;
  }
  _age += dt;
  pose(_age);
}

void PocketEffect::pose(double t) {
  const EffectEntry& e = *_entry;
  for (const Ring& r : _rings) {
    const double local = t - r.delay;
    // The colour is read back from the material and only its alpha is replaced, so each ring keeps
    // the primary or secondary colour it was built with.
    const bx::Color c = r.material->get("albedo") ? std::get<bx::Color>(*r.material->get("albedo")) : e.primary;
    // A ring whose delay has not passed is held at its starting size and kept invisible.
    if (local < 0) {
      r.node->set_scale(0.9f);
      set_alpha(*r.material, c, 0.0f);
      continue;
    }
    const double k = clamp01(local / RING_TIME);
    // With a reach of 0.5 the scale runs from 0.9 to 1.5. After 0.25 s, k is 0.5, the scale is 0.9
    // + 0.6 * 0.875 = 1.425 and the alpha 0.425.
    r.node->set_scale(static_cast<float>(0.9 + (1.0 + r.reach - 0.9) * cubic_out(k)));
    set_alpha(*r.material, c, static_cast<float>(0.85 * (1.0 - k)));
  }
  if (_seal) {
    const double time = e.swirl ? 0.95 : 0.6;
    const double k = clamp01(t / time);
    // The swirl gathers speed as it shrinks: at k = 0.5 its scale is still about 1.34 of the
    // initial 1.5, and it ends at 0.25 after one and a half turns.
    if (e.swirl) {
      _seal->set_scale(static_cast<float>(1.5 + (0.25 - 1.5) * k * k * k));
      _seal->set_rotation(glm::angleAxis(static_cast<float>(-3.0 * bx::PI * k * k), bx::vec3(0, 1, 0)));
    } else {
      _seal->set_scale(static_cast<float>(0.4 + (1.5 - 0.4) * cubic_out(k)));
    }
    const auto* albedo = _seal_material->get("albedo");
    const bx::Color c = albedo ? std::get<bx::Color>(*albedo) : e.primary;
    set_alpha(*_seal_material, c, static_cast<float>(0.9 * (1.0 - k)));
  }
  if (_light) _light->set_energy(static_cast<float>(2.5 * (1.0 - clamp01(t / LIGHT_TIME))));
  // The seal ends by 0.95 s and the light by 0.55 s. Ring i ends at 0.09 * i + 0.5 s, so a tenth
  // ring (i = 9, 1.31 s) would be cut off here.
  if (t >= SHOW) {
    _playing = false;
    set_visible(false);
  }
}

std::unique_ptr<bx::Node3D> PocketEffect::showcase(std::string_view model) {
  if (BallFx::needed(model)) return std::make_unique<EffectDemo>(model);
  return std::make_unique<EffectStage>(model);
}

std::shared_ptr<bx::Material> PocketEffect::_glow(bx::Color color, std::shared_ptr<bx::Texture> texture) {
  auto m = bx::Material::glow(color, std::move(texture));
  // These surfaces overlap and are see-through; writing depth would let a nearly clear one hide
  // what is drawn behind it later.
  m->set_depth_write(false);
  return m;
}

// Offsets must rise, and surplus entries of the longer list are ignored. With the ring stops, a
// distance of 0.885 lies halfway between 0.86 and 0.91, giving alpha 0.25 + 0.75 * 0.5 = 0.625.
// Two equal offsets make a hard step, and empty lists give a clear picture.
bx::Image PocketEffect::halo_image(const std::vector<float>& at, const std::vector<float>& alpha) {
  bx::Image img(64, 64, bx::Color(1, 1, 1, 0));
  const std::size_t n = std::min(at.size(), alpha.size());
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Sampled at pixel centres, so the corners reach a distance of about 1.39 and take the last
      // stop's alpha.
      const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a = n ? alpha[n - 1] : 0.0f;
      if (n && d <= at[0]) {
        a = alpha[0];
      } else {
        for (std::size_t i = 1; i < n; ++i) {
          if (d <= at[i]) {
            const float span = at[i] - at[i - 1];
            const float k = span > 0 ? (d - at[i - 1]) / span : 1.0f;
            a = alpha[i - 1] + (alpha[i] - alpha[i - 1]) * k;
            break;
          }
        }
      }
      img.set_pixel(x, y, bx::Color(1, 1, 1, std::clamp(a, 0.0f, 1.0f)));
    }
  }
  return img;
}

std::shared_ptr<bx::Texture> PocketEffect::halo(const std::vector<float>& at, const std::vector<float>& alpha) {
  static std::unordered_map<std::string, std::shared_ptr<bx::Texture>> halos;
  std::ostringstream key;
  for (float v : at) key << v << ',';
  // The bar keeps the two lists apart, so moving a number from one to the other gives a different
  // key.
  key << '|';
  for (float v : alpha) key << v << ',';
  auto& t = halos[key.str()];
  if (!t) t = bx::Texture::from_image(halo_image(at, alpha));
  return t;
}

}  // namespace brelvano
