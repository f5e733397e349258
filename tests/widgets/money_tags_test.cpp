/*
 * Checks how a stake record is turned into a kind of money, a shortage message and a coloured tag,
 * and how the pills and the demo tag follow the wallet and the mode. The kind tests need only
 * parsed records; the others use the widget fixture, whose wallet and mode calls change what the
 * widgets read. Mode calls carry a version that has to rise, or the change is ignored. Counting
 * animations are stepped frame by frame, so a value can be checked halfway as well as at its end.
 */
#include <gtest/gtest.h>

#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/style_box_flat.h"
#include "ui/widgets/balance_pill.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/mode_tag.h"
#include "widget_fixture.h"

using brelvano::BalancePill;
using brelvano::ModalityTag;
using brelvano::ModeTag;
using brelvano::Stake;
using brelvano::Ui;
using nlohmann::json;
using widgettest::WidgetTest;

TEST(ModalityKind, FromModalityAmountAndCurrency) {
  struct Case {
    const char* record;
    const char* kind;
  };
  // A known modality decides alone, whatever the amount or currency. Otherwise an amount of zero,
  // as number or text, means free, then COP means real money, and the rest is virtual coins. So
  // "SOMETHING" with 100 COP falls through to REAL_MONEY. A null amount still counts as present:
  // it is not zero, and it keeps the entry of 0 from being consulted.
  const Case cases[] = {
      {R"({"modality": "FREE", "amount": 500, "currency": "COP"})", "FREE"},
      {R"({"modality": "REAL_MONEY", "amount": 0})", "REAL_MONEY"},
      {R"({"modality": "VIRTUAL_COINS", "currency": "COP"})", "VIRTUAL_COINS"},
      {R"({"modality": "SOMETHING", "amount": 100, "currency": "COP"})", "REAL_MONEY"},
      {R"({"amount": 0, "currency": "COP"})", "FREE"},
      {R"({"amount": 0, "currency": "COINS"})", "FREE"},
      {R"({"entry": 0, "currency": "COP"})", "FREE"},
      {R"({"stakeAmount": 0})", "FREE"},
      {R"({"stakeAmount": "0"})", "FREE"},
      {R"({"amount": 100, "entry": 0})", "VIRTUAL_COINS"},  // amount comes first
      {R"({"entry": 2000, "currency": "COP"})", "REAL_MONEY"},
      {R"({"currency": "COP"})", "REAL_MONEY"},  // no amount at all: never free
      {R"({"currency": "COINS"})", "VIRTUAL_COINS"},
      {R"({})", "VIRTUAL_COINS"},
      {R"({"amount": null, "currency": "COP"})", "REAL_MONEY"},
      {R"({"amount": null, "entry": 0})", "VIRTUAL_COINS"},
      {R"({"amount": "gratis", "currency": "COINS"})", "VIRTUAL_COINS"},
      {R"({"amount": 50, "currency": 7})", "VIRTUAL_COINS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ModalityTag::kind(Stake::from(json::parse(c.record))), c.kind);
    // Both ways of asking must agree, since one gives the key and the other the full description.
    EXPECT_EQ(ModalityTag::of(Stake::from(json::parse(c.record))).key, c.kind);
  }
  // A record that is not an object falls back to the same kind as an empty one.
  EXPECT_EQ(ModalityTag::kind(Stake::from(json::array())), "VIRTUAL_COINS");
  EXPECT_EQ(ModalityTag::of(Stake::from(json::parse(R"({"modality":"FREE"})"))).text, "GRATIS");
}

TEST_F(WidgetTest, ShortageReadsTheEntryByTheSameRuleAsTheKind) {
  wallet(1000, "5000");
  struct Case {
    bool real;
    const char* record;
    const char* text;
  };
  // The wallet holds 1000 coins and 5000 pesos, and the message names the difference: 5300 - 5000
  // = 300 pesos, or 2500 - 1000 = 1500 coins. An entry equal to the balance, or none at all, gives
  // an empty text.
  const Case cases[] = {
      {true, R"({"amount": 5300, "currency": "COP"})", "Te faltan $300 de saldo real"},
      {true, R"({"entry": 5300, "currency": "COP"})", "Te faltan $300 de saldo real"},
      {true, R"({"stakeAmount": 1005300, "currency": "COP"})", "Te faltan $1.000.300 de saldo real"},
      {true, R"({"amount": 5000, "currency": "COP"})", ""},
      {false, R"({"amount": 5300, "currency": "COP"})", "Te faltan $5.300 de saldo real"},  // pesos count 0
      {false, R"({"amount": 2500, "currency": "COINS"})", "Te faltan 1.500 monedas"},
      {false, R"({"entry": 2500})", "Te faltan 1.500 monedas"},
      {false, R"({"amount": 1000})", ""},
      {false, R"({"modality": "FREE", "amount": 2500})", ""},  // a free table takes nothing
      {false, R"({"currency": "COINS"})", ""},
  };
  // Raised before each use, so every case sends a newer mode than the last and its flag takes
  // effect.
  int version = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    real_money(c.real, ++version);
    EXPECT_EQ(ModalityTag::shortage(Stake::from(json::parse(c.record))), c.text);
  }
}

TEST_F(WidgetTest, ATagShowsItsKindTintingOnlyTheFreeIcon) {
  struct Case {
    const char* record;
    const char* caption;
    bx::Color tone;
    bool tinted;
  };
  const Case cases[] = {
      {R"({"amount": 100, "currency": "COP"})", "DINERO REAL", Ui::GREEN, false},
      {R"({"amount": 100})", "FICHAS VIRTUALES", Ui::AMBER, false},
      {R"({"amount": 0})", "GRATIS", Ui::CYAN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    for (bool big : {false, true}) {
      ModalityTag tag(Stake::from(json::parse(c.record)), big);
      EXPECT_EQ(tag.caption()->text(), c.caption);
      EXPECT_EQ(tag.caption()->color(), c.tone);
      EXPECT_EQ(tag.caption()->theme_font_size(), big ? 20 : 14);
      // White is the neutral tint, which leaves the picture's own colours unchanged.
      EXPECT_EQ(tag.picture()->tint(), c.tinted ? c.tone : bx::Color(1, 1, 1, 1));
      EXPECT_EQ(tag.picture()->min_size().x, big ? 24 : 18);
      // The theme hands out a general style; the cast fails the test if the panel is not drawn
      // with a flat box.
      auto box = std::dynamic_pointer_cast<bx::StyleBoxFlat>(tag.theme_style("panel"));
      ASSERT_TRUE(box);
      EXPECT_EQ(box->border, c.tone.with_alpha(0.75f));
      EXPECT_EQ(box->border_width.x, big ? 2 : 1);
      EXPECT_EQ(box->margins(), bx::vec4(10, big ? 5 : 2, 10, big ? 5 : 2));
    }
  }
  // A tag built without a stake shows nothing until a kind is given to it directly.
  ModalityTag empty;
  EXPECT_TRUE(empty.shown().empty());
  EXPECT_FALSE(empty.picture()->visible());
  empty.show_kind("FREE");
  EXPECT_EQ(empty.caption()->text(), "GRATIS");
}

TEST_F(WidgetTest, FactLinePutsTheTitleLeftAndTheValueRight) {
  auto* col = add(Ui::column(6));
  col->set_rect({{0, 0}, {500, 100}});
  ModalityTag::fact(col, "Entrada", "$2.000", Ui::AMBER);
  layout();
  // The casts rely on the order in which the line is built: title first, value second.
  auto* line = static_cast<bx::Control*>(col->child(0));
  auto* title = static_cast<bx::Label*>(line->child(0));
  auto* value = static_cast<bx::Label*>(line->child(1));
  EXPECT_EQ(title->color(), Ui::MUTED);
  EXPECT_EQ(value->color(), Ui::AMBER);
  // The column is 500 wide, so a right-aligned value has to end there, within half a pixel.
  EXPECT_NEAR(value->position().x + value->size().x, 500, 0.5);
}

TEST_F(WidgetTest, PillsWriteTheFirstValueAtOnceAndCountToLaterOnes) {
  // Wallet and mode are set before the pills exist, because the first value is written without
  // counting.
  wallet(1500, "2500.75");
  real_money(false, 1);
  auto* coins = add(std::make_unique<BalancePill>());
  auto* pesos = add(std::make_unique<BalancePill>("COP"));
  EXPECT_EQ(coins->amount()->text(), "1.500");
  // The wallet has 2500.75 pesos, but they count as 0 while real money is off.
  EXPECT_EQ(pesos->amount()->text(), "$0");
  EXPECT_EQ(pesos->tooltip(), "Dinero real, en pesos");
  EXPECT_EQ(coins->tooltip(), "Monedas virtuales");

  wallet(2500, "2500.75");
  frames(15);  // a quarter of a second: on the way
  EXPECT_NE(coins->amount()->text(), "1.500");
  EXPECT_NE(coins->amount()->text(), "2.500");
  // 15 + 16 = 31 frames, just past half a second at 60 a second, when the count is over.
  frames(16);
  EXPECT_EQ(coins->amount()->text(), "2.500");
  EXPECT_EQ(coins->shown(), 2500);

  // Real money switched on: the peso pill counts up from 0.
  real_money(true, 2);
  frame();
  EXPECT_NE(pesos->amount()->text(), "$0");
  EXPECT_NE(pesos->amount()->text(), "$2.500");
  frames(31);
  // The fraction is dropped, not rounded: 2500.75 would otherwise read $2.501.
  EXPECT_EQ(pesos->amount()->text(), "$2.500");

  // A pill out of the tree follows nothing; back in, it shows the value at once.
  auto kept = root->remove_child(coins);
  wallet(9000, "2500.75");
  // The raw pointer is still valid here because the removed node is owned by the local variable.
  EXPECT_EQ(coins->amount()->text(), "2.500");
  root->add_child(std::move(kept));
  frames(31);
  EXPECT_EQ(coins->amount()->text(), "9.000");
}

TEST_F(WidgetTest, DemoTagShowsExactlyWhileRealMoneyIsOff) {
  auto* tag = add(std::make_unique<ModeTag>());
  EXPECT_TRUE(tag->visible());
  real_money(true, 3);
  EXPECT_FALSE(tag->visible());
  real_money(false, 4);
  EXPECT_TRUE(tag->visible());
  real_money(true, 2);  // an older mode is ignored
  EXPECT_TRUE(tag->visible());
  EXPECT_EQ(tag->tooltip(), ModeTag::HINT);
}
