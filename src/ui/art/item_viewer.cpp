/*
 * Shows one item on a live 3D stage and lets the user turn and zoom it. Input, the idle turn and
 * the focus ease change a small pose (_angle, _roll, _distance, _focus); process then hands that
 * pose to the stage through place_camera, and draw puts the stage's texture on the canvas. Until
 * show_item has named a kind, input is refused and nothing is rendered or drawn.
 */
#include "ui/art/item_viewer.h"

#include <algorithm>
#include <cmath>

#include "game/stage/item_stage.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/picture.h"
#include "platform/os/input_event.h"
#include "platform/render/camera.h"
#include "platform/render/node3d.h"

namespace brelvano {
namespace {

constexpr float PI = 3.14159265358979f;

float smoothstep(float a, float b, float x) {
  const float u = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

// Slow at both ends: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375. The clamp lets a late last
// frame land on 1.
float ease_in_out_cubic(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

}  // namespace

// A kind without a row here, such as ROOM, starts at distance 10 and does not zoom.
const std::map<std::string, ItemViewer::Limits, std::less<>>& ItemViewer::LIMITS() {
  static const std::map<std::string, Limits, std::less<>> limits = {{"CUE", {4.0f, 19.0f, 18.0f}},
                                                                    {"TABLE", {20.0f, 48.0f, 40.0f}},
                                                                    {"BALLS", {2.6f, 6.5f, 4.6f}},
                                                                    {"EFFECT", {4.0f, 9.0f, 6.4f}}};
  return limits;
}

std::span<const ItemViewer::View> ItemViewer::VIEWS(std::string_view kind) {
  if (kind == "CUE") return CUE_VIEWS;
  return {};
}

ItemViewer::ItemViewer() {
  set_kind("item_viewer");
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_v_flags(bx::SIZE_EXPAND_FILL);
  set_tooltip(HINT);
  set_clip_children(true);
  _stage = make<ItemStage>(bx::ivec2(560, 300));
  _picture = std::make_shared<bx::Picture>(1, 1);
}

ItemViewer::~ItemViewer() = default;

void ItemViewer::show_item(const StoreItem& item) {
  _stage->mount(item.kind, item.design);
  // Another item of the same kind keeps the pose, so designs follow each other at one angle; a new
  // kind resets it and cancels a running ease.
  if (item.kind != _kind) {
    _kind = item.kind;
    _angle = _kind == "CUE" ? bx::vec2(-0.35f, 0.1f) : bx::vec2(-0.5f, 0.45f);
    _roll = 0;
    auto it = LIMITS().find(_kind);
    _distance = it != LIMITS().end() ? it->second.start : 10.0f;
    _focus = 0;
    _ease.on = false;
  }
  set_process(true);
  place_camera();
  queue_redraw();
}

void ItemViewer::focus(float at, float distance) {
  // Starts from the present values, so a call during an ease carries on from where the view
  // stands, without a jump.
  _ease = {true, 0.0, _focus, at, _distance, distance};
}

void ItemViewer::set_twin(ItemViewer* twin) { _twin = twin; }

void ItemViewer::zoom(float factor) {
  auto it = LIMITS().find(_kind);
  if (it == LIMITS().end()) return;
  _distance = std::clamp(_distance * factor, it->second.nearest, it->second.farthest);
}

// Hands over the pose only; the other viewer applies it in its own place_camera. Its idle turn is
// stopped, or it would drift away from the pose.
void ItemViewer::copy_into(ItemViewer& other) const {
  other._angle = _angle;
  other._roll = _roll;
  other._distance = _distance;
  other._focus = _focus;
  other._auto = false;
}

void ItemViewer::place_camera() {
  if (_kind.empty()) return;
  const bx::vec2 s = size();
  const float aspect = s.x <= 1 ? 1.6f : s.x / std::max(s.y, 1.0f);
  _reach = _distance * std::max(1.0f, 1.6f / aspect);
  bx::Node3D* pivot = _stage->pivot();
  if (_kind == "CUE") {
    const float tilt = std::atan(1.0f / aspect);
    // At an aspect of 1.6 the cosine is 0.848, so the factor is 1.92 * 0.848 / 1.6 = 1.02; very
    // wide views stop at 0.85.
    _reach = _distance * std::max(0.85f, 1.92f * std::cos(tilt) / aspect);
    // Applied from right to left: the roll about the cue's own length, then the tip that lays it
    // along the view's diagonal, then the yaw.
    const bx::quat turn = glm::angleAxis(_angle.x, bx::vec3(0, 1, 0)) *
                          glm::angleAxis(PI / 2 + tilt, bx::vec3(0, 0, 1)) *
                          glm::angleAxis(_roll, bx::vec3(0, 1, 0));
    pivot->set_rotation(turn);
    // From distance 9 outwards the aim slides along the cue, by 0.375 at 12.5 and by the full 0.75
    // from 16 on.
    const float along = _focus - 0.75f * smoothstep(9, 16, _distance);
    _target = turn * bx::vec3(0, along, 0);
    _stage->look({0, _angle.y}, _reach, _target);
  } else {
    // Clears the turn a cue may have left on the pivot.
    pivot->set_rotation(bx::quat(1, 0, 0, 0));
    _target = _kind == "TABLE" ? bx::vec3(0, -1.0f, 0) : bx::vec3(0, 0.1f, 0);
    _stage->look(_angle, _reach, _target);
  }
  if (ItemViewer* twin = _twin.get()) copy_into(*twin);
}

void ItemViewer::fit_stage() {
  const bx::GuiRoot* root = gui_root();
  const float scale = root ? root->ui_scale() : 1.0f;
  const bx::ivec2 want = glm::max(bx::ivec2(glm::round(size() * scale)), bx::ivec2(1));
  if (want != _stage->size()) _stage->set_size(want);
}

void ItemViewer::process(double dt) {
  const bool shown = visible_in_tree();
  _stage->set_rendering(shown && !_kind.empty());
  if (_kind.empty()) return;
  if (_auto) {
    if (_kind == "CUE") _roll += CUE_ROLL_SPEED * static_cast<float>(dt);
    else if (_kind == "TABLE" || _kind == "BALLS") _angle.x += TURN_SPEED * static_cast<float>(dt);
  }
  if (_ease.on) {
    _ease.t += dt;
    const float k = ease_in_out_cubic(static_cast<float>(_ease.t / FOCUS_TIME));
    _focus = _ease.from_focus + (_ease.to_focus - _ease.from_focus) * k;
    _distance = _ease.from_distance + (_ease.to_distance - _ease.from_distance) * k;
    if (_ease.t >= FOCUS_TIME) _ease.on = false;
  }
  if (shown) fit_stage();
  place_camera();
  if (shown) queue_redraw();
}

bool ItemViewer::gui_input(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  if (_kind.empty()) return false;
  switch (e.type) {
    case T::TOUCH:
      if (e.pressed) _fingers[e.finger] = e.pos;
      else _fingers.erase(e.finger);
      return true;
    case T::TOUCH_MOTION: {
      auto self = _fingers.find(e.finger);
      if (self == _fingers.end()) return false;
      if (_fingers.size() == 2) {
        const bx::vec2 other = std::find_if(_fingers.begin(), _fingers.end(), [&](const auto& f) {
                                 return f.first != e.finger;
                               })->second;
        // Fingers spreading from 100 to 125 apart give a factor of 0.8, which brings the camera
        // nearer; the floor of 1 below avoids dividing by zero.
        const float before = glm::distance(other, self->second);
        const float after = std::max(glm::distance(other, e.pos), 1.0f);
        zoom(before / after);
      }
      self->second = e.pos;
      return true;
    }
    case T::MOUSE_BUTTON:
      if (e.button == bx::MouseButton::LEFT) {
        _dragging = e.pressed;
        return true;
      }
      if (e.button == bx::MouseButton::WHEEL_UP || e.button == bx::MouseButton::WHEEL_DOWN) {
        if (e.pressed) zoom(e.button == bx::MouseButton::WHEEL_UP ? 0.9f : 1.1f);
        return true;
      }
      return false;
    case T::MOUSE_MOTION: {
      // Two fingers down mean a pinch, which must not turn the item as well.
      if (!_dragging || _fingers.size() >= 2) return false;
      _auto = false;
      _angle.x -= 0.008f * e.delta.x;
      if (_kind == "CUE") {
        _angle.x = std::clamp(_angle.x, -CUE_YAW, CUE_YAW);
        _roll += 0.012f * e.delta.y;
      } else {
        _angle.y = std::clamp(_angle.y + 0.006f * e.delta.y, PITCH_MIN, PITCH_MAX);
      }
      return true;
    }
    case T::MOUSE_WHEEL:
      if (e.delta.y == 0) return false;
      zoom(e.delta.y > 0 ? 0.9f : 1.1f);
      return true;
    case T::MAGNIFY:
      // Zero has no reciprocal, and a negative factor would throw the distance to its near limit.
      if (e.factor <= 0) return false;
      zoom(1.0f / e.factor);
      return true;
    default:
      return false;
  }
}

void ItemViewer::draw(bx::Canvas& canvas) {
  if (_kind.empty() || !_stage->texture()) return;
  // Taken afresh at every draw, so the picture follows whatever texture the stage holds now.
  _picture->live = _stage->texture();
  // Render targets keep row 0 at the bottom.
  canvas.picture(*_picture, {{0, 0}, size()}, bx::Color(1, 1, 1, 1), {{0, 1}, {1, -1}});
}

}  // namespace brelvano
