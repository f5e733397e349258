/*
 * Holds the 3D scene and turns a few stored states (dressed ids, wanted camera, mode, insets,
 * quality) into node, environment and viewport settings. Setters store their value and then call
 * the apply and frame steps that depend on it, so a new setting has to join that chain.
 * `look_from` writes the wanted view, `process` eases the shown view towards it, and `frame_play`
 * builds the pose from the shown one. Environment edits go to `_env` and reach the viewport
 * through `push_environment`. Without a viewport the viewport steps return early, and
 * `set_viewport` runs them later.
 */
#include "game/view/table_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/balls/ball_set.h"
#include "game/rooms.h"
#include "game/table_designs.h"
#include "game/table_geometry.h"
#include "game/table_mesh.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "game/view/sharp_sign.h"
#include "platform/gui/gui_root.h"
#include "platform/os/device.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/shader_library.h"
#include "platform/render/viewport.h"

namespace brelvano {
namespace {

constexpr bx::Color AMBER = bx::Color::rgb8(0xffb62e);
constexpr bx::Color RED = bx::Color::rgb8(0xff5a47);
constexpr bx::Color WHITE{1, 1, 1, 1};
constexpr bx::ivec2 FALLBACK_SIZE{1280, 720};

// A flat ring lying on the table, radii in table units.
std::shared_ptr<bx::Mesh> ring_mesh(float inner, float outer) {
  return bx::Mesh::make(bx::Primitives::torus(inner * TableGeometry::SCALE, outer * TableGeometry::SCALE, 48, 8));
}

std::shared_ptr<bx::Material> ring_material() { return bx::Material::glow(AMBER); }

bool finite(bx::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The tilt is applied first, about the camera's own x axis, and the yaw then turns the result
// about the vertical, so the horizon stays level; a positive tilt looks down.
bx::quat play_turn(float yaw, float tilt) {
  return glm::angleAxis(glm::radians(yaw), bx::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(-tilt), bx::vec3(1, 0, 0));
}

}  // namespace

TableView::TableView() : bx::Node3D("table_view") {
  build_lights();
  balls = make<BallSet>();
  cue = make<CueStick>();
  guide = make<AimGuide>();
  camera = make<bx::Camera>("camera");
  camera->set_fov(PLAY_FOV);
  camera->set_near(1.0f);
  camera->set_far(160.0f);
  auto& dof = camera->dof();
  dof.far_enabled = false;  // the attributes are kept; the mode and level decide when they apply
  dof.far_distance = 40.0f;
  dof.far_transition = 22.0f;
  dof.amount = 0.045f;
  camera->set_current(true);
  build_rings();
  // `apply_effects` uses the camera and the sign without a null check, and `dress` needs the
  // lights, sky material and balls, so all of them are made before these calls.
  sign = make<SharpSign>(*this);
  apply_effects();
  dress();
  set_process(true);
}

TableView::~TableView() {
  // Detaches only while this view is still the viewport's scene, so a scene set there since is
  // left alone.
  if (_viewport && _viewport->scene() == this) {
    _viewport->set_scene(nullptr);
    _viewport->set_camera(nullptr);
  }
}

void TableView::build_lights() {
  _sky = bx::Material::make(bx::ShaderLibrary::get().program("room_sky"));
  _env.background = bx::Environment::Background::COLOR;
  // The environment and `_sky` share one material, so the colours `apply_room_look` sets on it
  // reach the sky without a new assignment.
  _env.sky = _sky;
  _env.sky_size = 256;
  _env.tonemap = bx::Environment::ToneMap::AGX;
  _env.exposure = 1.25f;
  _env.fog = true;
  _env.fog_density = 0.003f;
  _env.glow_intensity = 0.55f;
  _env.glow_bloom = 0.04f;
  _env.glow_threshold = 1.1f;
  _env.glow_blend = bx::Environment::GlowBlend::SCREEN;

  _spot = make<bx::SpotLight>("spot");
  _spot->set_position(bx::vec3(0, 23, -2.2f));
  _spot->set_rotation_euler(bx::vec3(glm::radians(-84.5f), 0, 0));
  _spot->set_range(60.0f);
  _spot->set_angle(44.0f);
  _spot->set_angle_attenuation(0.9f);
  _spot->set_attenuation(0.35f);
  _spot->set_specular(0.04f);
  _spot->set_shadow(true);
  _spot->set_shadow_bias(0.04f);
  _spot->set_shadow_blur(2.2f);

  _fill = make<bx::DirectionalLight>("fill");
  _fill->set_rotation_euler(bx::vec3(glm::radians(-28.0f), glm::radians(24.0f), 0));
  _fill->set_specular(0.06f);
}

void TableView::build_rings() {
  // The six pocket rings share one material; the spot ring gets its own because `show_spot`
  // recolours it.
  auto material = ring_material();
  for (int i = 0; i < 6; ++i) {
    const float hole = TableGeometry::hole_radius(i);
    auto* ring = make<bx::MeshNode>(ring_mesh(hole + 0.012f, hole + 0.024f), material);
    ring->set_name("pocket_ring_" + std::to_string(i));
    ring->set_cast_shadow(false);
    ring->set_position(TableGeometry::to_world(TableGeometry::POCKETS[static_cast<std::size_t>(i)], 0.056f));
    ring->set_visible(false);
    _rings[static_cast<std::size_t>(i)] = ring;
  }
  _spot_ring = make<bx::MeshNode>(ring_mesh(0.045f, 0.052f), ring_material());
  _spot_ring->set_name("spot_ring");
  _spot_ring->set_cast_shadow(false);
  _spot_ring->set_visible(false);
}

// ---- dressing ----

void TableView::dress(std::string_view table, std::string_view room) {
  // Both ids are copied to strings before any member changes, since the arguments may be views
  // into `_table_id` or `_room_id`. Changing only the table with no room named also moves to the
  // new design's room.
  const std::string design(TableDesigns::has(table) ? table : std::string_view(TableDesigns::HOUSE));
  const std::string room_key(Room::known(room) ? room : std::string_view(TableDesigns::of(design).room));
  bool changed = false;
  if (design != _table_id) {
    _table_id = design;
    dressed.emit();
    if (_table) remove_child(_table);
    _table = make<TableMesh>(design);
    changed = true;
  }
  if (room_key != _room_id) {
    _room_id = room_key;
    dressed.emit();
    if (_room) remove_child(_room);
    _room = make<Room>(room_key);
    _room->far->set_visible(_menu);
    apply_room_look();
    changed = true;
  }
  // Runs after both parts are in place, as the reflections mix the room's lamp with the table's
  // cloth and frame colours.
  if (changed) set_reflections();
}

void TableView::apply_room_look() {
  const RoomEntry& look = Room::of(_room_id);
  _env.background_color = look.back;
  _env.fog_color = look.back;
  _env.ambient_color = look.room;
  _env.ambient_energy = look.ambient;
  _sky->set("room", look.room);
  _sky->set("lamp", look.lamp);
  _sky->set("accent", look.fill);
  _spot->set_color(look.light.lerp(WHITE, 0.25f));
  _spot->set_energy(look.energy);
  _fill->set_color(look.fill);
  _fill->set_energy(look.fill_energy);
  push_environment();
}

void TableView::set_reflections() {
  if (_room_id.empty() || !_table) return;
  const RoomEntry& look = Room::of(_room_id);
  bx::Color a(0.3f, 0.2f, 0.12f, 1), b = a;
  if (const auto& frame = _table->material_set().frame) {
    if (auto* v = frame->get("color_a"); v && std::holds_alternative<bx::Color>(*v)) a = std::get<bx::Color>(*v);
    if (auto* v = frame->get("color_b"); v && std::holds_alternative<bx::Color>(*v)) b = std::get<bx::Color>(*v);
  }
  balls->surround({{"lamp", look.lamp.lerp(WHITE, 0.4f)},
                   {"room", look.room},
                   {"ground", _table->record().cloth},
                   {"rail", a.lerp(b, 0.35f)}});
}

// ---- camera values ----

void TableView::look_from(const std::map<std::string, double>& values, bool now) {
  _view.take(values);
  if (now) {
    _shown = _view;
    // Before the view is in the tree the values are only stored; `entered_tree` frames the camera
    // with them.
    if (inside_tree()) frame_camera();
  }
  view_changed.emit();
}

void TableView::ease(double dt) {
  if (_shown == _view) return;
  // Exponential easing covers the same share of the gap in a given time at any frame rate: at dt
  // 1/60 the step is about 0.23, and two steps of 1/120 come to the same.
  const float step = 1.0f - static_cast<float>(std::exp(-16.0 * dt));
  float largest = 0;
  for (const auto& l : CameraView::VIEW) {
    float gap = _view.*(l.member) - _shown.*(l.member);
    if (l.member == &CameraView::cam_yaw) gap = CameraView::wrap_yaw(gap);
    // Each gap is measured as a share of that value's range, so one threshold suits values of
    // different units. The yaw gap is wrapped first, or crossing the seam would look like almost a
    // full turn.
    largest = std::max(largest, std::abs(gap) / l.range());
  }
  if (largest < 0.0004f) {
    // Easing alone only nears its goal; copying the view makes the two equal, so the next call
    // returns at the top.
    _shown = _view;
  } else {
    for (const auto& l : CameraView::VIEW) {
      float gap = _view.*(l.member) - _shown.*(l.member);
      if (l.member == &CameraView::cam_yaw) {
        _shown.cam_yaw = CameraView::wrap_yaw(_shown.cam_yaw + CameraView::wrap_yaw(gap) * step);
      } else {
        _shown.*(l.member) += gap * step;
      }
    }
  }
  frame_camera();
}

// ---- modes ----

void TableView::set_menu_mode(bool on) {
  _menu = on;
  if (_room) _room->far->set_visible(on);
  _time = 0;
  apply_effects();
  frame_camera();
}

void TableView::set_insets(const Insets& insets) {
  _insets = insets;
  if (inside_tree()) frame_camera();
}

void TableView::set_covered_right(float units) {
  _covered_right = units;
  if (_menu) frame_camera();
}

void TableView::process(double dt) {
  if (!visible()) return;
  const bx::ivec2 size = viewport_size();
  if (size != _last_size) {
    _last_size = size;
    apply_render_scale();
    frame_camera();
  }
  _time += dt;
  if (_menu) {
    frame_menu();
  } else {
    ease(dt);
  }
  if (_rings[0]->visible()) {
    // The width swings between 0.93 and 1.07 while the height stays 1, so the rings pulse flat on
    // the table.
    const float across = 1.0f + 0.07f * static_cast<float>(std::sin(5.0 * _time));
    for (auto* ring : _rings) ring->set_scale(bx::vec3(across, 1.0f, across));
  }
}

void TableView::entered_tree() {
  _last_size = viewport_size();
  frame_camera();
}

// ---- framing ----

bx::ivec2 TableView::viewport_size() const { return _viewport ? _viewport->size() : FALLBACK_SIZE; }

float TableView::units() const { return bx::GuiRoot::scale_for(viewport_size()); }

void TableView::frame_camera() {
  if (_menu) {
    frame_menu();
  } else {
    frame_play();
  }
}

void TableView::frame_menu() {
  const double t = _time;
  // At most 0.06 radians, about 1.8 world units to each side on the circle of radius 30; one full
  // swing takes about 52 seconds.
  const float sway = 0.06f * static_cast<float>(std::sin(0.12 * t));
  camera->set_fov(MENU_FOV);
  camera->set_position(
      bx::vec3(30.0f * std::sin(sway), 9.6f + 0.5f * static_cast<float>(std::sin(0.17 * t)), 30.0f * std::cos(sway)));
  camera->look_at(bx::vec3(0, 3.1f, 0));
  // The fill light follows the play camera's turn; the menu sees the room as built.
  _fill->set_rotation_euler(bx::vec3(glm::radians(-28.0f), glm::radians(24.0f), 0));
  const bx::ivec2 size = viewport_size();
  const float distance = glm::length(camera->position());
  const float w = 2.0f * distance * std::tan(glm::radians(MENU_FOV / 2)) * size.x / std::max(size.y, 1);
  // Moves the view by half the covered share of the width, which centres the table in what is
  // left: 320 of 1280 covered gives an eighth of `w`.
  camera->set_offset(bx::vec2(w * _covered_right * units() / std::max(size.x, 1) / 2, 0));
}

void TableView::frame_play() {
  // Clears the menu's sideways offset before the fit, which measures through this camera.
  camera->set_offset(bx::vec2(0));
  camera->set_fov(PLAY_FOV);
  const bx::ivec2 size = viewport_size();
  if (size.x < 10 || size.y < 10) return;
  const float k = units();
  const bx::vec2 free_pos(_insets.left * k, _insets.top * k);
  const bx::vec2 free_size(size.x - (_insets.left + _insets.right) * k, size.y - (_insets.top + _insets.bottom) * k);
  // No room left for the table: keep the last pose rather than divide by nothing.
  if (!(free_size.x >= 1 && free_size.y >= 1)) return;
  const bx::vec2 free_centre = free_pos + free_size * 0.5f;

  static const std::array<bx::vec3, 8> corners = [] {
    std::array<bx::vec3, 8> c{};
    int i = 0;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        c[static_cast<std::size_t>(i++)] = TableGeometry::to_world(bx::vec2(1.31f * sx, 0.75f * sy), 0.052f);
        c[static_cast<std::size_t>(i++)] = TableGeometry::to_world(bx::vec2(1.29f * sx, 0.74f * sy), -0.1f);
      }
    return c;
  }();

  // Kept for the check at the end, which puts the old pose back if the fit gives a position that
  // is not finite.
  const bx::vec3 old_position = camera->position();
  const bx::quat old_rotation = camera->rotation();
  const bx::quat turn = play_turn(_shown.cam_yaw, _shown.cam_tilt);
  camera->set_rotation(turn);
  _fill->set_rotation_euler(bx::vec3(glm::radians(-28.0f), glm::radians(24.0f + _shown.cam_yaw), 0));
  const bx::vec3 back = turn * bx::vec3(0, 0, 1);
  const bx::vec3 right = turn * bx::vec3(1, 0, 0);
  const bx::vec3 up = turn * bx::vec3(0, 1, 0);
  const float tan_half = std::tan(glm::radians(PLAY_FOV / 2));

  bx::vec3 target(0);
  float distance = 40.0f;
  // Each pass places the camera, measures the outline and corrects distance and target. The last
  // pass only places, so the thirteenth correction is used too.
  for (int pass = 0; pass < 14; ++pass) {
    camera->set_position(target + back * distance);
    if (pass == 13) break;
    bx::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const bx::vec3& c : corners) {
      const bx::vec3 s = camera->project(c, size);
      lo = glm::min(lo, bx::vec2(s));
      hi = glm::max(hi, bx::vec2(s));
    }
    const bx::vec2 box = hi - lo;
    const float r = std::max(box.x / free_size.x, box.y / free_size.y);
    // A table twice as large as the free area gives r = 2 and a distance 1.9 times as long; the
    // factor 0.9 damps the correction, and at r = 1 the distance stays.
    distance *= 1.0f + 0.9f * (r - 1.0f);
    const float u = 2.0f * distance * tan_half / size.y;
    const bx::vec2 off = (lo + hi) * 0.5f - free_centre;
    // Moving the target right shifts the picture left. Screen y grows downwards, hence the minus
    // for `up`.
    target += right * off.x * u - up * off.y * u;
  }

  if (_shown.cam_zoom != 1.0f || _shown.cam_height != 0.0f) {
    const bx::Camera::Ray ray = camera->ray(free_centre, size);
    // Distance along the ray to the plane at height 0. The cap at -0.01 keeps the divisor
    // negative, so a level or rising ray cannot divide by zero.
    const float length = -ray.origin.y / std::min(ray.direction.y, -0.01f);
    const float zoom = _shown.cam_zoom;
    // Zoom 2 moves the camera half of the way to that point, zoom 1 not at all. The rise shrinks
    // with zoom: a cam_height of 1 lifts by 3.6 world units at zoom 1 and by 1.8 at zoom 2.
    camera->set_position(camera->position() + ray.direction * length * (1.0f - 1.0f / zoom) +
                         bx::vec3(0, 1, 0) * _shown.cam_height * RISE / std::max(zoom, 1.0f));
  }
  if (!finite(camera->position())) {
    camera->set_position(old_position);
    camera->set_rotation(old_rotation);
  }
}

bx::vec2 TableView::pick(bx::vec2 screen) const {
  const bx::Camera::Ray ray = camera->ray(screen * units(), viewport_size());
  // Written as a negation so that a NaN direction also ends here.
  if (!(ray.direction.y <= -0.01f)) {
    const float inf = std::numeric_limits<float>::infinity();
    return bx::vec2(inf, inf);
  }
  const float h = TableGeometry::BALL_RADIUS * TableGeometry::SCALE;
  // Solves origin.y + t * direction.y = h: from height 20 down to 1 with direction.y -0.5, t is
  // 38.
  return TableGeometry::from_world(ray.origin + ray.direction * ((h - ray.origin.y) / ray.direction.y));
}

bx::vec2 TableView::screen_of(bx::vec2 table_point) const {
  const bx::vec3 at = camera->project(TableGeometry::to_world(table_point, TableGeometry::BALL_RADIUS), viewport_size());
  return bx::vec2(at.x, at.y) / units();
}

// ---- markers ----

void TableView::show_pocket_choice(bool on, int chosen) {
  for (int i = 0; i < 6; ++i) {
    auto* ring = _rings[static_cast<std::size_t>(i)];
    ring->set_visible(on && (chosen < 0 || chosen == i));
    // Drops the pulse's last scale, so a ring shown without pulsing has its true size.
    ring->set_scale(bx::vec3(1));
  }
}

void TableView::show_spot(bool on, bx::vec2 p, bool valid) {
  _spot_on = on;
  // During a warm-up the ring has to stay visible, so the wish is only stored in `_spot_on` and
  // applied when the warm-up ends.
  if (_warming == 0) _spot_ring->set_visible(on);
  if (!on) return;
  _spot_ring->set_position(TableGeometry::to_world(p, 0.004f));
  _spot_ring->material_override()->set("albedo", valid ? AMBER : RED);
}

void TableView::prepare_programs() {
  bx::ShaderLibrary::get().prepare();
  Finish::prepare();
}

bx::Task<> TableView::warm_up() {
  // Restores the ring even when the caller's task is dropped mid-way.
  struct Restore {
    // Weak, because a dropped task may be destroyed after the view.
    bx::Weak<TableView> view;
    ~Restore() {
      if (TableView* v = view.get()) {
        // With overlapping warm-ups only the last to end restores the ring.
        if (--v->_warming > 0) return;
        v->_spot_ring->set_scale(bx::vec3(1));
        v->_spot_ring->set_visible(v->_spot_on);
      }
    }
  };
  prepare_programs();
  // Counted before the guard exists, since its destructor counts down.
  ++_warming;
  Restore restore{this};
  _spot_ring->set_scale(bx::vec3(0.001f));
  _spot_ring->set_visible(true);
  for (int i = 0; i < 3; ++i) co_await bx::next_frame();
}

std::vector<bx::TextLabel*> TableView::sign_parts() const {
  return _room ? _room->sign_parts : std::vector<bx::TextLabel*>{};
}

// ---- quality ----

bool TableView::depth_of_field() const {
  const auto& f = bx::os::flags();
  return _menu && _quality == 2 && !f.web && !Finish::mobile;
}

bool TableView::glow() const {
  if (_quality >= 2) return true;
  if (_quality == 1) return _menu || !Finish::mobile;
  return false;
}

void TableView::set_quality(int level) {
  // The clamp also keeps `_quality` a valid index into the MSAA and MOBILE_HEIGHT tables.
  _quality = std::clamp(level, 0, 2);
  Finish::set_level(_quality);
  balls->refine();
  apply_effects();
  _spot->set_shadow(_quality > 0);
  _spot->set_specular(_quality > 0 ? 0.04f : 0.0f);
  apply_viewport_quality();
}

void TableView::apply_effects() {
  camera->dof().far_enabled = depth_of_field();
  sign->set_visible(depth_of_field());
  _env.glow = glow();
  // Below the top level the glow starts at a quarter of the picture's size: it is blurred
  // anyway, and its passes cost a quarter as much.
  _env.glow_downsample = _quality >= 2 ? 2 : 4;
  push_environment();
}

void TableView::apply_viewport_quality() {
  if (!_viewport) return;
  static constexpr std::array<int, 3> MSAA{0, 2, 4};
  _viewport->set_msaa(MSAA[static_cast<std::size_t>(_quality)]);
  // Without multisampling the rasteriser tests depth before shading, so laying the depth first
  // spares shading the floor and rug under the table; with it the extra pass only costs.
  _viewport->set_depth_prepass(_quality == 0);
  if (_quality == 0) {
    _viewport->set_shadow_atlas(0);
  } else {
    _viewport->set_shadow_atlas(2048, _quality == 2 || Finish::shared ? 32 : 16);
  }
  // The middle level filters its shadow with 4 taps instead of 9: a little harder edge for
  // a good part of the cost of every lit pixel under the spot.
  _viewport->set_shadow_taps(_quality == 2 ? 9 : 4);
  apply_render_scale();
}

void TableView::apply_render_scale() {
  if (!_viewport) return;
  float scale = _quality == 0 ? 0.75f : 1.0f;
  if (Finish::mobile) {
    const int height = std::max(_viewport->size().y, 1);
    // On mobile the picture is drawn about MOBILE_HEIGHT pixels high: at level 1 a 1440 pixel
    // screen gives 864 / 1440 = 0.6. The upper limit means a small screen is never drawn larger
    // than it is.
    scale = std::clamp(static_cast<float>(MOBILE_HEIGHT[static_cast<std::size_t>(_quality)]) / height, 0.4f, 1.0f);
  }
  _viewport->set_render_scale(scale);
  guide->fit(static_cast<float>(_viewport->size().y) * scale);
}

bx::Aabb TableView::bed_box() {
  // The cloth between the pockets, a flat sheet with no opening: whatever lies wholly below it
  // (the floor, the rug) is hidden where it covers the picture. The pockets are left outside,
  // since the floor shows through their cups.
  const bx::vec3 a = TableGeometry::to_world(bx::vec2(-1.07f, -0.54f), 0.0f);
  const bx::vec3 b = TableGeometry::to_world(bx::vec2(1.07f, 0.54f), 0.0f);
  return {glm::min(a, b), glm::max(a, b)};
}

void TableView::push_environment() {
  // This is a copy: later changes to `_env` need another push.
  if (_viewport) _viewport->environment() = _env;
}

void TableView::set_viewport(bx::Viewport* viewport) {
  if (_viewport && _viewport->scene() == this) {
    _viewport->set_scene(nullptr);
    _viewport->set_camera(nullptr);
  }
  _viewport = viewport;
  if (!_viewport) return;
  _viewport->set_scene(this);
  _viewport->set_camera(camera);
  _viewport->set_occluder(bed_box());
  push_environment();
  apply_viewport_quality();
  // Stored here so the next `process` does not see a size change and repeat this work.
  _last_size = viewport_size();
  frame_camera();
}

}  // namespace brelvano
