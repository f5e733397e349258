/*
 * Simulates particles in advance() and turns the survivors into one instanced draw item in
 * gather(). A step first ages and moves the live particles, then spawns those whose turn has come,
 * using a clock and a spawn count that together mark the place in the emission cycle. Positions
 * are kept in the emitter's frame or in the world according to local_coords, and spawn(),
 * advance() and gather() each choose their matrix by that flag. Changing it while particles are
 * alive would reinterpret the stored positions.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>

#include "platform/render/gl.h"
#include "platform/render/primitives.h"

namespace bx {

// Expects stops in ascending order, since the first stop beyond t ends the search. With the
// default ramp, t = 0.25 lies between stops 0 and 1, k is 0.25 and alpha comes out as 0.75.
// Outside the stops the end colours hold.
Color ParticleEmitter::Ramp::at(float t) const {
  if (stops.empty()) return Color(1, 1, 1, 1);
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t < stops[i].first) {
      if (stepped) return stops[i - 1].second;
      float span = stops[i].first - stops[i - 1].first;
      float k = span > 0 ? (t - stops[i - 1].first) / span : 1.0f;
      return stops[i - 1].second.lerp(stops[i].second, k);
    }
  }
  return stops.back().second;
}

ParticleEmitter::ParticleEmitter(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {
  if (!_mesh) _mesh = Mesh::make(Primitives::quad({1, 1}));
  if (!_material) _material = Material::glow(Color(1, 1, 1, 1));
}

ParticleEmitter::~ParticleEmitter() {
  // The name belongs to the GL context it was made in; after a context change the same number
  // could denote another object.
  if (_vao && gl_owns(_vao_epoch)) glDeleteVertexArrays(1, &_vao);
}

void ParticleEmitter::restart() {
  _particles.clear();
  _clock = 0;
  _cycle_spawned = 0;
  _emitting = true;
}

void ParticleEmitter::set_emitting(bool on) {
  // Only the change from off to on starts a new cycle, so repeated calls don't disturb the timing.
  // Unlike restart(), live particles stay.
  if (on && !_emitting) {
    _clock = 0;
    _cycle_spawned = 0;
  }
  _emitting = on;
}

void ParticleEmitter::spawn(const mat4& world) {
  Particle p;
  // A point inside the sphere, uniform in volume.
  vec3 o(0);
  if (emission_radius > 0) {
    // Points are drawn from the enclosing cube until one falls inside the sphere, which takes
    // about two tries on average. Scaling a random direction by a uniform radius instead would
    // crowd the centre.
    do {
      o = vec3(rand(-1, 1), rand(-1, 1), rand(-1, 1));
    } while (glm::dot(o, o) > 1.0f);
    o *= emission_radius;
  }
  // A direction within the cone, uniform over its cap.
  vec3 axis = glm::length(direction) > 0 ? glm::normalize(direction) : vec3(0, 1, 0);
  float cos_max = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
  // Equal steps of the cosine cover equal areas of a sphere, so drawing c rather than the angle
  // avoids bunching at the axis. A spread of 45 gives c from 0.707 to 1; 180 gives the whole
  // sphere.
  float c = rand(cos_max, 1.0f);
  float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
  float phi = rand(0, TAU);
  // t and b span the plane across the axis. Near vertical, the cross product with y would vanish,
  // so x is used.
  vec3 t = std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, vec3(0, 1, 0))) : vec3(1, 0, 0);
  vec3 b = glm::cross(axis, t);
  vec3 dir = axis * c + (t * std::cos(phi) + b * std::sin(phi)) * s;
  p.velocity = dir * rand(speed_min, speed_max);
  p.position = o;
  if (!local_coords) {
    p.position = vec3(world * vec4(o, 1.0f));
    p.velocity = mat3(world) * p.velocity;
  }
  // The floor keeps the division of age by life in gather() defined.
  p.life = std::max(lifetime, 1e-3f);
  p.size = rand(scale_min, scale_max);
  p.angle = glm::radians(rand(angle_min, angle_max));
  p.spin = glm::radians(rand(spin_min, spin_max));
  p.pick = rand(0, 1);
  _particles.push_back(p);
  ++_emitted;
}

void ParticleEmitter::advance(float dt) {
  if (dt < 0) dt = 0;
  // Age and move; the dead leave.
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.life; }),
                   _particles.end());
  // Comes after the ageing, so particles already in flight finish their lives when emission is
  // off.
  if (!_emitting || amount <= 0) return;
  const mat4 world = local_coords ? mat4(1.0f) : global_transform();
  // With lifetime 2 and explosiveness 0.5 the window is 1 second, so with amount 8 particle 4 is
  // due at 0.5. Explosiveness 1 makes the window 0 and the whole cycle due at once.
  const float window = std::max(lifetime, 1e-3f) * (1.0f - std::clamp(explosiveness, 0.0f, 1.0f));
  _clock += dt;
  // Particle i of a cycle leaves at i / amount of the emission window.
  while (_emitting) {
    float due = amount > 0 ? window * float(_cycle_spawned) / float(amount) : 0.0f;
    if (_cycle_spawned >= amount) {
      if (one_shot) {
        _emitting = false;
        break;
      }
      if (_clock < lifetime) break;
      _clock -= lifetime;
      _cycle_spawned = 0;
      continue;
    }
    if (due > _clock) break;
    spawn(world);
    // A particle born late in this step has aged by the rest of it already.
    Particle& p = _particles.back();
    // If the clock reaches 0.10 and the particle was due at 0.04, it is moved on by 0.06. This
    // keeps a stream evenly spaced when several particles leave in one long step.
    float late = std::max(0.0f, _clock - due);
    p.age = late;
    p.velocity += gravity * late;
    p.position += p.velocity * late;
    ++_cycle_spawned;
    // Counted before it is dropped, so a particle that lived and died within this step still uses
    // up its place in the cycle.
    if (p.age >= p.life) _particles.pop_back();
  }
}

void ParticleEmitter::gather(DrawList& list, const mat4& world, const GatherContext& ctx) {
  if (_particles.empty() || !_mesh || _mesh->index_count() == 0) return;
  const mat4 model = local_coords ? world : mat4(1.0f);
  // Billboards face the camera: their axes are the camera's, taken into the model's frame.
  mat3 face(1.0f);
  if (billboard) {
    mat3 cam = mat3(ctx.camera_world);
    mat3 inv = glm::inverse(mat3(model));
    // The model matrix is applied after this one, so its inverse cancels the emitter's rotation
    // and scale and leaves the camera's axes.
    face = inv * mat3(glm::normalize(cam[0]), glm::normalize(cam[1]), glm::normalize(cam[2]));
  }
  // Each instance takes 20 floats: a 4x4 matrix, then linear red, green, blue and alpha.
  _scratch.resize(_particles.size() * 20);
  for (size_t i = 0; i < _particles.size(); ++i) {
    const Particle& p = _particles[i];
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // With scale_end 0 a particle is at half its birth size at t = 0.5 and vanishes at the end.
    float size = p.size * (1.0f + (scale_end - 1.0f) * t);
    mat3 r;
    if (billboard) {
      r = face * mat3(glm::rotate(mat4(1.0f), p.angle, vec3(0, 0, 1)));
    } else {
      r = mat3(glm::rotate(mat4(1.0f), p.angle, vec3(0, 1, 0)));
    }
    mat4 m(r * size);
    m[3] = vec4(p.position, 1.0f);
    std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, &_scratch[i * 20]);
    Color c = color_mode == ColorMode::OVER_LIFE ? color.at(t) : color.at(p.pick);
    float alpha = color_mode == ColorMode::OVER_LIFE ? c.a : c.a * (1.0f - t);
    Color l = c.to_linear();
    _scratch[i * 20 + 16] = l.r;
    _scratch[i * 20 + 17] = l.g;
    _scratch[i * 20 + 18] = l.b;
    _scratch[i * 20 + 19] = alpha;
  }
  if (!_buffer) _buffer = std::make_unique<GpuBuffer>(GpuBuffer::Kind::VERTEX, GpuBuffer::Usage::STREAM);
  _buffer->upload(_scratch.data(), _scratch.size() * sizeof(float));
  if (!_vao || _vao_mesh != _mesh.get()) {
    if (_vao && gl_owns(_vao_epoch)) glDeleteVertexArrays(1, &_vao);
    _vao = _mesh->make_instanced_vao(*_buffer);
    _vao_epoch = gl_epoch();
    _vao_mesh = _mesh.get();
  }
  DrawItem it;
  it.mesh = _mesh.get();
  it.vao = _vao;
  it.instances = static_cast<int>(_particles.size());
  it.material = _material.get();
  it.model = model;
  it.cast_shadow = cast_shadow;
  it.center = vec3(world[3]);
  it.radius = -1;
  it.node = this;
  // Particles move every frame.
  static std::uint64_t frames = 0;
  // The counter is shared by the emitters, so successive items get different revisions even when
  // the particle count stays the same.
  it.revision = ++frames;
  list.items.push_back(it);
  ++list.objects;
}

}  // namespace bx
