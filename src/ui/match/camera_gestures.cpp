/*
 * Turns touch and mouse events into camera changes on a TableView. take() receives each event,
 * tracks fingers and buttons, and returns whether the event is used up. Two fingers start begin(),
 * after which move() settles on a pinch or a turn and keeps to it; the right button orbits and the
 * wheel zooms. The changes reach the table through look_from() as values under their setting keys,
 * and the static methods compare or restore the view kept in Settings.
 */
#include "ui/match/camera_gestures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/settings.h"
#include "game/view/camera_view.h"
#include "game/view/table_view.h"
#include "platform/os/input_event.h"

namespace brelvano {

CameraGestures::CameraGestures(TableView& table) : _table(&table) {}

double CameraGestures::sensitivity() {
  const Settings* s = Settings::current_or_null();
  // Without Settings the factor is a neutral 1.0, and enabled() likewise answers true.
  return s ? s->read("cam_sense").as_real() : 1.0;
}

bool CameraGestures::enabled() {
  const Settings* s = Settings::current_or_null();
  return !s || s->read("cam_gestures").as_bool();
}

void CameraGestures::recall(TableView& table, bool now) {
  std::map<std::string, double> saved;
  for (const CameraView::Limit& l : CameraView::VIEW) {
    const Settings* s = Settings::current_or_null();
    saved[std::string(l.key)] = s ? s->read(l.key).as_real() : Settings::default_of(l.key).as_real();
  }
  // The values are collected first so that the whole view changes in one call.
  table.look_from(saved, now);
}

bool CameraGestures::is_saved(const TableView& table) {
  const Settings* s = Settings::current_or_null();
  for (const CameraView::Limit& l : CameraView::VIEW) {
    const double saved = s ? s->read(l.key).as_real() : Settings::default_of(l.key).as_real();
    // The tolerance follows each limit's range: a range of 50 allows a difference of about 0.1.
    // The added 1e-6 leaves room for rounding when the range is tiny.
    if (std::fabs(table.view().*l.member - saved) > 0.002 * l.range() + 1e-6) return false;
  }
  return true;
}

void CameraGestures::look(const char* key, double value) {
  if (TableView* t = _table.get()) t->look_from({{key, value}});
}

void CameraGestures::turn(bx::vec2 by) {
  TableView* t = _table.get();
  if (!t) return;
  const double k = sensitivity();
  // Yaw falls as x grows and tilt rises as y grows; both go in one call so the view turns as one
  // movement.
  t->look_from({{"cam_yaw", t->view().cam_yaw - by.x * TURN * k}, {"cam_tilt", t->view().cam_tilt + by.y * TILT * k}});
}

void CameraGestures::measure(bx::vec2& mid, float& distance) const {
  // Needs at least two fingers, which the callers check. The floor of 1 on the distance keeps the
  // later divisions from dividing by zero.
  const bx::vec2 a = _fingers.begin()->second, b = std::next(_fingers.begin())->second;
  mid = (a + b) * 0.5f;
  distance = std::max(1.0f, glm::distance(a, b));
}

void CameraGestures::begin() {
  _active = true;
  _kind = Kind::NONE;
  measure(_start_mid, _start_distance);
  // The last values start equal to the first ones, so the first move has no jump.
  _mid = _start_mid;
  _distance = _start_distance;
  took.emit();
}

void CameraGestures::move() {
  const bx::vec2 last_mid = _mid;
  const float last_distance = _distance;
  measure(_mid, _distance);
  switch (_kind) {
    case Kind::NONE:
      // The move that decides what the gesture is does not move the camera.
      if (std::fabs(_distance / _start_distance - 1) > PINCH)
        _kind = Kind::PINCH;
      else if (glm::distance(_mid, _start_mid) > SLACK)
        _kind = Kind::TURN;
      break;
    case Kind::PINCH:
      // Each step applies the ratio since the last one: a zoom of 1.2 with fingers going from 100
      // to 110 apart becomes 1.32.
      if (TableView* t = _table.get()) look("cam_zoom", t->view().cam_zoom * _distance / last_distance);
      break;
    case Kind::TURN:
      turn(_mid - last_mid);
      break;
  }
}

bool CameraGestures::take(const bx::InputEvent& e, bool busy) {
  using T = bx::InputEvent::Type;
  using B = bx::MouseButton;
  const bool touch = e.type == T::TOUCH || e.type == T::TOUCH_MOTION;
  if (!enabled()) {
    // Dropping the state keeps a half-made gesture from resuming when gestures are enabled again.
    // Touches are still used up, while mouse events pass on.
    _fingers.clear();
    _active = false;
    _orbit = false;
    return touch;
  }
  // Motion is measured from the last pointer position seen, whatever the event's delta says.
  bx::vec2 motion{0, 0};
  if (!touch) {
    // The first event has no earlier position, so its motion stays zero.
    if (_pointer_known) motion = e.pos - _pointer;
    _pointer = e.pos;
    _pointer_known = true;
  }
  switch (e.type) {
    case T::TOUCH:
      if (e.pressed) {
        _fingers[e.finger] = e.pos;
        // Only the landing of the second finger starts a gesture; if the table is busy then, later
        // motion does not start it.
        if (_fingers.size() == 2 && !busy) begin();
      } else {
        _fingers.erase(e.finger);
        // Stays active until the last finger lifts, so a finger left behind after a pinch still
        // belongs to the gesture.
        if (_fingers.empty()) _active = false;
      }
      return true;
    case T::TOUCH_MOTION:
      if (auto it = _fingers.find(e.finger); it != _fingers.end()) {
        it->second = e.pos;
        if (_active && _fingers.size() == 2) move();
      }
      return true;
    case T::MOUSE_WHEEL:
    case T::MOUSE_BUTTON: {
      const bool wheel = e.type == T::MOUSE_WHEEL || e.button == B::WHEEL_UP || e.button == B::WHEEL_DOWN;
      if (wheel) {
        // A plain wheel is left to others; it zooms only during an orbit or with Ctrl.
        if (!_orbit && !e.ctrl) return false;
        const bool up = e.type == T::MOUSE_WHEEL ? e.delta.y > 0 : e.button == B::WHEEL_UP;
        // A wheel reported as a button also sends a release, which is used up without a second
        // step.
        if (e.type == T::MOUSE_WHEEL || e.pressed) {
          if (TableView* t = _table.get()) {
            const double step = 1 + ZOOM_STEP * sensitivity();
            // Up multiplies and down divides by the same step, so one of each cancels out within
            // the zoom's limits.
            look("cam_zoom", up ? t->view().cam_zoom * step : t->view().cam_zoom / step);
          }
        }
        return true;
      }
      if (e.button == B::RIGHT) {
        _right = e.pressed;
        // A press while busy is used up but starts no orbit, and a release always ends it.
        _orbit = e.pressed && !busy;
        return true;
      }
      if (e.button == B::MIDDLE) {
        if (e.pressed)
          if (TableView* t = _table.get()) recall(*t);
        return true;
      }
      return _active;
    }
    case T::MOUSE_MOTION:
      // Without an orbit, mouse motion is used up only while a finger gesture is active.
      if (!_orbit) return _active;
      if (!_right) {
        _orbit = false;
        return true;
      }
      if (e.shift) {
        if (TableView* t = _table.get()) look("cam_height", t->view().cam_height + motion.y * RISE * sensitivity());
      } else {
        turn(motion);
      }
      return true;
    default:
      return _active;
  }
}

}  // namespace brelvano
