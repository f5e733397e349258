/*
 * Drives the item viewer through real input events and a stepped clock, and checks framing, zoom,
 * turning, close-ups, twins and rendering. The helpers push events into the GUI root, which hands
 * them to the viewer under the pointer, and frames advances easing, automatic turning and the copy
 * to a twin. A viewer needs show_item before it reacts to gestures. Several tests hide the viewer
 * before stepping, because its clock runs on while nothing is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/stage/item_stage.h"
#include "platform/gui/gui_root.h"
#include "platform/os/input_event.h"
#include "platform/render/camera.h"
#include "platform/render/viewport.h"
#include "stage_fixture.h"
#include "ui/art/item_viewer.h"

using brelvano::ItemViewer;
using brelvano::StoreItem;
using bx::InputEvent;
using bx::vec2;

namespace {

StoreItem item(std::string kind, std::string model = "") {
  StoreItem i;
  i.kind = std::move(kind);
  i.design.model = std::move(model);
  return i;
}

}  // namespace

// Adds a GUI root of 1280 x 720 units to the stage fixture. The loop's root owns it, so the base
// TearDown frees it together with the viewers under it, and `root` must not be used after that.
class ItemViewerTest : public stagetest::StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    root = loop.root().make<bx::GuiRoot>();
    root->set_window_size({1280, 720});
  }
  // The viewer belongs to the GUI root. Without `at` it lands in the top left corner, so a test
  // that sends gestures to a second viewer first frees the earlier one or places the new one
  // beside it.
  ItemViewer* viewer(vec2 size = {640, 400}, vec2 at = {0, 0}) {
    auto* v = root->make<ItemViewer>();
    v->set_rect({at, size});
    return v;
  }
  void send(InputEvent e) { root->push_input_units(e); }
  void press(vec2 at, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::MOUSE_BUTTON;
    e.button = bx::MouseButton::LEFT;
    e.pressed = down;
    e.pos = at;
    send(e);
  }
  // Press, `steps` equal motions and release. Each motion carries both its absolute place and its
  // share of the way, so the deltas add up to `by`: 600 in 10 steps is 60 apiece. The path may
  // leave the viewer; the drag still counts in full.
  void drag(vec2 from, vec2 by, int steps = 10) {
    press(from, true);
    for (int i = 1; i <= steps; ++i) {
      InputEvent m;
      m.type = InputEvent::Type::MOUSE_MOTION;
      m.pos = from + by * (static_cast<float>(i) / steps);
      m.delta = by / static_cast<float>(steps);
      send(m);
    }
    press(from + by, false);
  }
  // Positive steps bring the camera closer, negative ones move it away.
  void wheel(vec2 at, float steps) {
    InputEvent w;
    w.type = InputEvent::Type::MOUSE_WHEEL;
    w.pos = at;
    w.delta = {0, steps};
    send(w);
  }
  void finger(int index, vec2 at, InputEvent::Type type, bool down = true) {
    InputEvent t;
    t.type = type;
    t.finger = index;
    t.pos = at;
    t.pressed = down;
    send(t);
  }
  bx::GuiRoot* root = nullptr;
};

TEST_F(ItemViewerTest, WithoutAKindItTakesNoGesturesAndDoesNoWork) {
  auto* v = viewer();
  EXPECT_EQ(v->item_kind(), "");
  EXPECT_EQ(v->tooltip(), "Arrastra para girar y usa la rueda para acercar");
  wheel({100, 100}, 1);
  drag({100, 100}, {200, 0});
  frames(3);
  // Visible, yet nothing is rendered without a kind. The automatic turn being still on shows that
  // the drag was not taken, as a drag would have ended it.
  EXPECT_EQ(v->stage().renders(), 0u);
  EXPECT_TRUE(v->auto_turn());
}

TEST_F(ItemViewerTest, AViewerWithoutWidthFramesAsIfItWereSixteenToTen) {
  auto* v = viewer({0, 0});
  v->show_item(item("TABLE"));
  EXPECT_FLOAT_EQ(v->reach(), 40.0f) << "1.6 : 1 needs no pull back";
  auto* narrow = viewer({400, 400});
  narrow->show_item(item("TABLE"));
  // reach is the distance after fitting to the viewer's shape. A square is narrower than 1.6 : 1,
  // so the camera backs off by 1.6 / 1, from 40 to 64.
  EXPECT_FLOAT_EQ(narrow->reach(), 40.0f * 1.6f);
}

TEST_F(ItemViewerTest, CueDistanceFactorFollowsTheViewersShape) {
  struct Case {
    vec2 size;
    float factor;
  };
  // Cues have a factor of their own. It shrinks as the viewer widens and stops at 0.85: the shapes
  // 2.25 : 1 and 3.5 : 1 both give that value.
  for (const Case& c : {Case{{400, 400}, 1.3576f}, Case{{900, 400}, 0.85f}, Case{{1400, 400}, 0.85f}}) {
    SCOPED_TRACE(c.size.x);
    auto* v = viewer(c.size);
    v->show_item(item("CUE"));
    EXPECT_NEAR(v->reach() / v->distance(), c.factor, 1e-3);
    v->queue_free();
  }
}

TEST_F(ItemViewerTest, ASecondCueKeepsTheCameraAndATableAfterACueStartsAfresh) {
  auto* v = viewer();
  v->show_item(item("CUE", "royal_gold"));
  EXPECT_EQ(v->angle(), vec2(-0.35f, 0.1f));
  EXPECT_FLOAT_EQ(v->distance(), 18.0f);
  drag({300, 200}, {50, 40});
  wheel({300, 200}, 3);
  v->focus(3.2f, 7.0f);
  v->hide();
  // 40 frames are about 0.67 s, longer than the half second that focus takes to ease, so the
  // values read next have settled.
  frames(40);
  const vec2 angle = v->angle();
  const float roll = v->roll(), distance = v->distance(), focus = v->focus_offset();
  EXPECT_FLOAT_EQ(focus, 3.2f);
  // Cue to cue keeps angle, roll, distance, focus and the stopped turn, so two designs can be
  // compared from the same view. A change of kind loads that kind's own starting values.
  v->show_item(item("CUE", "carbon_x"));
  EXPECT_EQ(v->angle(), angle);
  EXPECT_FLOAT_EQ(v->roll(), roll);
  EXPECT_FLOAT_EQ(v->distance(), distance);
  EXPECT_FLOAT_EQ(v->focus_offset(), focus);
  EXPECT_FALSE(v->auto_turn());
  v->show_item(item("TABLE"));
  EXPECT_EQ(v->angle(), vec2(-0.5f, 0.45f));
  EXPECT_FLOAT_EQ(v->distance(), 40.0f);
  EXPECT_FLOAT_EQ(v->focus_offset(), 0.0f);
}

TEST_F(ItemViewerTest, WheelAndTrackpadZoomStopAtTheKindsLimits) {
  auto* v = viewer();
  v->show_item(item("CUE"));
  // More steps than the range needs, so the distance has to be held at the limit: 4 near and 19
  // far for a cue that starts at 18.
  for (int i = 0; i < 40; ++i) wheel({300, 200}, 1);
  EXPECT_FLOAT_EQ(v->distance(), 4.0f);
  for (int i = 0; i < 40; ++i) wheel({300, 200}, -1);
  EXPECT_FLOAT_EQ(v->distance(), 19.0f);
  InputEvent m;
  m.type = InputEvent::Type::MAGNIFY;
  m.pos = {300, 200};
  m.factor = 1.25f;
  send(m);
  // The pinch factor divides the distance: 19 / 1.25 = 15.2.
  EXPECT_FLOAT_EQ(v->distance(), 19.0f / 1.25f);
  EXPECT_TRUE(v->auto_turn()) << "zooming leaves the turn on";
}

TEST_F(ItemViewerTest, DragsTurnWithinTheirBounds) {
  auto* cue = viewer({600, 360});
  cue->show_item(item("CUE"));
  // Dragging left raises the yaw. The cue starts at -0.35 and stops at 1.25 on one side and -1.25
  // on the other.
  drag({300, 180}, {-600, 0});
  EXPECT_FLOAT_EQ(cue->angle().x, 1.25f);
  drag({300, 180}, {1200, 0});
  EXPECT_FLOAT_EQ(cue->angle().x, -1.25f);
  const float roll = cue->roll();
  drag({300, 180}, {0, 50});
  // Vertical travel rolls a cue about its axis by 0.012 radians a unit: 50 units give 0.6.
  EXPECT_NEAR(cue->roll() - roll, 0.6f, 1e-4);
  EXPECT_FLOAT_EQ(cue->angle().y, 0.1f) << "a cue's pitch does not change";
  // The old viewer must be gone before the table takes its place, or it could receive the drags
  // meant for the table.
  cue->queue_free();
  frames(1);

  auto* table = viewer({600, 360});
  table->show_item(item("TABLE"));
  drag({300, 180}, {0, 600});
  // The upper bound lies below a quarter turn (about 1.571), so the camera never stands straight
  // overhead; the lower bound of 0.08 keeps it above the target's level.
  EXPECT_FLOAT_EQ(table->angle().y, 1.35f);
  drag({300, 180}, {0, -600});
  EXPECT_FLOAT_EQ(table->angle().y, 0.08f);
  drag({300, 180}, {2000, 0});
  // 2000 units at 0.008 radians each make 16, taken from the starting yaw of -0.5.
  EXPECT_NEAR(table->angle().x, -0.5f - 16.0f, 1e-3) << "a table's yaw has no bound";
}

TEST_F(ItemViewerTest, PuntaCloseUpEasesInHalfASecondTowardTheTip) {
  auto* v = viewer();
  v->show_item(item("CUE"));
  const auto& punta = ItemViewer::CUE_VIEWS[3];
  ASSERT_EQ(punta.label, "Punta");
  v->focus(punta.focus, punta.distance);
  v->hide();
  // A quarter of a second in, the distance must lie strictly between start and goal; the next 16
  // frames bring the total to about 0.52 s, past the end of the easing.
  frames(15);
  EXPECT_GT(v->distance(), 4.5f);
  EXPECT_LT(v->distance(), 18.0f);
  frames(16);
  EXPECT_FLOAT_EQ(v->distance(), 4.5f);
  EXPECT_FLOAT_EQ(v->focus_offset(), -6.2f);
  // The look-at point is the point of the cue's axis 6.2 from its middle, toward the tip.
  const bx::vec3 tipward = v->stage().pivot()->rotation() * bx::vec3(0, -1, 0);
  EXPECT_NEAR(glm::length(v->target() - tipward * 6.2f), 0, 1e-3);
  EXPECT_EQ(ItemViewer::VIEWS("TABLE").size(), 0u);
}

TEST_F(ItemViewerTest, TwoFingersPinchAndNeverTurn) {
  auto* v = viewer({600, 400});
  v->show_item(item("BALLS"));
  const vec2 angle = v->angle();
  finger(0, {200, 200}, InputEvent::Type::TOUCH);
  finger(1, {400, 200}, InputEvent::Type::TOUCH);
  // The first finger also arrives as the pointer; with two down it turns nothing.
  finger(0, {150, 200}, InputEvent::Type::TOUCH_MOTION);
  EXPECT_FLOAT_EQ(v->angle().x, angle.x);
  EXPECT_TRUE(v->auto_turn());
  // 200 apart became 250: spreading brings the camera closer.
  EXPECT_NEAR(v->distance(), 4.6f * 200.0f / 250.0f, 1e-4);
  finger(1, {450, 200}, InputEvent::Type::TOUCH_MOTION);
  EXPECT_NEAR(v->distance(), 4.6f * 200.0f / 300.0f, 1e-4);
  finger(1, {450, 200}, InputEvent::Type::TOUCH, false);
  finger(0, {150, 200}, InputEvent::Type::TOUCH, false);
  // One finger drags as the pointer.
  finger(0, {200, 200}, InputEvent::Type::TOUCH);
  finger(0, {260, 200}, InputEvent::Type::TOUCH_MOTION);
  InputEvent m;
  m.type = InputEvent::Type::MOUSE_MOTION;
  m.pos = {320, 200};
  m.delta = {60, 0};
  send(m);
  // The automatic turn serves as the witness: it survived the pinch, and only the drag with a
  // single finger ends it.
  EXPECT_FALSE(v->auto_turn());
}

TEST_F(ItemViewerTest, AutomaticTurnByKindStopsForGoodAtTheFirstDrag) {
  struct Case {
    std::string kind;
    bool yaw, roll;
  };
  for (const Case& c : {Case{"EFFECT", false, false}, Case{"BALLS", true, false}, Case{"TABLE", true, false},
                        Case{"CUE", false, true}}) {
    SCOPED_TRACE(c.kind);
    auto* v = viewer();
    v->show_item(item(c.kind));
    const vec2 a = v->angle();
    // Hidden while only the clock matters: the turn goes on, nothing is drawn.
    v->hide();
    // One second of turning: 0.18 radians of yaw for balls and table, 0.6 of roll for the cue,
    // nothing for the effect.
    frames(60);
    v->show();
    EXPECT_NEAR(v->angle().x - a.x, c.yaw ? 0.18f : 0.0f, 1e-3);
    EXPECT_NEAR(v->roll(), c.roll ? 0.6f : 0.0f, 1e-3);
    // A single motion of one unit is already enough to count as a drag. The focus and wheel that
    // follow must not start the turn again.
    drag({300, 200}, {1, 0}, 1);
    const vec2 after = v->angle();
    const float roll = v->roll();
    v->focus(0, 5);
    wheel({300, 200}, 1);
    v->hide();
    frames(60);
    EXPECT_FALSE(v->auto_turn());
    EXPECT_FLOAT_EQ(v->angle().x, after.x);
    EXPECT_FLOAT_EQ(v->roll(), roll);
    v->queue_free();
    frames(1);
  }
}

TEST_F(ItemViewerTest, ExposureFollowsTheKindOnShow) {
  auto* v = viewer();
  // BALLS comes first so that the later kinds have to raise the exposure again on the same stage.
  for (auto [kind, exposure] : {std::pair{"BALLS", 0.8f}, {"CUE", 1.15f}, {"TABLE", 1.15f}, {"EFFECT", 1.15f}}) {
    SCOPED_TRACE(kind);
    v->show_item(item(kind));
    EXPECT_FLOAT_EQ(v->stage().viewport().environment().exposure, exposure);
  }
}

TEST_F(ItemViewerTest, TheTwinFollowsTheLeaderAndIsSkippedOnceFreed) {
  auto* a = viewer({600, 400});
  auto* b = viewer({600, 400}, {640, 0});
  a->show_item(item("CUE", "royal_gold"));
  b->show_item(item("CUE", "carbon_x"));
  // The leader pushes its angle, roll, distance and stopped turn to the twin as frames pass, not
  // at the moment of the gesture.
  a->set_twin(b);
  drag({300, 200}, {-80, 30});
  wheel({300, 200}, 2);
  frames(2);
  EXPECT_EQ(b->angle(), a->angle());
  EXPECT_FLOAT_EQ(b->roll(), a->roll());
  EXPECT_FLOAT_EQ(b->distance(), a->distance());
  EXPECT_FALSE(b->auto_turn());
  // A gesture on the twin lasts until the leader's next copy.
  wheel({900, 200}, -3);
  frames(1);
  EXPECT_FLOAT_EQ(b->distance(), a->distance());
  // The leader holds no ownership of its twin. Once the twin is freed, twin() reads empty and
  // further frames run without it.
  b->queue_free();
  frames(2);
  EXPECT_FALSE(a->twin());
  frames(1);
}

TEST_F(ItemViewerTest, RendersItsStageAtItsOwnSizeOnlyWhileVisible) {
  auto* v = viewer({320, 200});
  v->show_item(item("BALLS"));
  frames(2);
  EXPECT_EQ(v->stage().size(), bx::ivec2(320, 200));
  EXPECT_EQ(v->stage().renders(), 2u);
  v->hide();
  frames(3);
  EXPECT_EQ(v->stage().renders(), 2u);
  v->show();
  frames(1);
  EXPECT_EQ(v->stage().renders(), 3u);
}
