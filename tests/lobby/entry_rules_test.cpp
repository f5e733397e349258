/*
 * Checks the rules that decide whether a player may enter a table, and the Spanish texts and
 * colours that tell them so. Stakes are parsed from small JSON records, while the player, the
 * wallet and the real-money switch are session state that the fixture sets before each of its
 * tests, because the rules take only the stake as an argument. An empty blocked_reason means the
 * table is open, and the open-only filter, the quick match and the card's dimming are expected to
 * agree with it. The amounts in the cases are picked around the fixture's player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/lobby/duel_card.h"
#include "ui/lobby/menu_screen.h"
#include "ui/lobby/tables_screen.h"
#include "widgets/widget_fixture.h"

using brelvano::DuelCard;
using brelvano::MenuScreen;
using brelvano::TableStake;
using brelvano::TablesScreen;
using brelvano::Ui;
using nlohmann::json;

namespace {

// Malformed text makes json::parse throw, so a typo in a record fails the test instead of passing
// as a stake full of defaults.
TableStake stake(const std::string& record) { return TableStake::from(json::parse(record)); }

// A player of level 3 with 4 games, 1.000 coins and $5.000 in pesos.
struct EntryRulesTest : widgettest::WidgetTest {
  void SetUp() override {
    WidgetTest::SetUp();
    session->set_user({{"id", 7}, {"username", "demo"}, {"level", 3}, {"gamesPlayed", 4}});
    // The shortages below are counted from these balances: 1250 coins are 250 too many for 1000,
    // and 7500 pesos are 2500 too many for 5000.
    wallet(1000, "5000");
    // Real money starts switched off, under version 1; a test that changes it passes higher
    // versions.
    real_money(false, 1);
  }
};

std::vector<std::int64_t> ids(const std::vector<TableStake>& list) {
  std::vector<std::int64_t> out;
  for (const auto& t : list) out.push_back(t.stake_id);
  return out;
}

// Builds filters in which only the fields touched by the callback differ from the defaults, so
// that a case tests one filter at a time.
template <class Set>
TablesScreen::Filters with(Set set) {
  TablesScreen::Filters f;
  set(f);
  return f;
}

}  // namespace

TEST(TableStakeRecord, MissingOrMistypedFieldsKeepTheirDefaults) {
  const TableStake t = stake(R"({"stakeId": "12", "amount": "x", "available": 1, "maxPlayers": null,
                                 "players": 2, "minLevel": "?", "commissionPercent": 7.5})");
  EXPECT_EQ(t.stake_id, 12);
  EXPECT_EQ(t.amount, 0);
  EXPECT_TRUE(t.available);  // only a JSON false locks
  // A null capacity stays unset, which is not the same as a capacity of 0.
  EXPECT_FALSE(t.max_players.has_value());
  EXPECT_EQ(t.players, 2);
  EXPECT_EQ(t.min_level, 1);
  EXPECT_DOUBLE_EQ(t.commission_percent, 7.5);
  EXPECT_EQ(TableStake::from(json::array()), TableStake{});
  EXPECT_EQ(stake(R"({"maxPlayers": 40})").max_players, 40);
}

// The cases follow the order of the rules: real money switched off, table unavailable, level,
// games played, balance. Records that break two rules show which one wins: minLevel 5 with
// minGames 10 names only the level, and a full room at 99999 coins reads Sala llena, not a
// shortage. Changing the order changes what players are told.
TEST_F(EntryRulesTest, BlockedReasonTakesTheFirstRuleThatHolds) {
  struct Case {
    bool real;
    const char* record;
    const char* reason;
  };
  const Case cases[] = {
      // Pesos while real money is off, even when free or full.
      {false, R"({"amount": 1000, "currency": "COP"})", "No disponible en modo DEMO"},
      {false, R"({"amount": 0, "currency": "COP"})", "No disponible en modo DEMO"},
      {false, R"({"amount": 1000, "currency": "COP", "available": false, "lockedReason": "FULL"})",
       "No disponible en modo DEMO"},
      {true, R"({"amount": 1000, "currency": "COP"})", ""},
      // Unavailable: the reason, and never a shortage.
      {false, R"({"amount": 99999, "currency": "COINS", "available": false, "lockedReason": "FULL"})", "Sala llena"},
      {false, R"({"amount": 100, "available": false, "lockedReason": "MAINTENANCE"})", "No disponible"},
      {false, R"({"amount": 100, "available": false})", "No disponible"},
      // Level and games played.
      {false, R"({"amount": 100, "currency": "COINS", "minLevel": 5, "minGames": 10})", "Desde nivel 5"},
      {false, R"({"amount": 100, "currency": "COINS", "minLevel": 3})", ""},
      {false, R"({"amount": 100, "currency": "COINS", "minGames": 5})", "Pide 5 partidas jugadas"},
      {false, R"({"amount": 100, "currency": "COINS", "minGames": 4})", ""},
      // The balance: exactly enough enters; a free table never falls short.
      {false, R"({"amount": 1250, "currency": "COINS"})", "Te faltan 250 monedas"},
      {false, R"({"amount": 1000, "currency": "COINS"})", ""},
      {false, R"({"amount": 0, "currency": "COINS", "modality": "FREE"})", ""},
      {true, R"({"amount": 7500, "currency": "COP"})", "Te faltan $2.500 de saldo real"},
  };
  int version = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // SetUp used version 1, so the first case passes 2 and each later case a number of its own.
    real_money(c.real, ++version);
    EXPECT_EQ(TablesScreen::blocked_reason(stake(c.record)), c.reason);
  }
}

TEST_F(EntryRulesTest, AnEventRoomNamesTheDayItOpens) {
  const std::string reason =
      TablesScreen::blocked_reason(stake(R"({"available": false, "lockedReason": "NOT_OPEN",
                                             "opensAt": "2027-03-05T20:00:00Z"})"));
  // The expected text uses the same Ui::date, so on its own it would pass even with an empty date.
  // The search for the month guards against that: 20:00 UTC on 5 March falls in March in every
  // time zone.
  EXPECT_EQ(reason, "Abre el " + Ui::date(json("2027-03-05T20:00:00Z")));
  EXPECT_NE(reason.find("mar"), std::string::npos);
}

TEST_F(EntryRulesTest, CategoriesHaveTheirLabelsAndUnknownOnesReadSalas) {
  EXPECT_EQ(TablesScreen::category_name(stake(R"({"category": "HIGH_STAKES"})")), "Alto nivel");
  EXPECT_EQ(TablesScreen::category_name(stake(R"({"category": "EVENT"})")), "Eventos");
  EXPECT_EQ(TablesScreen::category_name(stake(R"({"category": "MOON"})")), "Salas");
  EXPECT_EQ(TablesScreen::category_name(stake(R"({})")), "Salas");
}

TEST_F(EntryRulesTest, TheGridShowsFreeThenPesosThenCoinsEachInTheServersOrder) {
  const std::vector<TableStake> tables = {
      stake(R"({"stakeId": 1, "amount": 100, "currency": "COINS", "category": "BEGINNER"})"),
      stake(R"({"stakeId": 2, "amount": 2000, "currency": "COP", "category": "PREMIUM"})"),
      stake(R"({"stakeId": 3, "amount": 0, "currency": "COINS", "category": "BEGINNER"})"),
      stake(R"({"stakeId": 4, "amount": 500, "currency": "COINS", "category": "PREMIUM"})"),
      stake(R"({"stakeId": 5, "amount": 0, "currency": "COP", "modality": "FREE"})"),
      stake(R"({"stakeId": 6, "amount": 5000, "currency": "COP"})"),
  };
  TablesScreen::Filters all;
  // Free tables lead in either currency, so 5 goes with 3 and not with the pesos. The peso tables
  // 2 and 6 follow, then the coin tables 1 and 4.
  EXPECT_EQ(ids(TablesScreen::shown(tables, all)), (std::vector<std::int64_t>{3, 5, 2, 6, 1, 4}));

  struct Case {
    const char* what;
    TablesScreen::Filters filters;
    std::vector<std::int64_t> shown;
  };
  // Filtering keeps the order of the full grid. The coins tab leaves out the free table 3 although
  // its currency is coins. The ranges look at the amount alone: the first one takes in the free
  // tables, and the second keeps 2000 and 5000 pesos just as it would coins.
  const Case cases[] = {
      {"coins tab", with([](auto& f) { f.modality = "VIRTUAL_COINS"; }), {1, 4}},
      {"premium", with([](auto& f) { f.category = "PREMIUM"; }), {2, 4}},
      {"up to 500", with([](auto& f) { f.range = 1; }), {3, 5, 1, 4}},
      {"501 to 5.000", with([](auto& f) { f.range = 2; }), {2, 6}},
      // Pesos are locked in demo mode, the free peso table too.
      {"only where I can enter", with([](auto& f) { f.only_open = true; }), {3, 1, 4}},
      {"nothing left", with([](auto& f) { f.category = "EVENT"; }), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ids(TablesScreen::shown(tables, c.filters)), c.shown);
  }
}

// Tries the neighbours of each bound: range 2 runs from 501 to 5000, so 500 and 5001 fall out.
// Range 4 starts at 25001 and still takes 900000, and range 0 sets no limit.
TEST_F(EntryRulesTest, EntryRangesIncludeBothBounds) {
  struct Case {
    int range;
    std::int64_t amount;
    bool kept;
  };
  const Case cases[] = {
      {2, 500, false}, {2, 501, true},  {2, 5000, true},   {2, 5001, false},
      {4, 25000, false}, {4, 25001, true}, {4, 900000, true}, {0, 900000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.range) + " / " + std::to_string(c.amount));
    const std::vector<TableStake> one = {stake(R"({"stakeId": 1, "currency": "COINS", "amount": )" +
                                               std::to_string(c.amount) + "}")};
    EXPECT_EQ(TablesScreen::shown(one, with([&](auto& f) { f.range = c.range; })).size(), c.kept ? 1u : 0u);
  }
}

TEST_F(EntryRulesTest, QuickMatchPrefersAWaitingRivalAndNeverPesos) {
  struct Case {
    const char* what;
    std::vector<const char*> tables;
    std::int64_t chosen;  // 0: none
    const char* live;
    const char* hint;
  };
  // A waiting rival outweighs list order and price: B wins at 200 coins although A comes first at
  // 100. With nobody waiting, the first table the player can enter is taken. The live line also
  // counts tables that the player can't enter, and gives the number waiting in place of the total
  // when there is one. An empty list is a state of its own: it reads as still searching, not as a
  // lack of coins.
  const Case cases[] = {
      {"only the second has a rival",
       {R"({"stakeId": 1, "name": "A", "amount": 100, "currency": "COINS"})",
        R"({"stakeId": 2, "name": "B", "amount": 200, "currency": "COINS", "waiting": true})"},
       2, "1 esperando rival", "B, 200 monedas"},
      {"nobody waits",
       {R"({"stakeId": 1, "name": "A", "amount": 100, "currency": "COINS"})",
        R"({"stakeId": 2, "name": "B", "amount": 200, "currency": "COINS"})"},
       1, "2 salas", "A, 100 monedas"},
      {"a waiting peso table is counted, never chosen",
       {R"({"stakeId": 1, "name": "A", "amount": 0, "currency": "COINS"})",
        R"({"stakeId": 2, "name": "P", "amount": 100, "currency": "COP", "waiting": true})"},
       1, "1 esperando rival", "A, Gratis"},
      {"one table", {R"({"stakeId": 3, "name": "C", "amount": 0})"}, 3, "1 sala", "C, Gratis"},
      {"all blocked or in pesos",
       {R"({"stakeId": 1, "name": "A", "amount": 100, "minLevel": 9})",
        R"({"stakeId": 2, "name": "P", "amount": 100, "currency": "COP"})"},
       0, "2 salas, 1 en pesos", "Cobra tus misiones para jugar"},
      {"no list yet", {}, 0, "", "Buscando salas…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TableStake> tables;
    for (const char* r : c.tables) tables.push_back(stake(r));
    const TableStake* pick = MenuScreen::choose(tables);
    // The stake ids in the cases start at 1, which leaves 0 free to stand for a null pick.
    EXPECT_EQ(pick ? pick->stake_id : 0, c.chosen);
    EXPECT_EQ(MenuScreen::live_line(tables).first, c.live);
    EXPECT_EQ(MenuScreen::hint(tables, pick), c.hint);
  }
  // A rival waiting colours the line green; the count of tables stays amber.
  EXPECT_EQ(MenuScreen::live_line({stake(R"({"waiting": true})")}).second, Ui::GREEN);
  EXPECT_EQ(MenuScreen::live_line({stake(R"({})")}).second, Ui::AMBER);
}

TEST_F(EntryRulesTest, DuelCardTexts) {
  struct Case {
    const char* record;
    const char* state;
    const char* players;
    const char* entry;
    const char* prize;
  };
  // The capacity shows only when it is known: 2 de 2 jugadores, but plain 3 jugadores without
  // maxPlayers. A missing prize reads Sin premio on a free table and 0 on a paid one. Dots group
  // the thousands, and only pesos carry the $ sign.
  const Case cases[] = {
      {R"({"lockedReason": "FULL", "available": false, "maxPlayers": 2, "players": 2, "amount": 2000, "prize": 3600})",
       "Llena", "2 de 2 jugadores", "2.000", "3.600"},
      {R"({"lockedReason": "NOT_OPEN", "available": false, "amount": 1000})", "Próxima", "0 jugadores", "1.000", "0"},
      {R"({"waiting": true, "players": 1, "amount": 0})", "Espera rival", "1 jugador", "Gratis", "Sin premio"},
      {R"({"players": 3, "amount": 10000, "prize": 18000, "currency": "COP"})", "Disponible", "3 jugadores",
       "$10.000", "$18.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const TableStake t = stake(c.record);
    EXPECT_EQ(DuelCard::status(t).first, c.state);
    EXPECT_EQ(DuelCard::players(t), c.players);
    EXPECT_EQ(DuelCard::entry_text(t), c.entry);
    EXPECT_EQ(DuelCard::prize_text(t), c.prize);
  }
  // The colour follows from lockedReason alone, as available is left at its default of true here.
  EXPECT_EQ(DuelCard::status(stake(R"({"lockedReason": "FULL"})")).second, Ui::CORAL);
  EXPECT_EQ(DuelCard::status(stake(R"({"waiting": true})")).second, Ui::GREEN);
}

TEST_F(EntryRulesTest, ACardOfABlockedStakeIsDimmedAndACapacityOfZeroDoesNotStopIt) {
  auto* card = add(std::make_unique<DuelCard>(stake(R"({"stakeId": 5, "name": "Pesos", "amount": 100,
                                                         "currency": "COP", "maxPlayers": 0})")));
  card->set_size({250, DuelCard::H});
  frames(2);
  // The fixture leaves real money off, so a stake in pesos is blocked whatever its amount.
  EXPECT_TRUE(card->blocked());
  EXPECT_EQ(card->tooltip(), "Pesos, Salas");
  // The same card gets a new stake. The block and the tooltip must follow the new data, with
  // nothing kept from the peso table.
  card->show_data(stake(R"({"stakeId": 5, "name": "Monedas", "amount": 100, "currency": "COINS",
                            "category": "PREMIUM"})"));
  frames(1);
  EXPECT_FALSE(card->blocked());
  EXPECT_EQ(card->tooltip(), "Monedas, Premium");
}
