/*
 * Keeps a surface program with its named inputs and render states on the CPU. Changes end in
 * touch(), which draws the next number from a counter shared by all materials, so comparing
 * versions shows what to upload again. standard() and glow() are presets built from the same
 * setters.
 */
#include "platform/render/material.h"

#include <atomic>

#include "platform/render/shader_library.h"

namespace bx {
namespace {
std::atomic<std::uint64_t> g_next_id{1};
std::atomic<std::uint64_t> g_version{1};
}  // namespace

Material::Material(std::shared_ptr<SurfaceShader> shader) : _shader(std::move(shader)), _id(g_next_id++) {
  // key() dereferences _shader unchecked, so a null argument is replaced here by a plain magenta
  // surface.
  if (!_shader) _shader = ShaderLibrary::get().from_source("magenta", "void surface(inout Surface s) { s.albedo = vec3(1.0, 0.0, 1.0); }\n");
}

std::shared_ptr<Material> Material::standard(Color albedo, float roughness, float metallic) {
  auto m = make(ShaderLibrary::get().program("standard"));
  m->set("albedo", albedo);
  m->set("roughness", roughness);
  m->set("metallic", metallic);
  return m;
}

std::shared_ptr<Material> Material::glow(Color color, std::shared_ptr<Texture> texture) {
  auto m = standard(color, 1.0f, 0.0f);
  if (texture) {
    m->set("albedo_map", std::move(texture));
    m->set("use_map", 1);
  }
  m->set_unshaded(true);
  m->set_two_sided(true);
  m->set_blend(Blend::ALPHA);
  return m;
}

void Material::touch() { _version = ++g_version; }

void Material::set_shader(std::shared_ptr<SurfaceShader> shader) {
  // Null is ignored, which keeps the present program in place for key().
  if (!shader || shader == _shader) return;
  _shader = std::move(shader);
  touch();
}

const std::string& Material::key() const { return _shader->key(); }

void Material::set(const std::string& name, ShaderValue value) {
  _inputs[name] = std::move(value);
  touch();
}

// The pointer leads into the map: it holds until that input is cleared, and a later set() of the
// same name changes the value behind it.
const ShaderValue* Material::get(const std::string& name) const {
  auto it = _inputs.find(name);
  return it == _inputs.end() ? nullptr : &it->second;
}

void Material::clear(const std::string& name) {
  if (_inputs.erase(name)) touch();
}

void Material::set_blend(Blend b) {
  _blend = b;
  if (b != Blend::OPAQUE) _depth_write = false;
  touch();
}

}  // namespace bx
