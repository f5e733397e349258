/*
 * Builds a ready-made scene around one room: the room, a table, a spot light, a fill light and a
 * camera hang under one node, coloured from that room's RoomEntry. The constructor sets up the
 * nodes; dress then hands a viewport this scene, its camera and the matching background, fog and
 * shadow settings. While processing is on, process moves the camera along an arc in front of the
 * table.
 */
#include "game/showcase.h"

#include <cmath>

#include "game/rooms.h"
#include "game/table_designs.h"
#include "game/table_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/viewport.h"

namespace brelvano {
namespace {
constexpr float ORBIT_RADIUS = 46.0f;
constexpr float ORBIT_HEIGHT = 15.0f;
constexpr double ORBIT_SPEED = 0.05;  // radians a second: a slow drift, not a spin
}  // namespace

Showcase::Showcase(const std::string& room_key, const std::string& design) : bx::Node3D("showcase") {
  const RoomEntry& look = Room::of(room_key);
  _room = make<Room>(room_key);
  make<TableMesh>(design.empty() ? std::string_view(TableDesigns::HOUSE) : std::string_view(design));
  auto* key_light = make<bx::SpotLight>();
  key_light->set_color(look.light.lerp(bx::Color(1, 1, 1, 1), 0.25f));
  key_light->set_energy(look.energy);
  key_light->set_range(60.0f);
  key_light->set_angle(55.0f);
  key_light->set_shadow(true);
  key_light->set_position(bx::vec3(0, 26, 2));
  // The light hangs almost straight above its target, so -z serves as the up direction; the y axis
  // would be nearly parallel to the line of sight.
  key_light->look_at(bx::vec3(0, 0, 0), bx::vec3(0, 0, -1));
  auto* fill = make<bx::DirectionalLight>();
  fill->set_color(look.fill);
  fill->set_energy(look.fill_energy);
  fill->look_at(bx::vec3(0.4f, -0.6f, -1.0f));
  _camera = make<bx::Camera>();
  _camera->set_fov(50);
  _camera->set_far(400);
  _camera->set_position(bx::vec3(0, ORBIT_HEIGHT, ORBIT_RADIUS));
  _camera->look_at(bx::vec3(0, 3, -8));
}

void Showcase::dress(bx::Viewport& view) const {
  const RoomEntry& look = Room::of(_room->id);
  view.set_scene(const_cast<Showcase*>(this));
  view.set_camera(_camera);
  view.set_shadow_atlas(2048, 32);
  bx::Environment& env = view.environment();
  env.background_color = look.back;
  env.ambient_color = look.room;
  env.ambient_energy = look.ambient;
  env.fog = true;
  env.fog_color = look.back;
  env.fog_density = 0.004f;
  env.glow = true;
  env.tonemap = bx::Environment::ToneMap::AGX;
}

void Showcase::process(double dt) {
  // _angle is the phase of a sine, not the camera's own angle: one full sway takes 2π / 0.05,
  // about 126 seconds. At the far end a is 0.6, which puts the camera near x 26, z 38; at phase 0
  // it stands where the constructor put it.
  _angle += dt * ORBIT_SPEED;
  const float a = static_cast<float>(std::sin(_angle) * 0.6);  // sway across the front, never behind the walls
  _camera->set_position(bx::vec3(std::sin(a) * ORBIT_RADIUS, ORBIT_HEIGHT, std::cos(a) * ORBIT_RADIUS));
  _camera->look_at(bx::vec3(0, 3, -8));
}

}  // namespace brelvano
