#pragma once
#include <gtest/gtest.h>

#include "platform/base/loop.h"
#include "platform/gui/gui_root.h"
#include "platform/os/input_event.h"
#include "ui/ui.h"

namespace uitest {

// An interface root under the client's theme, on a loop of its own, 1280 x 720 units, with synthetic pointer
// input (in interface units) and a fake clock stepped one frame at a time.
struct UiTest : ::testing::Test {
  static constexpr double FRAME = 1.0 / 60.0;
  bx::Loop loop;
  bx::GuiRoot* root = nullptr;

  void SetUp() override {
    root = loop.root().make<bx::GuiRoot>();
    root->set_window_size({1280, 720});
    root->set_theme(brelvano::Ui::theme());
  }

  template <class T>
  T* add(std::unique_ptr<T> c) {
    return root->add(std::move(c));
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

  void send(const bx::InputEvent& e) { root->push_input_units(e); }
  void press(bx::vec2 p) {
    move(p);
    left_button(p, true);
  }
  void release(bx::vec2 p) { left_button(p, false); }
  void move(bx::vec2 p) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_MOTION;
    e.pos = p;
    e.delta = p - _last;
    if (root->left_held()) e.button = bx::MouseButton::LEFT;
    _last = p;
    send(e);
  }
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

 private:
  void left_button(bx::vec2 p, bool pressed) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_BUTTON;
    e.button = bx::MouseButton::LEFT;
    e.pressed = pressed;
    e.pos = p;
    send(e);
  }

  bx::vec2 _last{-1000, -1000};
};

}  // namespace uitest
