/*
 * Checks what the os functions report about the device, and the overrides tests use to pretend to
 * be another one. Overrides outlast the call that sets them, so each test puts back what it
 * changed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/loop.h"
#include "platform/os/device.h"

using namespace bx;

TEST(Device, FlagsDecidedOnceAndOverridable) {
  const os::DeviceFlags real = os::flags();
  EXPECT_FALSE(real.web);
  os::override_flags({.mobile = true, .web = false, .android = true});
  EXPECT_TRUE(os::flags().mobile);
  EXPECT_TRUE(os::flags().android);
  os::reset_flags();
  EXPECT_EQ(os::flags().mobile, real.mobile);
}

TEST(Device, OpenUrlRefusesAnythingButWebAddresses) {
  // The address with a line break shows that a web scheme alone is not enough.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "", "http//x",
                          "https://pago.example/\n--new-window", "sh -c 'x'"})
    EXPECT_FALSE(os::open_url(bad)) << bad;
}

TEST(Device, MachineFacts) {
  EXPECT_GT(os::physical_memory(), 0u);
  EXPECT_GT(os::processor_count(), 0);
  EXPECT_FALSE(os::os_name().empty());
  // Compared only where the system has this file.
  std::ifstream id("/etc/machine-id");
  if (id) {
    std::string line;
    std::getline(id, line);
    EXPECT_EQ(os::unique_id(), line);
  }
}

TEST(Device, DesktopHasNoKeyboardAndAFullSafeArea) {
  EXPECT_EQ(os::keyboard_height(), 0.0f);
  Rect2 full = os::safe_area({800, 600});
  EXPECT_EQ(full, (Rect2{vec2(0, 0), vec2(800, 600)}));
  Rect2 notch{vec2(0, 40), vec2(800, 540)};
  os::override_safe_area(&notch);
  EXPECT_EQ(os::safe_area({800, 600}), notch);
  os::override_safe_area(nullptr);
  os::override_keyboard_height(300);
  EXPECT_EQ(os::keyboard_height(), 300.0f);
  os::override_keyboard_height(0);
}

TEST(Device, ClockAndQuit) {
  EXPECT_GT(os::unix_time(), 1.7e9);
  int off = os::utc_offset_minutes();
  // Real time zones stay within 14 hours, or 840 minutes, of UTC.
  EXPECT_GE(off, -14 * 60);
  EXPECT_LE(off, 14 * 60);
  Loop loop;
  // quit() is handed no loop, so the Loop has to exist before the call.
  os::quit();
  EXPECT_TRUE(loop.quitting());
}
