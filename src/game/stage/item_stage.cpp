/*
 * Keeps one cosmetic object in a private world and draws it into an off-screen viewport. The
 * constructor builds world, camera, lights, sky and viewport once; mount swaps what hangs on the
 * pivot, while pose and look place the camera. Once the stage is in the tree, a late loop hook
 * calls render_now whenever rendering is on. The viewport only points at nodes the stage owns, so
 * teardown follows a fixed order.
 */
#include "game/stage/item_stage.h"

#include <array>
#include <cmath>

#include "game/balls/ball_set.h"
#include "game/cues/cue_model.h"
#include "game/effects/pocket_effect.h"
#include "game/finish.h"
#include "game/table_mesh.h"
#include "platform/base/loop.h"
#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/node3d.h"
#include "platform/render/shader_library.h"
#include "platform/render/texture.h"
#include "platform/render/viewport.h"

namespace brelvano {
namespace {

// Degrees about x, y and z, turned yaw first, then pitch, then roll.
bx::quat light_turn(float x, float y, float z) {
  return glm::angleAxis(glm::radians(y), bx::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), bx::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(z), bx::vec3(0, 0, 1));
}

}  // namespace

ItemStage::ItemStage(bx::ivec2 size) : bx::Node("ItemStage"), _viewport(std::make_unique<bx::Viewport>(size)) {
  _world = make<bx::Node3D>("world");
  _camera = _world->make<bx::Camera>("camera");
  _camera->set_fov(FOV);
  _camera->set_near(NEAR);
  _camera->set_far(FAR);
  _camera->set_current(true);
  _pivot = _world->make<bx::Node3D>("pivot");

  _key = _world->make<bx::DirectionalLight>("key");
  _key->set_rotation(light_turn(-42, -28, 0));
  _key->set_color(bx::Color::rgb8(0xfff2dd));
  _key->set_energy(1.7f);
  _key->set_specular(0.5f);
  _rim = _world->make<bx::DirectionalLight>("rim");
  _rim->set_rotation(light_turn(-20, 150, 0));
  _rim->set_color(bx::Color::rgb8(0x7fb0ff));
  _rim->set_energy(1.4f);

  _sky = bx::Material::make(bx::ShaderLibrary::get().program("room_sky"));
  _sky->set("room", bx::Color::rgb8(0x2a3350));
  _sky->set("lamp", bx::Color::rgb8(0xfff4e2));
  _sky->set("accent", bx::Color::rgb8(0x8fb4ff));
  _sky->set("walls", 1.9f);

  bx::Environment& env = _viewport->environment();
  env.background = bx::Environment::Background::CLEAR;
  env.background_color = bx::Color(0, 0, 0, 0);
  env.sky = _sky;
  env.sky_size = 128;
  env.ambient_energy = 2.4f;
  env.tonemap = bx::Environment::ToneMap::AGX;
  env.exposure = EXPOSURE;

  static constexpr std::array<int, 3> MSAA{0, 2, 4};
  // The clamp keeps the table index in range: level 5 takes the last entry, 4 samples, and level
  // -1 takes the first, no samples at 0.75 scale.
  const int level = std::clamp(Finish::level, 0, 2);
  _viewport->set_msaa(MSAA[static_cast<std::size_t>(level)]);
  _viewport->set_render_scale(level == 0 ? 0.75f : 1.0f);
  _viewport->set_transparent_background(true);
  _viewport->set_shadow_atlas(0);
  _viewport->set_scene(_world);
  _viewport->set_camera(_camera);
  look({0, 0}, 10);
}

ItemStage::~ItemStage() {
  // The pivot's objects go before the viewport that points at their world.
  _viewport->set_scene(nullptr);
  // Members are destroyed after this body and the base class after the members, so leaving the
  // children to the base would let the world outlive the viewport. Both pointers are cleared
  // first, so the viewport holds none to a freed node.
  _viewport->set_camera(nullptr);
  clear_children();
}

bx::ivec2 ItemStage::size() const { return _viewport->size(); }

void ItemStage::set_size(bx::ivec2 size) { _viewport->set_size(size); }

void ItemStage::entered_tree() {
  // After the nodes and the network, before the window's frame.
  loop()->add_hook(bx::Phase::LATE, [this](double) {
    // The flag is read on each call, so set_rendering takes effect without adding or removing the
    // hook.
    if (_rendering) render_now();
  }, this);
}

bool ItemStage::render_now() {
  if (!bx::Window::current()) return false;
  _viewport->render(loop() ? loop()->time() : -1.0);
  // Counted before the signal, so a listener to drawn sees the new count as well as the new
  // picture.
  ++_renders;
  drawn.emit();
  return true;
}

const std::shared_ptr<bx::Texture>& ItemStage::texture() const { return _viewport->texture(); }

bx::Image ItemStage::read_pixels() const { return _viewport->read_pixels(); }

// An unknown kind is still stored and gets the item exposure. The pivot's rotation and the camera
// are not set here, so a turn made by pose stays in place for the next object.
void ItemStage::mount(std::string_view kind, const ItemDesign& design) {
  _kind = std::string(kind);
  _viewport->environment().exposure = kind == "BALLS" ? EXPOSURE_BALLS : EXPOSURE_ITEM;
  _pivot->clear_children();
  const std::string& model = design.model;
  if (kind == "CUE") {
    auto* cue = _pivot->make<CueModel>(design);
    // Moved by half its length, so that the pivot's turns swing the cue about its middle.
    cue->set_position({0, -CUE_HALF, 0});
  } else if (kind == "TABLE") {
    auto* table = _pivot->make<TableMesh>(model);
    table->set_position({0, TABLE_RISE, 0});
    auto* balls = _pivot->make<BallSet>();
    balls->set_position({0, TABLE_RISE, 0});
  } else if (kind == "BALLS") {
    auto* balls = _pivot->make<BallSet>();
    balls->paint(model);
    balls->heap();
  } else if (kind == "EFFECT") {
    _pivot->add(PocketEffect::showcase(model));
  }
}

void ItemStage::pose(std::string_view kind) {
  if (kind != "CUE") return;
  const bx::vec3 up = glm::normalize(bx::vec3(-0.66f, -0.3f, 0.69f));
  // Crossing with world y gives a level side axis, about (-0.72, 0, -0.69), and the second cross
  // product completes a right-handed set of unit axes. quat_cast needs such a pure rotation; the
  // cue's own y axis ends up along `up`.
  const bx::vec3 x = glm::normalize(glm::cross(up, bx::vec3(0, 1, 0)));
  const bx::vec3 z = glm::cross(x, up);
  _pivot->set_rotation(glm::quat_cast(bx::mat3(x, up, z)));
  _camera->set_position({-2.3f, -0.2f, 10.2f});
  _camera->look_at({-2.5f, -1.15f, 0.0f});
}

bx::vec3 ItemStage::orbit(bx::vec2 angle, float distance, bx::vec3 target) {
  const float yaw = angle.x, pitch = angle.y;
  // Yaw π/2 with pitch 0 and distance 10 gives the target plus (10, 0, 0); a positive pitch lifts
  // the camera.
  return target + bx::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)) * distance;
}

void ItemStage::look(bx::vec2 angle, float distance, bx::vec3 target) {
  _camera->set_position(orbit(angle, distance, target));
  _camera->look_at(target);
}

}  // namespace brelvano
