#pragma once
#include <array>
#include <string>
#include <vector>

#include "ui/lobby/table_stake.h"
#include "ui/rewards/rewards_records.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
class Button;
class Label;
class PictureRect;
class ProgressBar;
}  // namespace bx

namespace brelvano {

class LevelBadge;
class ModeCard;
class Portrait;

// The home screen over the shared table: who the player is, the balances and the
// connection, the quick match at a stake chosen from the live tables, the four mode
// cards, the nearest mission and the bar of the other screens. The root of the stack
// once the player is in.
class MenuScreen : public Screen {
 public:
  static constexpr float TOP_SHADE = 150;
  static constexpr float BOTTOM_SHADE = 330;
  static constexpr float BAND_MAX = 400;
  static constexpr float BAND_ROOM = 258;   // the screen's height less this, when smaller
  static constexpr float BAND_BOTTOM = 122; // above the bar
  static constexpr double JOIN_LOCK = 6.0;  // no second join until the server answered

  // The quick match's pick from the live list: the first enterable table (never a peso
  // one) with a rival waiting, else the first enterable one; null when none qualifies.
  static const TableStake* choose(const std::vector<TableStake>& tables);
  // The one-against-one card's live line and its colour ("" when the list is empty).
  static std::pair<std::string, bx::Color> live_line(const std::vector<TableStake>& tables);
  // The hint under "PARTIDA RÁPIDA".
  static std::string hint(const std::vector<TableStake>& tables, const TableStake* stake);

  MenuScreen();
  ~MenuScreen() override;

  void resumed() override;

  const TableStake& stake() const { return _stake; }
  bool has_stake() const { return _has_stake; }
  double join_lock() const { return _joining; }
  ModeCard* duel_card() const { return _cards[0]; }
  ModeCard* cup_card() const { return _cards[1]; }
  bx::Button* quick() const { return _quick; }
  bx::Label* quick_hint() const { return _hint; }
  bx::Button* gift() const { return _gift; }
  bx::Box* mission() const { return _mission; }
  bx::ProgressBar* xp_bar() const { return _xp; }
  bx::Control* play_band() const { return _band; }

  // The press of "PARTIDA RÁPIDA".
  bx::Task<void> start();

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void fit_band();
  void refresh();
  void refresh_cup();
  void refresh_cash();
  void choose_stake();
  bx::Task<void> check_gift();
  void show_mission(const RewardsSummary& summary);
  void end_lock();

  bx::Control* _band = nullptr;
  Portrait* _portrait = nullptr;
  bx::Box* _portrait_slot = nullptr;
  bx::Label* _name = nullptr;
  bx::Label* _level = nullptr;
  bx::ProgressBar* _xp = nullptr;
  LevelBadge* _badge = nullptr;
  bx::PictureRect* _wifi = nullptr;
  bx::Label* _connection = nullptr;
  bx::Box* _mission = nullptr;
  bx::Button* _quick = nullptr;
  bx::Label* _hint = nullptr;
  std::array<ModeCard*, 4> _cards{};
  bx::Button* _gift = nullptr;
  bx::Label* _gift_text = nullptr;
  bx::PictureRect* _gift_icon = nullptr;
  std::vector<bx::Control*> _cash;

  TableStake _stake;
  bool _has_stake = false;
  double _joining = 0;
};

}  // namespace brelvano
