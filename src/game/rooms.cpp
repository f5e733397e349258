/*
 * Builds a room's scenery as a node tree and supplies the catalogue lookups. The constructor runs
 * the scene builder of the key, which places pieces through helpers that add to the current build
 * target `_to`, then adds the sign, turns shadows off in the far part and joins small meshes. That
 * order matters: the sign reads `id`, and joining compares the shadow flags and needs the pieces
 * `_put` recorded.
 */
#include "game/rooms.h"

#include <algorithm>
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

// Angles are in radians. The rightmost factor acts first, so a point turns about z, then x, then
// y.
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

// Turns each catalogue line into one record, with the key's own spelling as its string.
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
  // The fallback is dereferenced unchecked, so HOUSE must stay a key of the catalogue.
  return e ? *e : *lookup(HOUSE);
}

bool Room::known(std::string_view key) { return lookup(key) != nullptr; }

// Floor rounds down for negatives too, so the result is never negative: -0.25 gives 0.75.
double Room::frac(double v) { return v - std::floor(v); }

Room::Room(std::string_view key) : bx::Node3D("Room") {
  id = known(key) ? std::string(key) : std::string(HOUSE);
  // Made before anything else, so that it stays the first child; the builder starts out adding to
  // the room itself.
  far = make<bx::Node3D>("far");
  _to = this;
  for (const auto& [name, build] : _builders()) {
    if (name == id) {
      (this->*build)();
      break;
    }
  }
  // Set here as well, so the sign lands in the far part whether or not the builder switched the
  // target.
  _to = far;
  _sign(of(id).sign);
  // The far part casts no shadows, pieces grouped in frames of their own included.
  const auto shadowless = [](bx::Node& parent, const auto& self) -> void {
    for (const auto& child : parent.children()) {
      if (auto* m = dynamic_cast<bx::MeshNode*>(child.get())) m->set_cast_shadow(false);
      if (auto* mm = dynamic_cast<bx::MultiMeshNode*>(child.get())) mm->set_cast_shadow(false);
      if (auto* t = dynamic_cast<bx::TextLabel*>(child.get())) t->set_cast_shadow(false);
      self(*child, self);
    }
  };
  // The lambda takes itself as an argument because it cannot name itself to recurse. It has to run
  // before `_join`, which groups by the shadow flag and passes it on to the joined mesh.
  shadowless(*far, shadowless);
  _join();
}

const std::vector<std::pair<std::string_view, Room::Builder>>& Room::_builders() {
#define BRELVANO_ROOM_BUILDER(key, ...) {#key, &Room::_##key},
  static const std::vector<std::pair<std::string_view, Builder>> table = {BRELVANO_ROOMS(BRELVANO_ROOM_BUILDER)};
#undef BRELVANO_ROOM_BUILDER
  return table;
}

// Placement ------------------------------------------------------------------------------

bx::MeshNode* Room::_put(bx::MeshData mesh, const MaterialPtr& material, vec3 at, vec3 turn) {
  auto* node = _to->make<bx::MeshNode>(bx::Mesh::make(mesh), material);
  node->set_position(at);
  node->set_rotation(room::turn(turn));
  // Keeps the mesh data for joining later, and the mesh pointer so that a node given another mesh
  // afterwards can be told apart. The data is moved only after the mesh has been made from it.
  _pieces.push_back({node, node->mesh(), std::move(mesh)});
  return node;
}

// Sorts pieces greedily into groups, then replaces each group of two or more by one mesh. Every
// recorded node is read here, so a builder must not remove a node that `_put` returned. Groups
// hold pointers into `_pieces`, which must not change until the end.
void Room::_join() {
  struct Group {
    bx::Node3D* parent;
    bx::Material* material;
    bool shadow;
    bx::Aabb box;
    std::vector<std::pair<const Piece*, bx::mat4>> members;
  };
  const auto joins = [this](const Piece& p) {
    bx::MeshNode* n = p.node;
    bx::Material* m = n->material_override().get();
    // A positive determinant rules out mirrored pieces and ones scaled flat. The floor is left out
    // because other code holds on to it through `_ground`.
    return n != _ground && n->mesh() == p.mesh && m && !m->transparent() && n->visible() && n->child_count() == 0 &&
           n->lods().empty() && !p.data.empty() && glm::determinant(bx::mat3(n->transform())) > 0 &&
           dynamic_cast<bx::Node3D*>(n->parent());
  };
  // Build order keeps the joining, and so the scene, the same on every build.
  std::vector<Group> groups;
  for (const Piece& p : _pieces) {
    if (!joins(p)) continue;
    auto* parent = static_cast<bx::Node3D*>(p.node->parent());
    const bx::mat4 xf = p.node->transform();
    const bx::Aabb box = p.mesh->bounds().transformed(xf);
    Group* into = nullptr;
    for (Group& g : groups) {
      if (g.parent != parent || g.material != p.node->material_override().get() || g.shadow != p.node->cast_shadow())
        continue;
      const bx::Aabb both = g.box.merged(box);
      const vec3 span = both.max - both.min;
      // The first group that stays within the span takes the piece. A group covering x from 0 to 8
      // accepts a piece at 9 to 11, but one at 10 to 13 would stretch it to 13, over the limit of
      // 12, and goes on to the next group or a new one.
      if (std::max({span.x, span.y, span.z}) > JOIN_SPAN) continue;
      into = &g;
      break;
    }
    // The inverted infinite box is empty, so the first merge yields just the piece's own box.
    if (!into) into = &groups.emplace_back(Group{parent, p.node->material_override().get(), p.node->cast_shadow(),
                                                 {vec3(INFINITY), vec3(-INFINITY)}, {}});
    into->box = into->box.merged(box);
    into->members.emplace_back(&p, xf);
  }
  for (const Group& g : groups) {
    // A lone piece keeps its node as built.
    if (g.members.size() < 2) continue;
    bx::MeshData joined;
    for (const auto& [piece, xf] : g.members) joined.append(piece->data, xf);
    bx::MeshNode* first = g.members.front().first->node;
    // Finds the first member's place among its siblings so the joined node can take it over. The
    // search has no end check and relies on that node still being a child of this parent, which is
    // why the members are removed last.
    int at = 0;
    while (g.parent->child(at) != first) ++at;
    auto* node = g.parent->make<bx::MeshNode>(bx::Mesh::make(joined), first->material_override());
    node->set_cast_shadow(g.shadow);
    g.parent->move_child(node, at);
    for (const auto& member : g.members) g.parent->remove_child(member.first->node);
  }
  // Frees the mesh copies and drops the pointers to nodes just removed.
  _pieces.clear();
  _pieces.shrink_to_fit();
}

// Draws one mesh at many transforms. The nodes are not recorded in `_pieces`, so they are never
// joined. `colors` may be shorter than `spots`; instances beyond its end get no colour set.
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
  // A sign colour of 0xf2f6ff is nearly the white of the first word, so the second word turns
  // amber to stay distinct. The lamp below still uses the colour passed in.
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
