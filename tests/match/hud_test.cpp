#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/session.h"
#include "core/settings.h"
#include "game/balls/ball_set.h"
#include "game/table_geometry.h"
#include "game/view/table_view.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/slider.h"
#include "platform/os/device.h"
#include "ui/widgets/tabs.h"
#include "match/hud_fixture.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/camera_gestures.h"
#include "ui/match/camera_panel.h"
#include "ui/match/cue_hand.h"
#include "ui/match/fine_dial.h"
#include "ui/match/match_settings.h"
#include "ui/match/match_screen.h"
#include "ui/match/player_card.h"
#include "ui/match/power_slider.h"
#include "ui/match/spin_control.h"
#include "ui/match/spin_panel.h"
#include "ui/shell/app.h"

using namespace hud;

namespace {

TEST_F(HudTest, TheSpinChosenOnThePickerGoesWithTheShotAndDrawsTheCueBallBack) {
  auto h = boot("hud_spin");
  // A straight shot: the cue ball, then the one a little ahead of it on the same line.
  MatchScreen* m = our_turn(*h, {{"balls", {{{"n", 0}, {"x", -0.5}, {"y", 0.25}}, {{"n", 1}, {"x", -0.25}, {"y", 0.25}}}}});
  ASSERT_NE(m, nullptr);
  brelvano::TableView& table = h->app().table();
  h->click_at(table.screen_of({-0.25f, 0.25f}));
  h->frames(2);
  EXPECT_NEAR(m->aim().x, 1.0, 0.002);

  // The spin button opens the panel; the picker's lowest point of its reach is full draw.
  brelvano::SpinControl* button = m->spin();
  brelvano::SpinPanel* panel = m->spin_panel();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->visible());
  ASSERT_TRUE(h->press("Efecto: elige dónde golpear la blanca"));
  h->frames(2);
  ASSERT_TRUE(panel->visible());
  EXPECT_TRUE(h->shows("Efecto"));
  const bx::Rect2 pick = panel->picker()->global_rect();
  EXPECT_FLOAT_EQ(pick.size.x, brelvano::SpinPanel::PICKER);
  const float reach = brelvano::SpinControl::REACH * pick.size.x / 2;
  h->move_pointer(pick.center());
  h->pointer(pick.center(), true);
  h->frames(1);
  h->move_pointer(pick.center() + bx::vec2(0, reach * 1.3f));  // past the rim: held on it
  h->pointer(pick.center() + bx::vec2(0, reach * 1.3f), false);
  h->frames(2);
  EXPECT_NEAR(m->effect().y, -1.0, 1e-4);
  EXPECT_NEAR(m->effect().x, 0.0, 1e-4);
  EXPECT_EQ(button->effect(), m->effect()) << "the button shows the same point";
  h->shot("hud_spin_picker");

  // "Centrar" puts it back, and the picker again chooses full draw.
  ASSERT_TRUE(h->press("Centrar"));
  h->frames(1);
  EXPECT_EQ(m->effect(), bx::vec2(0, 0));
  EXPECT_EQ(panel->picker()->effect(), bx::vec2(0, 0));
  h->click_at(pick.center() + bx::vec2(0, reach));
  h->frames(1);
  EXPECT_NEAR(m->effect().y, -1.0, 1e-4);

  // The back request closes the panel and stays in the match; so does a press on the table.
  h->back();
  h->frames(2);
  EXPECT_FALSE(panel->visible());
  EXPECT_FALSE(h->app().has_modal());
  ASSERT_TRUE(h->press("Efecto: elige dónde golpear la blanca"));
  h->frames(1);
  EXPECT_TRUE(panel->visible());
  h->click_at(table.screen_of({-0.25f, 0.25f}));
  h->frames(1);
  EXPECT_FALSE(panel->visible());
  EXPECT_NEAR(m->effect().y, -1.0, 1e-4) << "closing the panel keeps the spin";

  // The shot carries the spin; the stand-in's table draws the cue ball back from the hit.
  json started;
  h->realtime().received.connect([&](const std::string& ns, const std::string& event, const json& p) {
    if (ns == "/game" && event == "game:shot_started") started = p;
  });
  shoot(*h, *m, 0.4);
  ASSERT_TRUE(h->step_until([&] { return m->playback().active(); }, "our shot playing"));
  EXPECT_EQ(m->effect(), bx::vec2(0, 0)) << "the spin returns to the centre once the shot is out";
  EXPECT_EQ(button->effect(), bx::vec2(0, 0));
  EXPECT_FLOAT_EQ(button->alpha(), 0.4f) << "the button dims with the controls";
  ASSERT_TRUE(started.is_object());
  EXPECT_NEAR(started["effect"].value("y", 0.0), -1.0, 1e-4);
  ASSERT_TRUE(h->step_until([&] { return !m->playback().active() && m->state().shot_number == 2; }, "its end",
                            60 * 60));
  EXPECT_LT(h->app().table().balls->ball(0).pos.x, -0.5f - 4 * R) << "the cue ball came back past its start";
}

TEST_F(HudTest, HeldArrowKeysTurnTheCueSlowerWithShiftButNotWhileTypingOrAsked) {
  auto h = boot("hud_keys");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  // Holds a key over exactly `frames` frames and tells how far the aim turned.
  auto hold = [&](bx::Key key, bool shift, int frames) {
    const bx::vec2 before = m->aim();
    h->key(key, true, shift);
    h->frames(frames);
    h->key(key, false, shift);
    h->frames(1);
    return turned(before, m->aim());
  };
  struct Case {
    const char* what;
    bx::Key key;
    bool shift;
    double cue_move;
    double radians;  // over half a second
  };
  const Case cases[] = {
      {"right turns from +y toward +x", bx::Key::RIGHT, false, 1.0, -0.35},
      {"left the other way", bx::Key::LEFT, false, 1.0, 0.35},
      {"Shift slows it", bx::Key::RIGHT, true, 1.0, -0.06},
      {"the cue movement setting scales it", bx::Key::LEFT, true, 2.0, 0.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h->settings().write("cue_move", c.cue_move);
    EXPECT_NEAR(hold(c.key, c.shift, 30), c.radians, 0.015);
  }
  h->settings().write("cue_move", 1.0);

  // Typing in the chat keeps the keys for the text.
  ASSERT_TRUE(h->press("Chat de la partida"));
  h->wait(0.3);
  ASSERT_TRUE(h->type("Mensaje", "hola"));
  EXPECT_EQ(hold(bx::Key::RIGHT, false, 30), 0.0);
  h->back();
  h->wait(0.3);

  // So does an open dialog.
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the leave dialog"));
  EXPECT_EQ(hold(bx::Key::RIGHT, false, 30), 0.0);
  ASSERT_TRUE(h->press("CANCELAR"));
  h->wait(0.3);
  EXPECT_LT(hold(bx::Key::RIGHT, false, 30), -0.3) << "and they turn again once it is gone";
}

TEST_F(HudTest, TheHandInvitesToCarryTheCueBallHoldsItWhileCarriedAndShowsTheRivalsCarry) {
  using Mode = brelvano::CueHand::Mode;
  auto h = boot("hud_hand");
  MatchScreen* m = our_turn(*h, {{"ballInHand", true}, {"balls", {{{"n", 0}, {"x", -0.6}, {"y", 0.0}}}}});
  ASSERT_NE(m, nullptr);
  brelvano::TableView& table = h->app().table();
  brelvano::CueHand* hand = m->hand();
  ASSERT_NE(hand, nullptr);
  const bx::vec2 ball = table.screen_of({-0.6f, 0.0f});
  EXPECT_EQ(hand->mode(), Mode::INVITE);
  EXPECT_NEAR(glm::distance(hand->position(), ball), 0, 1);
  EXPECT_GT(hand->ball(), 4);
  h->wait(0.5);
  h->shot("hud_ball_in_hand");

  // A press 60 px from the ball turns the cue and leaves the ball where it is.
  const bx::vec2 far = ball + bx::vec2(0, 60);
  h->move_pointer(far);
  h->pointer(far, true);
  h->frames(1);
  EXPECT_EQ(hand->mode(), Mode::INVITE);
  h->pointer(far, false);
  h->frames(1);

  // One 40 px away carries it: the closed hand follows it to the drop.
  const bx::vec2 near = ball + bx::vec2(40, 0);
  h->move_pointer(near);
  h->pointer(near, true);
  h->frames(1);
  EXPECT_EQ(hand->mode(), Mode::HOLD);
  for (int i = 1; i <= 8; ++i) {
    h->move_pointer(near + bx::vec2(-10.0f * i, 8.0f * i));
    h->frames(1);
  }
  const bx::vec2 carried = h->app().table().balls->ball(0).pos;
  EXPECT_LT(carried.x, -0.6f - 0.02f);
  EXPECT_NEAR(glm::distance(hand->position(), table.screen_of(carried)), 0, 1);
  h->shot("hud_carry");
  h->pointer(near + bx::vec2(-80, 64), false);
  h->frames(2);
  EXPECT_EQ(hand->mode(), Mode::OFF) << "a dropped ball ends the invitation";
  EXPECT_FALSE(hand->visible());

  // The rival's carry shows the hand in their colour until they shoot.
  const std::int64_t me = h->session().id();
  const std::int64_t rival = m->state().player1.user_id == me ? m->state().player2.user_id : m->state().player1.user_id;
  server->control("world/place", {{"roomId", room_id}, {"turn", rival}, {"shotNumber", 2}, {"ballInHand", true}});
  ASSERT_TRUE(h->step_until([&] { return hand->mode() == Mode::RIVAL; }, "the rival carrying the cue ball"));
  h->frames(6);
  h->shot("hud_rival_hand");
  ASSERT_TRUE(h->step_until([&] { return m->playback().active(); }, "the rival's shot"));
  EXPECT_FALSE(hand->visible());
}

TEST_F(HudTest, TheSettingsPanelWritesAtOnceKeepsItsTabAndItsCameraButtonOpensTheCameraBesideTheTable) {
  auto h = boot("hud_settings");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  brelvano::MatchSettings* panel = m->settings_panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->visible());
  ASSERT_TRUE(h->press("Ajustes"));
  h->wait(0.3);
  ASSERT_TRUE(panel->visible());
  EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
  EXPECT_GE(panel->size().x, brelvano::MatchSettings::WIDE);
  EXPECT_EQ(panel->controls()->child_count(), 6) << "five control rows and the chat bubbles";
  EXPECT_TRUE(h->shows("Globos del chat"));
  EXPECT_TRUE(h->shows("6 s"));
  h->shot("hud_settings");

  // Each move is written at once; the reset brings back the five controls only.
  h->settings().write("sensitivity", 1.6);
  h->settings().write("chat_seconds", 15.0);
  h->frames(1);
  EXPECT_TRUE(h->shows("160 %"));
  EXPECT_TRUE(h->shows("15 s"));
  ASSERT_TRUE(h->press("Restablecer controles"));
  EXPECT_DOUBLE_EQ(h->settings().read("sensitivity").as_real(), 1.0);
  EXPECT_DOUBLE_EQ(h->settings().read("chat_seconds").as_real(), 15.0);

  // "Sonido", and the tab stays chosen while the panel is away.
  ASSERT_TRUE(h->press("Sonido"));
  h->frames(2);
  EXPECT_FALSE(panel->controls()->visible());
  EXPECT_TRUE(panel->sound()->visible());
  EXPECT_TRUE(h->shows("Ambiente del club"));
  EXPECT_FALSE(h->shows("Vibración")) << "no vibration on a desktop";
  h->shot("hud_settings_sound");
  ASSERT_TRUE(h->press("Ajustes"));
  h->frames(1);
  EXPECT_FALSE(panel->visible());
  ASSERT_TRUE(h->press("Ajustes"));
  h->frames(2);
  EXPECT_EQ(panel->tabs()->index(), 1);
  EXPECT_TRUE(panel->sound()->visible());

  // "Cámara": the settings go, the camera panel opens and the table is framed left of it.
  const float right = h->app().table().insets().right;
  ASSERT_TRUE(h->press("Cámara"));
  h->frames(2);
  EXPECT_FALSE(panel->visible());
  brelvano::CameraPanel* camera = m->camera_panel();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(h->app().table().insets().right, right + brelvano::CameraPanel::WIDE + 4);
  EXPECT_TRUE(h->shows("Cerrar cámara"));
  h->wait(0.5);
  h->shot("hud_camera_panel");

  // A view moved off the saved one shows "Recuperar vista" once the panel is closed.
  camera->slider("cam_yaw")->set_value(30);
  h->frames(2);
  EXPECT_FALSE(m->recall_button()->visible()) << "hidden while the camera panel is open";
  ASSERT_TRUE(h->press("Cerrar cámara"));
  h->frames(2);
  EXPECT_EQ(m->camera_panel(), nullptr);
  EXPECT_FLOAT_EQ(h->app().table().insets().right, right);
  EXPECT_TRUE(m->recall_button()->visible());
  ASSERT_TRUE(h->press("Recuperar vista"));
  ASSERT_TRUE(h->step_until([&] { return !m->recall_button()->visible(); }, "the saved view back"));
  EXPECT_TRUE(brelvano::CameraGestures::is_saved(h->app().table()));

  // Back closes every panel open and stays in the match.
  ASSERT_TRUE(h->press("Ajustes"));
  ASSERT_TRUE(h->press("Efecto: elige dónde golpear la blanca"));
  h->frames(1);
  h->back();
  h->frames(2);
  EXPECT_FALSE(panel->visible());
  EXPECT_FALSE(m->spin_panel()->visible());
  EXPECT_FALSE(h->app().has_modal());

  // The leave button asks first.
  ASSERT_TRUE(h->press("ABANDONAR PARTIDA"));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the leave dialog"));
  ASSERT_TRUE(h->press("CANCELAR"));
  h->wait(0.3);

  // Without chat (the practice table) the controls tab has the five rows only.
  brelvano::MatchSettings quiet(false);
  EXPECT_EQ(quiet.controls()->child_count(), 5);
}

TEST_F(HudTest, TheHudFitsAPhoneWithANotch) {
  bx::os::override_flags({.mobile = true});
  const bx::Rect2 notch{{90, 0}, {2400 - 180, 1080}};
  bx::os::override_safe_area(&notch);
  {
    auto h = boot("hud_phone", {2400, 1080});
    MatchScreen* m = our_turn(*h, {{"ballInHand", true}, {"balls", {{{"n", 0}, {"x", -0.6}, {"y", 0.1}}}}});
    ASSERT_NE(m, nullptr);
    // The 3D view takes the window's size when a frame is drawn; the HUD follows it a frame later.
    h->shot("hud_phone_turn");
    h->wait(0.5);
    h->shot("hud_phone_turn");
    ASSERT_TRUE(h->press("Efecto: elige dónde golpear la blanca"));
    h->wait(0.3);
    h->shot("hud_phone_spin");
    ASSERT_TRUE(h->press("Ajustes"));
    h->wait(0.3);
    ASSERT_TRUE(h->press("Sonido"));
    h->wait(0.3);
    EXPECT_TRUE(h->shows("Vibración")) << "phones can vibrate";
    h->shot("hud_phone_settings");
    ASSERT_TRUE(h->press("Cámara"));
    h->wait(0.5);
    EXPECT_TRUE(h->shows(brelvano::CameraPanel::HINT_TOUCH));
    h->shot("hud_phone_camera");
  }
  bx::os::override_safe_area(nullptr);
  bx::os::reset_flags();
}

TEST_F(HudTest, EachControlKeepsItsPlaceInsideTheSafeAreaAndNoneCoversAnother) {
  struct Case {
    const char* what;
    bx::ivec2 window;
    float left, right;  // px of the window outside the safe area
    bool mobile;
    const char* shot;
  };
  const Case cases[] = {
      {"a desktop window", {1280, 720}, 0, 0, false, "hud_layout_desktop"},
      {"a tall phone with a notch and a rounded corner", {2400, 1080}, 110, 60, true, "hud_layout_phone"},
      {"a tablet", {1920, 1440}, 0, 0, true, "hud_layout_tablet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mobile) bx::os::override_flags({.mobile = true});
    const bx::Rect2 safe{{c.left, 0}, {c.window.x - c.left - c.right, static_cast<float>(c.window.y)}};
    bx::os::override_safe_area(&safe);
    {
      auto h = boot(std::string("hud_layout_") + std::to_string(c.window.x), c.window);
      MatchScreen* m = our_turn(*h, {{"ballInHand", true}, {"balls", {{{"n", 0}, {"x", -0.7}, {"y", 0.1}}}}});
      ASSERT_NE(m, nullptr);
      h->shot(c.shot);
      // The hand and the table's input meet the table where it is drawn.
      brelvano::TableView& table = h->app().table();
      h->frames(1);
      EXPECT_NEAR(glm::distance(m->hand()->global_rect().pos, table.screen_of({-0.7f, 0.1f})), 0, 1);
      h->click_at(table.screen_of({0.3f, 0.35f}));
      h->frames(2);
      EXPECT_NEAR(turned(glm::normalize(bx::vec2(1.0f, 0.25f)), m->aim()), 0, 0.01);
      h->shot(c.shot);
      const float k = h->app().gui().size().x / static_cast<float>(c.window.x);
      const bx::Rect2 screen = m->global_rect();
      EXPECT_NEAR(screen.left(), c.left * k, 0.5f);
      EXPECT_NEAR(screen.right(), (c.window.x - c.right) * k, 0.5f);
      const float mid = screen.center().y;

      bx::Control* gear = h->find("Ajustes");
      bx::Control* chat = h->find("Chat de la partida");
      ASSERT_NE(gear, nullptr);
      ASSERT_NE(chat, nullptr);
      struct Part {
        const char* name;
        bx::Rect2 rect;
      };
      const std::vector<Part> parts = {
          {"own card", m->own_card()->global_rect()},       {"rival card", m->rival_card()->global_rect()},
          {"settings button", gear->global_rect()},        {"chat button", chat->global_rect()},
          {"leave button", m->leave_button()->global_rect()}, {"power slider", m->slider()->global_rect()},
          {"fine dial", m->dial()->global_rect()},          {"spin button", m->spin()->global_rect()},
      };
      for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        EXPECT_GE(p.rect.left(), screen.left());
        EXPECT_LE(p.rect.right(), screen.right());
        EXPECT_GE(p.rect.top(), screen.top());
        EXPECT_LE(p.rect.bottom(), screen.bottom());
        for (const Part& q : parts) {
          if (&p >= &q) continue;
          const bool apart = p.rect.right() <= q.rect.left() || q.rect.right() <= p.rect.left() ||
                             p.rect.bottom() <= q.rect.top() || q.rect.bottom() <= p.rect.top();
          EXPECT_TRUE(apart) << "covers the " << q.name;
        }
      }
      // The places the HUD gives them, from the edges of the safe area and its middle.
      EXPECT_NEAR(m->own_card()->global_rect().left(), screen.left() + 14, 0.5f);
      EXPECT_NEAR(m->own_card()->global_rect().top(), 8, 0.5f);
      EXPECT_NEAR(m->rival_card()->global_rect().right(), screen.right() - 14, 0.5f);
      const bx::Rect2 slider = m->slider()->global_rect();
      EXPECT_NEAR(slider.left(), screen.left() + 14, 0.5f);
      EXPECT_NEAR(slider.top(), mid - 150, 0.5f);
      EXPECT_NEAR(slider.bottom(), mid + 240, 0.5f);
      EXPECT_NEAR(m->dial()->global_rect().right(), screen.right() - 14, 0.5f);
      EXPECT_NEAR(m->dial()->global_rect().top(), mid - 150, 0.5f);
      EXPECT_LE(m->spin()->global_rect().bottom(), mid + 240 + 0.5f);
      const bx::Rect2 leave = m->leave_button()->global_rect();
      EXPECT_NEAR(leave.left(), screen.left() + 14, 0.5f);
      EXPECT_NEAR(leave.bottom(), screen.bottom() - 12, 0.5f);
      EXPECT_GE(leave.size.y, 44);
      bx::Control* clock = h->find(m->clock_text());
      ASSERT_NE(clock, nullptr);
      EXPECT_NEAR(clock->global_rect().center().x, screen.center().x, 1.0f) << "the clock stays centred";

      // The panels open inside the safe area, clear of the cards and of the controls beside them.
      auto inside_and_clear = [&](bx::Control* panel, std::initializer_list<bx::Control*> clear) {
        ASSERT_NE(panel, nullptr);
        const bx::Rect2 r = panel->global_rect();
        EXPECT_GE(r.left(), screen.left());
        EXPECT_LE(r.right(), screen.right());
        EXPECT_GE(r.top(), screen.top());
        EXPECT_LE(r.bottom(), screen.bottom());
        for (bx::Control* other : clear) {
          const bx::Rect2 o = other->global_rect();
          EXPECT_TRUE(r.right() <= o.left() || o.right() <= r.left() || r.bottom() <= o.top() || o.bottom() <= r.top())
              << panel->name() << " covers " << other->name();
        }
      };
      ASSERT_TRUE(h->press("Efecto: elige dónde golpear la blanca"));
      h->wait(0.3);
      inside_and_clear(m->spin_panel(), {m->rival_card(), m->dial(), m->spin(), m->slider()});
      ASSERT_TRUE(h->press("Ajustes"));
      h->wait(0.3);
      inside_and_clear(m->settings_panel(), {m->own_card(), m->rival_card(), m->slider(), m->dial()});
      ASSERT_TRUE(h->press("Cámara"));
      h->wait(0.3);
      inside_and_clear(m->camera_panel(), {m->rival_card(), m->dial(), m->spin(), m->slider()});
      // Low screens have no room for the panel beside a long banner; the picture waits for it to go.
      h->wait(2.0);
      h->shot(std::string(c.shot) + "_camera");
    }
    bx::os::override_safe_area(nullptr);
    bx::os::reset_flags();
  }
}

TEST_F(HudTest, ASecondFingerDuringADragPutsTheAimBackAndTurnsTheCameraInstead) {
  auto h = boot("hud_fingers");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  auto touch = [&](int finger, bx::vec2 at, bool down, bool move = false) {
    bx::InputEvent e;
    e.type = move ? bx::InputEvent::Type::TOUCH_MOTION : bx::InputEvent::Type::TOUCH;
    e.finger = finger;
    e.pos = at;
    e.pressed = down;
    h->app().gui().push_input_units(e);
    h->frames(1);
  };
  const bx::vec2 before = m->aim();
  const float yaw = h->app().table().view().cam_yaw;
  // One finger drags around the cue ball: the aim turns.
  const bx::vec2 a{640, 200};
  touch(1, a, true);
  for (int i = 1; i <= 5; ++i) touch(1, a + bx::vec2(-20.0f * i, 0), true, true);
  EXPECT_GT(std::fabs(turned(before, m->aim())), 0.01);
  EXPECT_TRUE(m->is_moving());
  // A second finger cancels the drag: the aim is back where the press found it.
  touch(2, a + bx::vec2(100, 0), true);
  EXPECT_NEAR(turned(before, m->aim()), 0, 1e-5);
  EXPECT_FALSE(m->is_moving());
  // Both fingers moving together turn the camera, not the aim.
  for (int i = 1; i <= 5; ++i) {
    touch(1, a + bx::vec2(-100 - 8.0f * i, 0), true, true);
    touch(2, a + bx::vec2(100 - 8.0f * i, 0), true, true);
  }
  EXPECT_NEAR(turned(before, m->aim()), 0, 1e-5);
  EXPECT_GT(h->app().table().view().cam_yaw, yaw + 1);
  touch(2, a, false);
  touch(1, a, false);
  EXPECT_NEAR(turned(before, m->aim()), 0, 1e-5) << "lifting the fingers aims nothing";
  EXPECT_TRUE(m->recall_button()->visible());
  h->wait(0.3);
  h->shot("hud_turned_view");
}

}  // namespace
