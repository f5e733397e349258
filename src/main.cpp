// The client's start-up, in its fixed order: settings, session, sound, then the
// application object with its table view; the boot screen takes it from there.
#include <cstdio>

#include "core/session.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "game/finish.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sample_mixer.h"
#include "platform/base/loop.h"
#include "platform/os/device.h"
#include "platform/os/frame_pacer.h"
#include "platform/os/page_origin.h"
#include "platform/os/window.h"
#include "platform/render/renderer.h"
#include "ui/shell/app.h"
#include "ui/shell/start_report.h"

int main(int argc, char** argv) {
  bx::Loop loop;
  // Settings come first: every other service reads them while it starts.
  brelvano::Settings settings(brelvano::Settings::args_of(argc, argv), {bx::os::page_origin()});
  // The network clients need no set-up; the session binds them to itself and opens the
  // realtime link once it holds a token.
  auto server = [&settings] { return settings.server(); };
  brelvano::Api api({.server = server});
  brelvano::Realtime realtime({.server = server});
  brelvano::Session session(settings, api, realtime);
  // The mixer outlives its device, which outlives the sound service.
  bx::SampleMixer mixer;
  auto audio = bx::AudioDevice::open(mixer);  // none: the client runs silent
  brelvano::Sfx sfx(mixer, settings);

  std::string error;
  bx::Window::Options window_options;
  window_options.fullscreen = settings.read("fullscreen").as_bool() && !bx::os::flags().web;
  auto window = bx::Window::open(window_options, &error);
  if (!window) {
    std::fprintf(stderr, "No se pudo abrir la ventana: %s\n", error.c_str());
    return 1;
  }
  window->foreground.connect([&] { realtime.foreground(); });
  if (bx::os::flags().mobile) bx::os::set_max_fps(60);

  loop.add_hook(bx::Phase::INPUT, [&](double) { window->poll_events(); });
  // The window may move to a display with another refresh rate.
  bx::os::FramePacer pacer(window->refresh_rate());
  window->resized.connect([&](bx::ivec2) { pacer.set_refresh_rate(window->refresh_rate()); });
  bx::Renderer renderer(*window);
  renderer.set_gpu_timing(false);  // the overlay switches it on while it is shown

  // The quality level steers what is built, so the device is known before the first model.
  brelvano::Finish::shared = window->gles();
  brelvano::Finish::mobile = bx::os::flags().mobile;

  auto* app =
      loop.root().make<brelvano::App>(brelvano::AppPeers{settings, session, api, realtime, sfx, window.get(), &renderer});
  brelvano::StartReport start_report(loop, *app);
  loop.add_hook(bx::Phase::RENDER, [&](double) {
    renderer.draw_frame();
    window->swap();
    start_report.frame_presented();
    pacer.frame_presented();
  });
  loop.run();
  // Free the scene while its GL context and the renderer still stand.
  loop.root().clear_children();
  return 0;
}
