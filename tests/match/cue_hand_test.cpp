/*
 * Steps a CueHand by whole frames or chosen times and checks its clock, whether it is closed and
 * where its anchor lies. show_at() sets place, mode and ball size together, and the clock runs on
 * only while the hand is shown.
 */
#include <gtest/gtest.h>

#include "support/interface_test.h"
#include "ui/match/cue_hand.h"

using brelvano::CueHand;
using Mode = brelvano::CueHand::Mode;

namespace {

struct CueHandTest : test::InterfaceTest {};

TEST_F(CueHandTest, TheMimeRestartsOnlyWhenTheHandComesBackFromHidden) {
  auto* hand = add<CueHand>();
  EXPECT_FALSE(hand->visible());
  EXPECT_EQ(hand->mouse_filter(), bx::MouseFilter::IGNORE);

  hand->show_at({300, 200}, Mode::INVITE, 12);
  EXPECT_TRUE(hand->visible());
  EXPECT_EQ(hand->position(), bx::vec2(300, 200));
  EXPECT_FLOAT_EQ(hand->ball(), 12);
  // Thirty frames make half a second, so a default frame is 1/60 s.
  frames(30);
  EXPECT_NEAR(hand->clock(), 0.5, 1e-6);

  hand->show_at({310, 200}, Mode::HOLD, 12);
  EXPECT_NEAR(hand->clock(), 0.5, 1e-6) << "a change between shown modes keeps the clock";
  EXPECT_TRUE(hand->closed());

  hand->show_at({0, 0}, Mode::OFF, 0);
  EXPECT_FALSE(hand->visible());
  frames(10);
  EXPECT_NEAR(hand->clock(), 0.5, 1e-6) << "a hidden hand's clock stands";
  hand->show_at({300, 200}, Mode::INVITE, 12);
  EXPECT_DOUBLE_EQ(hand->clock(), 0.0) << "from hidden the mime starts again";
}

TEST_F(CueHandTest, TheInvitingHandClosesOnTheBallDragsItAndOpensOnceACycle) {
  auto* hand = add<CueHand>();
  hand->show_at({300, 200}, Mode::INVITE, 20);
  struct Case {
    double beat;  // share of the 1.9 s cycle
    bool closed;
    float pull;   // px to the right of the resting anchor
  };
  // With a ball of 20 the anchor rests at 7, so a pull of 15 puts it at 22. At 0.9 the hand is
  // already open but still 7.5 px out.
  const Case cases[] = {{0.1, false, 0}, {0.3, true, 0}, {0.6, true, 15}, {0.9, false, 7.5f}};
  double at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beat);
    const double to = c.beat * CueHand::CYCLE;
    // The clock adds up, so each step covers just the difference: 0.19 s, then 0.38 s to reach
    // 0.57 s.
    frames(1, to - at);
    at = to;
    EXPECT_EQ(hand->closed(), c.closed);
    EXPECT_NEAR(hand->anchor().x, 0.35f * 20 + c.pull, 0.01);
  }
  // The rival's hand is closed all the time and does not drag.
  hand->show_at({300, 200}, Mode::RIVAL, 20);
  frames(1, 0.5);
  EXPECT_TRUE(hand->closed());
  EXPECT_FLOAT_EQ(hand->anchor().x, 0.35f * 20);
}

}  // namespace
