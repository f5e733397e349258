#pragma once
#include <cstdint>
#include <string>

#include "platform/base/math.h"

namespace bx {

enum class MouseButton : std::uint8_t { NONE = 0, LEFT = 1, MIDDLE = 2, RIGHT = 3, WHEEL_UP, WHEEL_DOWN };

// Keys the interface acts on; others arrive as OTHER with their raw code.
enum class Key : std::uint16_t {
  OTHER, ESCAPE, ENTER, TAB, BACKSPACE, DEL, LEFT, RIGHT, UP, DOWN, HOME, END, PAGE_UP, PAGE_DOWN,
  SPACE, A, C, V, X, Z, F11, AC_BACK
};

// The pointer's shapes a control may ask for while the pointer is over it or holds it.
enum class CursorShape : std::uint8_t { ARROW, POINTING_HAND, RESIZE_VERTICAL, MOVE };

// One input event in window pixels (the gui converts to interface units).
struct InputEvent {
  enum class Type : std::uint8_t {
    MOUSE_BUTTON, MOUSE_MOTION, MOUSE_WHEEL, TOUCH, TOUCH_MOTION, KEY, TEXT, TEXT_EDITING, BACK,
    MAGNIFY  // a trackpad's pinch at the pointer, by `factor`
  };
  Type type = Type::MOUSE_MOTION;
  vec2 pos{0, 0};          // pointer position
  vec2 delta{0, 0};        // motion, or wheel steps (x right, y up)
  MouseButton button = MouseButton::NONE;
  bool pressed = false;    // button, touch or key down
  bool repeat = false;     // key auto-repeat
  bool emulated = false;   // a touch also delivered as mouse
  int finger = 0;          // touch index
  Key key = Key::OTHER;
  int raw_key = 0;
  bool shift = false, ctrl = false, alt = false;
  std::string text;        // TEXT / TEXT_EDITING
  double time = 0;         // loop time
  float factor = 1;        // MAGNIFY: above 1 spreads, below 1 pinches
};

}  // namespace bx
