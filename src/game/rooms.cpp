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

#define BRELVANO_ROOM_ENTRY(key, ...) entry(#key, __VA_ARGS__),
const std::vector<RoomEntry> Room::ALL = {BRELVANO_ROOMS(BRELVANO_ROOM_ENTRY)};
#undef BRELVANO_ROOM_ENTRY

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
#define BRELVANO_ROOM_BUILDER(key, ...) {#key, &Room::_##key},
  static const std::vector<std::pair<std::string_view, Builder>> table = {BRELVANO_ROOMS(BRELVANO_ROOM_BUILDER)};
#undef BRELVANO_ROOM_BUILDER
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

bx::MeshNode* Room::_put_ball(float radius, int sides, const MaterialPtr& material, vec3 at, vec3 turn) {
  bx::MeshNode* node = _put(_ball(radius, sides), material, at, turn);
  node->set_lods(bx::sphere_stand_ins(radius, sides));
  return node;
}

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
