#include "game/effects/ball_fx.h"

#include "game/effects/pocket_effect.h"

namespace brelvano {

const std::array<bx::Color, 9> BallFx::INK = {
    bx::Color::rgb8(0x22c4ff), bx::Color::rgb8(0xffb400), bx::Color::rgb8(0x1a5cff),
    bx::Color::rgb8(0xff2010), bx::Color::rgb8(0x8030ff), bx::Color::rgb8(0xff6a00),
    bx::Color::rgb8(0x00d060), bx::Color::rgb8(0xe01040), bx::Color::rgb8(0x8090b0)};

bool BallFx::needed(std::string_view model) { return PocketEffect::of(model).in_shot(); }

BallFx::BallFx(std::string_view model, const BallSet::BallMap& balls)
    : bx::Node3D("BallFx"), _entry(&PocketEffect::of(model)), _balls(&balls) {
  _mesh = make<bx::ImmediateMeshNode>(PocketEffect::_glow(bx::Color(1, 1, 1, 1)));
  _mesh->set_cast_shadow(false);
}

BallFx::~BallFx() = default;

void BallFx::hit(HitKind kind, bx::vec2 at, float speed, int a, int b) {
  (void)at;
  (void)speed;
  (void)a;
  (void)b;
  if (kind == HitKind::STRIKE) wake();
}

void BallFx::wake() {
  for (auto& t : _trails) t.clear();
  _idle = 0;
  _awake = true;
  set_process(true);
}

void BallFx::process(double dt) {
  if (!_awake) {
    set_process(false);
    return;
  }
  _clock += dt;
  _idle += dt;
  if (_idle > SLEEP) {
    _awake = false;
    set_process(false);
  }
}

void BallFx::follow(int) {}
void BallFx::stamp(bx::vec2, float, double) {}
void BallFx::strike(bx::vec2, int, int) {}
void BallFx::pose_stamp(Stamp&) {}
void BallFx::redraw() {}

}  // namespace brelvano
