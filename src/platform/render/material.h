#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/render/surface_shader.h"
#include "platform/render/texture.h"

namespace bx {

// A value given to a surface-program input. Colours are sRGB; they turn linear on upload
// for inputs marked as colours. bool goes to int/float inputs as 0 or 1.
using ShaderValue = std::variant<float, int, bool, vec2, vec3, vec4, Color, mat4, std::shared_ptr<Texture>,
                                 std::vector<float>, std::vector<vec2>, std::vector<vec3>, std::vector<vec4>,
                                 std::vector<Color>>;

// A surface program with its input values and render states. Inputs live on the CPU, so a new
// program (set_shader) takes them all over; values the program does not declare are kept and
// ignored. Shared between nodes by shared_ptr.
class Material {
 public:
  enum class Blend { OPAQUE, ALPHA, ADD };

  explicit Material(std::shared_ptr<SurfaceShader> shader);
  static std::shared_ptr<Material> make(std::shared_ptr<SurfaceShader> shader) {
    return std::make_shared<Material>(std::move(shader));
  }
  // The ordinary lit material (shaders/standard.glsl): inputs `albedo` (colour), `albedo_map`,
  // `use_map`, `roughness`, `metallic`, `emission` (colour), `emission_energy`, `rim`.
  static std::shared_ptr<Material> standard(Color albedo = Color(1, 1, 1, 1), float roughness = 0.5f,
                                            float metallic = 0.0f);
  // Unshaded, alpha-blended, two-sided: albedo colour times the texture (if any) times vertex colour.
  static std::shared_ptr<Material> glow(Color color, std::shared_ptr<Texture> texture = nullptr);

  const std::shared_ptr<SurfaceShader>& shader() const { return _shader; }
  void set_shader(std::shared_ptr<SurfaceShader> shader);
  // The variant key of the program, for scene dumps.
  const std::string& key() const;

  void set(const std::string& name, ShaderValue value);
  const ShaderValue* get(const std::string& name) const;
  void clear(const std::string& name);
  const std::map<std::string, ShaderValue>& inputs() const { return _inputs; }

  Blend blend() const { return _blend; }
  // Alpha and additive blending also turn depth writes off; set_depth_write after to change that.
  void set_blend(Blend b);
  bool transparent() const { return _blend != Blend::OPAQUE; }
  bool unshaded() const { return _unshaded; }
  void set_unshaded(bool on) { _unshaded = on; touch(); }
  bool two_sided() const { return _two_sided; }
  void set_two_sided(bool on) { _two_sided = on; touch(); }
  bool depth_test() const { return _depth_test; }
  void set_depth_test(bool on) { _depth_test = on; touch(); }
  bool depth_write() const { return _depth_write; }
  void set_depth_write(bool on) { _depth_write = on; touch(); }
  // May be left undrawn where a viewport's occluder hides it (Viewport::set_occluder). Only for
  // surfaces whose look does not hang on screen-space derivatives of a pattern (a relief): the
  // rasteriser gives those other values along the seams of the cut.
  bool cut_by_occluder() const { return _cut_by_occluder; }
  void set_cut_by_occluder(bool on) { _cut_by_occluder = on; }
  // Transparent draws sort by priority first, then back to front.
  int priority() const { return _priority; }
  void set_priority(int p) { _priority = p; }

  // Rises on every change; the renderer re-uploads a material whose version moved.
  std::uint64_t version() const { return _version; }
  std::uint64_t id() const { return _id; }

 private:
  void touch();
  std::shared_ptr<SurfaceShader> _shader;
  std::map<std::string, ShaderValue> _inputs;
  Blend _blend = Blend::OPAQUE;
  bool _unshaded = false, _two_sided = false, _depth_test = true, _depth_write = true;
  bool _cut_by_occluder = false;
  int _priority = 0;
  std::uint64_t _version = 1;
  std::uint64_t _id;
};

}  // namespace bx
