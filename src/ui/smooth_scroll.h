#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "platform/base/math.h"
#include "platform/base/signal.h"
#include "platform/gui/scroll_box.h"

namespace bx {
struct InputEvent;
class ScrollBar;
}  // namespace bx

namespace brelvano {

// The scroll container of every scrolling list and page. Scrolls along one axis by
// dragging anywhere on its content (finger or mouse), by the wheel and by keyboard
// focus: a slop before a drag starts, the press under the finger cancelled once it
// does, a fling with exponential friction, eased wheel steps, and the innermost
// container that can still move in the drag's direction owns the drag.
class SmoothScroll : public bx::ScrollBox {
 public:
  static constexpr float SLOP = 10.0f;          // px before a press becomes a drag
  static constexpr float FRICTION = 3.0f;       // per second
  static constexpr float MIN_FLING = 80.0f;     // px/s; a fling stops below a quarter of it
  static constexpr float MAX_FLING = 7000.0f;   // px/s
  static constexpr double STALE_MS = 90.0;      // a release later than this after the last move gives no fling
  static constexpr float WHEEL = 110.0f;        // px per wheel step
  static constexpr float WHEEL_EASE = 18.0f;    // per second
  static constexpr float STOP_TAP = 250.0f;     // px/s: a press on a faster fling only stops it

  explicit SmoothScroll(bool vertical = true);
  ~SmoothScroll() override;

  // Scroll to a control inside when it takes keyboard focus.
  bool follow_keys = true;

  bool vertical() const { return _vertical; }
  // The scroll bar on the container's axis.
  bx::ScrollBar* bar() const;
  // The scrollable length: the bar's maximum less its page, at least 0.
  float room() const;
  // Whether it can scroll toward dir (+1 toward the end, -1 toward the start).
  bool can_move(float dir) const;
  // The owner of a drag or wheel step that begins at a control: from the control up
  // through its ancestors, the first container of that axis that can move toward dir.
  static SmoothScroll* owner_for(bx::Control* control, bool vertical, float dir);

  // State, for the shell and for tests.
  float position() const { return _pos; }
  float velocity() const { return _velocity; }
  std::optional<float> target() const { return _target; }
  bool dragging() const { return _dragging; }
  bool following_press() const { return _press.has_value(); }
  static SmoothScroll* dragging_container() { return s_dragging; }

  // The platform's own wheel scrolling is replaced by the eased steps.
  bool gui_input(const bx::InputEvent& e) override;

 protected:
  void entered_tree() override;
  void exited_tree() override;
  void process(double dt) override;

 private:
  bool on_pointer(const bx::InputEvent& e);
  bool on_press(const bx::InputEvent& e);
  bool on_motion(const bx::InputEvent& e);
  bool on_release();
  bool on_wheel(const bx::InputEvent& e);
  void on_focus(bx::Control* control);
  void find_origin(bx::vec2 at, std::uint64_t press_id);

  void halt();
  void move_to(float p);
  void take_sample();
  float fling_speed() const;
  double now_ms() const;
  float along(bx::vec2 v) const { return _vertical ? v.y : v.x; }
  float across(bx::vec2 v) const { return _vertical ? v.x : v.y; }
  bool contains_point(bx::vec2 root_point) const;
  bool is_inside(const bx::Control* c) const;
  void start_frames();

  bool _vertical;
  std::optional<bx::vec2> _press;
  bx::Weak<bx::Control> _origin;
  bool _origin_known = false;
  std::uint64_t _press_id = 0;
  bx::vec2 _last_pointer{0, 0};
  bool _dragging = false;
  float _pos = 0;
  float _velocity = 0;
  std::optional<float> _target;
  std::deque<std::pair<double, float>> _samples;  // (ms, position), newest last
  std::uint64_t _hook = 0;
  bx::ScopedConnection _focus_link;

  static SmoothScroll* s_dragging;
};

}  // namespace brelvano
