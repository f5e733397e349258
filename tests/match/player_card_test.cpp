/*
 * Checks a match player's card, from a single rule up to a drawn page. Three tests use a card with
 * no app behind it: the colour of the clock's arc, which changes cost a redraw, and how a note
 * dims the portrait. The last test signs in, brings up a page, fills it with six cards in
 * different match states and takes a picture, then reads names, sizes and mouse filters back from
 * the cards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/signed_in_suite.h"
#include "ui/match/player_card.h"
#include "ui/shell/screen.h"
#include "ui/ui.h"

using brelvano::MatchPlayer;
using brelvano::PlayerCard;

namespace {

TEST(PlayerCardClock, TheArcTurnsAmberAtHalfAndCoralBelowAQuarter) {
  struct Case {
    double fraction;
    bx::Color color;
  };
  // Both limits belong to amber: exactly 0.5 has already left green and exactly 0.25 is not yet
  // coral. The close neighbours 0.5001 and 0.2499 catch a wrong equal sign.
  const std::vector<Case> cases = {
      {1.0, brelvano::Ui::GREEN},  {0.5001, brelvano::Ui::GREEN}, {0.5, brelvano::Ui::AMBER},
      {0.25, brelvano::Ui::AMBER}, {0.2499, brelvano::Ui::CORAL}, {0.0, brelvano::Ui::CORAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    EXPECT_EQ(PlayerCard::arc_color(c.fraction), c.color);
  }
}

TEST(PlayerCardClock, OnlyAVisibleChangeRedrawsAndTheLastStepToZeroDoes) {
  PlayerCard card;
  MatchPlayer p;
  p.user_id = 5;
  p.name = "Valentina";
  card.set_player(p);
  struct Step {
    bool on;
    double fraction;
    bool redraws;
  };
  // The steps share one card, so each result depends on the steps before it and their order
  // matters. From 1.0 to 0.998 is 0.002, too little to draw. From 0.003 to 0.0 is also under
  // 0.004, yet it must draw, or a sliver of arc would stay.
  const std::vector<Step> steps = {
      {true, 1.0, true},     // the clock starts on this card
      {true, 0.998, false},  // less than 0.004 of the turn
      {true, 0.99, true},
      {true, 0.003, true},
      {true, 0.0, true},  // the arc must go
      {true, 0.0, false},
      {false, 0.0, true},  // the turn passes
      {false, 0.0, false},
      {false, 1.0, true},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const int before = card.redraws();
    card.set_clock(steps[i].on, steps[i].fraction);
    EXPECT_EQ(card.redraws() > before, steps[i].redraws);
    EXPECT_EQ(card.active(), steps[i].on);
  }
  // The same record and the same note draw nothing again.
  const int before = card.redraws();
  card.set_player(p);
  card.set_note("");
  EXPECT_EQ(card.redraws(), before);
}

TEST(PlayerCardNote, ANoteDimsThePortraitUntilItIsCleared) {
  PlayerCard card(true);
  // A card stays hidden until it gets a player; even a default record is enough to show it.
  EXPECT_FALSE(card.shown());
  card.set_player(MatchPlayer{});
  EXPECT_TRUE(card.shown());
  EXPECT_FLOAT_EQ(card.portrait_dim(), 1.0f);
  card.set_note("Reconectando, 12 s");
  EXPECT_FLOAT_EQ(card.portrait_dim(), PlayerCard::DIM);
  card.set_note("");
  EXPECT_FLOAT_EQ(card.portrait_dim(), 1.0f);
}

// The cards as the HUD shows them, in the states a match goes through.
struct PlayerCardPicture : test::SignedInSuite {};

TEST_F(PlayerCardPicture, CardsShowTheTurnTheGroupTheEightAndTheNote) {
  auto h = signed_in("player_cards");
  auto page = std::make_unique<brelvano::Screen>("cards");
  // The move below leaves `page` null, so the plain pointer is taken first.
  brelvano::Screen* screen = page.get();
  h->app().go(std::move(page));
  ASSERT_TRUE(h->step_until([&] { return h->top() == screen; }, "the cards' page"));

  const std::int64_t me = h->session().id();
  auto player = [](std::int64_t id, std::string name, std::string group, std::vector<int> potted) {
    MatchPlayer p;
    p.user_id = id;
    p.name = std::move(name);
    p.level = 12;
    p.group = std::move(group);
    // A player with no group keeps the default list, and the 8 is in neither group's list.
    if (!p.group.empty()) p.assigned_balls = p.group == "SOLID" ? std::vector<int>{1, 2, 3, 4, 5, 6, 7}
                                                                : std::vector<int>{9, 10, 11, 12, 13, 14, 15};
    p.pocketed_balls = std::move(potted);
    return p;
  };
  struct Card {
    MatchPlayer player;
    bool mirrored;
    bool active;
    double left;
    std::string note;
  };
  const std::vector<Card> cards = {
      {player(me, "demo", "", {}), false, true, 0.8, ""},
      {player(77, "Valentina", "", {}), true, false, 1.0, ""},
      {player(me, "demo", "SOLID", {2, 5}), false, true, 0.4, ""},
      {player(77, "Valentina con un nombre larguísimo", "STRIPE", {9, 10, 11, 12, 13, 14}), true, true, 0.2, ""},
      {player(me, "demo", "SOLID", {1, 2, 3, 4, 5, 6, 7}), false, false, 1.0, ""},
      {player(77, "Valentina", "STRIPE", {9}), true, false, 1.0, "Reconectando, 7 s"},
  };
  std::vector<PlayerCard*> shown;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& c = cards[i];
    auto card = std::make_unique<PlayerCard>(c.mirrored);
    const float x = c.mirrored ? 1280 - 40 - PlayerCard::W : 40;
    // Integer division puts two cards in a row: i = 3 gives row 1, so y is 40 + (H + 40) + 20, as
    // mirrored cards sit 20 lower.
    const float y = 40 + static_cast<float>(i / 2) * (PlayerCard::H + 40) + (c.mirrored ? 20 : 0);
    card->set_offsets(x, y, x + PlayerCard::W, y + PlayerCard::H);
    card->set_player(c.player);
    card->set_clock(c.active, c.left);
    card->set_note(c.note);
    // The screen owns the card from here, so the kept pointer is good only while the page lives.
    shown.push_back(screen->add(std::move(card)));
  }
  h->wait(0.6);
  h->shot("match_player_cards");

  // A name too long for its room ends in an ellipsis.
  EXPECT_EQ(shown[3]->shown_name(), "Valentina con un n…");
  EXPECT_EQ(shown[1]->shown_name(), "Valentina");

  // The card takes no input and keeps its size.
  for (PlayerCard* card : shown) {
    EXPECT_EQ(card->mouse_filter(), bx::MouseFilter::IGNORE);
    EXPECT_EQ(card->size(), bx::vec2(PlayerCard::W, PlayerCard::H));
  }
}

}  // namespace
