/*
 * Builds profile cards from account records in JSON and checks what the player would see by
 * searching the finished node tree for labels, bars, portraits and backdrops. The tree is read
 * without depending on how the card nests its parts, apart from the backdrop, which must be the
 * first shader rectangle found. A last test draws two cards in a hidden window, saves the picture
 * and checks the height that layout gave the larger one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/canvas_renderer.h"
#include "platform/gui/flow_box.h"
#include "platform/gui/label.h"
#include "platform/gui/progress_bar.h"
#include "platform/gui/shader_rect.h"
#include "support/hidden_window.h"
#include "support/interface_test.h"
#include "support/save_png.h"
#include "ui/art/level_badge.h"
#include "ui/art/portrait.h"
#include "ui/art/profile_card.h"
#include "ui/ui.h"

using brelvano::Account;
using brelvano::LevelBadge;
using brelvano::PlayerLook;
using brelvano::Portrait;
using brelvano::ProfileCard;
using brelvano::Ui;

namespace {

// Walks depth first with a node ahead of its children, so the results are in tree order and
// front() is the outermost first match. Classes derived from T match too. The pointers belong to
// the tree and must not outlive it.
template <class T>
std::vector<T*> all_of(bx::Node& node) {
  std::vector<T*> found;
  if (auto* t = dynamic_cast<T*>(&node)) found.push_back(t);
  for (auto& child : node.children()) {
    auto more = all_of<T>(*child);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

std::vector<std::string> texts(bx::Node& node) {
  std::vector<std::string> out;
  for (auto* l : all_of<bx::Label>(node)) out.push_back(l->text());
  return out;
}

// Compares whole labels, so "19" is not satisfied by a longer text that contains it.
bool has(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// The demo account as the stand-in sends it, with a few games played.
Account demo() {
  // The win rate has a fraction on purpose: 60.4 must appear as "60 %".
  return Account::from(bx::Json::parse(R"({"id": 1, "username": "demo", "avatar": "avatar_01", "level": 12,
      "levelXp": 1250, "nextLevelXp": 2000, "gamesPlayed": 48, "gamesWon": 29, "gamesLost": 19, "winRate": 60.4})"));
}

}  // namespace

struct ProfileCardTest : test::InterfaceTest {};

TEST_F(ProfileCardTest, BackgroundPicksItsBackdropProgramAndNumber) {
  // An unknown name and an empty one both fall back to backdrop 0 of "ui_back".
  const struct {
    const char* background;
    const char* program;
    int number;
  } cases[] = {{"nebula", "card_back", 5}, {"marble", "ui_back", 4}, {"felt", "ui_back", 1}, {"eclipse", "card_back", 20},
               {"nowhere", "ui_back", 0}, {"", "ui_back", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    ProfileCard card(demo(), PlayerLook{.background = c.background});
    auto backs = all_of<bx::ShaderRect>(card);
    // Must stop the test when it fails, since front() on an empty vector is undefined.
    ASSERT_FALSE(backs.empty());
    // Asking for an int also checks the type, as std::get throws if the parameter holds anything
    // else.
    EXPECT_EQ(std::get<int>(backs.front()->shader().params().at("kind")), c.number);
    EXPECT_EQ(backs.front()->shader().program(), c.program);
  }
}

TEST_F(ProfileCardTest, ShowsTheFiguresOfThePlayer) {
  ProfileCard card(demo(), PlayerLook{.frame = "orbit"}, {"Primera victoria", "Racha de 5"});
  const auto shown = texts(card);
  for (const char* t : {"demo", "1.250 de 2.000 XP", "48", "29", "19", "60 %", "Jugadas", "Ganadas", "Perdidas",
                        "Victorias", "Primera victoria", "Racha de 5"})
    EXPECT_TRUE(has(shown, t)) << t;
  auto portraits = all_of<Portrait>(card);
  ASSERT_EQ(portraits.size(), 1u);
  EXPECT_EQ(portraits[0]->frame(), "orbit");
  EXPECT_EQ(all_of<LevelBadge>(card).at(0)->level(), 12);
  auto bars = all_of<bx::ProgressBar>(card);
  ASSERT_EQ(bars.size(), 1u);
  // 1250 / 2000 = 0.625, taken within the level and not from the total of experience.
  EXPECT_DOUBLE_EQ(bars[0]->ratio(), 1250.0 / 2000.0);
}

TEST_F(ProfileCardTest, MissingFiguresTakeSafeDefaults) {
  // No next level: no bar and no caption; no badges: no chip line.
  ProfileCard bare(Account::from(bx::Json::parse(R"({"username": "ana"})")), PlayerLook{});
  EXPECT_TRUE(all_of<bx::ProgressBar>(bare).empty());
  EXPECT_TRUE(all_of<bx::FlowBox>(bare).empty());
  // A record without a level shows level 1, whereas missing counts and the missing win rate show
  // 0.
  EXPECT_EQ(all_of<LevelBadge>(bare).at(0)->level(), 1);
  const auto shown = texts(bare);
  EXPECT_TRUE(has(shown, "0 %"));
  EXPECT_TRUE(has(shown, "0"));
  // A record without a name, and a next level of 0 or less: the bar runs from 0 to 1.
  for (const char* next : {"0", "-40"}) {
    SCOPED_TRACE(next);
    ProfileCard odd(Account::from(bx::Json::parse(std::string(R"({"levelXp": 3, "nextLevelXp": )") + next + "}")),
                    PlayerLook{});
    EXPECT_TRUE(has(texts(odd), "Jugador"));
    auto bars = all_of<bx::ProgressBar>(odd);
    ASSERT_EQ(bars.size(), 1u);
    // With the range set to 0 to 1, the 3 points lie beyond its end and the ratio is held at 1.
    EXPECT_DOUBLE_EQ(bars[0]->ratio(), 1.0);
  }
  // The whole part of the win rate, not the nearest.
  ProfileCard rate(Account::from(bx::Json::parse(R"({"winRate": 57.9})")), PlayerLook{});
  // 57.9 tells cutting from rounding, which would give "58 %".
  EXPECT_TRUE(has(texts(rate), "57 %"));
}

// The demo account's card on real GL, in a frame and a background, with its badges.
TEST(ProfileCardPicture, DemoAccountCard) {
  std::string error;
  auto window = test::open_hidden_window(1280, 720, &error);
  // Nothing below can draw without the window's GL context, so the test ends here.
  ASSERT_TRUE(window) << error;
  bx::Loop loop;
  auto* root = loop.root().make<bx::GuiRoot>();
  root->set_window_size({1280, 720});
  root->set_theme(Ui::theme());
  root->add(Ui::backdrop(0))->set_preset(bx::Preset::FULL_RECT);
  auto* card = root->make<ProfileCard>(demo(), PlayerLook{.frame = "laurel", .background = "nebula"},
                                       std::vector<std::string>{"Primera victoria", "Racha de 5", "Coleccionista",
                                                                "Tirador fino", "Madrugador"});
  // The height of 0 is only a starting value. Layout raises it to what the contents need, which is
  // why the size is read after root->layout().
  card->set_rect({{40, 40}, {720, 0}});
  auto* plain = root->make<ProfileCard>(Account::from(bx::Json::parse(R"({"username": "demo"})")), PlayerLook{});
  plain->set_rect({{800, 40}, {440, 0}});
  loop.step(1.3);
  root->layout();
  // Magenta appears nowhere on purpose, so a spot left undrawn stands out in the saved picture.
  bx::CanvasRenderer::clear(1, 0, 1, 1);
  root->render(0);
  const auto px = bx::CanvasRenderer::read_pixels({1280, 720});
  test::save_png(px, {1280, 720}, "art_profile_card");
  // The limits are loose: the card must have grown from 0 to hold its parts, yet still fit in the
  // window below its top margin of 40.
  EXPECT_GT(card->size().y, 300);
  EXPECT_LT(card->size().y, 640);
}
