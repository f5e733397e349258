#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/finish.h"
#include "game/view/camera_view.h"
#include "platform/base/math.h"
#include "platform/base/signal.h"
#include "platform/base/task.h"
#include "platform/render/environment.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"

namespace bx {
class Camera;
class DirectionalLight;
class MeshNode;
class SpotLight;
class TextLabel;
class Viewport;
}  // namespace bx

namespace brelvano {

class AimGuide;
class CueStick;
class BallSet;
class Room;
class SharpSign;
class TableMesh;

// The one 3D view of the program, kept for the whole run: lights and environment, the
// camera, the dressed table and room, the balls, the cue stick, the aim guide, the pocket
// rings and the ball-in-hand ring, and the sharp-sign overlay.
// In menu mode a slow drifting camera shows the table in its room behind the menus; in play
// mode the camera fits the whole table into the screen area the controls leave free and
// follows the player's `CameraView` smoothly.
//
// Screen measures (insets, covered_right, pick) are interface units; the view turns them
// into its viewport's pixels (the same numbers at 1280 x 720).
class TableView : public bx::Node3D {
 public:
  struct Insets {
    float left = 100, top = 92, right = 110, bottom = 18;
    bool operator==(const Insets&) const = default;
  };

  // The limits of the four camera values.
  static inline const auto& VIEW = CameraView::VIEW;
  static constexpr float RISE = 3.6f;
  static constexpr std::array<int, 3> MOBILE_HEIGHT{648, 864, 1080};
  static constexpr float PLAY_FOV = 34.0f;
  static constexpr float MENU_FOV = 38.0f;

  // Builds lights, environment, balls, camera and rings, and dresses the house design in
  // its own room.
  TableView();
  ~TableView() override;

  // The viewport this view draws into: it becomes the viewport's scene and camera and takes
  // the environment and the quality's render settings. Not owned; nullptr detaches.
  void set_viewport(bx::Viewport* viewport);
  bx::Viewport* viewport() const { return _viewport; }

  // An id the design catalogue lacks gives the house design; a room key the room catalogue
  // lacks (also "") gives the design's own room. Only what changed is rebuilt.
  void dress(std::string_view table = "classic_club", std::string_view room = "");
  const std::string& table_id() const { return _table_id; }
  const std::string& room_id() const { return _room_id; }

  // Camera values by key; the yaw wraps, the others clamp to VIEW, other keys are ignored.
  // `now` jumps the shown camera there, else it eases at 16 per second.
  void look_from(const std::map<std::string, double>& values, bool now = false);
  // The wanted play camera, and the values shown now.
  const CameraView& view() const { return _view; }
  const CameraView& shown() const { return _shown; }

  bool menu_mode() const { return _menu; }
  // Either value restarts the drift, shows the far scenery only in menu mode and reframes.
  void set_menu_mode(bool on);
  const Insets& insets() const { return _insets; }
  void set_insets(const Insets& insets);
  float covered_right() const { return _covered_right; }
  void set_covered_right(float units);

  // Level 0 to 2: materials, ball detail, shadows, anti-aliasing, glow, depth of field and
  // render scale. Viewport settings wait until a viewport is given.
  void set_quality(int level);
  int quality() const { return _quality; }

  // Places the camera for the current mode.
  void frame_camera();
  // The table point under a screen point, in the plane of the balls' centres; both
  // coordinates infinite when the ray through it does not point down.
  bx::vec2 pick(bx::vec2 screen) const;
  // The screen point (interface units) where the play camera shows a table point lifted to a
  // ball's centre height.
  bx::vec2 screen_of(bx::vec2 table_point) const;

  // Amber rings on all six pockets, or on the chosen one alone; off hides them.
  void show_pocket_choice(bool on, int chosen = -1);
  // The ball-in-hand ring at a table point, amber when valid, red when not.
  void show_spot(bool on, bx::vec2 p = bx::vec2(0), bool valid = true);
  // Builds the programs made but not drawn yet (the aim line's, those only a match draws),
  // so that the frame first showing them does not: where the player waits for a match.
  void prepare_programs();
  // Prepares the programs and shows the spot ring tiny for three frames, so that no first
  // real showing stalls.
  bx::Task<> warm_up();

  // The words of the dressed room's logo sign.
  std::vector<bx::TextLabel*> sign_parts() const;

  // Depth of field in use: menu mode at level 2 on a desktop.
  bool depth_of_field() const;
  bool glow() const;

  // The viewport's size in pixels (a fallback size before one is given) and the pixels of
  // one interface unit in it.
  bx::ivec2 viewport_size() const;
  float units() const;

  BallSet* balls = nullptr;
  CueStick* cue = nullptr;  // hidden until aimed
  AimGuide* guide = nullptr;
  bx::Camera* camera = nullptr;
  // Drawn between the 3D view and the interface by whoever draws the frame.
  SharpSign* sign = nullptr;

  Room* room() const { return _room; }
  TableMesh* table() const { return _table; }
  bx::SpotLight* spot_light() const { return _spot; }
  bx::DirectionalLight* fill_light() const { return _fill; }
  const bx::Environment& environment() const { return _env; }
  bx::MeshNode* pocket_ring(int i) const { return _rings[static_cast<std::size_t>(i)]; }
  bx::MeshNode* spot_ring() const { return _spot_ring; }
  double running_time() const { return _time; }

  // The table body or the room is about to be rebuilt (once for each).
  bx::Signal<> dressed;
  // look_from was called.
  bx::Signal<> view_changed;

  std::string_view kind() const override { return "TableView"; }

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void build_lights();
  void build_rings();
  void apply_room_look();
  void set_reflections();
  void apply_effects();
  void apply_viewport_quality();
  void apply_render_scale();
  void frame_play();
  void frame_menu();
  void ease(double dt);
  void push_environment();
  // The part of the table that hides what lies below it, in the world.
  static bx::Aabb bed_box();

  bx::Viewport* _viewport = nullptr;
  bx::ivec2 _last_size{0, 0};
  bx::Environment _env;
  std::shared_ptr<bx::Material> _sky;
  bx::SpotLight* _spot = nullptr;
  bx::DirectionalLight* _fill = nullptr;
  TableMesh* _table = nullptr;
  Room* _room = nullptr;
  std::string _table_id, _room_id;
  CameraView _view, _shown;
  Insets _insets;
  float _covered_right = 0;
  bool _menu = false;
  int _quality = 1;
  double _time = 0;
  std::array<bx::MeshNode*, 6> _rings{};
  bx::MeshNode* _spot_ring = nullptr;
  bool _spot_on = false;
  int _warming = 0;
};

}  // namespace brelvano
