#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/scroll_bar.h"
#include "ui/smooth_scroll.h"
#include "ui_fixture.h"

using brelvano::SmoothScroll;
using bx::vec2;

namespace {

// A list of 20 buttons, 60 high with 12 between (1428 tall), seen through a 400 x 300
// container at (100, 100): 1128 px of room.
struct ScrollTest : uitest::UiTest {
  SmoothScroll* list = nullptr;
  bx::Box* rows_box = nullptr;
  std::vector<bx::Button*> rows;
  std::vector<int> fired;

  void SetUp() override {
    UiTest::SetUp();
    list = add(std::make_unique<SmoothScroll>());
    list->set_rect({{100, 100}, {400, 300}});
    rows_box = fill(list, 20, true);
    layout();
  }
  bx::Box* fill(bx::Control* holder, int n, bool vertical) {
    auto* box = holder->make<bx::Box>(vertical, 12.0f);
    for (int i = 0; i < n; ++i) {
      auto* b = box->make<bx::Button>("Fila");
      b->set_min_size(vertical ? vec2(0, 60) : vec2(150, 0));
      const size_t k = fired.size();
      fired.push_back(0);
      b->pressed.connect([this, k] { ++fired[k]; });
      rows.push_back(b);
    }
    return box;
  }
  float value(SmoothScroll* s) const { return static_cast<float>(s->bar()->value()); }
  // A finger drag: press, a frame for the press to land, then one step per frame.
  void drag(vec2 from, vec2 step, int steps) {
    press(from);
    frame();
    vec2 p = from;
    for (int i = 0; i < steps; ++i) {
      p += step;
      move(p);
      if (i + 1 < steps) frame();
    }
    last = p;
  }
  vec2 last{0, 0};
  // The middle of a row that is fully in view.
  vec2 row_in_view() const {
    for (auto* r : rows) {
      const bx::Rect2 g = r->global_rect();
      if (g.top() >= 110 && g.bottom() <= 390 && g.left() >= 100 && g.right() <= 500) return g.center();
    }
    ADD_FAILURE() << "no row in view";
    return {300, 250};
  }
  int total_fired() const {
    int n = 0;
    for (int f : fired) n += f;
    return n;
  }
};

}  // namespace

TEST_F(ScrollTest, StartsIdleWithItsRoom) {
  EXPECT_NEAR(list->room(), 1128.0f, 0.5f);
  EXPECT_FALSE(list->can_move(-1));
  EXPECT_TRUE(list->can_move(1));
  EXPECT_FALSE(list->processing());
  EXPECT_EQ(SmoothScroll::owner_for(rows[3], true, 1), list);
  EXPECT_EQ(SmoothScroll::owner_for(rows[3], true, -1), nullptr);
  EXPECT_EQ(SmoothScroll::owner_for(rows[3], false, 1), nullptr);
}

TEST_F(ScrollTest, ATapWithinTheSlopReachesTheButton) {
  const vec2 on_row1{300, 100 + 72 + 30};
  press(on_row1);
  frame();
  move(on_row1 + vec2(0, -8));  // less than the slop
  frame();
  release(on_row1 + vec2(0, -8));
  EXPECT_EQ(fired[1], 1);
  EXPECT_EQ(list->position(), 0);
  EXPECT_FALSE(list->dragging());
}

TEST_F(ScrollTest, ADragFromAButtonScrollsAfterTheSlopAndCancelsThePress) {
  const vec2 on_row3{300, 100 + 3 * 72 + 30};
  press(on_row3);
  frame();
  move(on_row3 + vec2(0, -5));
  EXPECT_FALSE(list->dragging());
  move(on_row3 + vec2(0, -50));
  ASSERT_TRUE(list->dragging());
  EXPECT_EQ(SmoothScroll::dragging_container(), list);
  EXPECT_FLOAT_EQ(list->position(), 40.0f) << "follows from where the slop ended";
  EXPECT_FLOAT_EQ(value(list), 40.0f);
  frame();
  move(on_row3 + vec2(0, -100));
  EXPECT_FLOAT_EQ(list->position(), 90.0f);
  // Dragging back down scrolls back.
  frame();
  move(on_row3 + vec2(0, -70));
  EXPECT_FLOAT_EQ(list->position(), 60.0f);
  frames(8);  // the finger rests before lifting: no fling
  release(on_row3 + vec2(0, -70));
  EXPECT_FALSE(list->dragging());
  EXPECT_EQ(SmoothScroll::dragging_container(), nullptr);
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_EQ(total_fired(), 0) << "the button under the finger must not fire";
  EXPECT_FALSE(root->pressed_control());
}

TEST_F(ScrollTest, AFlingGlidesAndDecays) {
  drag({300, 380}, {0, -20}, 6);  // 20 px a frame: 1200 px/s
  release(last);
  EXPECT_NEAR(list->velocity(), 1200.0f, 1.0f);
  EXPECT_TRUE(list->processing());
  const float at_release = list->position();
  EXPECT_FLOAT_EQ(at_release, 110.0f);
  frames(30);
  EXPECT_NEAR(list->velocity(), 1200.0f * std::exp(-1.5f), 3.0f);
  EXPECT_GT(list->position(), at_release + 200);
  frames(120);
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_FALSE(list->processing()) << "no work while idle";
  // v0 / FRICTION, less what is left below 20 px/s, with the first frame at full speed.
  EXPECT_NEAR(list->position() - at_release, 400.0f * (1 - 20.0f / 1200.0f), 15.0f);
  EXPECT_EQ(total_fired(), 0);
}

TEST_F(ScrollTest, ReleaseSpeedRules) {
  // Faster than the cap: 150 px a frame is 9000 px/s.
  drag({300, 390}, {0, -40}, 2);
  move(last + vec2(0, -150));
  frame();
  move(last + vec2(0, -300));
  release(last + vec2(0, -300));
  EXPECT_FLOAT_EQ(list->velocity(), SmoothScroll::MAX_FLING);
  frames(200);

  // A finger that rests more than 90 ms gives none.
  drag({300, 390}, {0, 30}, 4);
  frames(6);
  release(last);
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_FALSE(list->processing());

  // Only the last 100 ms count: a slow start then a flick flings at the flick's speed.
  // At 45 frames a second the newest five samples span 89 ms.
  const double dt = 1.0 / 45.0;
  list->bar()->set_value(0);
  frame();
  press({300, 390});
  frame(dt);
  vec2 p{300, 390};
  for (int i = 0; i < 14; ++i) {
    p.y -= i < 11 ? 2.0f : 30.0f;
    move(p);
    if (i < 13) frame(dt);
  }
  release(p);
  EXPECT_NEAR(list->velocity(), (2 + 30 * 3) / (4 * dt), 1.0f);
  frames(200);

  // A slow release (under 80 px/s) gives none either.
  drag({300, 200}, {0, -1}, 14);
  release(last);
  EXPECT_EQ(list->velocity(), 0);
}

TEST_F(ScrollTest, AFlingStopsAtTheEndWithoutOvershoot) {
  list->bar()->set_value(30);
  drag({300, 150}, {0, 25}, 4);  // toward the start
  release(last);
  ASSERT_LT(list->velocity(), 0);
  for (int i = 0; i < 60; ++i) {
    frame();
    EXPECT_GE(list->position(), 0.0f);
  }
  EXPECT_EQ(list->position(), 0);
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_FALSE(list->processing());
}

TEST_F(ScrollTest, ATapOnAFastListOnlyStopsIt) {
  drag({300, 380}, {0, -20}, 6);
  release(last);
  frame();
  ASSERT_GT(std::fabs(list->velocity()), SmoothScroll::STOP_TAP);
  const float stopped_at = list->position();
  const vec2 on_row = row_in_view();
  click(on_row);
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_EQ(total_fired(), 0) << "the tap must not reach the button";
  frames(5);
  EXPECT_EQ(list->position(), stopped_at);

  // A tap on a slow glide stops it and goes through.
  drag({300, 380}, {0, -4}, 6);  // 240 px/s
  release(last);
  ASSERT_GE(std::fabs(list->velocity()), SmoothScroll::MIN_FLING);
  ASSERT_LE(std::fabs(list->velocity()), SmoothScroll::STOP_TAP);
  frame();
  const vec2 on_slow_row = row_in_view();
  press(on_slow_row);
  EXPECT_EQ(list->velocity(), 0);
  frame();
  release(on_slow_row);
  EXPECT_EQ(total_fired(), 1);

  // So does a tap during an eased wheel move.
  wheel({300, 250}, {0, -1});
  frame();
  ASSERT_TRUE(list->target());
  const vec2 on_eased_row = row_in_view();
  press(on_eased_row);
  EXPECT_FALSE(list->target());
  frame();
  release(on_eased_row);
  EXPECT_EQ(total_fired(), 2);
}

TEST_F(ScrollTest, WheelStepsEaseAndAddUp) {
  for (int i = 0; i < 3; ++i) wheel({300, 250}, {0, -1});
  ASSERT_TRUE(list->target());
  EXPECT_FLOAT_EQ(*list->target(), 330.0f);
  frame();
  EXPECT_GT(list->position(), 0);
  EXPECT_LT(list->position(), 330);
  frames(60);
  EXPECT_FLOAT_EQ(list->position(), 330.0f);
  EXPECT_FALSE(list->target());
  EXPECT_FALSE(list->processing());

  // Up again, and at the end of the list less than a full step.
  wheel({300, 250}, {0, 1});
  frames(60);
  EXPECT_FLOAT_EQ(list->position(), 220.0f);
  list->bar()->set_value(list->room() - 100);
  for (int i = 0; i < 3; ++i) wheel({300, 250}, {0, -1});
  frames(60);
  EXPECT_NEAR(list->position(), list->room(), 0.01f);

  // A finer touchpad step moves by its own factor; Ctrl and the other axis do nothing.
  list->bar()->set_value(0);
  frame();
  wheel({300, 250}, {0, -0.25f});
  frames(60);
  EXPECT_NEAR(list->position(), 27.5f, 0.01f);
  wheel({300, 250}, {0, -1}, /*shift=*/true);
  bx::InputEvent ctrl;
  ctrl.type = bx::InputEvent::Type::MOUSE_WHEEL;
  ctrl.pos = {300, 250};
  ctrl.delta = {0, -1};
  ctrl.ctrl = true;
  send(ctrl);
  frames(60);
  EXPECT_NEAR(list->position(), 27.5f, 0.01f);
  // Outside the container nothing happens.
  wheel({800, 250}, {0, -1});
  frames(10);
  EXPECT_NEAR(list->position(), 27.5f, 0.01f);
}

TEST_F(ScrollTest, AHorizontalStripTakesOnlyItsOwnWheel) {
  auto* strip = add(std::make_unique<SmoothScroll>(false));
  strip->set_rect({{600, 100}, {400, 80}});
  fill(strip, 8, false);
  layout();
  ASSERT_GT(strip->room(), 300);
  wheel({700, 140}, {0, -1});
  frames(30);
  EXPECT_EQ(strip->position(), 0) << "a plain vertical wheel does nothing";
  wheel({700, 140}, {0, -1}, /*shift=*/true);
  frames(30);
  EXPECT_FLOAT_EQ(strip->position(), 110.0f);
  wheel({700, 140}, {1, 0});
  frames(30);
  EXPECT_FLOAT_EQ(strip->position(), 220.0f);
  wheel({700, 140}, {-1, 0});
  frames(30);
  EXPECT_FLOAT_EQ(strip->position(), 110.0f);
}

TEST_F(ScrollTest, ContentThatShrinksStopsAnEasedMoveAtTheNewEnd) {
  list->bar()->set_value(700);
  frame();
  for (int i = 0; i < 3; ++i) wheel({300, 250}, {0, -1});
  frame();
  // Drop ten rows: the room falls to 408.
  for (int i = 19; i >= 10; --i) rows_box->remove_child(rows[i]);
  layout();
  frames(60);
  EXPECT_NEAR(list->room(), 408.0f, 0.5f);
  EXPECT_NEAR(list->position(), list->room(), 0.01f);
  EXPECT_FALSE(list->target());
  EXPECT_FALSE(list->processing());
}

TEST_F(ScrollTest, AMoveFromOutsideHaltsTheGlide) {
  drag({300, 380}, {0, -20}, 6);
  release(last);
  frame();
  ASSERT_NE(list->velocity(), 0);
  list->bar()->set_value(5);  // the scroll bar or a screen moved it
  frame();
  EXPECT_EQ(list->velocity(), 0);
  EXPECT_FALSE(list->processing());
  EXPECT_FLOAT_EQ(value(list), 5.0f);
}

TEST_F(ScrollTest, APressOnTheScrollBarIsNotFollowed) {
  const vec2 on_bar{100 + 400 - 4, 120};
  ASSERT_TRUE(list->bar()->visible());
  press(on_bar);
  frame();
  EXPECT_FALSE(list->following_press());
  move(on_bar + vec2(0, 60));
  EXPECT_FALSE(list->dragging());
  release(on_bar + vec2(0, 60));
}

TEST_F(ScrollTest, APressAcrossTheAxisIsLeftToTheControls) {
  const vec2 on_row2{300, 100 + 2 * 72 + 30};
  press(on_row2);
  frame();
  move(on_row2 + vec2(30, 4));
  EXPECT_FALSE(list->following_press());
  frame();
  move(on_row2 + vec2(30, -60));  // a later vertical move no longer scrolls
  EXPECT_FALSE(list->dragging());
  EXPECT_EQ(list->position(), 0);
  release(on_row2 + vec2(30, 4));
  move(on_row2 + vec2(30, 4));
}

TEST_F(ScrollTest, NestedListsOnOneAxisHandTheDragOver) {
  // A page holding a 200 px high inner list of 10 rows (708 tall, 508 of room).
  auto* page = add(std::make_unique<SmoothScroll>());
  page->set_rect({{600, 50}, {500, 600}});
  auto* column = page->make<bx::Box>(true, 12.0f);
  auto* inner = column->make<SmoothScroll>();
  inner->set_min_size({0, 200});
  const size_t first_inner = rows.size();
  fill(inner, 10, true);
  auto* tail = column->make<bx::Box>(true, 12.0f);
  for (int i = 0; i < 10; ++i) tail->make<bx::Button>("Más")->set_min_size({0, 60});
  layout();
  ASSERT_NEAR(inner->room(), 508.0f, 0.5f);
  ASSERT_GT(page->room(), 300.0f);
  inner->bar()->set_value(inner->room());
  frame();

  // At its end, a drag further that way moves the page.
  const vec2 on_inner{800, 150};
  drag(on_inner, {0, -20}, 5);
  EXPECT_TRUE(page->dragging());
  EXPECT_FALSE(inner->dragging());
  frames(10);
  release(last);
  EXPECT_FLOAT_EQ(page->position(), 90.0f);
  EXPECT_NEAR(value(inner), 508.0f, 0.5f);
  frames(120);

  // Dragging back moves the inner list, not the page.
  page->bar()->set_value(0);
  frame();
  const float page_at = value(page);
  drag(on_inner, {0, 20}, 5);
  EXPECT_TRUE(inner->dragging());
  EXPECT_FALSE(page->dragging());
  frames(10);
  release(last);
  EXPECT_FLOAT_EQ(value(page), page_at);
  EXPECT_NEAR(value(inner), 508.0f - 90.0f, 0.5f);
  for (size_t i = first_inner; i < rows.size(); ++i) EXPECT_EQ(fired[i], 0);
}

TEST_F(ScrollTest, NestedScrollsOnTheTwoAxesTakeTheirOwnDrags) {
  // A horizontal strip inside the vertical list.
  auto* strip = rows_box->make<SmoothScroll>(false);
  strip->set_min_size({0, 80});
  rows_box->move_child(strip, 0);
  fill(strip, 8, false);
  layout();
  ASSERT_GT(strip->room(), 300);
  const vec2 on_strip{300, 140};

  drag(on_strip, {-20, 1}, 5);  // a swipe to the left
  EXPECT_TRUE(strip->dragging());
  EXPECT_FALSE(list->following_press());
  release(last);
  EXPECT_FLOAT_EQ(strip->position(), 90.0f);
  EXPECT_EQ(list->position(), 0);
  frames(120);
  const float strip_at = strip->position();

  drag(on_strip, {1, -20}, 5);  // upward on the strip scrolls the page
  EXPECT_TRUE(list->dragging());
  EXPECT_FALSE(strip->dragging());
  frames(10);
  release(last);
  EXPECT_FLOAT_EQ(list->position(), 90.0f);
  EXPECT_FLOAT_EQ(strip->position(), strip_at);
  EXPECT_EQ(total_fired(), 0);
}

TEST_F(ScrollTest, KeyboardFocusIsFollowedWithAnEase) {
  rows[10]->grab_focus();  // content 720..780, below the 300 px view
  EXPECT_EQ(value(list), 0) << "the bar is put back and eased";
  ASSERT_TRUE(list->target());
  EXPECT_NEAR(*list->target(), 480.0f, 0.5f);
  frames(60);
  EXPECT_NEAR(list->position(), 480.0f, 0.5f);
  const bx::Rect2 shown = rows[10]->global_rect();
  EXPECT_LE(shown.bottom(), 400.5f);
  EXPECT_GE(shown.top(), 100.0f);

  // Back up to a row above the view.
  rows[2]->grab_focus();
  frames(60);
  EXPECT_NEAR(list->position(), 144.0f, 0.5f);

  // Switched off, or while the pointer is down, it stays.
  list->follow_keys = false;
  rows[15]->grab_focus();
  frames(30);
  EXPECT_NEAR(list->position(), 144.0f, 0.5f);
  list->follow_keys = true;
  press({300, 250});
  rows[16]->grab_focus();
  EXPECT_FALSE(list->target());
  release({300, 250});
}

TEST_F(ScrollTest, LeavingTheTreeWhileDraggingFreesTheDrag) {
  drag({300, 380}, {0, -20}, 3);
  ASSERT_EQ(SmoothScroll::dragging_container(), list);
  auto owned = root->remove_child(list);
  EXPECT_EQ(SmoothScroll::dragging_container(), nullptr);
}
