#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/session_records.h"
#include "platform/base/math.h"
#include "platform/base/node.h"
#include "platform/base/signal.h"
#include "platform/render/image.h"

namespace bx {
class Camera;
class DirectionalLight;
class Material;
class Node3D;
class Texture;
class Viewport;
}  // namespace bx

namespace brelvano {

// A small photo studio for one cosmetic object: an off-screen viewport with a 3D world of its
// own (nothing of the shared table view), a transparent background, a sky used only for
// ambient light and reflections, a warm key light and a cool rim light, one camera and one
// pivot the shown object hangs on. It draws nothing until its owner switches rendering on;
// then it draws once per frame, after the nodes have processed and before the window's frame,
// so whoever shows its picture shows this frame's.
//
// Multisampling and render scale follow the quality level at construction (0: none at 0.75,
// 1: two samples, 2: four samples) and stay so for the stage's life.
class ItemStage : public bx::Node {
 public:
  static constexpr float FOV = 26.0f;
  static constexpr float NEAR = 0.05f;
  static constexpr float FAR = 200.0f;
  static constexpr float EXPOSURE = 1.25f;        // until the first mount
  static constexpr float EXPOSURE_BALLS = 0.8f;
  static constexpr float EXPOSURE_ITEM = 1.15f;
  static constexpr float CUE_HALF = 6.93f;        // half the cue's length in world units
  static constexpr float TABLE_RISE = 3.6f;

  explicit ItemStage(bx::ivec2 size = {560, 300});
  ~ItemStage() override;

  // The object's node; owners may turn it or hang objects of their own on it.
  bx::Node3D* pivot() const { return _pivot; }
  bx::Camera* camera() const { return _camera; }
  bx::Node3D* world() const { return _world; }
  bx::Viewport& viewport() const { return *_viewport; }
  bx::DirectionalLight* key_light() const { return _key; }
  bx::DirectionalLight* rim_light() const { return _rim; }

  bx::ivec2 size() const;
  void set_size(bx::ivec2 size);

  // Frees what hangs on the pivot at once and shows one item of "CUE", "TABLE", "BALLS" or
  // "EFFECT" from its design (empty designs give the house forms); any other kind leaves the
  // pivot empty. The exposure becomes 0.8 for balls, 1.15 for everything else.
  void mount(std::string_view kind, const ItemDesign& design = {});
  const std::string& kind() const { return _kind; }
  // The fixed snapshot framing of a cue: laid across the picture, butt near the viewer at the
  // lower left, tip away at the upper right. Other kinds leave pivot and camera as they are.
  void pose(std::string_view kind);
  // The camera on a sphere about `target`: angle is (yaw, pitch); yaw 0 stands on +z.
  void look(bx::vec2 angle, float distance, bx::vec3 target = bx::vec3(0));

  // Rendering on: one picture per frame while in the tree and a GL context is current.
  void set_rendering(bool on) { _rendering = on; }
  bool rendering() const { return _rendering; }
  // Draws a picture now (what the per-frame rendering does); false without a GL context.
  bool render_now();
  std::uint64_t renders() const { return _renders; }
  // The last picture (transparent where nothing was drawn), and it read back, row 0 on top.
  const std::shared_ptr<bx::Texture>& texture() const;
  bx::Image read_pixels() const;

  // After each picture is drawn.
  bx::Signal<> drawn;

  static bx::vec3 orbit(bx::vec2 angle, float distance, bx::vec3 target);

 protected:
  void entered_tree() override;

 private:
  std::unique_ptr<bx::Viewport> _viewport;
  std::shared_ptr<bx::Material> _sky;
  bx::Node3D* _world = nullptr;
  bx::Node3D* _pivot = nullptr;
  bx::Camera* _camera = nullptr;
  bx::DirectionalLight* _key = nullptr;
  bx::DirectionalLight* _rim = nullptr;
  std::string _kind;
  bool _rendering = false;
  std::uint64_t _renders = 0;
};

}  // namespace brelvano
