#pragma once
#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/session_records.h"
#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/gui/control.h"

namespace bx {
class Picture;
}

namespace brelvano {

class ItemStage;

// One item of "CUE", "TABLE", "BALLS" or "EFFECT" in 3D, interactive: the picture of the
// viewer's own stage, rendered at the viewer's size while it is visible. A slow automatic
// turn until the player first drags; dragging orbits (a cue: turns and rolls), the wheel,
// a pinch of two fingers and a trackpad's pinch zoom within the kind's limits; named close-ups
// of a cue ease in 0.5 s. A second viewer set as `twin` follows this one's camera on every
// frame, for comparing side by side; only the leader steers.
class ItemViewer : public bx::Control {
 public:
  struct Limits {
    float nearest, farthest, start;
  };
  // Camera distances by kind.
  static const std::map<std::string, Limits, std::less<>>& LIMITS();
  // A named close-up: the look-at point along the cue from its middle (toward the butt
  // positive) and the distance.
  struct View {
    std::string_view label;
    float focus;
    float distance;
  };
  static constexpr std::array<View, 4> CUE_VIEWS = {{{"Completo", 0.0f, 18.0f},
                                                     {"Contera", 5.9f, 5.0f},
                                                     {"Empuñadura", 3.2f, 7.0f},
                                                     {"Punta", -6.2f, 4.5f}}};
  // The close-ups of a kind; only cues have them.
  static std::span<const View> VIEWS(std::string_view kind);

  static constexpr double FOCUS_TIME = 0.5;
  static constexpr float CUE_ROLL_SPEED = 0.6f;  // rad/s
  static constexpr float TURN_SPEED = 0.18f;     // rad/s, tables and balls
  static constexpr float CUE_YAW = 1.25f;
  static constexpr float PITCH_MIN = 0.08f, PITCH_MAX = 1.35f;
  static constexpr const char* HINT = "Arrastra para girar y usa la rueda para acercar";

  ItemViewer();
  ~ItemViewer() override;

  ItemStage& stage() const { return *_stage; }
  // The kind on show; empty until the first item.
  const std::string& item_kind() const { return _kind; }

  // Mounts the item's design. A new kind resets the camera to its start (a cue at yaw -0.35,
  // pitch 0.1; others at -0.5, 0.45; the kind's starting distance; focus 0); the same kind
  // keeps the camera and the automatic turn as they are.
  void show_item(const StoreItem& item);
  // Eases the focus offset and the distance to these values together in 0.5 s (cubic in and
  // out), not held to the limits.
  void focus(float at, float distance);
  // The follower; freed before its leader, it is skipped.
  void set_twin(ItemViewer* twin);
  ItemViewer* twin() const { return _twin.get(); }

  // Camera state.
  bx::vec2 angle() const { return _angle; }
  float roll() const { return _roll; }
  float distance() const { return _distance; }
  float focus_offset() const { return _focus; }
  bool auto_turn() const { return _auto; }
  // Multiplies the distance, held to the kind's limits.
  void zoom(float factor);
  // Places the stage's camera (and the pivot of a cue) for the current state and size.
  void place_camera();
  // The distance factor and the look-at point of the last placement.
  float reach() const { return _reach; }
  bx::vec3 target() const { return _target; }

  bool gui_input(const bx::InputEvent& event) override;
  void draw(bx::Canvas& canvas) override;

 protected:
  void process(double dt) override;

 private:
  void copy_into(ItemViewer& other) const;
  void fit_stage();

  ItemStage* _stage = nullptr;
  std::shared_ptr<bx::Picture> _picture;
  std::string _kind;
  bx::Weak<ItemViewer> _twin;
  bx::vec2 _angle{0, 0};
  float _roll = 0;
  float _distance = 0;
  float _focus = 0;
  bool _auto = true;
  bool _dragging = false;
  std::map<int, bx::vec2> _fingers;
  float _reach = 0;
  bx::vec3 _target{0};
  // The close-up being eased to.
  struct Ease {
    bool on = false;
    double t = 0;
    float from_focus = 0, to_focus = 0, from_distance = 0, to_distance = 0;
  } _ease;
};

}  // namespace brelvano
