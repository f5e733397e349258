/*
 * Exercises the input side of the match screen by sending pointer, wheel and key events and
 * comparing the resulting aim, cue ball, camera and messages. `our_turn` puts balls on the
 * server's table and gives the player the turn; `table.screen_of` turns table points into pixels
 * for the events, and `table.pick` turns pixels back into the expected aim. What left the client
 * is read with `heard`, and since that log grows, tests take its size first and compare against
 * it. Later turns are forced with `world/place` and awaited by shot number, and odd states are
 * injected as `game:state` events with a rising `seq`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "game/balls/ball_set.h"
#include "game/table_geometry.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "match/hud_fixture.h"
#include "platform/gui/gui_root.h"
#include "platform/os/input_event.h"
#include "ui/match/camera_gestures.h"
#include "ui/match/cue_hand.h"
#include "ui/match/fine_dial.h"
#include "ui/match/match_chat.h"
#include "ui/match/match_settings.h"
#include "ui/match/spin_panel.h"
#include "ui/shell/app.h"

using namespace hud;
using brelvano::TableGeometry;

namespace {

// The aiming input of the match screen: taps, drags, the wheel, carrying the cue ball,
// calling the eight, the aim stream, shooting and leaving.
struct AimingTest : HudTest {};

// A press and its release are told apart by distance: up to 6 px is a tap that sets the aim, from
// 7 px on it is a drag that turns it. The rows run on one screen, so a row starts from the aim the
// previous one left.
TEST_F(AimingTest, ATapAimsADragTurnsByTheSweptAngleAndTheWheelTurnsByItsNotch) {
  auto h = boot("aim_taps");
  MatchScreen* m = our_turn(*h, {{"balls", {{{"n", 0}, {"x", -0.5}, {"y", 0.0}}, {{"n", 1}, {"x", 0.6}, {"y", 0.3}}}}});
  ASSERT_NE(m, nullptr);
  brelvano::TableView& table = h->app().table();
  // Must match the position of ball 0 placed above, since the expected angles are measured around
  // it.
  const bx::vec2 cue{-0.5f, 0.0f};

  struct Case {
    const char* what;
    bx::vec2 press;  // table point
    float moved;     // px to the right before the release
    bool tap;        // else a turning drag
    // False when the gesture must leave the aim as it was.
    bool aims;
  };
  const Case cases[] = {
      {"a press let go where it began aims at that point", {0.3f, 0.4f}, 0, true, true},
      {"6 px of motion is still a tap, aimed at the release", {0.0f, -0.4f}, 6, true, true},
      {"7 px makes it a drag that turns by the angle swept around the cue ball", {0.2f, 0.3f}, 7, false, true},
      {"far out the sweep is not damped", {-0.5f, -0.45f}, 40, false, true},
      {"a tap within 1.5 ball radii of the cue ball changes nothing", cue + bx::vec2(1.3f * R, 0), 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bx::vec2 before = m->aim();
    const bx::vec2 at = table.screen_of(c.press);
    const bx::vec2 to = at + bx::vec2(c.moved, 0);
    h->drag(at, to);
    h->frames(1);
    if (!c.aims) {
      EXPECT_NEAR(turned(before, m->aim()), 0, 1e-6);
    } else if (c.tap) {
      // The expected aim runs from the cue ball to the point under the release, not under the
      // press; with 6 px of motion the two differ.
      const bx::vec2 want = glm::normalize(table.pick(to) - cue);
      EXPECT_NEAR(turned(want, m->aim()), 0, 1e-4);
    } else {
      // The drag turns by the angle between the press and the release as seen from the cue ball,
      // so it does not matter where the aim pointed before.
      const double swept = turned(table.pick(at) - cue, table.pick(to) - cue);
      // Makes sure the sweep is far larger than the tolerance below; otherwise an aim that never
      // turned could pass.
      EXPECT_GT(std::fabs(swept), 0.002);
      EXPECT_NEAR(turned(before, m->aim()), swept, 1e-4);
    }
  }

  // Close to the cue ball the sweep is damped, never below 0.15 of it.
  {
    const bx::vec2 before = m->aim();
    const bx::vec2 at = table.screen_of(cue + bx::vec2(0.03f, 0.0f));
    h->drag(at, at + bx::vec2(0, 9));
    const double swept = turned(table.pick(at) - cue, table.pick(at + bx::vec2(0, 9)) - cue);
    // The press is 0.03 from the cue ball and damping starts inside 0.25. 0.03 / 0.25 is 0.12,
    // below the floor, so the factor used is 0.15. The drags above begin at 0.45 or more and keep
    // the full sweep.
    EXPECT_NEAR(turned(before, m->aim()), swept * std::max(0.15, 0.03 / 0.25), std::fabs(swept) * 0.1);
  }

  // The "sensitivity" and "cue_move" settings scale a drag.
  h->settings().write("sensitivity", 2.0);
  h->settings().write("cue_move", 0.5);
  {
    const bx::vec2 before = m->aim();
    const bx::vec2 at = table.screen_of({0.2f, 0.3f});
    h->drag(at, at + bx::vec2(30, 0));
    const double swept = turned(table.pick(at) - cue, table.pick(at + bx::vec2(30, 0)) - cue);
    EXPECT_NEAR(turned(before, m->aim()), swept, 1e-4) << "2 x 0.5 is the plain sweep";
  }

  // A wheel notch over the table turns 0.004 rad times "cue_move"; with Ctrl it zooms instead.
  struct Wheel {
    const char* what;
    float steps;
    double cue_move;
    bool ctrl;
    // Signed turn of the aim, positive for a notch up.
    double radians;
    float zoom;
  };
  const Wheel wheels[] = {
      {"a notch up", 1, 1.0, false, 0.004, 1.0f},
      {"a notch down at double the movement", -1, 2.0, false, -0.008, 1.0f},
      {"with Ctrl the camera zooms and the cue stays", 1, 1.0, true, 0, 1.05f},
  };
  h->settings().write("sensitivity", 1.0);
  const bx::vec2 over = table.screen_of({0.3f, -0.2f});
  for (const Wheel& w : wheels) {
    SCOPED_TRACE(w.what);
    h->settings().write("cue_move", w.cue_move);
    // Run before each row so that the expected zoom counts from the same starting camera and not
    // from the row before.
    brelvano::CameraGestures::recall(table, true);
    const bx::vec2 before = m->aim();
    h->move_pointer(over);
    // The event is built by hand because it has to carry the Ctrl flag, which `wheel_at` has no
    // argument for.
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_WHEEL;
    e.pos = over;
    e.delta = {0, w.steps};
    e.ctrl = w.ctrl;
    h->app().gui().push_input_units(e);
    h->frames(2);
    // One notch down at double movement is -1 x 0.004 x 2.0, or -0.008 rad. With Ctrl the same
    // notch must leave the aim alone.
    EXPECT_NEAR(turned(before, m->aim()), w.radians, 1e-5);
    EXPECT_NEAR(table.view().cam_zoom, w.zoom, 1e-4);
  }
  // Back to the plain value, so the dial steps below depend on "precision" alone.
  h->settings().write("cue_move", 1.0);

  // A wheel step over the fine dial turns six of its pixels, times "precision".
  for (const double precision : {1.0, 2.0}) {
    SCOPED_TRACE(precision);
    h->settings().write("precision", precision);
    const bx::vec2 before = m->aim();
    h->wheel_at(m->dial()->global_rect().center(), 1);
    h->frames(2);
    // Doubling the precision doubles the turn: 6 pixels at 1.0, the equivalent of 12 at 2.0.
    EXPECT_NEAR(turned(before, m->aim()), 6 * brelvano::FineDial::PER_PX * precision, 1e-5);
  }
  h->settings().write("precision", 1.0);
}

// Follows one cue ball through three carries: past the head string, onto another ball, and a press
// without motion. The count of drops told to the server goes up by one for the first two and stays
// put for the third.
TEST_F(AimingTest, TheCueBallIsCarriedBehindTheHeadStringAndNeverDroppedOnAnotherBall) {
  auto h = boot("aim_carry");
  MatchScreen* m = our_turn(*h, {{"ballInHand", true},
                                 {"behindHeadString", true},
                                 {"balls", {{{"n", 0}, {"x", -0.8}, {"y", 0.0}}, {{"n", 1}, {"x", -0.8}, {"y", 0.3}}}}});
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->state().behind_head_string);
  brelvano::TableView& table = h->app().table();
  brelvano::BallSet& balls = *table.balls;
  auto ball = [&] { return bx::vec2(balls.ball(0).pos); };

  // Carried toward the foot of the table: it stops a hair behind the head string.
  const std::size_t drops = heard("game:place_cue_ball").size();
  // The target lies well beyond the head string, so the limit and not the pointer decides where
  // the ball ends.
  h->drag(table.screen_of(ball()), table.screen_of({0.2f, 0.1f}), 8);
  EXPECT_LE(ball().x, TableGeometry::HEAD_STRING_X - 0.0005f + 1e-5f);
  EXPECT_GT(ball().x, TableGeometry::HEAD_STRING_X - 0.01f);
  EXPECT_FALSE(m->is_moving());
  ASSERT_TRUE(h->step_until([&] { return heard("game:place_cue_ball").size() == drops + 1; }, "the drop told"));
  const json told = heard("game:place_cue_ball").back();
  // The server has to hear the limited position that is shown, not the one under the pointer.
  EXPECT_NEAR(told.value("x", 0.0), ball().x, 1e-5);
  EXPECT_NEAR(told.value("y", 0.0), ball().y, 1e-5);

  // Held over ball 1 the ring turns red; let go there, it goes back to the last good spot.
  const bx::vec2 other{-0.8f, 0.3f};
  const bx::vec2 start = table.screen_of(ball());
  h->move_pointer(start);
  h->pointer(start, true);
  h->frames(1);
  // Moves in ten steps with a frame after each, so the carry passes good spots on its way and has
  // a last one to return to.
  for (int i = 1; i <= 10; ++i) {
    h->move_pointer(start + (table.screen_of(other) - start) * (i / 10.0f));
    h->frames(1);
  }
  // 2.02 radii is two touching balls plus a small gap. While held the ball may overlap; after the
  // release it must be at least that far away.
  EXPECT_LT(glm::distance(ball(), other), 2.02f * R) << "shown where it is carried";
  EXPECT_TRUE(table.spot_ring()->visible());
  h->pointer(table.screen_of(other), false);
  h->frames(1);
  EXPECT_GE(glm::distance(ball(), other), 2.02f * R);
  EXPECT_FALSE(table.spot_ring()->visible());
  ASSERT_TRUE(h->step_until([&] { return heard("game:place_cue_ball").size() == drops + 2; }, "the second drop"));
  // The drop that is sent must be the spot the ball went back to, not the point of release over
  // ball 1.
  EXPECT_NEAR(heard("game:place_cue_ball").back().value("y", 0.0), ball().y, 1e-5);

  // A carry let go without motion drops nothing.
  const bx::vec2 still = table.screen_of(ball());
  h->move_pointer(still);
  h->pointer(still, true);
  h->frames(1);
  h->pointer(still, false);
  // Leaves time for a wrong message to arrive before the unchanged count is trusted.
  h->wait(0.3);
  EXPECT_EQ(heard("game:place_cue_ball").size(), drops + 2);
}

// With balls 1 to 7 pocketed and the solids given to the player, only the eight is left and a
// pocket must be called. The test goes through a refused shot, a tap that only aims, a tap that
// calls, and the shot that carries the call.
TEST_F(AimingTest, TheEightIsCalledByATapNearItsPocketBeforeTheShotMayGo) {
  auto h = boot("aim_eight");
  json balls = json::array({{{"n", 0}, {"x", -0.5}, {"y", 0.0}}, {{"n", 8}, {"x", 0.3}, {"y", 0.2}}});
  for (int n = 1; n <= 7; ++n) balls.push_back({{"n", n}, {"pocketed", true}});
  // The seats are only known once the room is open, so the groups come with a second placing.
  MatchScreen* m = our_turn(*h, {{"balls", balls}});
  ASSERT_NE(m, nullptr);
  server->control("world/place", {{"roomId", room_id},
                                  {"turn", h->session().id()},
                                  {"shotNumber", 2},
                                  {"groups", {{std::to_string(h->session().id()), "SOLID"}}}});
  // Both conditions matter: shot 2 shows that the placing with the groups has arrived, and the
  // controls show that the turn is the player's.
  ASSERT_TRUE(h->step_until([&] { return m->state().shot_number == 2 && m->controls_on(); }, "the eight to call"));
  ASSERT_TRUE(m->state().must_declare_eight);
  brelvano::TableView& table = h->app().table();
  EXPECT_EQ(m->banner_text(), "Toca la tronera donde caerá la 8");
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(table.pocket_ring(i)->visible()) << "pocket " << i;

  // A shot without a call is refused here.
  const std::size_t shots = heard("game:shot").size();
  // Aims at the eight itself, far from the pockets, so this tap cannot count as a call.
  h->click_at(table.screen_of({0.3f, 0.2f}));
  h->frames(1);
  shoot(*h, *m, 0.5);
  EXPECT_EQ(m->banner_text(), "Primero toca la tronera donde caerá la 8");
  // Nothing is awaiting an answer and the controls stay on, so the refusal took place before
  // anything was sent.
  EXPECT_DOUBLE_EQ(m->waiting_shot(), 0.0);
  EXPECT_TRUE(m->controls_on());

  // 0.16 from the side pocket is an aim; 0.1 from it is the call, with its ring alone.
  const bx::vec2 side = TableGeometry::POCKETS[0];
  h->click_at(table.screen_of(side - bx::vec2(0, 0.16f)));
  h->frames(2);
  // The tap 0.16 from the pocket was taken as an ordinary aim from the cue ball at (-0.5, 0).
  EXPECT_NEAR(turned(glm::normalize(side - bx::vec2(0, 0.16f) - bx::vec2(-0.5f, 0)), m->aim()), 0, 0.01);
  // A call leaves only the called pocket's ring, so a visible ring on pocket 2 proves that none
  // was made.
  EXPECT_TRUE(table.pocket_ring(2)->visible()) << "nothing called yet";
  const bx::vec2 aimed = m->aim();
  h->click_at(table.screen_of(side - bx::vec2(0, 0.1f)));
  h->frames(2);
  EXPECT_EQ(m->aim(), aimed) << "a call does not aim";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(table.pocket_ring(i)->visible(), i == 0) << "pocket " << i;
  h->shot("hud_eight_called");

  shoot(*h, *m, 0.3);
  ASSERT_TRUE(h->step_until([&] { return heard("game:shot").size() == shots + 1; }, "the shot with its call"));
  // The default of -1 makes a message without the field fail, since 0 is itself a valid pocket
  // index.
  EXPECT_EQ(heard("game:shot").back().value("declaredEightPocket", -1), 0);
}

// Covers the three rules of the aim stream: silence without a change, the first change at once,
// and a limited rate during steady motion that still ends on the final aim.
TEST_F(AimingTest, TheAimGoesOutAtMostEveryIntervalAndItsLastPositionAlways) {
  auto h = boot("aim_stream");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  // Lets any message caused by the turn's start go out before the count is taken.
  h->wait(0.5);
  const std::size_t quiet = heard("game:aim").size();
  h->wait(0.5);
  EXPECT_EQ(heard("game:aim").size(), quiet) << "nothing changes, nothing is sent";

  // One notch after the quiet spell goes out in the frame it happened.
  const bx::vec2 over = h->app().table().screen_of({0.3f, -0.2f});
  h->wheel_at(over, 1);
  h->frames(1);
  ASSERT_TRUE(h->step_until([&] { return heard("game:aim").size() == quiet + 1; }, "the first aim"));

  // A key held for a second of frames: one message per 0.06 s of them, the last one included.
  h->wait(0.5);
  const std::size_t before = heard("game:aim").size();
  h->key(bx::Key::LEFT, true);
  h->frames(60);
  h->key(bx::Key::LEFT, false);
  h->wait(0.5);
  const std::vector<json> sent = heard("game:aim");
  const std::size_t during = sent.size() - before;
  // A second holds 16 whole intervals of 0.06 s. At 60 frames a second an interval is 3.6 frames,
  // and waiting for a whole frame stretches it to 4, giving about 15 plus the closing message. The
  // range allows for either way of counting.
  EXPECT_GE(during, 14u);
  EXPECT_LE(during, 17u);
  const json& last = sent.back();
  // The last message must carry the aim at rest; if the limiter dropped it, the rival would keep
  // seeing a slightly older angle.
  EXPECT_NEAR(last.value("angle", 0.0), std::atan2(m->aim().y, m->aim().x), 1e-6);
  // The defaults in this line and the next are chosen to differ from the expected values, so a
  // missing field fails.
  EXPECT_EQ(last.value("power", -1.0), 0.0);
  EXPECT_EQ(last.value("holding", true), false);
  EXPECT_NEAR(last.value("x", 0.0), h->app().table().balls->ball(0).pos.x, 1e-5);
}

TEST_F(AimingTest, TheRivalsAimIsMirroredTheirCueBallGlidesAndNoGuideIsShown) {
  server->control("world/config", {{"rivalThinkMs", 600000}});  // the test speaks for the rival
  auto h = boot("aim_rival");
  MatchScreen* m = our_turn(*h, {{"balls", {{{"n", 0}, {"x", -0.5}, {"y", 0.0}}}}});
  ASSERT_NE(m, nullptr);
  const std::int64_t rival = rival_of(*h, *m);
  // Ball in hand for the rival, so that the positions sent with their aims may move the cue ball.
  server->control("world/place", {{"roomId", room_id}, {"turn", rival}, {"shotNumber", 2}, {"ballInHand", true}});
  ASSERT_TRUE(h->step_until([&] { return m->state().shot_number == 2 && !m->controls_on(); }, "the rival's turn"));
  brelvano::TableView& table = h->app().table();
  h->frames(2);
  EXPECT_FALSE(table.cue->visible()) << "no aim from them yet";

  int aims = 0;
  h->realtime().received.connect([&](const std::string& ns, const std::string& event, const json&) {
    if (ns == "/game" && event == "game:aim") ++aims;
  });
  // Returns only once the client has received the event, so the frame counts that follow start
  // from its arrival and not from the moment the server was asked to send it.
  auto their_aim = [&](double angle, const bx::vec2 ball) {
    const int before = aims;
    server->control("realtime/emit", {{"namespace", "/game"},
                                      {"event", "game:aim"},
                                      {"payload", {{"angle", angle}, {"power", 1.0}, {"x", ball.x}, {"y", ball.y},
                                                   {"holding", true}}}});
    EXPECT_TRUE(h->step_until([&] { return aims > before; }, "their aim"));
  };
  auto shown = [&] { return std::atan2(table.cue->shown_aim().y, table.cue->shown_aim().x); };
  const bx::vec2 spot{-0.75f, 0.2f};

  // The first aim of their turn shows their cue on that line at once; the cue ball starts gliding.
  their_aim(1.0, spot);
  h->frames(1);
  EXPECT_TRUE(table.cue->visible());
  EXPECT_NEAR(shown(), 1.0, 1e-3);
  const bx::vec2 first = table.balls->ball(0).pos;
  // After one frame the ball is clear of both its old place and its goal, which shows a glide and
  // not a jump.
  EXPECT_GT(glm::distance(first, bx::vec2(-0.5f, 0.0f)), 0.01f);
  EXPECT_GT(glm::distance(first, spot), 0.01f);
  EXPECT_TRUE(table.guide->lines().empty()) << "their guide is never shown";

  // A later one turns their cue smoothly toward it; within a second all is on its mark.
  their_aim(1.5, spot);
  h->frames(1);
  // The cue started at 1.0 and is heading for 1.5. A value strictly between the two shows that it
  // turns smoothly instead of snapping, as the first aim did.
  EXPECT_GT(shown(), 1.01);
  EXPECT_LT(shown(), 1.45);
  h->wait(1.0);
  EXPECT_NEAR(shown(), 1.5, 1e-3);
  // Compared exactly: the glide has to end on the given spot, not merely close to it.
  EXPECT_EQ(bx::vec2(table.balls->ball(0).pos), spot);
  EXPECT_EQ(m->hand()->mode(), brelvano::CueHand::Mode::RIVAL);
  EXPECT_TRUE(table.guide->lines().empty());
}

// One back press must clear everything that is open, even two panels at once, without leaving the
// match or asking to. Only the next press, with nothing open, brings up the leave dialog.
TEST_F(AimingTest, BackClosesWhateverPanelIsOpenBeforeItAsksToLeave) {
  auto h = boot("aim_back");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  auto any_open = [&] {
    // The chat, settings and spin panel exist all the time and are asked for their state, whereas
    // the camera panel's pointer is null unless it is open.
    return m->chat()->is_open() || m->settings_panel()->visible() || m->spin_panel()->visible() ||
           m->camera_panel() != nullptr;
  };
  struct Case {
    const char* what;
    // Pressed in this order; the camera panel is reached through the settings.
    std::vector<const char*> presses;
  };
  const Case cases[] = {
      {"the chat", {"Chat de la partida"}},
      {"the settings", {"Ajustes"}},
      {"the spin panel", {"Efecto: elige dónde golpear la blanca"}},
      {"the camera panel", {"Ajustes", "Cámara"}},
      {"the settings and the spin panel together", {"Efecto: elige dónde golpear la blanca", "Ajustes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* text : c.presses) {
      ASSERT_TRUE(h->press(text));
      h->wait(0.3);
    }
    ASSERT_TRUE(any_open());
    h->back();
    h->frames(2);
    EXPECT_FALSE(any_open());
    EXPECT_FALSE(h->app().has_modal());
    // The same screen object is still on top, so the match was neither left nor rebuilt.
    EXPECT_EQ(h->top_as<MatchScreen>(), m);
  }
  h->back();
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "with nothing open, the leave dialog"));
  EXPECT_TRUE(h->shows("Abandonar partida"));
}

// The turn can pass while a finger or button is still down. The carry must end at that moment, and
// the release that comes later belongs to nothing.
TEST_F(AimingTest, APressHeldWhenTheTurnPassesIsLetGoAndCarriesNothingFurther) {
  auto h = boot("aim_held");
  MatchScreen* m = our_turn(*h, {{"ballInHand", true}, {"balls", {{{"n", 0}, {"x", -0.7}, {"y", 0.0}}}}});
  ASSERT_NE(m, nullptr);
  brelvano::TableView& table = h->app().table();
  const bx::vec2 at = table.screen_of({-0.7f, 0.0f});
  h->move_pointer(at);
  h->pointer(at, true);
  h->frames(1);
  h->move_pointer(at + bx::vec2(20, 0));
  h->frames(1);
  // Confirms that the carry really began; without it the checks after the turn change would hold
  // trivially.
  ASSERT_TRUE(m->is_moving());
  server->control("world/place", {{"roomId", room_id}, {"turn", rival_of(*h, *m)}, {"shotNumber", 2}});
  ASSERT_TRUE(h->step_until([&] { return m->state().shot_number == 2; }, "the turn passed"));
  EXPECT_FALSE(m->is_moving()) << "the press is over with the turn";
  EXPECT_FALSE(table.spot_ring()->visible());
  // Counted after the turn has passed, so the comparison is about the late release alone.
  const std::size_t drops = heard("game:place_cue_ball").size();
  h->move_pointer(at + bx::vec2(60, 0));
  h->pointer(at + bx::vec2(60, 0), false);
  h->wait(0.3);
  EXPECT_EQ(heard("game:place_cue_ball").size(), drops) << "its release drops nothing";
}

TEST_F(AimingTest, ARightDragBegunOnTheTableTurnsTheViewUntilItsButtonIsLetGoAnywhere) {
  auto h = boot("aim_orbit");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  brelvano::TableView& table = h->app().table();
  // Builds the right button's events by hand, because the harness calls used elsewhere in these
  // tests take no button.
  auto right = [&](bx::vec2 at, bool down) {
    bx::InputEvent e;
    e.type = bx::InputEvent::Type::MOUSE_BUTTON;
    e.button = bx::MouseButton::RIGHT;
    e.pressed = down;
    e.pos = at;
    h->app().gui().push_input_units(e);
    h->frames(1);
  };
  const bx::vec2 aim = m->aim();
  const float yaw = table.view().cam_yaw;
  const bx::vec2 from{640, 400};
  // The drag ends over a widget with its own input, to show that the table keeps the drag it
  // started and that the dial does not turn the aim.
  const bx::vec2 dial = m->dial()->global_rect().center();
  h->move_pointer(from);
  right(from, true);
  for (int i = 1; i <= 5; ++i) {
    h->move_pointer(from + (dial - from) * (i / 5.0f));
    h->frames(1);
  }
  right(dial, false);  // let go over the fine dial
  const float turned_to = table.view().cam_yaw;
  // Moving right lowers the yaw by the horizontal distance times TURN; the vertical part of the
  // path does not count here.
  EXPECT_NEAR(turned_to, yaw - (dial.x - from.x) * brelvano::CameraGestures::TURN, 1e-2);
  h->move_pointer(from);
  h->frames(2);
  // The pointer travels all the way back without a button down, so a drag still running would undo
  // the turn.
  EXPECT_FLOAT_EQ(table.view().cam_yaw, turned_to) << "the turn ended with the release";
  EXPECT_EQ(m->aim(), aim) << "the aim never moved";
}

// A match screen whose shots never leave, as when the link is lost on the way.
struct NoLink : MatchScreen {
  using MatchScreen::MatchScreen;
  // Returning false reports that the shot did not go out, which makes the rest of the shooting
  // code take its failure path without any real network trouble.
  bool _launch(const bx::Json&) override { return false; }
};

TEST_F(AimingTest, AShotThatCannotBeSentSaysSoAndKeepsTheTurn) {
  auto h = boot("aim_no_link");
  // Opens the room by hand instead of through `our_turn`, since the screen pushed here has to be
  // the subclass.
  const json room = server->control("world/room", {{"seats", {h->session().id(), "rival"}}});
  room_id = room.value("roomId", std::string());
  auto screen = std::make_unique<NoLink>(room_id);
  // Taken before the move below hands ownership to the app and leaves `screen` empty.
  NoLink* m = screen.get();
  h->app().go(std::move(screen));
  // The first state has to be in before balls and turn are placed, so the wait for shot 1 sees a
  // screen that already follows the room.
  ASSERT_TRUE(h->step_until([&] { return m->state().valid; }, "the first state"));
  server->control("world/place", {{"roomId", room_id}, {"shotNumber", 1}, {"ballInHand", false}, {"turn", h->session().id()}});
  ASSERT_TRUE(h->step_until([&] { return m->controls_on() && m->state().shot_number == 1; }, "our turn"));
  shoot(*h, *m, 0.6);
  h->frames(2);
  const std::vector<std::string> toasts = h->toasts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Sin conexión. El tiro no se envió."), toasts.end());
  EXPECT_TRUE(m->controls_on()) << "the player may try again";
  EXPECT_DOUBLE_EQ(m->waiting_shot(), 0.0);
}

// Sends one altered state per row and reads the rule in the leave dialog, cancelling it each time
// so the next row finds the match still running. The final part confirms the dialog while the link
// is down.
TEST_F(AimingTest, LeavingTellsTheRuleOfTheModeAndOfTournaments) {
  auto h = boot("aim_leave");
  MatchScreen* m = our_turn(*h);
  ASSERT_NE(m, nullptr);
  const json base = server->control("world/state", {{"roomId", room_id}}).value("state", json::object());
  // Starts well above the server's current number so the injected states count as newer than its
  // own, and gives the waits below a value to recognise them by.
  std::int64_t seq = base.value("seq", 0) + 100;
  const std::string ask =
      "¿Estás seguro de que deseas abandonar esta partida? Si confirmas, se aplicarán las reglas de abandono "
      "correspondientes.\n\n";
  struct Case {
    const char* what;
    json change;
    const char* rule;  // none: the toast instead of the dialog
  };
  const char* lose = "Tu rival gana la partida y pierdes la entrada.";
  const char* refund = "La partida se cancela y se devuelven las entradas.";
  const char* tournament = "Tu rival avanza y quedas fuera del torneo. La inscripción no se devuelve.";
  // The rows fix the precedence: a tournament wins over the waiting phase, and the waiting phase
  // wins over the mode. So FORBIDDEN before the rival comes still refunds, while a tournament
  // match that is waiting does not.
  const Case cases[] = {
      {"a match being played costs the entry", {{"abandonMode", "DEFEAT"}}, lose},
      {"without a mode it counts as a defeat", {{"abandonMode", nullptr}}, lose},
      {"a refunding mode gives the entries back", {{"abandonMode", "REFUND"}}, refund},
      {"before the rival comes every mode refunds", {{"phase", "WAITING_PLAYERS"}, {"abandonMode", "FORBIDDEN"}}, refund},
      {"a tournament's rule comes first", {{"phase", "WAITING_PLAYERS"}, {"tournamentId", 7}}, tournament},
      {"a forbidding mode only says so", {{"abandonMode", "FORBIDDEN"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from a fresh copy, so changes such as the waiting phase do not leak into the
    // next one.
    json st = base;
    st["seq"] = ++seq;
    // `update` overwrites the top-level keys and keeps a null as a null, which is what the row
    // without a mode needs.
    st.update(c.change);
    server->control("realtime/emit",
                    {{"namespace", "/game"}, {"event", "game:state"}, {"payload", {{"roomId", room_id}, {"state", st}}}});
    ASSERT_TRUE(h->step_until([&] { return m->seq() == seq; }, "the state"));
    h->frames(1);
    ASSERT_TRUE(h->press("ABANDONAR PARTIDA"));
    h->frames(2);
    if (!c.rule) {
      EXPECT_FALSE(h->app().has_modal());
      const std::vector<std::string> toasts = h->toasts();
      EXPECT_NE(std::find(toasts.begin(), toasts.end(), "En esta modalidad no se puede abandonar la partida."),
                toasts.end());
      continue;
    }
    ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the leave dialog"));
    EXPECT_TRUE(h->shows(ask + c.rule)) << h->screen_text();
    ASSERT_TRUE(h->press("CANCELAR"));
    h->wait(0.3);
  }

  // A yes that finds the link down keeps the player in the match and tells them why.
  json st = base;
  // The unaltered state is sent again under a new number, because the last row left the mode at
  // FORBIDDEN and no dialog would open.
  st["seq"] = ++seq;
  server->control("realtime/emit",
                  {{"namespace", "/game"}, {"event", "game:state"}, {"payload", {{"roomId", room_id}, {"state", st}}}});
  ASSERT_TRUE(h->step_until([&] { return m->seq() == seq; }, "a played state"));
  ASSERT_TRUE(h->press("ABANDONAR PARTIDA"));
  ASSERT_TRUE(h->step_until([&] { return h->app().has_modal(); }, "the leave dialog"));
  // The link goes down only after the dialog is open, so it is the confirmation that meets the
  // lost connection.
  server->control("realtime/restart", {{"down_ms", 4000}});
  ASSERT_TRUE(h->step_until([&] { return !h->realtime().online(); }, "the link down"));
  // The dialog's confirm button has the same text as the button that opened it; with the dialog
  // up, this press is the yes.
  ASSERT_TRUE(h->press("ABANDONAR PARTIDA"));
  h->frames(2);
  const std::vector<std::string> toasts = h->toasts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Sin conexión. Espera a reconectar para abandonar."), toasts.end());
  EXPECT_FALSE(m->over());
}

// Plays a whole turn: tap to aim, drag to adjust, pull, shoot, watch the playback and lose the
// turn. It ties together the steps that the other tests check one at a time.
TEST_F(AimingTest, AimedByADragPulledAndLetGoTheShotPlaysAndTheTurnPasses) {
  auto h = boot("aim_shoot");
  MatchScreen* m = our_turn(*h, {{"balls", {{{"n", 0}, {"x", -0.5}, {"y", 0.0}}, {{"n", 1}, {"x", 0.6}, {"y", 0.3}}}}});
  ASSERT_NE(m, nullptr);
  h->shot("hud_turn");
  brelvano::TableView& table = h->app().table();
  const bx::vec2 cue{-0.5f, 0.0f};
  // Toward the near side cushion, then a drag around the cue ball turns it a little further.
  h->click_at(table.screen_of(cue + bx::vec2(0, 0.4f)));
  h->frames(1);
  const bx::vec2 before = m->aim();
  // Seen from the cue ball the drag goes from 45 to about 76 degrees, roughly 0.54 rad. Both ends
  // are over 0.4 away from it, outside the damped zone, so the aim must turn by the full sweep.
  const bx::vec2 from = table.screen_of(cue + bx::vec2(0.3f, 0.3f));
  const bx::vec2 to = table.screen_of(cue + bx::vec2(0.1f, 0.4f));
  h->drag(from, to, 6);
  const double swept = turned(table.pick(from) - cue, table.pick(to) - cue);
  EXPECT_GT(swept, 0.3);
  EXPECT_NEAR(turned(before, m->aim()), swept, 1e-3);
  h->shot("hud_drag_aim");

  const std::int64_t me = h->session().id();
  const std::size_t shots = heard("game:shot").size();
  shoot(*h, *m, 0.3);
  EXPECT_FALSE(m->controls_on());
  ASSERT_TRUE(h->step_until([&] { return m->playback().active(); }, "our shot playing"));
  ASSERT_EQ(heard("game:shot").size(), shots + 1);
  const json sent = heard("game:shot").back();
  EXPECT_NEAR(sent["direction"].value("x", 0.0), m->aim().x, 1e-4);
  // The 0.3 handed to `shoot` arrives as power 0.6.
  EXPECT_NEAR(sent.value("power", 0.0), 0.6, 0.02);
  // Present but null when no pocket was called, unlike the shot at the eight, which carries an
  // index.
  EXPECT_TRUE(sent["declaredEightPocket"].is_null());
  EXPECT_FALSE(sent.contains("cueBall"));
  // Given a limit of its own because the whole shot has to play out before the next turn begins.
  // Waiting for both conditions avoids reading the turn while the balls are still moving.
  ASSERT_TRUE(h->step_until([&] { return !m->playback().active() && m->state().shot_number == 2; }, "its end",
                            60 * 60));
  EXPECT_NE(m->state().current_player_id, me) << "nothing was potted: the rival's turn";
  EXPECT_EQ(m->state().current_player_id, rival_of(*h, *m));
  EXPECT_FALSE(m->controls_on());
}

}  // namespace
