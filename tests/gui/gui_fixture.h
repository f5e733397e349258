#pragma once
#include <gtest/gtest.h>

#include "platform/base/loop.h"
#include "platform/gui/gui_root.h"
#include "platform/os/input_event.h"

namespace guitest {

// A root interface layer on a loop of its own, with helpers for synthetic pointer events
// (in interface units).
struct Gui : ::testing::Test {
  bx::Loop loop;
  bx::GuiRoot* root = nullptr;

  void SetUp() override { root = loop.root().make<bx::GuiRoot>(); }

  template <class T, class... A>
  T* add(A&&... args) {
    return root->make<T>(std::forward<A>(args)...);
  }
  void layout() { root->layout(); }

  static bx::InputEvent button(bx::vec2 p, bool down, bx::MouseButton b = bx::MouseButton::LEFT) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_BUTTON;
    e.pos = p;
    e.button = b;
    e.pressed = down;
    return e;
  }
  static bx::InputEvent motion(bx::vec2 p) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_MOTION;
    e.pos = p;
    return e;
  }
  static bx::InputEvent key(bx::Key k, bool down = true, bool shift = false) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::KEY;
    e.key = k;
    e.pressed = down;
    e.shift = shift;
    return e;
  }
  static bx::InputEvent text(const std::string& t) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::TEXT;
    e.text = t;
    return e;
  }
  void send(const bx::InputEvent& e) { root->push_input_units(e); }
  void click(bx::vec2 p) {
    send(motion(p));
    send(button(p, true));
    send(button(p, false));
  }
  void tap_key(bx::Key k, bool shift = false) {
    send(key(k, true, shift));
    send(key(k, false, shift));
  }
};

}  // namespace guitest
