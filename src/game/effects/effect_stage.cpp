/*
 * Builds the small felt, rim and cup scene and replays one pocket burst on it. Entering the tree
 * schedules a first shot late in the frame and a repeating one after it; both go through fire,
 * which also counts them.
 */
#include "game/effects/effect_stage.h"

#include "game/effects/pocket_effect.h"
#include "game/finish.h"
#include "game/shapes.h"
#include "platform/base/loop.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"

namespace brelvano {

void EffectStage::dress(bx::Node3D& at, float felt) {
  auto add = [&](bx::MeshData data, MaterialPtr material) {
    auto* node = at.make<bx::MeshNode>(bx::Mesh::make(data), std::move(material));
    node->set_cast_shadow(false);
    return node;
  };
  // The felt's profile starts at radius 0.056, where the cup's also starts, so the hole stays open
  // and the two meet at its edge.
  add(Shapes::lathe({{0.056f, 0.0f}, {0.2f, 0.0f}, {felt, 0.0f}}, 48, 10.0f),
      Finish::make(Kind::LACQUER, bx::Color::rgb8(0x0a2350), bx::Color::rgb8(0x000000), 0.95f))
      ->set_name("felt");
  add(bx::Primitives::torus(0.54f, 0.68f), Finish::gold())->set_name("rim");
  add(Shapes::lathe({{0.056f, 0.0f}, {0.054f, -0.08f}, {0.0f, -0.081f}}, 40, 10.0f),
      Finish::plain(bx::Color::rgb8(0x050608), 0.9f, 0.0f, true))
      ->set_name("cup");
}

EffectStage::EffectStage(std::string_view model) : bx::Node3D("EffectStage") {
  _burst = add(std::make_unique<PocketEffect>(model));
  dress(*this, 3.0f);
}

void EffectStage::entered_tree() {
  if (_started) return;
  _started = true;
  bx::Loop* loop = this->loop();
  if (!loop) return;
  // Once at the end of this frame, then on a steady beat.
  bx::Weak<EffectStage> self(this);
  // The hook removes itself by id, which is known only after add_hook returns, so the lambda
  // shares this cell.
  auto hook = std::make_shared<bx::HookId>(0);
  *hook = loop->add_hook(
      bx::Phase::LATE,
      [self, hook, loop](double) {
        if (auto* s = self.get()) s->fire();
        loop->remove_hook(*hook);
      },
      this);
  loop->every(EVERY, [this] { fire(); }, this);
}

void EffectStage::fire() {
  ++_fired;
  _burst->fire(bx::vec3(0, 0.1f, 0));
}

}  // namespace brelvano
