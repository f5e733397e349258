#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/base/loop.h"
#include "platform/gui/gui_root.h"
#include "platform/os/input_event.h"

namespace test {

// An interface root on a loop of its own, with a fake clock stepped one frame at a time and
// synthetic input in interface units: events to send as they are, and gestures (move, press,
// click, wheel, keys) that send what a person's hand would.
struct InterfaceTest : ::testing::Test {
  static constexpr double FRAME = 1.0 / 60.0;
  bx::Loop loop;
  bx::GuiRoot* root = nullptr;

  void SetUp() override { root = loop.root().make<bx::GuiRoot>(); }

  template <class T>
  T* add(std::unique_ptr<T> c) {
    return root->add(std::move(c));
  }
  template <class T, class... A>
  T* add(A&&... args) {
    return root->make<T>(std::forward<A>(args)...);
  }
  void layout() { root->layout(); }
  void frame(double dt = FRAME) {
    root->layout();
    loop.step(dt);
    root->layout();
  }
  void frames(int n, double dt = FRAME) {
    for (int i = 0; i < n; ++i) frame(dt);
  }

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
  // The pointer moves to p, dragging while the left button is held.
  void move(bx::vec2 p) {
    bx::InputEvent e = motion(p);
    e.delta = p - _last;
    if (root->left_held()) e.button = bx::MouseButton::LEFT;
    _last = p;
    send(e);
  }
  void press(bx::vec2 p) {
    move(p);
    send(button(p, true));
  }
  void release(bx::vec2 p) { send(button(p, false)); }
  void click(bx::vec2 p) {
    press(p);
    release(p);
  }
  // One wheel step: delta.y > 0 up, delta.x > 0 right.
  void wheel(bx::vec2 p, bx::vec2 delta, bool shift = false) {
    move(p);
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_WHEEL;
    e.pos = p;
    e.delta = delta;
    e.pressed = true;
    e.shift = shift;
    e.button = delta.y > 0 ? bx::MouseButton::WHEEL_UP : bx::MouseButton::WHEEL_DOWN;
    send(e);
  }
  void tap_key(bx::Key k, bool shift = false) {
    send(key(k, true, shift));
    send(key(k, false, shift));
  }

 private:
  bx::vec2 _last{-1000, -1000};
};

}  // namespace test
