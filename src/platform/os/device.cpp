/*
 * Reads facts about the machine from SDL, the C library and small system files, and passes
 * requests such as opening an address or vibrating on to SDL. Overrides, the haptic handle and the
 * pacing settings sit in file-level variables that nothing here locks. The frame cap and
 * low-processor switch are merely stored; FramePacer reads them when it works out a slot.
 */
#include "platform/os/device.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/base/loop.h"
#include "platform/base/utf8.h"

namespace bx::os {
namespace {

DeviceFlags detect() {
  DeviceFlags f;
  std::string_view platform = SDL_GetPlatform();
  f.android = platform == "Android";
  f.mobile = f.android || platform == "iOS";
#ifdef __EMSCRIPTEN__
  f.web = true;
#endif
  return f;
}

// A function-local static is built on first use, so an override also works from another file's
// static initialiser.
std::optional<DeviceFlags>& overridden() {
  static std::optional<DeviceFlags> o;
  return o;
}

// A file that cannot be opened leaves the line empty, which callers take as the cue for their next
// source or default.
std::string first_line(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return utf8::trim(line);
}

std::optional<Rect2> g_safe_area;
float g_keyboard = 0;
int g_max_fps = 0;
bool g_low_processor = false;
SDL_Haptic* g_haptic = nullptr;
bool g_haptic_tried = false;

}  // namespace

// An override wins over the detected flags. The reference may point into the override's storage,
// so don't keep it past reset_flags().
const DeviceFlags& flags() {
  static const DeviceFlags detected = detect();
  return overridden() ? *overridden() : detected;
}
void override_flags(const DeviceFlags& f) { overridden() = f; }
void reset_flags() { overridden().reset(); }

std::string os_name() {
  if (flags().web) return "Web";
  return SDL_GetPlatform();
}

std::string device_model() {
  if (flags().web) return "Browser";
  std::string name = first_line("/sys/devices/virtual/dmi/id/product_name");
  return name.empty() ? "PC" : name;
}

std::string unique_id() {
  if (flags().web) return "";
  for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id = first_line(p);
    if (!id.empty()) return id;
  }
  return "";
}

std::uint64_t physical_memory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long page = sysconf(_SC_PAGE_SIZE);
  // Widened before multiplying, as the product can exceed a 32-bit long: 2097152 pages of 4096
  // bytes make 8589934592 bytes.
  if (pages > 0 && page > 0) return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
  int mb = SDL_GetSystemRAM();
  return mb > 0 ? static_cast<std::uint64_t>(mb) << 20 : 0;
}

int processor_count() {
  // The standard lets this return 0 when the count is not known, hence the SDL fallback.
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : SDL_GetCPUCount();
}

bool open_url(std::string_view url) {
  std::string lower = utf8::lower(url.substr(0, 8));
  bool web_address = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
  // Control characters could smuggle a second argument or header into the browser's command line.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) web_address = false;
  if (!web_address) return false;
  return SDL_OpenURL(std::string(url).c_str()) == 0;
}

void vibrate(int ms) {
  if (ms <= 0) return;
  if (!g_haptic_tried) {
    // Set before the attempt, so a machine without a rumble device is probed once and not on every
    // call.
    g_haptic_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
      g_haptic = SDL_HapticOpen(0);
      if (g_haptic && SDL_HapticRumbleInit(g_haptic) != 0) {
        SDL_HapticClose(g_haptic);
        g_haptic = nullptr;
      }
    }
  }
  if (g_haptic) SDL_HapticRumblePlay(g_haptic, 0.6f, static_cast<Uint32>(ms));
}

Rect2 safe_area(ivec2 window_pixels) {
  if (g_safe_area) return *g_safe_area;
  return Rect2{vec2(0, 0), vec2(window_pixels)};
}
void override_safe_area(const Rect2* area) {
  if (area)
    g_safe_area = *area;
  else
    g_safe_area.reset();
}

float keyboard_height() { return g_keyboard; }
void override_keyboard_height(float px) { g_keyboard = px < 0 ? 0 : px; }

void show_keyboard(KeyboardHint hint) {
  (void)hint;  // desktop keyboards need no hint; phones read it from the text input type
  SDL_StartTextInput();
}
void hide_keyboard() { SDL_StopTextInput(); }

double unix_time() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int utc_offset_minutes() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC with daylight saving included, so the result can change
  // during the year: 19800 gives 330, -12600 gives -210.
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::string time_zone_name() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_zone ? local.tm_zone : "UTC";
}

void set_max_fps(int fps) { g_max_fps = fps < 0 ? 0 : fps; }
int max_fps() { return g_max_fps; }
void set_low_processor_mode(bool on) { g_low_processor = on; }
bool low_processor_mode() { return g_low_processor; }

void quit() {
  if (Loop* l = Loop::current_or_null()) l->quit();
}

}  // namespace bx::os
