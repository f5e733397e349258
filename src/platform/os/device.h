#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace bx::os {

// What kind of device this is, decided once at start. Phone behaviours can be
// exercised on desktop by overriding these (tests, a developer's try-out).
struct DeviceFlags {
  bool mobile = false;   // a phone or tablet
  bool web = false;      // running in a browser
  bool android = false;
};
const DeviceFlags& flags();
void override_flags(const DeviceFlags& f);
void reset_flags();

std::string os_name();         // "Linux", "Windows", "Android", "Web", ...
std::string device_model();    // the machine's product name where the system tells it
std::string unique_id();       // stable id of this machine; "" when none (always "" in a browser)
std::uint64_t physical_memory();  // bytes; 0 when unknown
int processor_count();

// Opens an http or https address in the system's browser, never through a shell.
// Any other scheme is refused (returns false).
bool open_url(std::string_view url);

// Vibrates the handheld for the given milliseconds where a rumble device exists.
void vibrate(int ms);

// The part of the window free of notches and rounded corners, in window pixels.
// The whole window on desktop; tests may override it.
Rect2 safe_area(ivec2 window_pixels);
void override_safe_area(const Rect2* area);  // nullptr to clear

// Height of the on-screen keyboard in window pixels; 0 on desktop unless overridden.
float keyboard_height();
void override_keyboard_height(float px);
enum class KeyboardHint { PLAIN, EMAIL, NUMBER, PHONE, PASSWORD };
void show_keyboard(KeyboardHint hint);
void hide_keyboard();

// Wall clock: seconds since 1970 (UTC), and this machine's offset from UTC.
double unix_time();
int utc_offset_minutes();
std::string time_zone_name();

// Frame pacing of the real-time loop (see FramePacer).
void set_max_fps(int fps);  // 0 = no cap beyond the display's own rate
int max_fps();
void set_low_processor_mode(bool on);
bool low_processor_mode();

void quit();

}  // namespace bx::os
