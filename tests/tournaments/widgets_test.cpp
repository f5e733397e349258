/*
 * Checks the calculations and texts behind the tournament widgets without an app or a server. Most
 * tests call static functions with plain numbers or with records read from small JSON objects, so
 * a failure points at one formula or one wording. The bracket tests at the end build a real view,
 * feed it successive lists of matches and advance its clock by hand to follow the animation. Bad
 * server data, such as zero seats, missing fields or absurd round counts, is part of the expected
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/shell/shell_records.h"
#include "ui/tournaments/bracket_view.h"
#include "ui/tournaments/carousel.h"
#include "ui/tournaments/champion_modal.h"
#include "ui/tournaments/seat_pips.h"
#include "ui/tournaments/table_card.h"
#include "ui/tournaments/tournament_screen.h"
#include "ui/tournaments/tournaments_screen.h"

using brelvano::BracketView;
using brelvano::Carousel;
using brelvano::ChampionModal;
using brelvano::SeatPips;
using brelvano::TableCard;
using brelvano::TournamentCategory;
using brelvano::TournamentDetail;
using brelvano::TournamentScreen;
using brelvano::TournamentsScreen;
using nlohmann::json;

namespace {
// The tests pass only the fields they care about; from() has to cope with the rest being absent.
TournamentCategory category(const json& j) { return TournamentCategory::from(j); }
}  // namespace

TEST(CarouselMaths, ATapMovesToTheCardUnderThePointerAndAFlickAtMostOneAndAHalfCards) {
  // GAP is a ratio and not a distance in pixels: 317.9 / 340 gives 0.935.
  const float step = 340 * static_cast<float>(Carousel::GAP);
  EXPECT_NEAR(step, 317.9f, 0.01f);
  const float width = 1200;
  // A tap on the card right of the centre, on the centred one, and two cards left.
  EXPECT_EQ(Carousel::tap_target(2, width / 2 + step, width, step), 3);
  // 40 px off the middle is about 0.13 of a step, which rounds to no move.
  EXPECT_EQ(Carousel::tap_target(2, width / 2 + 40, width, step), 2);
  EXPECT_EQ(Carousel::tap_target(2, width / 2 - 2 * step, width, step), 0);
  // A flick to the left (negative speed) goes forward; a hard one is held to 1.5 cards.
  EXPECT_EQ(Carousel::flick_target(2, -1500, step), 3);
  EXPECT_EQ(Carousel::flick_target(2, -100000, step), 4);  // round(2 + 1.5)
  // 0.5 has to round up to 1. Rounding halves to the even number would give 0 here, yet still give
  // 4 for the 3.5 above.
  EXPECT_EQ(Carousel::flick_target(2, 100000, step), 1);   // round(2 - 1.5)
  EXPECT_EQ(Carousel::flick_target(2, 0, step), 2);
}

TEST(CarouselMaths, ADragStopsAThirdOfACardPastEitherEnd) {
  const float step = 318;
  // The new position is the old one minus pixels / step, held between -0.35 and the last index +
  // 0.35. With four cards that is 3.35, and the third case gives 1 + 318 / 318 = 2.
  EXPECT_DOUBLE_EQ(Carousel::dragged(0, 5000, step, 4), -0.35);
  EXPECT_DOUBLE_EQ(Carousel::dragged(3, -5000, step, 4), 3.35);
  EXPECT_DOUBLE_EQ(Carousel::dragged(1, -318, step, 4), 2.0);
}

TEST(CarouselMaths, SlidesTakeLongerForFartherCardsWithinTheirBounds) {
  struct Case {
    double from;
    int to;
    double seconds;
  };
  // The times fit 0.2 s plus 0.07 s per card of distance, at most 0.5 s. Three cards take 0.2 +
  // 0.21 = 0.41, ten would take 0.9 and are cut to 0.5, and half a card takes 0.235.
  for (const Case& c : std::vector<Case>{{0, 0, 0.2}, {0, 1, 0.27}, {0, 3, 0.41}, {0, 10, 0.5}, {2.5, 2, 0.235}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    EXPECT_NEAR(Carousel::slide_time(c.from, c.to), c.seconds, 1e-9);
  }
  // Nearness is 1 minus the distance in cards and stops at 0: half a card away gives 0.5, three
  // cards away 0 rather than -2.
  EXPECT_FLOAT_EQ(Carousel::nearness(2, 2.0), 1.0f);
  EXPECT_FLOAT_EQ(Carousel::nearness(2, 1.5), 0.5f);
  EXPECT_FLOAT_EQ(Carousel::nearness(0, 3.0), 0.0f);
}

TEST(TableCardTexts, EntryPrizePlayersAndPipsFollowTheCategory) {
  const TournamentCategory free = category({{"amount", 0}, {"prize", 0}, {"registered", 3}, {"seats", 8}, {"freeSeats", 5}});
  EXPECT_EQ(TableCard::entry_text(free), "Gratis");
  EXPECT_EQ(TableCard::prize_text(free), "Sin premio");
  EXPECT_EQ(TableCard::players_text(free), "3 esperando, 5 cupos libres");
  const TournamentCategory pesos = category({{"amount", 5000}, {"prize", 36000}, {"currency", "COP"}, {"seats", 8}});
  // Pesos are written with a dollar sign and coins as a bare number, so the same 5000 reads
  // differently below.
  EXPECT_EQ(TableCard::entry_text(pesos), "$5.000");
  EXPECT_EQ(TableCard::prize_text(pesos), "$36.000");
  const TournamentCategory coins = category({{"amount", 5000}, {"prize", 9000}, {"currency", "COINS"},
                                             {"registered", 11}, {"seats", 8}, {"runningRooms", 2}});
  EXPECT_EQ(TableCard::entry_text(coins), "5.000");
  // Players in play are running rooms times seats, 2 * 8 = 16; they are counted apart from the 11
  // waiting.
  EXPECT_EQ(TableCard::players_text(coins), "11 esperando, 16 en juego");
  // The lit pips are the remainder after whole rooms: 11 % 8 = 3. Exactly 8 registered leaves 0,
  // and 0 seats has to be caught before the division.
  EXPECT_EQ(TableCard::lit(coins), 3);
  EXPECT_EQ(TableCard::lit(category({{"registered", 8}, {"seats", 8}})), 0);
  EXPECT_EQ(TableCard::lit(category({{"registered", 3}, {"seats", 0}})), 0);  // no seats: none lit, no fault

  // A status without a translation is shown as the server sent it, so a new one still gives a
  // readable card.
  for (const auto& [status, text] : std::vector<std::pair<std::string, std::string>>{
           {"OPEN", "Abierta"}, {"FILLING", "Llenándose"}, {"PAUSED", "PAUSED"}}) {
    SCOPED_TRACE(status);
    EXPECT_EQ(TableCard::state(category({{"status", status}})).first, text);
  }
}

TEST(SeatPipsLayout, RowsOfTwelve) {
  // Each pip takes a cell of 20 by 18 px. 25 seats need three rows (12 + 12 + 1), so 12 * 20 = 240
  // wide and 3 * 18 = 54 high; 8 seats use one row of 160.
  EXPECT_EQ(SeatPips::size_for(25), (bx::vec2{240, 54}));
  EXPECT_EQ(SeatPips::size_for(8), (bx::vec2{160, 18}));
  EXPECT_EQ(SeatPips::size_for(0), (bx::vec2{0, 0}));
  EXPECT_EQ(SeatPips::centre(0), (bx::vec2{8, 9}));
  // Seat 13 counts from 0, so it is the second pip of the second row: 8 + 20 = 28 and 9 + 18 = 27.
  EXPECT_EQ(SeatPips::centre(13), (bx::vec2{28, 27}));
  EXPECT_EQ(SeatPips::centre(24), (bx::vec2{8, 45}));
}

TEST(BracketGeometry, BoxesAndConnectorsFor8And16And32Seats) {
  struct Case {
    int rounds;
    float min_height;
    float gap;
    float box_h;
  };
  // Going from 4 to 5 rounds adds 8 first-round boxes and 1410 - 722 = 688 px, or 86 px each. By
  // that measure 3 rounds would need 722 - 4 * 86 = 378 px, but they get 400.
  for (const Case& c : std::vector<Case>{{3, 400, 46, 86}, {4, 722, 26, 76}, {5, 1410, 26, 76}}) {
    SCOPED_TRACE(c.rounds);
    EXPECT_FLOAT_EQ(BracketView::min_height(c.rounds), c.min_height);
    EXPECT_FLOAT_EQ(BracketView::gap(c.rounds), c.gap);
    EXPECT_FLOAT_EQ(BracketView::box_height(c.rounds), c.box_h);
    // The smallest permitted height is the tightest case for the bounds checked below.
    const bx::vec2 size{1000, BracketView::min_height(c.rounds)};
    const float w = BracketView::box_width(size.x, c.rounds);
    // Every round's boxes stay inside the view and the final sits in the middle.
    for (int r = 1; r <= c.rounds; ++r) {
      // Each round has half the boxes of the one before: 4, 2 and 1 for three rounds.
      const int slots = 1 << (c.rounds - r);
      for (int p = 1; p <= slots; ++p) {
        const bx::Rect2 box = BracketView::box_rect(size, c.rounds, r, p);
        EXPECT_GE(box.pos.y, BracketView::TOP - 1e-3f);
        EXPECT_LE(box.pos.y + box.size.y, size.y + 1e-3f);
        EXPECT_FLOAT_EQ(box.pos.x, static_cast<float>(r - 1) * (w + c.gap));
      }
    }
    const bx::Rect2 final_box = BracketView::box_rect(size, c.rounds, c.rounds, 1);
    // The middle is taken between TOP and the lower edge, not over the whole height, because no
    // box may reach above TOP.
    EXPECT_FLOAT_EQ(final_box.pos.y + final_box.size.y / 2, BracketView::TOP + (size.y - BracketView::TOP) / 2);
    // The elbow from the first match ends 14 px above the next box's middle, the second's below.
    const auto a = BracketView::connector(size, c.rounds, 1, 1);
    const auto b = BracketView::connector(size, c.rounds, 1, 2);
    const bx::Rect2 next = BracketView::box_rect(size, c.rounds, 2, 1);
    EXPECT_FLOAT_EQ(a[3].y, next.pos.y + next.size.y / 2 - 14);
    EXPECT_FLOAT_EQ(b[3].y, next.pos.y + next.size.y / 2 + 14);
    EXPECT_FLOAT_EQ(a[3].x, next.pos.x);
    // A first-round box ends at x = w, so the line turns halfway across the gap.
    EXPECT_FLOAT_EQ(a[1].x, w + c.gap / 2);
  }
  // Three rounds in a wide view: boxes no wider than 420.
  EXPECT_FLOAT_EQ(BracketView::box_width(3000, 3), 420);
}

TEST(BracketGeometry, RoundTitlesCountBackFromTheFinalAndTheRoundCountIsKeptInBounds) {
  EXPECT_EQ(BracketView::round_title(3, 3), "Final");
  EXPECT_EQ(BracketView::round_title(3, 2), "Semifinal");
  EXPECT_EQ(BracketView::round_title(3, 1), "Cuartos de final");
  EXPECT_EQ(BracketView::round_title(5, 1), "Dieciseisavos");
  // Five rounds before the final there is no name left, so the title falls back to the round's
  // number.
  EXPECT_EQ(BracketView::round_title(6, 1), "Ronda 1");
  // A server's 0, negative or huge round count neither indexes past the titles nor sizes
  // the view past 64 seats.
  for (std::int64_t bad : {std::int64_t{0}, std::int64_t{-4}, std::int64_t{40}, std::int64_t{1} << 40}) {
    SCOPED_TRACE(bad);
    const int r = BracketView::clamp_rounds(bad);
    EXPECT_GE(r, 1);
    EXPECT_LE(r, BracketView::MOST);
    EXPECT_TRUE(std::isfinite(BracketView::min_height(r)));
    // At most six rounds means 1 << 5 = 32 boxes in the first one.
    EXPECT_LE(BracketView::min_height(r), BracketView::TOP + 32 * BracketView::BOX_H);
    EXPECT_FALSE(BracketView::round_title(r, 1).empty());
  }
}

TEST(RoomTexts, CountdownRoundsUpAndGoesAtZero) {
  EXPECT_EQ(TournamentScreen::countdown(9.5), " en 10 s");
  EXPECT_EQ(TournamentScreen::countdown(1.0), " en 1 s");
  // Rounding up keeps the text at 1 s until the time is really over, so " en 0 s" never shows.
  EXPECT_EQ(TournamentScreen::countdown(0.01), " en 1 s");
  EXPECT_EQ(TournamentScreen::countdown(0), "");
}

TEST(RoomTexts, TheRulesMentionTheRestOnlyForSeatsThatAreNotAPowerOfTwo) {
  for (int seats : {4, 6, 8, 12, 16}) {
    SCOPED_TRACE(seats);
    const TournamentDetail room = TournamentDetail::from({{"seats", seats}, {"amount", 100}, {"currency", "COINS"}});
    const std::string text = TournamentScreen::rules(room);
    // A power of two shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4.
    const bool power = (seats & (seats - 1)) == 0;
    // Both sides are booleans: the sentence must be missing exactly when the seats are a power of
    // two.
    EXPECT_EQ(text.find("pasa directo a la segunda") == std::string::npos, power);
    EXPECT_NE(text.find("Empieza al ocuparse los " + std::to_string(seats) + " cupos"), std::string::npos);
    EXPECT_NE(text.find("; solo el campeón recibe el premio."), std::string::npos);
  }
  const TournamentDetail free = TournamentDetail::from({{"seats", 4}, {"amount", 0}});
  // With no entry to pay, the part about the prize is left out and the next sentence follows
  // directly.
  EXPECT_NE(TournamentScreen::rules(free).find("Quien pierde queda fuera. No usa"), std::string::npos);
  EXPECT_EQ(TournamentScreen::state_text("RUNNING"), "En juego");
  EXPECT_EQ(TournamentScreen::state_text("PAUSED"), "PAUSED");
}

TEST(ChampionTexts, APrizeOrTheTitleOfAFreeTournament) {
  EXPECT_EQ(ChampionModal::prize_text(0, "COINS"), "Torneo gratis: te llevas el título");
  // A prize of 0 decides the modality before the currency is looked at.
  EXPECT_EQ(ChampionModal::modality(0, "COINS"), "FREE");
  EXPECT_EQ(ChampionModal::prize_text(1440, "COINS"), "Ganaste 1.440 monedas");
  EXPECT_EQ(ChampionModal::modality(1440, "COINS"), "VIRTUAL_COINS");
  EXPECT_EQ(ChampionModal::modality(36000, "COP"), "REAL_MONEY");
}

TEST(TournamentRecords, TheDetailReadsItsBracketAndTellsTheFinalApart) {
  const json room = {
      {"id", 7},
      {"rounds", 2},
      {"matches", json::array({
                      {{"round", 1}, {"position", 1}, {"player1", {{"id", 1}, {"username", "a"}}},
                       {"player2", {{"id", 2}, {"username", "b"}}}, {"winnerId", 1}, {"status", "DONE"}},
                      {{"round", 2}, {"position", 1}, {"player1", {{"id", 1}, {"username", "a"}}}, {"player2", nullptr},
                       {"status", "WAITING"}, {"startsInMs", nullptr}},
                  })},
      {"movedFrom", nullptr},
  };
  TournamentDetail d = TournamentDetail::from(room);
  ASSERT_EQ(d.matches.size(), 2u);
  EXPECT_EQ(d.matches[0].winner_id, 1);
  EXPECT_FALSE(d.matches[1].player2.has_value());
  // The final is there as a match, but with one player known it does not count as drawn.
  EXPECT_FALSE(d.final_drawn());
  EXPECT_FALSE(d.moved);
  json drawn = room;
  drawn["matches"][1]["player2"] = {{"id", 3}, {"username", "c"}};
  drawn["movedFrom"] = 4;
  d = TournamentDetail::from(drawn);
  EXPECT_TRUE(d.final_drawn());
  EXPECT_TRUE(d.moved);
  // Without a round count the final is round 3.
  drawn.erase("rounds");
  EXPECT_FALSE(TournamentDetail::from(drawn).final_drawn());
  // A payload that is no object gives an empty record instead of an exception.
  EXPECT_EQ(TournamentDetail::from(json("nonsense")), TournamentDetail());
}

TEST(LobbyTabs, OneModalityHasNoStripAndTwoShowAllAndBothInTheBrowsersOrder) {
  const std::vector<TournamentCategory> one{category({{"id", 1}, {"amount", 100}}), category({{"id", 2}, {"amount", 50}})};
  // Categories with an amount but no currency count as coins. The single modality still yields two
  // keys, the empty one and its own.
  EXPECT_EQ(TournamentsScreen::tab_keys(one), (std::vector<std::string>{"", "VIRTUAL_COINS"}));
  const std::vector<TournamentCategory> two{category({{"id", 1}, {"amount", 100}}), category({{"id", 2}, {"amount", 0}}),
                                            category({{"id", 3}, {"amount", 10}})};
  EXPECT_EQ(TournamentsScreen::tab_keys(two), (std::vector<std::string>{"", "FREE", "VIRTUAL_COINS"}));
  std::vector<std::int64_t> ids;
  for (const auto& c : TournamentsScreen::shown(two, "")) ids.push_back(c.id);
  // The free category moves to the front; 1 and 3 keep the server's order between them.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 1, 3}));
  EXPECT_EQ(TournamentsScreen::shown(two, "FREE").size(), 1u);
}

namespace {
// The view's frame step, reachable from the test.
struct SteppedBracket : BracketView {
  // Lets a test pass exact amounts of time, with no frame loop running.
  void step(double dt) { process(dt); }
};

// A winner of 0 becomes null in the JSON, the form of a match still to be decided.
brelvano::TournamentMatch decided(int round, int position, std::int64_t a, std::int64_t b, std::int64_t winner) {
  return brelvano::TournamentMatch::from({{"round", round},
                                          {"position", position},
                                          {"player1", {{"id", a}, {"username", "p" + std::to_string(a)}}},
                                          {"player2", {{"id", b}, {"username", "p" + std::to_string(b)}}},
                                          {"winnerId", winner == 0 ? json(nullptr) : json(winner)}});
}
}  // namespace

TEST(BracketResults, FirstShownResultsAreLitAndLaterOnesLightTheirConnectorThenPopTheNextBox) {
  SteppedBracket view;
  view.set_size({1000, 400});
  // One result is already decided when the view first sees it, so it is lit at once; animating it
  // would replay old news.
  view.show_matches({decided(1, 1, 1, 2, 1), decided(1, 2, 3, 4, 0), decided(2, 1, 1, 0, 0)}, 2);
  EXPECT_FLOAT_EQ(view.light({1, 1}), 1.0f);
  EXPECT_FLOAT_EQ(view.light({1, 2}), 0.0f);
  EXPECT_FALSE(view.animating());
  ASSERT_EQ(view.titles().size(), 2u);

  // Match 2 of round 1 now has a winner, who also takes the second place in the final.
  view.show_matches({decided(1, 1, 1, 2, 1), decided(1, 2, 3, 4, 4), decided(2, 1, 1, 4, 0)}, 2);
  EXPECT_TRUE(view.animating());
  EXPECT_FLOAT_EQ(view.light({1, 2}), 0.0f);
  view.step(0.4);
  // Two steps of 0.4 s light the whole connector, and the easing is symmetric, so half the time
  // gives half the light.
  EXPECT_NEAR(view.light({1, 2}), 0.5f, 1e-4f);  // half way on the eased curve
  view.step(0.4);
  EXPECT_FLOAT_EQ(view.light({1, 2}), 1.0f);
  // The final's box pops from 1.08 back to its size over 0.35 s.
  view.step(0.0);
  ASSERT_TRUE(view.box({2, 1}));
  // The pop begins once the connector is fully lit, so a step of no time shows it at its largest.
  EXPECT_NEAR(view.box({2, 1})->scale().x, BracketView::POP, 1e-4f);
  view.step(0.35);
  EXPECT_FLOAT_EQ(view.box({2, 1})->scale().x, 1.0f);
  EXPECT_FALSE(view.animating());
  // The same results again change nothing; the round count stays the first one.
  view.show_matches({decided(1, 1, 1, 2, 1), decided(1, 2, 3, 4, 4), decided(2, 1, 1, 4, 0)}, 5);
  EXPECT_FALSE(view.animating());
  // The 5 passed with the repeated results is ignored.
  EXPECT_EQ(view.rounds(), 2);
}

TEST(BracketResults, MatchesOutsideTheBracketAndAnAbsurdRoundCountAreLeftOut) {
  SteppedBracket view;
  view.set_size({1000, 400});
  view.show_matches({decided(0, 1, 1, 2, 0), decided(1, 99, 1, 2, 0), decided(7, 1, 1, 2, 0), decided(1, 1, 1, 2, 0)},
                    std::int64_t{1} << 40);
  // 2^40 has to be limited as a 64-bit number: cut down to 32 bits first it would become 0 and end
  // up at the lower bound instead.
  EXPECT_EQ(view.rounds(), BracketView::MOST);
  EXPECT_TRUE(view.box({1, 1}));
  EXPECT_EQ(view.box({1, 99}), nullptr);  // round 1 of six has 32 places
  EXPECT_EQ(view.box({7, 1}), nullptr);
  EXPECT_EQ(view.box({0, 1}), nullptr);
  EXPECT_EQ(view.titles().size(), static_cast<size_t>(BracketView::MOST));
}
