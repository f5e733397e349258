/*
 * Opens a small window and checks its pixel size, GLSL header, renderer name and place as
 * Window::current(), then polls and swaps once.
 */
#include <gtest/gtest.h>

#include "platform/os/input_event.h"
#include "platform/os/window.h"

using namespace bx;

TEST(Window, OpensHeadlessWithAGlContext) {
  std::string error;
  auto win = Window::open({.title = "prueba", .width = 640, .height = 360, .vsync = false}, &error);
  ASSERT_TRUE(win) << error;
  EXPECT_EQ(win->size_pixels(), ivec2(640, 360));
  EXPECT_NE(win->shader_header().find("#version"), std::string::npos);
  EXPECT_FALSE(win->renderer_name().empty());
  EXPECT_EQ(Window::current(), win.get());
  win->poll_events();  // nothing pending: no signal, no crash
  win->swap();
}
