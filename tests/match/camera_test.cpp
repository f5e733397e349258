#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/slider.h"
#include "platform/os/input_event.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/camera_gestures.h"
#include "ui/match/camera_panel.h"
#include "ui/match/camera_screen.h"
#include "ui/settings/settings_screen.h"
#include "ui/shell/app.h"

using brelvano::CameraGestures;
using brelvano::CameraPanel;
using brelvano::TableView;
using test::AppHarness;

namespace {

using T = bx::InputEvent::Type;

bx::InputEvent button(bx::MouseButton b, bool down, bx::vec2 at = {600, 400}, bool ctrl = false) {
  bx::InputEvent e;
  e.type = T::MOUSE_BUTTON;
  e.button = b;
  e.pressed = down;
  e.pos = at;
  e.ctrl = ctrl;
  return e;
}
bx::InputEvent motion(bx::vec2 at, bool shift = false) {
  bx::InputEvent e;
  e.type = T::MOUSE_MOTION;
  e.pos = at;
  e.shift = shift;
  return e;
}
// A move and a press or lift differ in event type, not only in flags: with `move` set the event is
// TOUCH_MOTION, and without it `down` tells a press from a lift.
bx::InputEvent finger(int index, bx::vec2 at, bool down = true, bool move = false) {
  bx::InputEvent e;
  e.type = move ? T::TOUCH_MOTION : T::TOUCH;
  e.finger = index;
  e.pos = at;
  e.pressed = down;
  return e;
}
// A right-button drag from (600, 400) by `by`, in four moves.
std::vector<bx::InputEvent> right_drag(bx::vec2 by, bool shift = false) {
  // The leading motion puts the pointer at the start point before the press, so the drag is
  // measured from there.
  std::vector<bx::InputEvent> out{motion({600, 400}), button(bx::MouseButton::RIGHT, true)};
  // Dividing by 4.0f keeps the steps fractional. For `by` = (-100, 0) the moves land on x = 575,
  // 550, 525 and 500. The last one is already at the release point, so the release adds no
  // distance.
  for (int i = 1; i <= 4; ++i) out.push_back(motion(bx::vec2(600, 400) + by * (i / 4.0f), shift));
  out.push_back(button(bx::MouseButton::RIGHT, false, bx::vec2(600, 400) + by));
  return out;
}

struct CameraTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  // The server outlives the single test, so its state is reset here to keep one test's changes
  // from reaching the next.
  void SetUp() override { server->control("reset"); }

  // Stores a session for the profile before the app starts on that same profile, then steps until
  // the menu screen is on top. The checks are EXPECT because gtest's ASSERT macros need a void
  // function, so after a failure the test still gets its harness and carries on.
  std::unique_ptr<AppHarness> boot(const std::string& profile) {
    EXPECT_TRUE(AppHarness::store_session(*server, "demo@brelvano.test", "Demo1234", profile));
    auto h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = profile, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    return h;
  }

  static void default_view(TableView& table) {
    // Names all four values, so nothing a previous case did to the view is left over.
    table.look_from({{"cam_height", 0.0}, {"cam_tilt", 58.0}, {"cam_yaw", 0.0}, {"cam_zoom", 1.0}}, true);
  }

  inline static test::StandIn* server = nullptr;
};

TEST_F(CameraTest, GesturesTurnTiltRaiseAndZoomTheViewWithinItsLimits) {
  auto h = boot("camera_gestures");
  TableView& table = h->app().table();
  struct Case {
    std::string what;
    std::vector<bx::InputEvent> input;
    double sense = 1.0;
    bool gestures = true;
    brelvano::CameraView want;  // from the default view
  };
  // Builds an expected view from a default-constructed CameraView by changing just the fields a
  // case is about. That works only while those defaults equal the ones in default_view: 58 + 17
  // gives the 75 of the second case. A case with {} expects no change at all.
  auto with = [](auto change) {
    brelvano::CameraView v;
    change(v);
    return v;
  };
  // The limit cases overshoot on purpose: 400 px down would tilt to 58 + 68 = 126°, and twelve
  // wheel steps of 1.05 would zoom to about 1.8.
  const std::vector<Case> cases = {
      {"a right drag 100 px left turns 26°", right_drag({-100, 0}), 1.0, true, with([](auto& v) { v.cam_yaw = 26; })},
      {"100 px down tilts 17°", right_drag({0, 100}), 1.0, true, with([](auto& v) { v.cam_tilt = 75; })},
      {"the tilt stops at 90°", right_drag({0, 400}), 1.0, true, with([](auto& v) { v.cam_tilt = 90; })},
      {"the sensitivity scales the turn", right_drag({-100, 0}), 0.5, true, with([](auto& v) { v.cam_yaw = 13; })},
      {"Shift raises by 0.5 per 100 px", right_drag({0, 100}, true), 1.0, true,
       with([](auto& v) { v.cam_height = 0.5f; })},
      {"Ctrl and the wheel zoom by 1.05", {button(bx::MouseButton::WHEEL_UP, true, {600, 400}, true)}, 1.0, true,
       with([](auto& v) { v.cam_zoom = 1.05f; })},
      {"at sensitivity 2 by 1.1", {button(bx::MouseButton::WHEEL_UP, true, {600, 400}, true)}, 2.0, true,
       with([](auto& v) { v.cam_zoom = 1.1f; })},
      {"the zoom stops at 1.5",
       std::vector<bx::InputEvent>(12, button(bx::MouseButton::WHEEL_UP, true, {600, 400}, true)), 1.0, true,
       with([](auto& v) { v.cam_zoom = 1.5f; })},
      {"the wheel alone is left for the aim", {button(bx::MouseButton::WHEEL_UP, true)}, 1.0, true, {}},
      {"with gestures off the right button does nothing", right_drag({-100, 100}), 1.0, false, {}},
      {"nor Ctrl and the wheel", {button(bx::MouseButton::WHEEL_UP, true, {600, 400}, true)}, 1.0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h->settings().write("cam_sense", c.sense);
    h->settings().write("cam_gestures", c.gestures);
    default_view(table);
    // A new object for each case, so no held button or drag carries over. The settings and the
    // view are in place before it is built.
    CameraGestures gestures(table);
    for (const bx::InputEvent& e : c.input) gestures.take(e);
    // All four values are compared in each case, so a gesture that also moves something it should
    // not will fail.
    EXPECT_NEAR(table.view().cam_yaw, c.want.cam_yaw, 1e-3);
    EXPECT_NEAR(table.view().cam_tilt, c.want.cam_tilt, 1e-3);
    EXPECT_NEAR(table.view().cam_height, c.want.cam_height, 1e-3);
    EXPECT_NEAR(table.view().cam_zoom, c.want.cam_zoom, 1e-3);
  }
}

// take() returns true when the camera consumes the event and false when it is left for the aim.
// Its second argument says that another control is busy with the pointer.
TEST_F(CameraTest, WhatTheCameraTakesAndWhatItLeavesForTheAim) {
  auto h = boot("camera_takes");
  TableView& table = h->app().table();
  default_view(table);
  CameraGestures gestures(table);
  EXPECT_FALSE(gestures.take(motion({500, 400})));
  EXPECT_FALSE(gestures.take(button(bx::MouseButton::LEFT, true)));
  EXPECT_FALSE(gestures.take(button(bx::MouseButton::WHEEL_DOWN, true)));
  // The press and the release are both taken, so the aim does not see half a click.
  EXPECT_TRUE(gestures.take(button(bx::MouseButton::MIDDLE, true)));
  EXPECT_TRUE(gestures.take(button(bx::MouseButton::MIDDLE, false)));

  // A right press while another control holds the pointer starts no orbit.
  EXPECT_TRUE(gestures.take(button(bx::MouseButton::RIGHT, true), true));
  EXPECT_FALSE(gestures.orbiting());
  EXPECT_FALSE(gestures.take(motion({400, 400})));
  gestures.take(button(bx::MouseButton::RIGHT, false));
  EXPECT_NEAR(table.view().cam_yaw, 0, 1e-6);

  // A second finger while busy begins nothing, so the first keeps its control.
  int took = 0;
  // Counts how often the camera announces that it takes over: not at all while busy, once when the
  // second finger starts a gesture.
  gestures.took.connect([&] { ++took; });
  EXPECT_TRUE(gestures.take(finger(1, {400, 400}), true));
  EXPECT_TRUE(gestures.take(finger(2, {600, 400}), true));
  EXPECT_EQ(took, 0);
  EXPECT_FALSE(gestures.active());
  // The busy control must still get its release. The same event is taken further down, once a
  // gesture runs.
  EXPECT_FALSE(gestures.take(button(bx::MouseButton::LEFT, false)));
  // Both fingers are lifted so that the next part starts with none down.
  gestures.take(finger(2, {600, 400}, false));
  gestures.take(finger(1, {400, 400}, false));

  // Not busy: the gesture begins, and until the last finger lifts the pointer is the camera's.
  gestures.take(finger(1, {400, 400}));
  // One finger alone is no gesture, so its motion still goes to the aim.
  EXPECT_FALSE(gestures.take(motion({400, 400})));
  gestures.take(finger(2, {600, 400}));
  EXPECT_EQ(took, 1);
  EXPECT_TRUE(gestures.take(motion({410, 400})));
  EXPECT_TRUE(gestures.take(button(bx::MouseButton::LEFT, false)));
  gestures.take(finger(2, {600, 400}, false));
  EXPECT_TRUE(gestures.take(motion({410, 400}))) << "one finger still down";
  gestures.take(finger(1, {400, 400}, false));
  EXPECT_FALSE(gestures.active());
  EXPECT_FALSE(gestures.take(motion({410, 400})));

  // With gestures off raw touches are swallowed and nothing else is taken.
  h->settings().write("cam_gestures", false);
  EXPECT_TRUE(gestures.take(finger(1, {400, 400})));
  EXPECT_FALSE(gestures.take(button(bx::MouseButton::RIGHT, true)));
  EXPECT_FALSE(gestures.take(button(bx::MouseButton::MIDDLE, true)));
}

TEST_F(CameraTest, TwoFingersDecideOnAPinchOrATurnPastTheirThresholdsAndMoveFromTheNextMove) {
  auto h = boot("camera_fingers");
  TableView& table = h->app().table();
  default_view(table);
  CameraGestures gestures(table);
  // Both parts start with the fingers 200 px apart and their midpoint at x = 600, which the
  // thresholds are measured against.
  auto down = [&] {
    gestures.take(finger(1, {500, 400}));
    gestures.take(finger(2, {700, 400}));
  };
  auto up = [&] {
    gestures.take(finger(1, {0, 0}, false));
    gestures.take(finger(2, {0, 0}, false));
  };

  // A pinch: 6 % or less is nothing; past it the gesture is a pinch that zooms from then on.
  down();
  gestures.take(finger(2, {712, 400}, true, true));  // distance 212: 6 %
  EXPECT_EQ(gestures.kind(), CameraGestures::Kind::NONE);
  // The spread is now 15 % and the midpoint has moved 15 px, past the turn's 10 as well, yet the
  // gesture becomes a pinch.
  gestures.take(finger(2, {730, 400}, true, true));  // 230
  EXPECT_EQ(gestures.kind(), CameraGestures::Kind::PINCH);
  EXPECT_NEAR(table.view().cam_zoom, 1.0, 1e-6) << "the deciding move does not move the camera";
  // Zoom is relative to the deciding distance of 230, not the initial 200: 253 / 230 = 1.1, where
  // 253 / 200 would give 1.265.
  gestures.take(finger(2, {753, 400}, true, true));  // 253
  EXPECT_NEAR(table.view().cam_zoom, 253.0 / 230.0, 1e-4);
  // A distance of 600 would ask for about 2.6, so the zoom stops at its limit.
  gestures.take(finger(2, {1100, 400}, true, true));
  EXPECT_NEAR(table.view().cam_zoom, 1.5, 1e-6);
  up();

  // A turn: the midpoint moves 10 px or less without effect; then the camera follows it.
  default_view(table);
  down();
  // Moving one finger at a time changes the distance to 210, or 5 %, which stays under the pinch
  // threshold.
  gestures.take(finger(1, {490, 400}, true, true));
  gestures.take(finger(2, {690, 400}, true, true));  // midpoint 10 px left
  EXPECT_EQ(gestures.kind(), CameraGestures::Kind::NONE);
  gestures.take(finger(1, {488, 400}, true, true));  // 11 px
  EXPECT_EQ(gestures.kind(), CameraGestures::Kind::TURN);
  EXPECT_NEAR(table.view().cam_yaw, 0, 1e-6);
  // The distance shrinks to 182, 9 % off the initial 200, but the kind is already settled and the
  // move only turns.
  gestures.take(finger(2, {670, 400}, true, true));  // midpoint 10 px further left
  EXPECT_NEAR(table.view().cam_yaw, 10 * CameraGestures::TURN, 1e-3);
  up();
}

TEST_F(CameraTest, TheCameraScreenSavesTheViewResetsItAndLeavesTheTableAsItFoundIt) {
  auto h = boot("camera_screen");
  TableView& table = h->app().table();
  // Taken before any screen is pushed, to compare with after leaving.
  const TableView::Insets found = table.insets();
  h->app().push(std::make_unique<brelvano::SettingsScreen>());
  ASSERT_TRUE(h->step_until([&] { return h->shows("Ajustar cámara"); }, "the settings screen"));
  ASSERT_TRUE(h->press("Ajustar cámara"));
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::CameraScreen>(); }, "the camera screen"));
  h->wait(0.6);
  // Borrowed pointers into the open screen; nothing after back() uses them.
  auto* screen = h->top_as<brelvano::CameraScreen>();
  CameraPanel* panel = screen->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(h->shows("Configuración de cámara"));
  EXPECT_FALSE(h->shows("Cerrar cámara")) << "the screen's panel has no close button";
  EXPECT_FALSE(table.menu_mode());
  EXPECT_FLOAT_EQ(table.insets().right, CameraPanel::WIDE + 44);
  EXPECT_TRUE(table.cue->visible());
  // The save button doubles as a status: "Guardada" and disabled while the view matches the saved
  // one, "Guardar" once it differs.
  EXPECT_EQ(panel->save_button()->text(), "Guardada");
  EXPECT_TRUE(panel->save_button()->disabled());
  EXPECT_EQ(panel->value_label("cam_tilt")->text(), "58°");
  EXPECT_EQ(panel->value_label("cam_zoom")->text(), "100 %");
  h->shot("hud_camera_screen");

  // A slider moves the view without saving it; the readings follow.
  panel->slider("cam_yaw")->set_value(40);
  h->frames(2);
  EXPECT_NEAR(table.view().cam_yaw, 40, 1e-4);
  EXPECT_EQ(panel->value_label("cam_yaw")->text(), "40°");
  EXPECT_EQ(panel->save_button()->text(), "Guardar");
  // The stored yaw is still the default, so moving the slider alone saves nothing.
  EXPECT_DOUBLE_EQ(h->settings().read("cam_yaw").as_real(), 0.0);

  // A left drag on the table turns it as well.
  const bx::vec2 at{400, 400};
  h->move_pointer(at);
  h->pointer(at, true);
  // Four moves of 10 px to the left add 40 px of turn to the slider's 40°.
  for (int i = 1; i <= 4; ++i) {
    h->move_pointer(at + bx::vec2(-10.0f * i, 0));
    h->frames(1);
  }
  h->pointer(at + bx::vec2(-40, 0), false);
  EXPECT_NEAR(table.view().cam_yaw, 40 + 40 * CameraGestures::TURN, 1e-3);

  // Saved: "Guardada" until the view moves past its tolerance (0.72° of yaw).
  ASSERT_TRUE(h->press("Guardar"));
  h->frames(1);
  EXPECT_NEAR(h->settings().read("cam_yaw").as_real(), 40 + 40 * CameraGestures::TURN, 1e-3);
  EXPECT_EQ(panel->save_button()->text(), "Guardada");
  // The first half degree stays within the tolerance; the second makes 1.0° from the saved yaw and
  // passes it.
  table.look_from({{"cam_yaw", table.view().cam_yaw + 0.5}});
  h->frames(1);
  EXPECT_EQ(panel->save_button()->text(), "Guardada");
  table.look_from({{"cam_yaw", table.view().cam_yaw + 0.5}});
  h->frames(1);
  EXPECT_EQ(panel->save_button()->text(), "Guardar");

  // The sensitivity is written at once; "Restablecer" saves the defaults before the view gets there.
  panel->slider("cam_sense")->set_value(2.0);
  EXPECT_DOUBLE_EQ(h->settings().read("cam_sense").as_real(), 2.0);
  EXPECT_EQ(panel->value_label("cam_sense")->text(), "200 %");
  // Turned off first, so a reset that switched gestures back on would fail the check below.
  h->settings().write("cam_gestures", false);
  ASSERT_TRUE(h->press("Restablecer"));
  EXPECT_DOUBLE_EQ(h->settings().read("cam_sense").as_real(), 1.0);
  EXPECT_DOUBLE_EQ(h->settings().read("cam_yaw").as_real(), 0.0);
  EXPECT_DOUBLE_EQ(h->settings().read("cam_tilt").as_real(), 58.0);
  EXPECT_FALSE(h->settings().read("cam_gestures").as_bool()) << "the switch is left alone";
  EXPECT_EQ(panel->save_button()->text(), "Guardada");
  h->settings().write("cam_gestures", true);

  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::SettingsScreen>(); }, "back on the settings screen"));
  h->frames(2);
  EXPECT_TRUE(table.insets() == found);
  EXPECT_TRUE(table.menu_mode());
  EXPECT_FALSE(table.cue->visible());
}

TEST(CameraPanelTest, ReadingsRoundToWholeNumbersWithTheirSignsAndUnits) {
  struct Case {
    std::size_t row;
    double value;
    std::string reading;
  };
  // Rows 0, 3 and 4 show hundredths, rows 1 and 2 plain degrees. Only row 0 marks positive values
  // with a plus, and -0.004 rounds to "0" with no sign left over.
  const Case cases[] = {{0, 0.35, "+35"}, {0, -0.2, "-20"}, {0, 0.003, "0"}, {0, -0.004, "0"},
                        {1, 58, "58°"},   {2, -179.6, "-180°"}, {3, 1.25, "125 %"}, {4, 0.3, "30 %"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reading);
    EXPECT_EQ(CameraPanel::reading(CameraPanel::ROWS[c.row], c.value), c.reading);
  }
}

}  // namespace
