/*
 * Turns a surface recipe into a material and shares one material among equal recipes while it is
 * in use. make forms the recipe's key and its defines; shader then gets a program from _variant,
 * fills in the inputs and logs the material in _live. The shared and _low flags decide which
 * program a list of defines maps to. set_level goes through the log to swap programs in place when
 * the lowest level is entered or left. plain and glass stay outside both the cache and the log.
 */
#include "game/finish.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "game/noise_image.h"
#include "game/table_geometry.h"
#include "platform/base/resources.h"
#include "platform/render/shader_source.h"

namespace brelvano {

int Finish::level = 2;
bool Finish::mobile = false;
bool Finish::shared = false;
// Materials are held weakly, so the cache does not keep an unused surface alive. Programs are held
// strongly and stay for reuse after their last material has gone.
std::unordered_map<std::string, std::weak_ptr<bx::Material>> Finish::_cache;
std::unordered_map<std::string, std::shared_ptr<bx::SurfaceShader>> Finish::_shaders;
std::vector<Finish::Live> Finish::_live;
bool Finish::_low = false;
std::shared_ptr<bx::Texture> Finish::_noise;

const std::vector<Kind> Finish::RAISED = {Kind::CARBON, Kind::LEATHER,  Kind::BRICK, Kind::CONCRETE, Kind::PANEL,
                                          Kind::PLANKS, Kind::TILES,    Kind::SCALES, Kind::EMBER,   Kind::THREAD};

namespace {

// Inputs that make takes as arguments. Entries of the same name in its `more` list do not reach
// the material, though they still count in the key.
const char* const BASE_INPUTS[] = {"color_a", "color_b", "roughness", "metallic"};

bool is_base(const std::string& name) {
  for (const char* b : BASE_INPUTS)
    if (name == b) return true;
  return false;
}

// A number from a bool, int or float value; `fallback` for anything else or nothing.
float number(const Values& values, const std::string& name, float fallback) {
  auto it = values.find(name);
  if (it == values.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1.0f : 0.0f;
  return fallback;
}

// Exact text of a float: its bit pattern, so no two values share it.
void put(std::string& out, float f) {
  if (f == 0.0f) f = 0.0f;  // -0 and +0 are one value
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  // Eight hex digits and the terminator take nine bytes.
  char buf[10];
  std::snprintf(buf, sizeof buf, "%08x", bits);
  out += buf;
  out += ',';
}
void put(std::string& out, const bx::Color& c) {
  for (float f : {c.r, c.g, c.b, c.a}) put(out, f);
}

// A type letter comes first and lists carry their length, so unlike values cannot give the same
// text: the float 1 is "f3f800000," and the int 1 is "i1,". A new value type needs a prefix of its
// own.
void put_value(std::string& out, const bx::ShaderValue& v) {
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float>) {
          out += "f";
          put(out, x);
        } else if constexpr (std::is_same_v<T, int>) {
          out += "i" + std::to_string(x) + ",";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += x ? "b1," : "b0,";
        } else if constexpr (std::is_same_v<T, bx::Color>) {
          out += "c";
          put(out, x);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<bx::Texture>>) {
          // A texture counts by its address, so two objects holding the same picture make two
          // recipes.
          out += "t" + std::to_string(reinterpret_cast<std::uintptr_t>(x.get())) + ",";
        } else if constexpr (std::is_same_v<T, bx::mat4>) {
          out += "m";
          for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) put(out, x[c][r]);
        } else if constexpr (std::is_same_v<T, std::vector<bx::Color>>) {
          out += "C" + std::to_string(x.size()) + ":";
          for (const auto& e : x) put(out, e);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
          out += "F" + std::to_string(x.size()) + ":";
          for (float e : x) put(out, e);
        } else if constexpr (std::is_same_v<T, bx::vec2> || std::is_same_v<T, bx::vec3> ||
                             std::is_same_v<T, bx::vec4>) {
          out += "v" + std::to_string(T::length()) + ":";
          for (int i = 0; i < T::length(); ++i) put(out, x[i]);
        } else {
          // Lists of vectors.
          using E = typename T::value_type;
          out += "V" + std::to_string(E::length()) + "x" + std::to_string(x.size()) + ":";
          for (const auto& e : x)
            for (int i = 0; i < E::length(); ++i) put(out, e[i]);
        }
      },
      v);
}

// The order of the defines is part of the key: the same set in another order would be taken for
// another program. recipe_defines therefore adds them in a fixed order.
std::string join(const std::string& family, const std::vector<std::string>& defines) {
  std::string key = family;
  for (const std::string& d : defines) key += " " + d;
  return key;
}

bool has(const std::vector<std::string>& list, const std::string& d) {
  return std::find(list.begin(), list.end(), d) != list.end();
}

// Each pocket is packed as its world x, its world z and its hole radius scaled to world units.
std::vector<bx::vec3> pocket_circles() {
  std::vector<bx::vec3> out;
  for (int i = 0; i < 6; ++i) {
    const bx::vec3 w = TableGeometry::to_world(TableGeometry::POCKETS[static_cast<size_t>(i)]);
    out.emplace_back(w.x, w.z, TableGeometry::hole_radius(i) * TableGeometry::SCALE);
  }
  return out;
}

}  // namespace

bool Finish::raised(Kind kind) { return std::find(RAISED.begin(), RAISED.end(), kind) != RAISED.end(); }

std::string Finish::recipe_key(Kind kind, bx::Color a, bx::Color b, float roughness, float metallic,
                               const Values& more) {
  std::string key = std::to_string(static_cast<int>(kind)) + "|";
  put(key, a);
  put(key, b);
  put(key, roughness);
  put(key, metallic);
  for (const auto& [name, value] : more) {  // a std::map: always in name order
    // The name's length goes first, so a name holding a separator cannot pass for something else.
    // A coat of 1.0 adds "|4:coat=f3f800000,".
    key += "|" + std::to_string(name.size()) + ":" + name + "=";
    put_value(key, value);
  }
  return key;
}

// Absent values count as 0 and leave their feature out, except bump, which counts as 1: a raised
// kind gets RELIEF unless bump is set to 0 or less.
std::vector<std::string> Finish::recipe_defines(Kind kind, const Values& more) {
  std::vector<std::string> defines = {"KIND " + std::to_string(static_cast<int>(kind))};
  if (number(more, "cut_pockets", 0.0f) != 0.0f) defines.push_back("CUT");
  if (number(more, "wash_count", 0.0f) > 0.0f) defines.push_back("WASH");
  if (number(more, "fade_start", 0.0f) > 0.0f) defines.push_back("FADE");
  if (number(more, "coat", 0.0f) > 0.0f) defines.push_back("COAT");
  if (number(more, "bump", 1.0f) > 0.0f && raised(kind)) defines.push_back("RELIEF");
  return defines;
}

MaterialPtr Finish::make(Kind kind, bx::Color a, bx::Color b, float roughness, float metallic, const Values& more) {
  // Equal recipes get the very same object, so changing an input on a returned material changes it
  // for everyone who holds it.
  const std::string key = recipe_key(kind, a, b, roughness, metallic, more);
  auto found = _cache.find(key);
  // An entry whose material has died falls through, and the rebuilt one overwrites it below.
  if (found != _cache.end())
    if (MaterialPtr alive = found->second.lock()) return alive;

  Values inputs = {{"color_a", a}, {"color_b", b}, {"roughness", roughness}, {"metallic", metallic}};
  for (const auto& [name, value] : more)
    if (!is_base(name)) inputs.emplace(name, value);
  const std::vector<std::string> defines = recipe_defines(kind, more);
  // The CUT define already carries this choice; in shared mode, shader turns the define back into
  // the input.
  inputs.erase("cut_pockets");
  MaterialPtr m = shader("finish", defines, inputs);
  // A fading surface needs blending to show its alpha.
  if (number(more, "fade_start", 0.0f) > 0.0f) m->set_blend(bx::Material::Blend::ALPHA);
  _cache[key] = m;
  return m;
}

// Maps the wanted defines to those of the program really used. In shared mode the finish family
// has just two lists, one of them for KIND 15; {"KIND 2", "CUT"} becomes {"SHARED", "COAT",
// "RELIEF"}. The low setting is applied afterwards, so it strips COAT and RELIEF from shared lists
// too, leaving {"SHARED"}. Other families gain LOW instead.
std::vector<std::string> Finish::variant_defines(const std::string& family, const std::vector<std::string>& defines) {
  std::vector<std::string> list = defines;
  if (shared) {
    if (family == "finish")
      list = has(defines, "KIND 15") ? std::vector<std::string>{"KIND 15", "COAT", "RELIEF"}
                                     : std::vector<std::string>{"SHARED", "COAT", "RELIEF"};
    else
      list = {"SHARED"};
  }
  if (_low) {
    if (family == "finish")
      list.erase(std::remove_if(list.begin(), list.end(), [](const std::string& d) { return d == "COAT" || d == "RELIEF"; }),
                 list.end());
    else
      list.push_back("LOW");
  }
  return list;
}

std::string Finish::variant_key(const std::string& family, const std::vector<std::string>& defines) {
  return join(family, variant_defines(family, defines));
}

std::string Finish::baked_path(const std::string& key) {
  std::string p = BAKED;
  // "finish KIND 3 CUT" becomes "finish_kind_3_cut". The cast matters because tolower is undefined
  // for negative char values.
  for (char c : key) p += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return p + ".glsl";
}

// Looks in the program cache first, then for a ready-made resource, and only then composes the
// source. The cache goes by the mapped list, so different requests that map to one variant share
// its program.
std::shared_ptr<bx::SurfaceShader> Finish::_variant(const std::string& family, const std::vector<std::string>& defines) {
  const std::vector<std::string> list = variant_defines(family, defines);
  const std::string key = join(family, list);
  auto it = _shaders.find(key);
  if (it != _shaders.end()) return it->second;
  std::string text;
  std::shared_ptr<bx::SurfaceShader> program;
  const std::string baked = baked_path(key);
  if (bx::read_resource(baked, text)) {
    program = std::make_shared<bx::SurfaceShader>(key, family, bx::ShaderSource::resolve(text, baked),
                                                  std::vector<std::string>{});
  } else {
    // Takes the unmapped defines, since variant_source maps them itself; handing it `list` could
    // add LOW a second time.
    text = variant_source(family, defines);
    program = std::make_shared<bx::SurfaceShader>(key, family, bx::ShaderSource::resolve(text, family),
                                                  std::vector<std::string>{});
  }
  _shaders.emplace(key, program);
  return program;
}

// Reaches only the programs requested so far, so materials should be made before this call if
// their programs are to be ready.
void Finish::prepare() {
  for (auto& [key, program] : _shaders) program->prepare();
}

std::string Finish::variant_source(const std::string& family, const std::vector<std::string>& defines) {
  const std::vector<std::string> list = variant_defines(family, defines);
  return "// surface program " + join(family, list) + "\n" + bx::ShaderSource::define_lines(list) + "#include \"" +
         family + ".glsl\"\n";
}

void Finish::_prune() {
  _live.erase(std::remove_if(_live.begin(), _live.end(), [](const Live& l) { return l.material.expired(); }),
              _live.end());
}

MaterialPtr Finish::shader(const std::string& file, const std::vector<std::string>& defines, const Values& values) {
  MaterialPtr m = bx::Material::make(_variant(file, defines));
  // Dead entries are swept only once the log has outgrown LIVE_PRUNE, which keeps it from growing
  // with materials long gone.
  if (_live.size() > LIVE_PRUNE) _prune();
  // The defines are logged as requested, not as mapped, so a COAT dropped at the lowest level
  // comes back when the level rises.
  _live.push_back({m, file, defines});
  m->set("pockets", pocket_circles());
  m->set("noise", noise());
  // A shared program has no defines of its own for these choices, so they go in as inputs: "KIND
  // 3" sets the input "kind" to 3. Defines without a number are skipped, apart from CUT.
  if (shared) {
    for (const std::string& d : defines) {
      if (d == "CUT") {
        m->set("cut_pockets", true);
        continue;
      }
      const auto space = d.find(' ');
      if (space == std::string::npos) continue;
      std::string name = d.substr(0, space);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      m->set(name, std::atoi(d.c_str() + space + 1));
    }
  }
  // Set last, so a caller's value wins over the pockets, the noise and the inputs derived from
  // defines.
  for (const auto& [name, value] : values) m->set(name, value);
  return m;
}

void Finish::set_level(int wanted) {
  level = std::clamp(wanted, 0, 2);
  const bool want_low = level == 0;
  // Levels 1 and 2 use the same programs, so moving between them ends here; only entering or
  // leaving level 0 swaps anything.
  if (_low == want_low) return;
  // _variant reads this flag, so it must change before the loop asks for the new programs.
  _low = want_low;
  _prune();
  for (const Live& l : _live)
    if (MaterialPtr m = l.material.lock()) m->set_shader(_variant(l.family, l.defines));
}

// Computed on first use and then shared by the materials that shader builds.
std::shared_ptr<bx::Texture> Finish::noise() {
  if (!_noise) {
    const NoiseImage img = NoiseImage::fractal(512, 0.02f, 5);
    bx::Texture::Options options;
    options.mipmaps = true;
    options.repeat = true;
    // The programs read red only (the picture is grey): one byte a texel.
    std::vector<std::uint8_t> red(img.pixels.size() / 4);
    // Pixels take four bytes each with red first, so texel i is read from byte 4 * i.
    for (std::size_t i = 0; i < red.size(); ++i) red[i] = img.pixels[i * 4];
    _noise = bx::Texture::from_channel(img.width, img.height, red.data(), options);
  }
  return _noise;
}

MaterialPtr Finish::gold(bool cut) {
  // The cut flag is part of the recipe, so the cut and uncut versions are two separate materials.
  return make(Kind::METAL, bx::Color::rgb8(0xd9a441), bx::Color::rgb8(0xffd98a), 0.26f, 0.82f, {{"cut_pockets", cut}});
}
MaterialPtr Finish::brass(bool cut) {
  return make(Kind::METAL, bx::Color::rgb8(0xb58238), bx::Color::rgb8(0xd8aa5c), 0.32f, 0.8f, {{"cut_pockets", cut}});
}
MaterialPtr Finish::chrome(bool cut) {
  return make(Kind::METAL, bx::Color::rgb8(0xb9c2d0), bx::Color::rgb8(0xeef3fa), 0.2f, 0.75f, {{"cut_pockets", cut}});
}
MaterialPtr Finish::steel(bool cut) {
  return make(Kind::METAL, bx::Color::rgb8(0x4d535c), bx::Color::rgb8(0x7d858f), 0.42f, 0.75f, {{"cut_pockets", cut}});
}
MaterialPtr Finish::light(bx::Color color, float energy, bool cut) {
  // The unlit base is 40 % of the colour, with the glow laid on top; an energy of 2 becomes a
  // glow_energy of 0.84.
  const bx::Color dim(color.r * 0.4f, color.g * 0.4f, color.b * 0.4f, color.a);
  return make(Kind::LACQUER, dim, color, 0.5f, 0.0f,
              {{"glow_color", color}, {"glow_energy", energy * 0.42f}, {"cut_pockets", cut}});
}

// Does not go through shader, so set_level leaves this material's program alone.
MaterialPtr Finish::plain(bx::Color color, float roughness, float metallic, bool two_sided) {
  MaterialPtr m = bx::Material::standard(color, roughness, metallic);
  m->set_two_sided(two_sided);
  return m;
}

MaterialPtr Finish::glass(bx::Color color, float alpha) {
  MaterialPtr m = plain(color.with_alpha(alpha), 0.04f, 0.1f);
  // Without blending, the alpha given above would not show.
  m->set_blend(bx::Material::Blend::ALPHA);
  m->set("rim", 0.8f);
  m->set("specular", 0.9f);
  return m;
}

}  // namespace brelvano
