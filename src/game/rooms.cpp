#include "game/rooms.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/os/device.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/text_label.h"

namespace brelvano {

using bx::Color;
using bx::vec3;
using room::hex;

namespace room {

bx::quat turn(vec3 e) {
  return glm::angleAxis(e.y, vec3(0, 1, 0)) * glm::angleAxis(e.x, vec3(1, 0, 0)) * glm::angleAxis(e.z, vec3(0, 0, 1));
}

bx::mat4 place(vec3 at, vec3 euler, vec3 scale) {
  return glm::translate(bx::mat4(1.0f), at) * glm::mat4_cast(turn(euler)) * glm::scale(bx::mat4(1.0f), scale);
}

}  // namespace room

namespace {

RoomEntry entry(std::string key, std::string name, std::uint32_t back, float ambient, std::uint32_t light,
                float energy, std::uint32_t fill, float fill_energy, std::uint32_t room, std::uint32_t lamp,
                std::uint32_t sign) {
  return RoomEntry{std::move(key), std::move(name), hex(back), ambient,   hex(light), energy,
                   hex(fill),      fill_energy,     hex(room), hex(lamp), hex(sign)};
}

}  // namespace

const std::vector<RoomEntry> Room::ALL = {
    entry("royal_club", "Royal Club", 0x0d0806, 2.0f, 0xffe2b8, 5.6f, 0xffb672, 0.7f, 0x1c120b, 0xffe0b0, 0xf5a81c),
    entry("neon_arena", "Neon Arena", 0x040816, 2.4f, 0xdcecff, 5.2f, 0x3f7dff, 1.3f, 0x0a1536, 0xbfe2ff, 0x35d6ff),
    entry("underground", "Underground", 0x090808, 1.9f, 0xffdcae, 5.6f, 0xff8a3c, 0.6f, 0x14110f, 0xffd6a0, 0xff8a2b),
    entry("luxury_lounge", "Luxury Lounge", 0x0a0a10, 2.3f, 0xfff0d8, 5.4f, 0xffd9a0, 0.9f, 0x16141a, 0xfff0d2,
          0xf0c25a),
    entry("championship_hall", "Championship Hall", 0x050a18, 2.2f, 0xf2f6ff, 6.2f, 0x5f9bff, 1.1f, 0x0c1730,
          0xf0f6ff, 0xf2f6ff),
    entry("old_library", "Biblioteca Antigua", 0x0c0704, 2.0f, 0xffe6bc, 5.6f, 0xffb060, 0.7f, 0x1d120a, 0xffe4b4,
          0xf5b03c),
    entry("sports_bar", "Bar Deportivo", 0x070a10, 2.1f, 0xfff0d6, 5.5f, 0xff9a4a, 0.8f, 0x15110f, 0xffe6c0,
          0xff7a1f),
    entry("factory_loft", "Loft Industrial", 0x10141a, 2.5f, 0xfff4e2, 5.4f, 0xa9c6e8, 1.0f, 0x231f1c, 0xffe8c8,
          0xffb03c),
    entry("modern_gallery", "Galería Moderna", 0x1a1d22, 2.7f, 0xffffff, 5.2f, 0xe6eefa, 1.1f, 0x3a3d42, 0xffffff,
          0xff6a3a),
    entry("pro_studio", "Estudio Profesional", 0x070a0e, 2.2f, 0xf6f8ff, 6.0f, 0x8fb0d8, 0.9f, 0x12161c, 0xf4f7ff,
          0x4da3ff),
    entry("led_club", "Club LED", 0x08040f, 2.3f, 0xf2e8ff, 5.2f, 0xff3da8, 1.1f, 0x180a26, 0xeadcff, 0xff4fc0),
    entry("rooftop", "Azotea Nocturna", 0x060a1a, 2.2f, 0xffeacc, 5.4f, 0x5a7de0, 1.0f, 0x0e1530, 0xffe2b0, 0xffc24a),
    entry("vip_suite", "Suite VIP", 0x0e0509, 2.1f, 0xffe8cc, 5.5f, 0xff9a78, 0.8f, 0x200c14, 0xffe4bc, 0xf0c25a),
    entry("space_station", "Estación Espacial", 0x03060e, 2.4f, 0xeaf4ff, 5.5f, 0x4d9cff, 1.1f, 0x141c2a, 0xdcf0ff,
          0x4dd8ff),
    entry("film_set", "Plató de Cine", 0x0a0706, 2.0f, 0xfff2dc, 6.0f, 0xffb878, 0.8f, 0x19100e, 0xfff0d4, 0xf5c04a),
};

namespace {

const RoomEntry* lookup(std::string_view key) {
  for (const RoomEntry& e : Room::ALL)
    if (e.key == key) return &e;
  return nullptr;
}

}  // namespace

const RoomEntry& Room::of(std::string_view key) {
  const RoomEntry* e = lookup(key);
  return e ? *e : *lookup(HOUSE);
}

bool Room::known(std::string_view key) { return lookup(key) != nullptr; }

double Room::frac(double v) { return v - std::floor(v); }

Room::Room(std::string_view key) : bx::Node3D("Room") {
  id = known(key) ? std::string(key) : std::string(HOUSE);
  far = make<bx::Node3D>("far");
  _to = this;
  for (const auto& [name, build] : _builders()) {
    if (name == id) {
      (this->*build)();
      break;
    }
  }
  _to = far;
  _sign(of(id).sign);
  for (const auto& child : far->children()) {
    if (auto* m = dynamic_cast<bx::MeshNode*>(child.get())) m->set_cast_shadow(false);
    if (auto* mm = dynamic_cast<bx::MultiMeshNode*>(child.get())) mm->set_cast_shadow(false);
    if (auto* t = dynamic_cast<bx::TextLabel*>(child.get())) t->set_cast_shadow(false);
  }
}

const std::vector<std::pair<std::string_view, Room::Builder>>& Room::_builders() {
  static const std::vector<std::pair<std::string_view, Builder>> table = {
      {"royal_club", &Room::_royal_club},
      {"neon_arena", &Room::_neon_arena},
      {"underground", &Room::_underground},
      {"luxury_lounge", &Room::_luxury_lounge},
      {"championship_hall", &Room::_championship_hall},
      {"old_library", &Room::_old_library},
      {"sports_bar", &Room::_sports_bar},
      {"factory_loft", &Room::_factory_loft},
      {"modern_gallery", &Room::_modern_gallery},
      {"pro_studio", &Room::_pro_studio},
      {"led_club", &Room::_led_club},
      {"rooftop", &Room::_rooftop},
      {"vip_suite", &Room::_vip_suite},
      {"space_station", &Room::_space_station},
      {"film_set", &Room::_film_set},
  };
  return table;
}

// Placement ------------------------------------------------------------------------------

bx::MeshNode* Room::_put(const bx::MeshData& mesh, const MaterialPtr& material, vec3 at, vec3 turn) {
  auto* node = _to->make<bx::MeshNode>(bx::Mesh::make(mesh), material);
  node->set_position(at);
  node->set_rotation(room::turn(turn));
  return node;
}

bx::MultiMeshNode* Room::_many(const bx::MeshData& mesh, const MaterialPtr& material,
                               const std::vector<bx::mat4>& spots, const std::vector<Color>& colors) {
  auto* node = _to->make<bx::MultiMeshNode>(bx::Mesh::make(mesh), material);
  node->set_instance_count(static_cast<int>(spots.size()));
  for (std::size_t i = 0; i < spots.size(); ++i) {
    node->set_instance_transform(static_cast<int>(i), spots[i]);
    if (i < colors.size()) node->set_instance_color(static_cast<int>(i), colors[i]);
  }
  node->set_cast_shadow(false);
  return node;
}

bx::MeshNode* Room::_block(vec3 size, const MaterialPtr& material, vec3 at, vec3 turn, float bevel) {
  return _put(Shapes::box(size, bevel), material, at, turn);
}

bx::MeshNode* Room::_bar(vec3 a, vec3 b, float radius, const MaterialPtr& material) {
  return _put(Shapes::tube({a, b}, {radius, radius}, 10, 1), material);
}

bx::MeshNode* Room::_lathe(const Profile& profile, int sides, const MaterialPtr& material, vec3 at, vec3 turn,
                           bool flat, float unit) {
  return _put(Shapes::lathe(profile, sides, unit, flat), material, at, turn);
}

bx::MeshData Room::_ball(float radius, int sides) { return bx::Primitives::sphere(radius, sides, sides / 2); }

MaterialPtr Room::_tinted(float roughness, bool lit) {
  MaterialPtr m = Finish::plain(Color(1, 1, 1, 1), roughness, 0.0f, true);
  m->set_unshaded(lit);
  return m;
}

// The logo sign ---------------------------------------------------------------------------

void Room::_sign(Color color) {
  const Color second = color == hex(0xf2f6ff) ? hex(0xf0a81c) : color;
  const struct {
    const char* word;
    Color color;
    vec3 at;
  } words[] = {{"BREL", hex(0xf4f8ff), vec3(-5.2f, 8.6f, -26.0f)}, {"VANO", second, vec3(5.0f, 8.6f, -26.0f)}};
  for (const auto& w : words)
    sign_parts.push_back(_label(w.word, w.color, w.at, 256, 0.0235f, 16));
  if (bx::os::flags().web) return;  // browsers get the words without their light
  auto* lamp = _to->make<bx::OmniLight>("sign_light");
  lamp->set_color(color);
  lamp->set_energy(id == "luxury_lounge" ? 4.0f : 6.0f);
  lamp->set_range(20.0f);
  lamp->set_position(vec3(0.0f, 9.0f, -22.5f));
}

bx::TextLabel* Room::_label(std::string_view text, Color color, vec3 at, int font_size, float pixel_size,
                            int outline) {
  auto* label = _to->make<bx::TextLabel>(std::string(text));
  label->set_font_file(LOGO_FONT);
  label->set_font_size(font_size);
  label->set_pixel_size(pixel_size);
  label->set_color(color);
  if (outline > 0) label->set_outline(outline, color.with_alpha(0.22f));
  label->set_position(at);
  return label;
}

}  // namespace brelvano
