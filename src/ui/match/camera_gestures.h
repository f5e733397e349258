#pragma once
#include <map>

#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/base/signal.h"

namespace bx {
struct InputEvent;
}

namespace brelvano {

class TableView;

// Camera input over the table: two fingers turn or pinch, the right button turns (raises
// and lowers with Shift), the wheel zooms while turning or with Ctrl, the middle button
// brings back the saved view. Every change eases the table view's play camera; nothing is
// saved here. With "cam_gestures" off it moves nothing and only swallows raw touches.
class CameraGestures : public bx::Object {
 public:
  static constexpr float TURN = 0.26f;   // degrees of yaw per px, before the sensitivity
  static constexpr float TILT = 0.17f;   // degrees of tilt per px
  static constexpr float SLACK = 10;     // px the fingers' midpoint moves before a turn is seen
  static constexpr float PINCH = 0.06f;  // relative change of their distance before a pinch is
  static constexpr float RISE = 0.005f;  // height per px with Shift
  static constexpr float ZOOM_STEP = 0.05f;

  enum class Kind { NONE, TURN, PINCH };

  explicit CameraGestures(TableView& table);

  // A two-finger gesture has begun.
  bx::Signal<> took;

  // Offers one event (interface units); true when the camera used it and nobody else may.
  // While busy (another control holds the pointer) no gesture or orbit begins.
  bool take(const bx::InputEvent& event, bool busy = false);
  // Turns the view by a pointer motion in px, eased.
  void turn(bx::vec2 by);

  // The player's saved view handed to the table, eased unless `now`.
  static void recall(TableView& table, bool now = false);
  // Whether the wanted view lies within 0.2 % of each range of the saved one (the yaw
  // compared as a plain number).
  static bool is_saved(const TableView& table);

  bool active() const { return _active; }
  Kind kind() const { return _kind; }
  bool orbiting() const { return _orbit; }

 private:
  static double sensitivity();
  static bool enabled();
  void measure(bx::vec2& mid, float& distance) const;
  void begin();
  void move();
  void look(const char* key, double value);

  bx::Weak<TableView> _table;
  std::map<int, bx::vec2> _fingers;
  bool _active = false;
  Kind _kind = Kind::NONE;
  bx::vec2 _start_mid{0, 0}, _mid{0, 0};
  float _start_distance = 1, _distance = 1;
  bool _orbit = false;
  bool _right = false;
  bx::vec2 _pointer{0, 0};
  bool _pointer_known = false;
};

}  // namespace brelvano
