#pragma once
#include "platform/base/math.h"

namespace bx {

enum class KeyboardHint;

// The system's text entry: starts the desktop text events (dead keys, accents) and, on
// phones, the on-screen keyboard, near the field's rectangle (window pixels).
class TextInput {
 public:
  static void start(KeyboardHint hint, Rect2 field_pixels);
  static void stop();
};

}  // namespace bx
