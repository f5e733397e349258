/*
 * Tests the diagnostics overlay and, at the end, how the quality governor reacts to window
 * signals. Most of the overlay tests use a fixture that feeds it chosen figures and compare the
 * Spanish report line by line. Time comes from loop.step(), so half-second refreshes and event
 * rates follow from the step lengths and not from the real clock. The GL test lets the overlay
 * gather its own figures from a renderer, then probes the picture for the panel, its text and
 * their removal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/graphics_quality.h"
#include "core/settings.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/gui_root.h"
#include "platform/io/user_data.h"
#include "platform/os/device.h"
#include "platform/os/window.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "support/hidden_window.h"
#include "support/save_png.h"
#include "ui/diagnostics.h"

using brelvano::Diagnostics;
using brelvano::DiagnosticsFigures;
using brelvano::GraphicsQuality;
using brelvano::QualityDevice;
using brelvano::Settings;

namespace {

// A fixed description, 16 GiB and 8 processors, so that the automatic level does not depend on the
// machine running the tests.
const QualityDevice DESKTOP{.memory = 16ull << 30, .processors = 8};

std::unique_ptr<Settings> fresh_settings(const std::string& name) {
  // The file name has to match the profile given below, or a quality saved by an earlier run would
  // be read again. A missing file is no error for remove().
  std::filesystem::remove(bx::user_data_path("ov_" + name + "_settings.cfg"));
  return std::make_unique<Settings>(std::vector<std::string>{"--profile=ov_" + name});
}

// A final newline adds no empty line, and empty text gives no lines at all, so the size checks
// count real lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A governor and an overlay on a loop, with figures the test chooses.
struct Overlay : ::testing::Test {
  std::unique_ptr<Settings> settings = fresh_settings(::testing::UnitTest::GetInstance()->current_test_info()->name());
  bx::Loop loop;
  GraphicsQuality* gq = loop.root().make<GraphicsQuality>(*settings, GraphicsQuality::Options{.write_level = {}, .device = DESKTOP});
  Diagnostics* overlay = loop.root().make<Diagnostics>(*gq);
  DiagnosticsFigures shown;

  void SetUp() override {
    shown.render.objects = 42;
    shown.render.draw_calls = 117;
    shown.render.primitives = 98765;
    shown.render.cpu_ms = 3.25;
    shown.render.gpu_ms = 11.5;
    shown.memory = 300ll << 20;
    shown.video_memory = 96ll << 20;
    shown.texture_memory = 64ll << 20;
    shown.nodes = 812;
    shown.orphans = 3;
    shown.objects = 1020;
    shown.view_size = {1280, 720};
    shown.adapter = "llvmpipe";
    shown.renderer = "4.5 Mesa";
    // Reads the member at each call, so a test can change "shown" after SetUp() and the next
    // report has the new values.
    overlay->figures = [this] { return shown; };
  }
  // The frame cap is global to the process and would otherwise leak into the next test.
  void TearDown() override { bx::os::set_max_fps(0); }
};

TEST(DiagnosticsBottleneck, FirstRuleThatHolds) {
  // The order of the rules shows in the second row: 17.5 ms would also fit the 60 cap, yet the
  // answer is that nothing limits it. The cap is blamed up to 2 ms past its own frame time, 16.67
  // + 2 = 18.67 at 60, so 18.7 moves on to the GPU. The GPU must exceed the other two times added
  // together: 12 beats 4 + 4 but not 8 + 5.
  struct Case {
    double a, g, d, s;
    int cap;
    const char* want;
  } cases[] = {
      {16.9, 30, 10, 10, 0, "ninguno, va a 60"},
      {17.5, 30, 10, 10, 60, "ninguno, va a 60"},
      {17.8, 30, 10, 10, 60, "el tope de fotogramas"},  // a phone held at 60
      {18.7, 30, 10, 10, 60, "GPU (baja la calidad)"},  // past 1000 / 60 + 2
      {34.0, 0, 1, 1, 30, "el tope de fotogramas"},
      {30.0, 12, 4, 4, 0, "GPU (baja la calidad)"},
      {30.0, 10, 1, 1, 0, "la pantalla u otro programa"},  // GPU needs more than 10 ms
      {30.0, 12, 8, 5, 0, "CPU o scripts"},                // and more than CPU and scripts
      {30.0, 0, 8, 5, 0, "CPU o scripts"},
      {30.0, 0, 1, 1, 0, "la pantalla u otro programa"},  // an unknown GPU is never named
      {30.0, -1, 1, 1, 0, "la pantalla u otro programa"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Diagnostics::bottleneck(c.a, c.g, c.d, c.s, c.cap), c.want) << c.a << " " << c.g << " " << c.cap;
}

TEST_F(Overlay, ReportHasTheTenLines) {
  bx::os::set_max_fps(60);
  shown.max_fps = 60;
  shown.online = true;
  // The arguments are the average frame, the worst frame and the messages per second. 25 ms gives
  // 1000 / 25 = 40 FPS, 41.26 is shown as 41.3 and 3.4 as 3. The GPU is named because 25 is past
  // the cap's 18.67, and 11.5 is over both 10 and the 3.25 spent drawing.
  const auto lines = lines_of(overlay->report(25.0, 41.26, 3.4));
  const std::vector<std::string> want = {
      "FPS 40   cuadro 25.0 ms   peor 41.3 ms",
      "Scripts 0.00 ms   física 0.00 ms",
      "Dibujo CPU 3.25 ms   GPU 11.50 ms",
      "Objetos visibles 42   llamadas 117   triángulos 98765",
      "Memoria 300 MB   video 96 MB (texturas 64)",
      "Nodos 812   huérfanos 3   objetos 1020",
      "Calidad Alta (auto)   3D 1280×720   tope 60",
      "Red en línea   3 mensajes/s",
      "llvmpipe, 4.5 Mesa",
      "Posible límite: GPU (baja la calidad)",
  };
  EXPECT_EQ(lines, want);
}

TEST_F(Overlay, UnknownGpuTimeAndAHandChoice) {
  // A negative time means that there is no measurement: the report says so in words, and the last
  // line must not blame the GPU.
  shown.render.gpu_ms = -1;
  // A level chosen by hand drops the "(auto)" mark. No loop step runs between this write and the
  // report, so the change has to be picked up at once.
  settings->write("quality", 1);
  const auto lines = lines_of(overlay->report(40.0, 40.0, 0));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[2], "Dibujo CPU 3.25 ms   GPU sin dato");
  EXPECT_EQ(lines[6], "Calidad Media   3D 1280×720   tope no");
  EXPECT_EQ(lines[7], "Red sin conexión   0 mensajes/s");
  EXPECT_EQ(lines[9], "Posible límite: la pantalla u otro programa");
}

TEST_F(Overlay, RefreshesTwiceASecondWithTheHalfSecondsFigures) {
  // 29 / 60 is 0.483 s, just short of a refresh.
  for (int i = 0; i < 29; ++i) loop.step(1.0 / 60);
  EXPECT_EQ(overlay->text(), "");  // under half a second collected
  for (int i = 0; i < 10; ++i) overlay->count_event();
  loop.step(0.05);  // the worst frame, completing the half second
  auto lines = lines_of(overlay->text());
  ASSERT_EQ(lines.size(), 10u);
  // 30 frames in 29/60 + 0.05 s.
  const double avg = (29.0 / 60 + 0.05) / 30 * 1000;
  char first[96];
  std::snprintf(first, sizeof first, "FPS %d   cuadro %.1f ms   peor 50.0 ms", static_cast<int>(std::lround(1000 / avg)),
                avg);
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[7], "Red sin conexión   19 mensajes/s");  // 10 events in 0.533 s
  // The next half second starts empty: no events, and a steady frame as the worst.
  for (int i = 0; i < 31; ++i) loop.step(1.0 / 60);
  lines = lines_of(overlay->text());
  EXPECT_EQ(lines[0], "FPS 60   cuadro 16.7 ms   peor 16.7 ms");
  EXPECT_EQ(lines[7], "Red sin conexión   0 mensajes/s");
}

TEST_F(Overlay, CountsWhatTheRealtimeClientReceives) {
  auto realtime = std::make_unique<brelvano::Realtime>(brelvano::Realtime::Links{}, &loop);
  overlay->figures = nullptr;  // the overlay's own gathering, for the network line
  bool up = true;
  overlay->online = [&] { return up; };
  EXPECT_NE(overlay->report(16, 16, 0).find("Red en línea"), std::string::npos);
  // From here the client decides the network state: "up" is still true, yet the text below must
  // say offline.
  overlay->follow(*realtime);  // offline: nothing is dialled without a session
  // Emitted straight on the client's signal, so no connection is needed. Five events over 50 steps
  // of 0.01 s make 10 per second.
  for (int i = 0; i < 5; ++i) realtime->received.emit("/game", "shot", nlohmann::json::object());
  for (int i = 0; i < 50; ++i) loop.step(0.01);
  EXPECT_NE(overlay->text().find("Red sin conexión   10 mensajes/s"), std::string::npos) << overlay->text();
  // The overlay still follows the client at this point, so it has to notice that the client is
  // gone and not reach into it on the next refresh.
  realtime.reset();  // a client gone reads as offline and counts nothing
  for (int i = 0; i < 50; ++i) loop.step(0.01);
  EXPECT_NE(overlay->text().find("Red sin conexión   0 mensajes/s"), std::string::npos) << overlay->text();
}

TEST_F(Overlay, FollowsTheGovernorsLevel) {
  settings->write("quality", 0);
  // The three spaces after the name matter: they would not match if "(auto)" came in between.
  EXPECT_NE(overlay->report(16, 16, 0).find("Calidad Baja   "), std::string::npos);
  settings->write("quality", 3);
  // Value 3 hands the choice back to the governor, which picks the high level for this device.
  EXPECT_NE(overlay->report(16, 16, 0).find("Calidad Alta (auto)   "), std::string::npos);
}

// On real GL: the panel at the left edge, its text in the overlay's green, over the
// interface; the figures are the renderer's own. The picture is saved for a person.
TEST(OverlayOnGl, DrawsItsFiguresOverTheInterface) {
  constexpr int W = 1280, H = 720;
  std::string error;
  auto window = test::open_hidden_window(W, H, &error);
  ASSERT_TRUE(window) << error;
  auto settings = fresh_settings("gl");
  {
    bx::Renderer renderer(*window);  // outlives the overlay that draws in it
    bx::Loop loop;
    // A lit box on a floor, so the counters have something to count.
    bx::Node3D scene;
    scene.make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::plane({20, 20})),
                             bx::Material::standard(bx::Color::hex("c8c8c8"), 0.9f));
    auto* box = scene.make<bx::MeshNode>(bx::Mesh::make(bx::Primitives::box({2, 2, 2})),
                                         bx::Material::standard(bx::Color::hex("d04030"), 0.6f));
    box->set_position({3, 1, 0});
    scene.make<bx::DirectionalLight>()->look_at(bx::vec3(-1.0f, -1.4f, -0.3f));
    auto* camera = scene.make<bx::Camera>();
    camera->set_position({0, 5, 9});
    camera->look_at({0, 0.8f, 0});
    renderer.set_scene(&scene);
    renderer.set_camera(camera);
    renderer.view().environment().background_color = bx::Color::hex("6688cc");
    renderer.view().environment().ambient_color = bx::Color::hex("606060");
    auto* gq = loop.root().make<GraphicsQuality>(*settings, GraphicsQuality::Options{.write_level = {}, .device = DESKTOP});
    auto* overlay = loop.root().make<Diagnostics>(*gq, &renderer, window.get());
    overlay->online = [] { return true; };
    // The interface below: a white band across the middle that the panel must cover.
    auto* ui = loop.root().make<bx::GuiRoot>();
    ui->set_window_size({W, H});
    auto* band = ui->make<bx::ColorRect>(bx::Color(1, 1, 1, 1));
    band->set_anchors(0, 0.5f, 1, 0.5f);
    band->set_offsets(0, -20, 0, 20);
    // The interface is drawn inside the renderer's frame, so the loop and the root must stay alive
    // as long as frames are drawn.
    renderer.add_pass(0, [&](bx::ivec2) { ui->render(loop.time()); });
    // 40 steps are 0.67 s, enough for one refresh. The scene does not change, so the counts caught
    // at that refresh must still equal those of the last frame, which the check below compares.
    for (int i = 0; i < 40; ++i) {
      loop.step(1.0 / 60);
      renderer.draw_frame();
    }
    const std::string text = overlay->text();
    const auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 10u) << text;
    EXPECT_EQ(lines[0].rfind("FPS ", 0), 0u);
    const bx::RenderStats& st = renderer.stats();
    EXPECT_GT(st.draw_calls, 1);
    EXPECT_GT(st.primitives, 10);
    EXPECT_NE(text.find("llamadas " + std::to_string(st.draw_calls) + "   triángulos " +
                        std::to_string(st.primitives)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Memoria "), std::string::npos);
    EXPECT_NE(lines[8].find(window->adapter_name()), std::string::npos);
    EXPECT_NE(text.find("Red en línea"), std::string::npos);

    bx::Image shot = renderer.read_pixels();
    test::save_png(shot, "perf_overlay");

    // The panel lays black at 0.72 over what is below it, the band and the 3D view alike.
    // Its corners are round, so its edge is probed a little inside.
    const int left = static_cast<int>(Diagnostics::LEFT);
    // Brightness with weights that add up to 1, so pure white gives 1.0.
    auto luma = [&](int x, int y) {
      const bx::Color c = shot.pixel(x, y);
      return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    // Compares two pixels on the same row, 3 inside and 3 outside the panel's left edge, so it
    // works over the band and the 3D view alike. The panel lets 0.28 of the light through, well
    // under the limit of one half.
    auto covered = [&](int y) { return luma(left + 3, y) < 0.5f * luma(left - 3, y); };
    EXPECT_NEAR(luma(left - 3, H / 2), 1.0, 0.02);       // the band, uncovered
    // 15 below the middle is still within the band's 20. White under black at 0.72 leaves 1 - 0.72
    // = 0.28.
    EXPECT_NEAR(luma(left + 3, H / 2 + 15), 0.28, 0.04);  // the band under the panel
    // These rows are outside the band, where the brightness below is not known beforehand, so the
    // ratio is checked and not the value.
    for (int y : {H / 2 - 60, H / 2 + 60})
      EXPECT_NEAR(luma(left + 3, y) / luma(left - 3, y), 0.28, 0.06) << y;
    // Walks up and down from the middle row until the panel ends or the picture does. For a
    // centred panel the two ends add up to the height, for instance 260 + 460 = 720.
    int top = H / 2, bottom = H / 2;
    while (top > 0 && covered(top - 1)) --top;
    while (bottom < H - 1 && covered(bottom + 1)) ++bottom;
    EXPECT_NEAR(top + bottom, H, 3) << "centred vertically";
    EXPECT_GT(bottom - top, 10 * 15) << "ten lines";
    // Green text somewhere in the panel's rows.
    int green = 0;
    for (int y = H / 2 - 100; y < H / 2 + 100; ++y)
      for (int x = 110; x < 600; ++x) {
        const bx::Color c = shot.pixel(x, y);
        // Green must exceed red, which keeps the white band and grey pixels out of the count.
        if (c.g > 0.8f && c.r > 0.55f && c.b > 0.6f && c.g > c.r) ++green;
      }
    EXPECT_GT(green, 200);
    EXPECT_TRUE(renderer.gpu_timing());

    // Gone with the setting: nothing drawn over the interface, the GPU no longer timed.
    loop.root().remove_child(overlay);
    renderer.draw_frame();
    const bx::Image after = renderer.read_pixels();
    EXPECT_NEAR(after.pixel(left + 3, H / 2 + 15).r, 1.0, 0.02);
    EXPECT_FALSE(renderer.gpu_timing());
    EXPECT_LT(renderer.stats().gpu_ms, 0);
  }
}

TEST(GraphicsQualityWindow, FocusAndForegroundSettle) {
  bx::Window::Options o;
  o.hidden = true;
  std::string error;
  auto window = bx::Window::open(o, &error);
  ASSERT_TRUE(window) << error;
  auto settings = fresh_settings("focus");
  bx::Loop loop;
  auto* gq = loop.root().make<GraphicsQuality>(*settings,
                                               GraphicsQuality::Options{.write_level = {}, .device = DESKTOP, .window = window.get()});
  // Runs one measuring window of slow frames. It first steps until the settling pause is over,
  // then feeds 25 ms frames until window_time() is back at 0, which marks the end of a window.
  // Both loops have a step limit, so a governor that stalls fails the checks and does not hang the
  // test.
  auto slow_window = [&] {
    for (int i = 0; i < 1000 && gq->pause_left() > 0; ++i) loop.step(1.0 / 60);
    for (int i = 0; i < 200; ++i) {
      loop.step(1.0 / 40);
      if (gq->window_time() == 0) break;
    }
  };
  slow_window();
  ASSERT_EQ(gq->bad_windows(), 1);
  // The signal must clear the bad window and start the pause over. That is why the next slow
  // window counts as 1 again and not as 2.
  window->focus_gained.emit();
  EXPECT_EQ(gq->bad_windows(), 0);
  EXPECT_EQ(gq->pause_left(), GraphicsQuality::SETTLE);
  slow_window();
  ASSERT_EQ(gq->bad_windows(), 1);
  window->foreground.emit();
  EXPECT_EQ(gq->bad_windows(), 0);
  // Two slow windows have passed, but each was wiped by a signal before another could add to it,
  // so the level must not have dropped.
  EXPECT_EQ(gq->level(), 2);
}

}  // namespace
