/*
 * Keeps sixteen balls on screen with their skins, shadows and pocket effects. place() and apply()
 * take positions in and pass balls in play to show(); a newly pocketed ball given to place() goes
 * to sink(), and process() then moves it each frame until no ball is sinking. The ball map is
 * shared state: the shadows are placed from it and BallFx is built on it. refine() supplies
 * meshes, materials and shadows for the current detail level, so the constructor runs it before
 * rack().
 */
#include "game/balls/ball_set.h"

#include <algorithm>
#include <unordered_map>

#include "game/effects/ball_fx.h"
#include "game/effects/pocket_effect.h"
#include "game/table_geometry.h"
#include "platform/base/resources.h"
#include "platform/base/task.h"
#include "platform/render/primitives.h"
#include "platform/render/texture.h"

namespace brelvano {

namespace {

using G = TableGeometry;
// Balls are numbered 0 to 15, and the number is also the ball's instance index in the shadow node.
constexpr int COUNT = 16;
constexpr float R = G::BALL_RADIUS;
// Scale of a hidden shadow: too small to see, but not zero, so the matrix stays invertible.
constexpr float HIDDEN = 0.0001f;
// Object balls in rack order, apex first, row by row.
constexpr std::array<int, 15> RACK = {1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 6, 13, 7, 14, 15};

// The two lists pair up by index, so at 0.38 the alpha is 0.36. It ends at 0, which leaves the
// shadow no visible rim.
const std::vector<float> SHADOW_AT = {0.0f, 0.19f, 0.38f, 0.58f, 0.77f, 1.0f};
const std::vector<float> SHADOW_ALPHA = {1.0f, 0.72f, 0.36f, 0.17f, 0.07f, 0.0f};

bool near(bx::vec3 a, bx::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), bx::vec3(1e-5f))); }
// q and -q are the same turn but count as different here; that only costs show() a needless
// update.
bool near(bx::quat a, bx::quat b) {
  return std::abs(a.w - b.w) < 1e-6f && std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f &&
         std::abs(a.z - b.z) < 1e-6f;
}

// The widest a ball picture is kept. A ball shows at most ~150 px across (the item viewer on a
// large window; ~20 px on the table), and 512 texels still outnumber the ~470 px round its
// middle, so the level dropped at load is one the sampler would not have read.
constexpr int SHEET_SIZE = 512;

// Ball textures are large; a set of them lives while some material uses it.
std::shared_ptr<bx::Texture> sheet(const std::string& file) {
  // Weak pointers let a sheet go with its last material; the next request then loads it again. A
  // failed load leaves an empty slot, so it is tried again too.
  static std::unordered_map<std::string, std::weak_ptr<bx::Texture>> loaded;
  auto& slot = loaded[file];
  if (auto t = slot.lock()) return t;
  bx::Texture::Options o;
  o.mipmaps = true;
  o.filter = true;
  o.repeat = true;  // the seam of the sphere wraps around
  o.max_size = SHEET_SIZE;
  auto t = bx::Texture::load(bx::resource_path(BallSet::SHEETS + file), o);
  slot = t;
  return t;
}

}  // namespace

// One mesh per level, made on first use and shared by the balls. A level outside 0..2 is clamped
// to the nearest.
const std::shared_ptr<bx::Mesh>& BallSet::sphere(int level) {
  static std::array<std::shared_ptr<bx::Mesh>, 3> spheres;
  const auto i = static_cast<std::size_t>(std::clamp(level, 0, 2));
  if (!spheres[i]) spheres[i] = bx::Mesh::make(bx::Primitives::sphere(R * G::SCALE, DETAIL[i][0], DETAIL[i][1]));
  return spheres[i];
}

const std::vector<bx::MeshNode::Lod>& BallSet::distant_spheres(int level) {
  static std::array<std::vector<bx::MeshNode::Lod>, 3> lods;
  const auto i = static_cast<std::size_t>(std::clamp(level, 0, 2));
  if (lods[i].empty()) lods[i] = bx::sphere_stand_ins(R * G::SCALE, DETAIL[i][0]);
  return lods[i];
}

BallSet::BallSet() : bx::Node3D("BallSet") {
  for (int n = 0; n < COUNT; ++n) {
    Ball& b = _balls[n];
    b.node = make<bx::MeshNode>();
    b.node->set_name("ball_" + std::to_string(n));
  }
  refine();
  rack();
}

BallSet::~BallSet() {
  // The effects read the ball map; they go before it does.
  clear_children();
}

void BallSet::refine() {
  _level = Finish::level;
  for (auto& [n, b] : _balls) {
    b.node->set_mesh(sphere(_level));
    b.node->set_lods(distant_spheres(_level));
  }
  paint(_skin);
  // Pocket effect pairs are not remade here; the next sink() or set_pocket_effect() does that
  // through make_pair(). BallFx is remade at once.
  free_effects();
  if (BallFx::needed(_effect)) make_fx();
  if (!_shadows) build_shadows();
  _shadows->material_override()->set("albedo", bx::Color(0, 0, 0, _level == 0 ? 0.95f : 0.8f));
  // The shadow offset depends on _level, so each one is placed again.
  for (int n = 0; n < COUNT; ++n) place_shadow(n);
}

std::shared_ptr<bx::Material> BallSet::material_for(int n, const BallSkin& skin) const {
  // Starting from the stored surroundings keeps the lighting values through a change of skin.
  Values v = _surround;
  // For ball 3, an empty sheet name gives "ball_3.png" and a sheet "x" gives "x_3.webp".
  v["base"] = sheet(skin.sheet.empty() ? "ball_" + std::to_string(n) + ".png"
                                       : skin.sheet + "_" + std::to_string(n) + ".webp");
  v["roughness"] = skin.roughness;
  v["coat"] = skin.coat;
  v["metallic"] = n == 0 ? skin.metallic * 0.5f : skin.metallic;
  v["use_detail"] = !skin.detail.empty();
  std::vector<std::string> defines;
  if (!skin.detail.empty()) {
    defines.push_back("DETAIL");
    v["detail"] = sheet("detail_" + skin.detail + ".webp");
    v["amount"] = n == 0 ? 0.45f : 1.0f;
    // Written last, so an art entry wins over a value of the same name set above.
    for (const auto& [name, value] : skin.art) v[name] = value;
  }
  // A texture that failed to load leaves its input unset (it reads white).
  for (const char* name : {"base", "detail"}) {
    auto it = v.find(name);
    if (it != v.end() && !std::get<std::shared_ptr<bx::Texture>>(it->second)) v.erase(it);
  }
  return Finish::shader("ball", defines, v);
}

void BallSet::paint(std::string_view key) {
  _skin = std::string(key);
  const BallSkin& skin = skin_of(key);
  for (auto& [n, b] : _balls) {
    b.material = material_for(n, skin);
    b.node->set_material_override(b.material);
    if (skin.sheen) {
      if (!b.sheen) {
        b.sheen = b.node->make<bx::MeshNode>();
        b.sheen->set_name("sheen");
        b.sheen->set_cast_shadow(false);
        // Just outside the ball, so the pass never fights the ball's own depth.
        b.sheen->set_scale(1.004f);
      }
      auto m = Finish::shader("sheen", {}, {{"tint", skin.sheen->tint},
                                            {"iridescent", skin.sheen->iridescent},
                                            {"strength", skin.sheen->strength}});
      // Added on top without shading, so the shell can only brighten the ball beneath it.
      m->set_blend(bx::Material::Blend::ADD);
      m->set_unshaded(true);
      b.sheen->set_material_override(m);
      b.sheen->set_mesh(b.node->mesh());
      b.sheen->set_lods(b.node->lods());
    } else if (b.sheen) {
      b.node->remove_child(b.sheen);
      b.sheen = nullptr;
    }
  }
}

// Stored as well as applied, because paint() builds new materials that take their values from
// _surround.
void BallSet::surround(const Values& values) {
  for (const auto& [name, value] : values) _surround[name] = value;
  for (auto& [n, b] : _balls)
    for (const auto& [name, value] : values) b.material->set(name, value);
}

void BallSet::rack() {
  int i = 0;
  for (int r = 0; r < 5; ++r) {
    for (int k = 0; k <= r; ++k, ++i) {
      const float fi = static_cast<float>(i);
      // Row r holds r + 1 balls centred on the long axis: row 2 lies at -2.01 R, 0 and 2.01 R.
      // Neighbours are about 2.01 R apart within a row and between rows, just over a ball's width,
      // so none overlap.
      const bx::vec2 p(0.56f + static_cast<float>(r) * 1.74f * R,
                       (static_cast<float>(k) - static_cast<float>(r) / 2.0f) * 2.01f * R);
      // The turn depends on the place in the rack alone, so each rack looks the same while its
      // balls face different ways.
      const bx::vec3 axis = glm::normalize(bx::vec3(std::sin(2.1f * fi), std::cos(1.3f * fi), std::sin(0.7f * fi)));
      show(RACK[static_cast<std::size_t>(i)], p, glm::angleAxis(fi * 1.9f, axis));
    }
  }
  show(0, bx::vec2(G::HEAD_STRING_X, 0.06f), bx::quat(1, 0, 0, 0));
}

void BallSet::heap() {
  surround({{"on_table", 0.0f}, {"lamp", bx::Color::rgb8(0xfff4e2)}, {"room", bx::Color::rgb8(0x2a3350)}});
  // Set before the final loop, where place_shadow() reads it and hides the shadows of the shown
  // balls too.
  _shadows_off = true;
  for (auto& [n, b] : _balls) {
    // A sink left running would let process() keep moving a ball that the pile has just placed.
    b.sink.stop();
    b.sinking = false;
    b.node->set_visible(false);
  }
  const float r = R * G::SCALE;
  struct Spot {
    int n;
    bx::vec3 at;
  };
  const Spot spots[] = {{8, {0, 2.55f * r, 0}},          {1, {-r, r, 0.6f * r}},         {9, {r, r, 0.6f * r}},
                        {3, {0, r, -1.13f * r}},          {0, {-2.9f * r, r, r}},          {14, {2.9f * r, r, 0.9f * r}}};
  for (const Spot& s : spots) {
    Ball& b = _balls.at(s.n);
    // Lowers the pile to sit around the origin: the top ball's centre lands at 0.85 r and the
    // lower ones at -0.7 r.
    const bx::vec3 at = s.at - bx::vec3(0, 1.7f * r, 0);
    // Keeps the table position in step with the node, since show() and place_shadow() work from
    // it.
    b.pos = G::from_world(at);
    b.pocketed = false;
    b.node->set_visible(true);
    b.node->set_position(at);
    b.node->set_rotation_euler(bx::vec3(0.1f, bx::PI / 2 + 0.5f * s.at.x, 0.12f));
  }
  for (int n = 0; n < COUNT; ++n) place_shadow(n);
}

// Needs n in 0..15, as at() throws otherwise; place() and apply() check numbers before they call
// it.
void BallSet::show(int n, bx::vec2 p, bx::quat q) {
  Ball& b = _balls.at(n);
  const bx::vec3 world = G::to_world(p, R);
  // Skips a ball that already stands as asked, so repeated positions cost little. A pocketed ball
  // fails this test and goes on to be brought back, which also stops its sink.
  if (b.pos == p && b.node->visible() && !b.pocketed && near(b.node->position(), world) &&
      near(b.node->rotation(), q))
    return;
  b.pos = p;
  b.pocketed = false;
  b.sink.stop();
  b.sinking = false;
  b.node->set_visible(true);
  b.node->set_position(world);
  b.node->set_rotation(q);
  // Comes last because it reads the position and visibility set above.
  place_shadow(n);
}

void BallSet::place(int n, bx::vec2 p, bx::quat q, bool pocketed) {
  if (n < 0 || n >= COUNT) return;
  if (!pocketed) {
    show(n, p, q);
    return;
  }
  Ball& b = _balls.at(n);
  // Repeated reports of a pocketed ball are ignored, so the fall starts once until show() clears
  // the flag.
  if (b.pocketed) return;
  b.pocketed = true;
  sink(n);
  place_shadow(n);
}

void BallSet::apply(const std::vector<BallPosition>& positions) {
  for (const BallPosition& p : positions) {
    if (p.ball_number < 0 || p.ball_number >= COUNT) continue;
    Ball& b = _balls.at(p.ball_number);
    if (p.pocketed) {
      b.pocketed = true;
      // Unlike place(), this hides the ball without a fall, but a fall already running may finish;
      // process() hides the ball at its end.
      if (!b.sinking) b.node->set_visible(false);
      place_shadow(p.ball_number);
    } else {
      show(p.ball_number, bx::vec2(p.x, p.y), G::rotation(p.q));
    }
  }
}

void BallSet::sink(int n) {
  Ball& b = _balls.at(n);
  b.sinking = true;
  int pocket = 0;
  float best = 0;
  for (int i = 0; i < static_cast<int>(G::POCKETS.size()); ++i) {
    const bx::vec2 d = b.pos - G::POCKETS[static_cast<std::size_t>(i)];
    const float d2 = glm::dot(d, d);
    // The first pocket sets the mark to beat. Squared distances order the same as real ones, so no
    // root is needed.
    if (i == 0 || d2 < best) {
      best = d2;
      pocket = i;
    }
  }
  const bx::vec2 centre = G::POCKETS[static_cast<std::size_t>(pocket)];
  bx::vec2 offset = b.pos - centre;
  // Pulls the entry point in until the ball fits the hole with 5% of its radius to spare. An
  // offset twice the limit is halved; one within it stays.
  const float limit = G::hole_radius(pocket) - 1.05f * R;
  const float len = glm::length(offset);
  if (len > limit && len > 0) offset *= limit / len;
  const bx::vec2 inside = centre + offset;

  // Makes the pair if it is not there yet. Outside the tree it makes none, hence the lookup before
  // firing.
  make_pair(_effect);
  auto it = _pairs.find(_effect);
  if (it != _pairs.end()) {
    // The two effects take turns, so balls falling in quick succession do not share one.
    _flip = 1 - _flip;
    it->second[static_cast<std::size_t>(_flip)]->fire(G::to_world(centre, 0.06f));
  }

  b.sink.running = true;
  b.sink.t = 0;
  // Starts from where the node really is, so the ball does not jump.
  b.sink.from = b.node->position();
  b.sink.inside = G::to_world(inside, 0.4f * R);
  b.sink.bottom = G::to_world((inside + centre) * 0.5f, -0.15f);
  set_process(true);
}

void BallSet::process(double dt) {
  bool any = false;
  for (auto& [n, b] : _balls) {
    Sink& s = b.sink;
    if (!s.running) continue;
    s.t += dt;
    if (s.t < SINK_IN) {
      b.node->set_position(glm::mix(s.from, s.inside, static_cast<float>(s.t / SINK_IN)));
      any = true;
      continue;
    }
    const float k = static_cast<float>(std::min(1.0, (s.t - SINK_IN) / SINK_DOWN));
    // Squaring makes the drop speed up: halfway through its time the ball has covered a quarter of
    // the way. k is capped at 1, so a long frame cannot carry it past the bottom.
    b.node->set_position(glm::mix(s.inside, s.bottom, k * k));
    if (s.t >= SINK_IN + SINK_DOWN) {
      s.stop();
      b.sinking = false;
      if (b.pocketed) b.node->set_visible(false);
    } else {
      any = true;
    }
  }
  // With no sink running the node stops its own updates; sink() switches them on again.
  if (!any) set_process(false);
}

void BallSet::build_shadows() {
  const float side = 5.2f * R * G::SCALE;
  auto material = PocketEffect::_glow(bx::Color(0, 0, 0, 0.8f), PocketEffect::halo(SHADOW_AT, SHADOW_ALPHA));
  _shadows = make<bx::MultiMeshNode>(bx::Mesh::make(bx::Primitives::plane(bx::vec2(side))), material);
  _shadows->set_name("shadows");
  _shadows->set_cast_shadow(false);
  _shadows->set_instance_count(COUNT);
}

void BallSet::place_shadow(int n) {
  if (!_shadows) return;
  const Ball& b = _balls.at(n);
  if (_shadows_off || b.pocketed || !b.node->visible()) {
    // Hidden by shrinking, not by removing, so instance n goes on belonging to ball n.
    _shadows->set_instance_transform(n, glm::scale(glm::translate(bx::mat4(1), b.node->position()), bx::vec3(HIDDEN)));
    return;
  }
  const float k = _level == 0 ? 1.6f : 1.0f;
  // The shadow slides away from the ball the farther it is from the table's origin, where the
  // shift is zero. At x = 1 it is 0.05, or 0.08 at level 0. The small height lifts it off the
  // plane the balls rest on.
  const bx::vec3 at = G::to_world(b.pos, 0.002f) + bx::vec3(0.05f * b.pos.x, 0, -0.06f * b.pos.y) * k;
  _shadows->set_instance_transform(n, glm::translate(bx::mat4(1), at));
}

// Makes up for a make_pair() call that did nothing because the node was not in the tree yet.
void BallSet::entered_tree() { make_pair(_effect); }

void BallSet::make_pair(const std::string& key) {
  // Pairs of earlier effects stay in the map, so going back to one needs no new nodes.
  if (!inside_tree() || _pairs.count(key)) return;
  std::array<PocketEffect*, 2> pair{};
  for (auto& p : pair) p = add(std::make_unique<PocketEffect>(key));
  _pairs.emplace(key, pair);
  bx::spawn(pair[0], pair[0]->warm());
}

void BallSet::make_fx() {
  if (_fx) remove_child(_fx);
  _fx = add(std::make_unique<BallFx>(_effect, _balls));
}

void BallSet::free_effects() {
  for (auto& [key, pair] : _pairs)
    for (PocketEffect* p : pair) remove_child(p);
  // Left in place, the old entries would make make_pair() skip the key and sink() fire removed
  // nodes.
  _pairs.clear();
  if (_fx) remove_child(_fx);
  _fx = nullptr;
}

void BallSet::set_pocket_effect(std::string_view key) {
  // The same key again still fills in what is missing, such as effects dropped by free_effects().
  if (key == _effect) {
    make_pair(_effect);
    if (BallFx::needed(_effect) && !_fx) make_fx();
    return;
  }
  _effect = std::string(key);
  make_pair(_effect);
  if (_fx) remove_child(_fx);
  _fx = nullptr;
  if (BallFx::needed(_effect)) make_fx();
}

void BallSet::hit(HitKind kind, bx::vec2 at, float speed, int a, int b) {
  if (_fx) _fx->hit(kind, at, speed, a, b);
}

}  // namespace brelvano
