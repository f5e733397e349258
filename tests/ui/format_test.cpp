/*
 * Pins the exact text the Ui helpers make from loose JSON values: grouped numbers, money, prices,
 * dates and durations, along with the rarity and ball lookups. The tests are mostly tables of
 * input and wanted text, and a failing row prints its JSON so it can be found. Null, a wrong type
 * or unreadable text must give a fallback text, not an exception.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"

using brelvano::Ui;
using json = nlohmann::json;

TEST(UiFormat, NumberGroupsAndRounds) {
  // Halves round away from zero, and rounding comes before grouping: 999.5 becomes 1000 and then
  // "1.000". A value that rounds to zero loses its sign, as -0.4 shows.
  const struct {
    json value;
    const char* shown;
  } cases[] = {
      {1234567, "1.234.567"}, {999, "999"},         {1000, "1.000"},   {100000, "100.000"},
      {-1500, "-1.500"},      {2.5, "3"},           {-2.5, "-3"},      {0, "0"},
      {-0.4, "0"},            {0.49, "0"},          {999.5, "1.000"},  {-999999.6, "-1.000.000"},
      {nullptr, "0"},         {"12345", "12.345"},  {"abc", "0"},      {json::array(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ui::number(c.value), c.shown) << c.value.dump();
  EXPECT_EQ(Ui::number(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(Ui::number(1e300).substr(0, 6), "9.000.");  // huge values stay defined
}

TEST(UiFormat, MoneyAndPrice) {
  EXPECT_EQ(Ui::money(5000, "COP"), "$5.000 COP");
  EXPECT_EQ(Ui::money(1200, "COINS"), "1.200 monedas");
  EXPECT_EQ(Ui::money(1, "COINS"), "1 monedas");
  EXPECT_EQ(Ui::money(0, "COINS"), "0 monedas");
  EXPECT_EQ(Ui::money(-2500, "COP"), "$-2.500 COP");
  EXPECT_EQ(Ui::price(0, "COINS"), "Gratis");
  EXPECT_EQ(Ui::price(nullptr, "COP"), "Gratis");
  EXPECT_EQ(Ui::price(1500, "COINS"), "1.500 monedas");
  EXPECT_EQ(Ui::price(25000, "COP"), "$25.000 COP");
}

TEST(UiFormat, DateInTheDeviceZone) {
  // The offset is in minutes and is added to the clock time as written, so 14:07 with -300 reads
  // 9:07. If the "+05:00" suffix counted, 22:00 would be 17:00 UTC and that row would read 31 dic,
  // 8:00 p. m.
  const struct {
    json iso;
    int offset;
    const char* shown;
  } cases[] = {
      {"2024-03-05T14:07:00.000Z", -300, "5 mar, 9:07 a. m."},
      {"2024-03-05T14:07:00.000Z", 0, "5 mar, 2:07 p. m."},
      {"2024-03-05T00:05:00Z", 0, "5 mar, 12:05 a. m."},
      {"2024-03-05T12:30:59", 0, "5 mar, 12:30 p. m."},
      // The shift crosses midnight, a month end and a year end.
      {"2024-01-01T02:00:00Z", -300, "31 dic, 9:00 p. m."},
      {"2024-02-28T23:30:00Z", 60, "29 feb, 12:30 a. m."},
      {"2023-12-31T22:00:00+05:00", 180, "1 ene, 1:00 a. m."},  // the suffix is ignored
      {"2024-08-09T07:03:00Z", 0, "9 ago, 7:03 a. m."},
      {nullptr, 0, "—"},
      {"", 0, "—"},
      {"ayer", 0, "—"},
      {"2024-03-05", 0, "—"},
      {"2024-13-05T10:00:00", 0, "—"},
      {12345, 0, "—"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ui::date(c.iso, c.offset), c.shown) << c.iso.dump() << " " << c.offset;
  // The day alone is the text up to its first comma.
  const std::string full = Ui::date("2024-10-21T18:00:00Z", 0);
  EXPECT_EQ(full.substr(0, full.find(',')), "21 oct");
}

TEST(UiFormat, Duration) {
  // Minutes are not carried into hours (3725 = 62 * 60 + 5), and fractions are cut, not rounded.
  const struct {
    json seconds;
    const char* shown;
  } cases[] = {
      {125, "2:05"}, {65, "1:05"},  {3725, "62:05"}, {nullptr, "0:00"}, {0, "0:00"},
      {59.99, "0:59"}, {"90", "1:30"}, {-65, "-1:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ui::duration(c.seconds), c.shown) << c.seconds.dump();
}

TEST(UiTables, RarityAndBalls) {
  EXPECT_EQ(Ui::rarity("EPIC").first, "Épico");
  EXPECT_EQ(Ui::rarity("EPIC").second, bx::Color::hex("#a868ff"));
  EXPECT_EQ(Ui::rarity("MYTHIC").first, "Mítico");
  EXPECT_EQ(Ui::rarity_rank("LEGENDARY"), 4);
  // Keys match by exact case, so "epic" falls back to the common entry just as null does.
  for (const json& bad : {json("UNKNOWN"), json(nullptr), json(3), json("epic")}) {
    EXPECT_EQ(Ui::rarity(bad).first, "Común") << bad.dump();
    EXPECT_EQ(Ui::rarity(bad).second, bx::Color::hex("#9fb0cc"));
    EXPECT_EQ(Ui::rarity_rank(bad), 0);
  }
  EXPECT_EQ(Ui::ball_color(11), Ui::ball_color(3));
  EXPECT_EQ(Ui::ball_color(8), bx::Color::hex("#17181a"));
  EXPECT_EQ(Ui::ball_color(0), bx::Color::hex("#f4efe2"));
}
